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
#include "foilwright/gui/form_state.hpp"
#include "foilwright/gui/layout_state.hpp"
#include "foilwright/gui/library_browser_window.hpp"
#include "foilwright/gui/library_state.hpp"
#include "foilwright/gui/plot_panel.hpp"
#include "foilwright/gui/preview_state.hpp"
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

    // Construction (controller.cpp).
    void set_window_icon();
    void configure_initial_window_size();
    void initialize_pane_layout();

    // Traces of the code, chord and angle; the flight estimate's essential rows (controller_sync.cpp).
    void setup_variable_sync();
    void on_geometry_link_changed();
    void update_expert_visibility();

    // The form (controller.cpp).
    FormValues get_values() const;
    SectionMode mode_internal_value() const;
    SectionSource source_internal_value() const;

    // The outline and the preview (controller_preview.cpp).
    ProfileXy generate_profile_xy(const FormValues& values);
    ProfileXy build_library_airfoil_xy(const FormValues& values);
    // A library profile's stored outline, read from the database once and then kept.
    const ProfileGeometry& library_profile_geometry(const std::string& name);
    void update_preview();
    void schedule_update();

    // NACA code and digits (controller_sync.cpp).
    void sync_digit_vars_from_code();
    void on_code_var_changed();
    void on_digit_slider_changed();
    void on_digit_spinbox_changed();
    void sync_digit_spinboxes();

    // Source, mode and mirrors (controller_source.cpp).
    void set_source_naca();
    void set_source_library();
    void on_source_changed();
    void on_mode_changed();
    void on_transform_toggle_changed();
    void update_source_fields();
    void update_mode_fields();
    void refresh_source_entry_buttons();
    void set_naca_controls_visible(bool visible);

    // Export and copy (controller_export.cpp).
    void save_pts();
    void save_csv();
    void save_dxf();
    void save_stl();
    void copy_preview();

    // The whole main window (layout*.cpp).
    void build_compact_layout();

    // The plot group, what its 2-D view draws of the flight estimate, and whether a preview waits
    // for a burst of changes to end (controller_preview.cpp).
    PlotPanel& plot_panel() { return *plot_panel_; }
    PlotEstimate plot_estimate() const;
    bool preview_pending() const;

    // Flight estimate (aero_eval.cpp).
    FlightInputTexts flight_input_texts() const;
    AeroResult compute_aero_results(const FormValues& values, std::optional<double> alpha_override = std::nullopt);
    ForceReferences compute_force_references(const FormValues& values);
    // The preview's estimate: read-outs, the ND mark of the header and the force references.
    void update_aero_estimate(const FormValues& values);
    // The XFOIL run's result, in force until an input changes.
    void store_xfoil_override(XfoilLiveResult result);
    // Drops a held XFOIL result when an input's value has changed since it was stored.
    void clear_xfoil_override();
    void sync_aero_inputs_from_geometry();
    // The density and viscosity fields: the texts given, or a preset fluid's at the temperature.
    void write_fluid_fields(const FluidFieldTexts& texts);
    void write_preset_fluid_fields();
    // After a computation: a preset fluid's fields show the properties it used.
    void show_fluid_used(const FluidProperties& fluid);
    void update_fluid_fields();
    void on_fluid_changed();
    // Typing in the temperature entry, and leaving it (focus-out, Return) with its text normalised.
    void on_temperature_changed();
    void on_temperature_committed();
    // The extrapolation limits from their entries, the texts normalised.
    void update_nd_limits_from_vars();
    // An edit of the limits' entries: typing leaves the texts alone, a commit normalises them.
    void on_nd_limits_changed(LimitEdit edit);

    // Read-outs and display units (aero_readouts.cpp, aero_units.cpp).
    void update_aero_display(const std::optional<AeroResult>& result);
    void refresh_unit_labels();
    void sync_velocity_scale_limits();
    void apply_unit_preset(const std::string& preset_name, bool keep_physical_speed);
    void on_unit_preset_changed();
    void on_speed_unit_changed();
    void on_force_unit_changed();

    // Library list (library_list.cpp).
    std::vector<UsagePreset> load_library_usage_presets() const;
    void refresh_library_profiles();
    std::string get_selected_library_profile_name() const;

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
    std::unique_ptr<EvaluationState> aero;

private:
    // Declared before the XFOIL row, which is built into its frame, so the row goes first.
    std::unique_ptr<PlotPanel> plot_panel_;

public:
    std::unique_ptr<XfoilRowPanel> xfoil_row;
    LayoutState layout;
    // After the state its windows call into, so the windows, with their callbacks, go first.
    AuxWindows aux;
    // Made by the layout; last, since its window calls into the main window too.
    std::unique_ptr<LibraryBrowserWindow> browser;

private:
    // Layout stretches, in build order.
    tk::Widget build_page();
    void build_header(const tk::Widget& main);
    void build_geometry_panel();
    void build_transform_panel();
    void build_flight_panel();
    void build_export_panel();
    tk::Widget build_plot_area();
    void build_bottom_panels(const tk::Widget& bottom_frame);
    void finish_layout();
    // What every panel may use of the form and the preview.
    FormLinks form_links();

    // One plain slider bound to an entry's text variable.
    LinkedSlider& add_linked_slider(const tk::Widget& parent, tk::StringVar& text, double from, double to,
                                    const tk::Args& grid);
    // One save command: form, outline, dialog, writer, outcome box.
    struct SaveSpec;
    void save_file(const SaveSpec& spec);
    void show_preview_failure(const std::string& message);
    void show_custom_fluid_row(bool visible);
    EstimateInputs estimate_inputs() const;
    void apply_nd_limit_entries(LimitEdit edit);
    AeroSources aero_sources();
    UnitSelection unit_selection() const;
    void write_unit_selection(const UnitSelection& units);
    void change_units(const UnitSelection& units);

    // The library browser, with what it may use of the main window.
    std::unique_ptr<LibraryBrowserWindow> make_library_browser();

    tk::Widget root_;
};

}  // namespace fw::gui
