// The main window's "Flight Estimate" group and the "Estimated Forces" frame that shows its results:
// the fluid, speed and expert inputs, the display units, the estimate of each preview, and the XFOIL
// result held until an input changes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/evaluation.hpp"
#include "core/evaluation_inputs.hpp"
#include "core/evaluation_units.hpp"
#include "core/geometry.hpp"
#include "core/xfoil_status.hpp"
#include "foilwright/gui/main_window/aero_state.hpp"
#include "foilwright/gui/main_window/panel_links.hpp"
#include "foilwright/gui/rules/advanced_options.hpp"
#include "foilwright/gui/rules/plot_view.hpp"
#include "foilwright/gui/theme/theme_state.hpp"
#include "foilwright/gui/widgets/linked_slider.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"
#include "tk/controls.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// What the panel reads of the rest of the main window and tells it.
struct FlightLinks {
    FormLinks form;
    // The section form's span and chord, as typed.
    std::function<std::string()> span_text;
    std::function<std::string()> chord_text;
    // The stored polars of library profiles, each read from the window's database once.
    LibraryPolars& library_polars;
    // The XFOIL row's status line and the badge naming the coefficients' source.
    std::function<void(std::string_view, XfoilStatusKind)> set_xfoil_status;
    std::function<void(std::string_view)> set_aero_source_visual;
};

class FlightPanel {
public:
    // Builds the group at the end of the input column `column` with its essential rows only, and
    // the "Estimated Forces" frame at the end of `forces_parent`, the output column's lower pane,
    // in the units of the preset in force. The theme must outlive the panel, which recolours
    // itself at each change of theme.
    FlightPanel(const tk::Widget& column, const tk::Widget& forces_parent, ThemeState& theme, FlightLinks links);
    FlightPanel(const FlightPanel&) = delete;
    FlightPanel& operator=(const FlightPanel&) = delete;

    // The advanced options window's "Units" and "Interpolation guards" groups, built at the end of
    // `outer` and acting on the panel's own units and limits. The panel must outlive the groups.
    void build_advanced_groups(const tk::Widget& outer);

    // The flight estimate.
    FlightInputTexts flight_input_texts() const;
    AeroResult compute_aero_results(const FormValues& values, std::optional<double> alpha_override = std::nullopt);
    // The preview's estimate: the read-outs and, in the 2-D view, the force references.
    void update_aero_estimate(const FormValues& values, ViewMode view);
    // A preview that failed: the read-outs show "-" and no estimate is kept.
    void clear_aero_estimate();
    // The last preview's estimate and the force references its arrows are scaled by.
    const std::optional<AeroResult>& result() const { return state_.result; }
    const std::optional<ForceReferences>& force_references() const { return state_.force_references; }
    // The flow speed as typed, in km/h.
    double flow_speed_kmh() const;
    // The XFOIL run's result, in force until an input changes.
    void store_xfoil_override(XfoilLiveResult result);
    // Drops a held XFOIL result when an input's value has changed since it was stored.
    void clear_xfoil_override();
    // The aero chord shows the section's chord.
    void sync_aero_inputs_from_geometry();
    // After a computation: a preset fluid's fields show the properties it used.
    void show_fluid_used(const FluidProperties& fluid);
    // A fluid chosen as from the list.
    void choose_fluid(const std::string& name);

private:
    void build_group(const tk::Widget& column, const ThemeColors& colors);
    void build_forces_frame(const tk::Widget& parent);
    // The plain widgets the styles do not reach, in the theme's colours again.
    void recolour(const ThemeColors& colors) const;
    // The essential rows only: the expert rows and the custom fluid's row go.
    void update_expert_visibility();

    ForceReferences compute_force_references(const FormValues& values);
    EstimateInputs estimate_inputs() const;
    AeroSources aero_sources();
    // The density and viscosity fields: the texts given, or a preset fluid's at the temperature.
    void write_fluid_fields(const FluidFieldTexts& texts);
    void write_preset_fluid_fields();
    void update_fluid_fields();
    void on_fluid_changed();
    // Typing in the temperature entry, and leaving it (focus-out, Return) with its text normalised.
    void on_temperature_changed();
    void on_temperature_committed();
    // The extrapolation limits from their entries, the texts normalised.
    void update_nd_limits_from_vars();
    // An edit of the limits' entries: typing leaves the texts alone, a commit normalises them.
    void on_nd_limits_changed(LimitEdit edit);
    void apply_nd_limit_entries(LimitEdit edit);

    // Read-outs and display units.
    void update_aero_display(const std::optional<AeroResult>& result);
    void refresh_unit_labels();
    void sync_velocity_scale_limits();
    void on_unit_preset_changed();
    void on_speed_unit_changed();
    void on_force_unit_changed();
    UnitSelection unit_selection() const;
    void write_unit_selection(const UnitSelection& units);
    // The units written and labelled; a change by the user also schedules the preview.
    void show_units(const UnitSelection& units);
    void change_units(const UnitSelection& units);

    FlightLinks links_;
    EvaluationState state_;
    tk::Combobox fluid_combo_;
    tk::Widget temperature_label_;
    tk::Widget temperature_entry_;
    tk::Widget aero_chord_entry_;
    tk::Widget density_entry_;
    tk::Widget viscosity_entry_;
    // The custom fluid's row, hidden with the expert rows and shown while that fluid is chosen.
    GridGroup custom_fluid_row_;
    std::unique_ptr<LinkedSlider> velocity_slider_;
    // Last, so they go first: the theme's call into the slider, then the widgets with the
    // callbacks into this object.
    tk::OwnedWidget forces_frame_;
    tk::OwnedWidget frame_;
    ThemeChanges::Subscription theme_changes_;
};

}  // namespace fw::gui
