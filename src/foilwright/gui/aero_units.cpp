// Display units of the flight estimate: the unit choices, the speed text kept at the same physical
// speed, the unit labels and the speed slider's range.
#include <algorithm>
#include <string>
#include <utility>

#include "core/text.hpp"
#include "foilwright/gui/app.hpp"

namespace fw::gui {

// last_speed_unit can differ from speed_unit here: once the user picks another unit, the list's
// variable holds the new one while the velocity text is still in the old.
UnitSelection App::unit_selection() const {
    return {
        .speed_unit = aero->speed_unit.get(),
        .force_unit = aero->force_unit.get(),
        .preset = aero->unit_preset.get(),
        .velocity_text = aero->velocity.get(),
        .last_speed_unit = aero->last_speed_unit,
    };
}

void App::write_unit_selection(const UnitSelection& units) {
    // The unit lists' handlers ignore the writes made here.
    aero->syncing_units = true;
    try {
        for (const auto& [var, text] :
             {std::pair{&aero->speed_unit, &units.speed_unit}, std::pair{&aero->force_unit, &units.force_unit},
              std::pair{&aero->unit_preset, &units.preset}, std::pair{&aero->velocity, &units.velocity_text}}) {
            // Tk runs write traces even when the value stays the same, so equal texts are skipped.
            if (var->get() != *text) var->set(*text);
        }
    } catch (...) {
        // Left set, the flag would make all three unit handlers return early from then on.
        aero->syncing_units = false;
        throw;
    }
    aero->syncing_units = false;
    // This follows the velocity write because it names the unit that text is now in.
    aero->last_speed_unit = units.last_speed_unit;
}

void App::refresh_unit_labels() {
    // The current lift label is an input as well as an output, so it is read before being
    // overwritten below.
    const UnitLabels labels = unit_labels(aero->speed_unit.get(), aero->force_unit.get(), aero->lift_label.get());
    aero->velocity_label.set(labels.velocity);
    aero->drag_label.set(labels.drag);
    aero->lift_label.set(labels.lift);
    sync_velocity_scale_limits();
}

void App::sync_velocity_scale_limits() {
    // Labels can be refreshed without a slider; only the range is then skipped.
    if (layout.velocity_slider == nullptr) return;
    const SpeedSliderLimits limits = speed_slider_limits_for(aero->speed_unit.get());
    layout.velocity_slider->fit(limits.minimum, limits.maximum, limits.step);
}

// The variables are written first, since the label refresh reads its units back from them.
void App::change_units(const UnitSelection& units) {
    write_unit_selection(units);
    refresh_unit_labels();
    schedule_update();
}

void App::apply_unit_preset(const std::string& preset_name, bool keep_physical_speed) {
    change_units(fw::apply_unit_preset(unit_selection(), preset_name, keep_physical_speed));
}

void App::on_unit_preset_changed() {
    if (aero->syncing_units) return;
    const std::string preset = aero->unit_preset.get();
    apply_unit_preset(std::string(trim(preset)), true);
}

void App::on_speed_unit_changed() {
    if (aero->syncing_units) return;
    // The variable already holds the new unit and last_speed_unit the former one, so the snapshot
    // carries both sides of the change.
    change_units(change_speed_unit(unit_selection()));
}

void App::on_force_unit_changed() {
    if (aero->syncing_units) return;
    change_units(change_force_unit(unit_selection()));
}

}  // namespace fw::gui
