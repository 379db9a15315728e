// The application object of the main window. Its state is grouped by subsystem, one struct per
// header; its methods are grouped by topic, one source file per group.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/evaluation_units.hpp"
#include "core/geometry.hpp"
#include "core/xfoil_inputs.hpp"
#include "core/xfoil_status.hpp"
#include "foilwright/gui/advanced_options.hpp"
#include "foilwright/gui/aero_state.hpp"
#include "foilwright/gui/app_context.hpp"
#include "foilwright/gui/aux_windows.hpp"
#include "foilwright/gui/export_panel.hpp"
#include "foilwright/gui/flight_panel.hpp"
#include "foilwright/gui/form_state.hpp"
#include "foilwright/gui/layout_state.hpp"
#include "foilwright/gui/library_browser_window.hpp"
#include "foilwright/gui/library_state.hpp"
#include "foilwright/gui/plot_panel.hpp"
#include "foilwright/gui/preview_state.hpp"
#include "foilwright/gui/section_panel.hpp"
#include "foilwright/gui/theme_state.hpp"
#include "foilwright/gui/xfoil_row_panel.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// The delay between the last change of a burst and its preview.
inline constexpr int kPreviewDelayMs = 200;

class App {
public:
    // Builds the main window on `root` and shows the first preview; errors reach the caller. The
    // root's interpreter must be shut down before the object goes, so no callback outlives it.
    App(tk::Widget root, AppContext context);

    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const tk::Widget& root() const { return root_; }
    // The flight panel; the benchmarks drive the estimate through it.
    FlightPanel& flight_panel() { return *flight_; }
    SectionPanel& section_panel() { return *section_; }

    // Construction (controller.cpp).
    void set_window_icon();
    void configure_initial_window_size();
    void initialize_pane_layout();

    // The aero chord following the chord; the flight estimate's essential rows (controller_sync.cpp).
    void setup_variable_sync();
    void on_geometry_link_changed();

    // The form (controller.cpp).
    FormValues get_values() const;

    // The outline and the preview (controller_preview.cpp).
    ProfileXy generate_profile_xy(const FormValues& values);
    ProfileXy build_library_airfoil_xy(const FormValues& values);
    // A library profile's stored outline, read from the database once and then kept.
    const ProfileGeometry& library_profile_geometry(const std::string& name);
    void update_preview();
    void schedule_update();

    // The whole main window (layout*.cpp).
    void build_compact_layout();

    // The plot group, what its 2-D view draws of the flight estimate, and whether a preview waits
    // for a burst of changes to end (controller_preview.cpp).
    PlotPanel& plot_panel() { return *plot_panel_; }
    PlotEstimate plot_estimate() const;
    bool preview_pending() const;

    // Library presets (library_list.cpp).
    std::vector<UsagePreset> load_library_usage_presets() const;

    // Library browser (library_browser_host.cpp): the "Library Wing" request.
    void open_library_browser();

    // Theme (themes.cpp).
    void apply_theme(const std::string& key);

    // Secondary windows and links (aux_windows.cpp).
    void open_advanced_options();
    void open_licenses_window();
    void open_external_url(const std::string& url);

    // A theme change: the theme selector's handler, and the plain widgets and the plot that the
    // styles do not reach, coloured again (themes.cpp).
    void on_theme_changed();
    void refresh_theme_widgets();

    AppContext context;
    ThemeState theme;
    LibraryState library;
    LibraryPolars library_polars{library.db};
    // Made by the layout, which creates every variable of the window.
    std::unique_ptr<PreviewState> preview;
    std::unique_ptr<FormVars> form;

private:
    // Declared before the XFOIL row, which is built into its frame, so the row goes first.
    std::unique_ptr<PlotPanel> plot_panel_;

public:
    std::unique_ptr<XfoilRowPanel> xfoil_row;
    LayoutState layout;

private:
    // Made by the layout on the form, library and colours above; before the windows that call
    // into it, so it goes after them.
    std::unique_ptr<SectionPanel> section_;

public:
    // After the state its windows call into, so the windows, with their callbacks, go first.
    AuxWindows aux;
    // Made by the layout; last, since its window calls into the main window too.
    std::unique_ptr<LibraryBrowserWindow> browser;

private:
    // Layout stretches, in build order.
    tk::Widget build_page();
    void build_header(const tk::Widget& main);
    // "Section Geometry" and "Transform", wired to the rest of the window.
    std::unique_ptr<SectionPanel> make_section_panel();
    tk::Widget build_plot_area();
    void build_bottom_panels(const tk::Widget& bottom_frame);
    void finish_layout();
    // What every panel may use of the form and the preview.
    FormLinks form_links();

    void show_preview_failure(const std::string& message);

    // The library browser, with what it may use of the main window.
    std::unique_ptr<LibraryBrowserWindow> make_library_browser();
    std::unique_ptr<FlightPanel> make_flight_panel();

    // Made by the layout. Last, so it goes first: its widgets, with their callbacks, go with it.
    std::unique_ptr<FlightPanel> flight_;
    tk::Widget root_;
    // Made by the layout; its commands reach into the state above.
    std::unique_ptr<ExportPanel> export_panel_;
};

}  // namespace fw::gui
