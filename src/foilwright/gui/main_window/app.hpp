// The main window: the shell around its panels. It owns the form the panels and the advanced options
// window edit, the preview cycle with the header and the point preview, the theme, the secondary
// windows and the library browser, and wires each panel to the rest through its links.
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
#include "foilwright/gui/library_browser/library_browser_window.hpp"
#include "foilwright/gui/main_window/aero_state.hpp"
#include "foilwright/gui/main_window/app_context.hpp"
#include "foilwright/gui/main_window/aux_windows.hpp"
#include "foilwright/gui/main_window/export_panel.hpp"
#include "foilwright/gui/main_window/flight_panel.hpp"
#include "foilwright/gui/main_window/form_state.hpp"
#include "foilwright/gui/main_window/layout_state.hpp"
#include "foilwright/gui/main_window/plot_panel.hpp"
#include "foilwright/gui/main_window/preview_state.hpp"
#include "foilwright/gui/main_window/section_panel.hpp"
#include "foilwright/gui/main_window/xfoil_row_panel.hpp"
#include "foilwright/gui/rules/advanced_options.hpp"
#include "foilwright/gui/rules/airfoil_library.hpp"
#include "foilwright/gui/theme/theme_state.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// The delay between the last change of a burst and its preview.
inline constexpr int kPreviewDelayMs = 200;

class App {
public:
    // Builds the main window on `root` and shows the first preview; errors reach the caller.
    App(tk::Widget root, AppContext context);

    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const tk::Widget& root() const { return root_; }
    const AppContext& context() const { return context_; }

    // The panels, the form and the library browser, for the benchmarks that drive one part alone.
    SectionPanel& section_panel() { return *section_; }
    FlightPanel& flight_panel() { return *flight_; }
    PlotPanel& plot_panel() { return *plot_panel_; }
    FormVars& form() { return form_; }
    LibraryBrowserWindow& library_browser() { return *browser_; }

    // Construction (controller.cpp).
    void set_window_icon();
    void configure_initial_window_size();
    void initialize_pane_layout();
    // The divider between the columns: its share taken from where it stands, and given to a new
    // width of the columns.
    void remember_input_share();
    void keep_input_share(int columns_width);
    // The flight estimate's aero chord and essential rows, once every panel stands.
    void setup_variable_sync();
    // The chord or the rotation changed: the flight estimate follows, then the preview.
    void on_geometry_link_changed();

    // The form read now (controller.cpp).
    FormValues get_values() const;

    // The outline and the preview (controller_preview.cpp).
    ProfileXy generate_profile_xy(const FormValues& values);
    ProfileXy build_library_airfoil_xy(const FormValues& values);
    // A library profile's stored outline, read from the database once and then kept.
    const ProfileGeometry& library_profile_geometry(const std::string& name);
    void update_preview();
    void schedule_update();
    // Whether a preview waits for a burst of changes to end.
    bool preview_pending() const;
    // The outline of the last preview that drew; none after a failed one.
    const std::optional<ProfileXy>& last_outline() const { return preview_.last_outline; }
    // What the plot's 2-D view draws of the flight estimate.
    PlotEstimate plot_estimate() const;

    // The whole main window (layout*.cpp).
    void build_compact_layout();

    // Library browser (library_browser_host.cpp): the "Library Wing" request.
    void open_library_browser();

    // Secondary windows and links (aux_windows.cpp).
    void open_advanced_options();
    void open_licenses_window();
    void open_external_url(const std::string& url);

    // Theme (themes.cpp): a theme applied, the theme selector's handler, and the plain widgets and
    // the plot that the styles do not reach, coloured again.
    void apply_theme(const std::string& key);
    void on_theme_changed();
    // The theme selector's choice, as a pick in the advanced options window makes it.
    void choose_theme(const std::string& label);
    void refresh_theme_widgets();

private:
    // Layout stretches, in build order (layout*.cpp).
    tk::Widget build_page();
    void build_header(const tk::Widget& main);
    tk::Widget build_plot_area();
    // Returns the point text and its scroll bars, which scroll the text by the wheel.
    std::vector<tk::Widget> build_bottom_panels(const tk::Widget& bottom_frame);
    void finish_layout();
    void show_preview_failure(const std::string& message);

    // The panels and the library browser, each wired to the rest through its links (layout_panels.cpp,
    // library_browser_host.cpp).
    FormLinks form_links();
    std::unique_ptr<SectionPanel> make_section_panel();
    std::unique_ptr<FlightPanel> make_flight_panel();
    std::unique_ptr<ExportPanel> make_export_panel();
    std::unique_ptr<LibraryBrowserWindow> make_library_browser();

    tk::Widget root_;
    AppContext context_;
    ThemeState theme_;
    AirfoilLibrary library_;
    LibraryPolars library_polars_{library_.db()};
    FormVars form_;
    PreviewState preview_;
    LayoutState layout_;
    tk::OwnedWidget shell_;  // the window's whole content, destroyed with this object
    // The panels, made by the layout. Each destroys its widgets, with every callback into this
    // object, when it goes; they go before the state above, in the reverse of this order.
    std::unique_ptr<SectionPanel> section_;
    std::unique_ptr<FlightPanel> flight_;
    std::unique_ptr<ExportPanel> export_panel_;
    std::unique_ptr<PlotPanel> plot_panel_;
    std::unique_ptr<XfoilRowPanel> xfoil_row_;  // built into the plot panel's frame, so it goes first
    // The secondary windows and the browser call into the panels, so they go before them.
    AuxWindows aux_;
    std::unique_ptr<LibraryBrowserWindow> browser_;
};

}  // namespace fw::gui
