// The main window: the shell around its panels. It owns the form the panels and the advanced options
// window edit, the preview cycle, the theme, the secondary windows and the library browser, and
// wires each panel to the rest through its links.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/geometry.hpp"
#include "foilwright/gui/advanced_options/advanced_options_window.hpp"
#include "foilwright/gui/library_browser/library_browser_window.hpp"
#include "foilwright/gui/licences/licences.hpp"
#include "foilwright/gui/main_window/aero_state.hpp"
#include "foilwright/gui/main_window/app_context.hpp"
#include "foilwright/gui/main_window/export_panel.hpp"
#include "foilwright/gui/main_window/flight_panel.hpp"
#include "foilwright/gui/main_window/form_state.hpp"
#include "foilwright/gui/main_window/plot_panel.hpp"
#include "foilwright/gui/main_window/preview_readouts.hpp"
#include "foilwright/gui/main_window/section_panel.hpp"
#include "foilwright/gui/main_window/xfoil_row_panel.hpp"
#include "foilwright/gui/rules/airfoil_library.hpp"
#include "foilwright/gui/theme/theme_state.hpp"
#include "tk/controls.hpp"
#include "tk/scrolling_page.hpp"
#include "tk/timer.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// The delay between the last change of a burst and its preview.
inline constexpr int kPreviewDelayMs = 200;

class App {
public:
    // Builds the whole main window on `root` and shows the first preview; errors reach the caller.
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
    // Made at the first request and kept, so it shows again the filters it was left with.
    LibraryBrowserWindow& library_browser();

    // The form read now; throws InputError while a field does not read.
    FormValues get_values() const;
    // The preview drawn now. Like a scheduled one, it first drops a held XFOIL result whose inputs
    // changed, so every change a preview follows ends the result's term.
    void update_preview();
    // Whether a preview waits for a burst of changes to end.
    bool preview_pending() const;
    // The outline of the last preview that drew; none after a failed one.
    const std::optional<ProfileXy>& last_outline() const { return last_outline_; }
    // What the plot's 2-D view draws of the flight estimate.
    PlotEstimate plot_estimate() const;

    // The requests of the window's buttons and links.
    void open_library_browser();
    void open_advanced_options();
    void open_licences_window();
    // The theme selector's choice, as a pick in the advanced options window makes it.
    void choose_theme(const std::string& label);

private:
    // The build, in its order.
    void set_window_icon();
    void configure_initial_window_size();
    tk::Widget build_page();
    void build_columns(const tk::Widget& page);
    FormLinks form_links();
    std::unique_ptr<SectionPanel> make_section_panel();
    std::unique_ptr<FlightPanel> make_flight_panel(const tk::Widget& forces_parent);
    std::unique_ptr<ExportPanel> make_export_panel();
    // The plot group over an empty pane, which it returns.
    tk::Widget build_plot_area();
    // The XFOIL row under the plot in the plot group's frame.
    std::unique_ptr<XfoilRowPanel> make_xfoil_row();
    void build_licences_link();
    void build_footer();

    // The divider between the columns: placed at the first idle moment, its share taken from where
    // it stands, and given to a new width of the columns.
    void initialize_pane_layout();
    void remember_input_share();
    void keep_input_share(int columns_width);

    // The chord or the rotation changed: the flight estimate follows, then the preview.
    void on_geometry_link_changed();
    ProfileXy generate_profile_xy(const FormValues& values);
    ProfileXy build_library_airfoil_xy(const FormValues& values);
    void schedule_update();
    void show_preview_failure(const std::string& message);

    // The theme of `key` (or of the selector when `key` names none) in the styles, the colours and
    // the window, and told to every part subscribed to its changes.
    void apply_theme(const std::string& key);
    // The selector's theme made the window's, and the preview drawn again in it.
    void on_theme_changed();
    void recolour(const ThemeColors& colors) const;

    void open_external_url(const std::string& url);
    std::unique_ptr<LibraryBrowserWindow> make_library_browser();

    // Built in this order and destroyed in the reverse: each part is built from the ones above it
    // and goes before them, with every callback it holds into this object. Those callbacks reach
    // the parts built later only through this object's methods, which run on the user's requests
    // after the build; the library browser is made at its first request.
    tk::Widget root_;
    AppContext context_;
    ThemeState theme_;
    AirfoilLibrary library_;
    LibraryPolars library_polars_{library_.db()};
    FormVars form_;
    XfoilFeedback xfoil_feedback_;           // written by the flight estimate and the XFOIL run, shown by the row
    tk::Timer update_job_;                   // the delayed preview, kPreviewDelayMs after the last change
    std::optional<ProfileXy> last_outline_;  // closed, metres; none after a failed preview

    tk::OwnedWidget shell_;  // the window's whole content
    tk::ScrollingPage page_;
    tk::PanedWindow columns_;  // the input column and the output column
    tk::Widget input_column_;
    tk::Widget output_column_;
    tk::PanedWindow output_panes_;  // the plot over the forces and the point preview
    tk::Timer pane_layout_job_;
    // The input column's share of the two columns' width, from the first placement of the divider
    // and the user's drags; a resized window keeps it. None before the first placement.
    std::optional<double> input_share_;
    int columns_width_ = 0;  // the width the share was last taken from or given to

    std::unique_ptr<SectionPanel> section_;
    std::unique_ptr<PlotPanel> plot_panel_;
    std::unique_ptr<FlightPanel> flight_;
    std::unique_ptr<XfoilRowPanel> xfoil_row_;
    std::unique_ptr<PreviewReadouts> readouts_;
    std::unique_ptr<ExportPanel> export_panel_;
    tk::Widget licences_link_;
    LicencesWindow licences_;                        // built at the first request
    std::optional<AdvancedOptionsWindow> advanced_;  // made at each request while none is open
    std::unique_ptr<LibraryBrowserWindow> browser_;  // made at the first request
    ThemeChanges::Subscription theme_subscription_;
};

}  // namespace fw::gui
