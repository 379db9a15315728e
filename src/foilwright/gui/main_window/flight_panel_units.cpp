// Display units of the flight estimate: the unit choices, the speed text kept at the same physical
// speed, the unit labels and the speed slider's range.
#include <algorithm>
#include <string>
#include <utility>

#include "core/text.hpp"
#include "foilwright/gui/main_window/flight_panel.hpp"
#include "foilwright/gui/widgets/sync_guard.hpp"

namespace fw::gui {

// Keeps the unit choices, the speed text, the labels and the slider range in step. Each handler
// takes a snapshot of the unit variables, lets a rule function work out the new selection, and
// writes that back before the labels and the slider are refreshed from it. The write-back runs
// under a guard flag that the handlers test first, so it starts no second round.
UnitSelection FlightPanel::unit_selection() const {
    return {
        .speed_unit = state_.speed_unit.get(),
        .force_unit = state_.force_unit.get(),
        .preset = state_.unit_preset.get(),
        .velocity_text = state_.velocity.get(),
        .last_speed_unit = state_.last_speed_unit,
    };
}

void FlightPanel::write_unit_selection(const UnitSelection& units) {
    {
        // The unit lists' handlers ignore the writes made here.
        const SyncGuard guard(state_.syncing_units);
        for (const auto& [var, text] :
             {std::pair{&state_.speed_unit, &units.speed_unit}, std::pair{&state_.force_unit, &units.force_unit},
              std::pair{&state_.unit_preset, &units.preset}, std::pair{&state_.velocity, &units.velocity_text}}) {
            // Writing a Tcl variable fires its traces even when the value stays the same, so equal
            // texts are skipped.
            if (var->get() != *text) var->set(*text);
        }
    }
    // Updated along with the speed text, since it records the unit that text was last expressed
    // in.
    state_.last_speed_unit = units.last_speed_unit;
}

// The current lift label is an input as well as an output, so it has to be read before the new one
// is written.
void FlightPanel::refresh_unit_labels() {
    const UnitLabels labels = unit_labels(state_.speed_unit.get(), state_.force_unit.get(), state_.lift_label.get());
    state_.velocity_label.set(labels.velocity);
    state_.drag_label.set(labels.drag);
    state_.lift_label.set(labels.lift);
    sync_velocity_scale_limits();
}

// The slider must have been built before the first call.
void FlightPanel::sync_velocity_scale_limits() {
    const SpeedSliderLimits limits = speed_slider_limits_for(state_.speed_unit.get());
    velocity_slider_->fit(limits.minimum, limits.maximum, limits.step);
}

// Shows a selection without asking for a new preview; change_units adds that request.
void FlightPanel::show_units(const UnitSelection& units) {
    write_unit_selection(units);
    refresh_unit_labels();
}

void FlightPanel::change_units(const UnitSelection& units) {
    show_units(units);
    links_.form.schedule_update();
}

void FlightPanel::on_unit_preset_changed() {
    if (state_.syncing_units) return;
    const std::string preset = state_.unit_preset.get();
    change_units(fw::apply_unit_preset(unit_selection(), std::string(trim(preset)), true));
}

void FlightPanel::on_speed_unit_changed() {
    if (state_.syncing_units) return;
    // At this point speed_unit already holds the new choice while last_speed_unit still holds the
    // previous one, and the snapshot needs both to convert the speed text.
    change_units(change_speed_unit(unit_selection()));
}

void FlightPanel::on_force_unit_changed() {
    if (state_.syncing_units) return;
    change_units(change_force_unit(unit_selection()));
}

}  // namespace fw::gui
