// The flight panel's groups of the advanced options window: the display units and the two
// interpolation guards, which only that window shows.
#include <string>

#include "foilwright/gui/advanced_options/advanced_fields.hpp"
#include "foilwright/gui/main_window/flight_panel.hpp"
#include "foilwright/gui/rules/advanced_options.hpp"

namespace fw::gui {

// Builds two groups of widgets whose values live in state_: the unit choices and the two
// interpolation limits. Each combo box gets one selection handler, and these handlers read the
// variables and not the event, so a choice must already be in its variable when the handler runs.
// The limit entries share a table of event sequences, each carrying the kind of edit it stands
// for. That kind goes through on_nd_limits_changed to the code that reads the entries and updates
// state_.limits.
void FlightPanel::build_advanced_groups(const tk::Widget& outer) {
    const tk::Obj pady = 2;
    const tk::Widget units = advanced_group(outer, "Units", {1, 3});
    field_label(units, "Preset", 0, 0, pady);
    grid_combo(units, state_.unit_preset, unit_preset_values(), 14, cell(0, 1, "ew", 0, pady))
        .bind("<<ComboboxSelected>>", [this](tk::Event&) { on_unit_preset_changed(); });
    grid_label(units, "Speed unit", cell(0, 2, "w", pad(8, 6), pady), "");
    grid_combo(units, state_.speed_unit, speed_unit_values(), 10, cell(0, 3, "ew", 0, pady))
        .bind("<<ComboboxSelected>>", [this](tk::Event&) { on_speed_unit_changed(); });
    field_label(units, "Force unit", 1, 0, pady);
    grid_combo(units, state_.force_unit, value_texts(kForceUnitValues), 10, cell(1, 1, "ew", 0, pady))
        .bind("<<ComboboxSelected>>", [this](tk::Event&) { on_force_unit_changed(); });
    field_note(units, "Internal calculations stay in SI. Units affect only input/output display.", 1, 2, pad(2, 0));

    const tk::Widget guards = advanced_group(outer, "Interpolation guards", {1});
    field_label(guards, "ND Re ratio limit", 0, 0, pady);
    const tk::Widget re_guard_entry = grid_entry(guards, state_.nd_re_limit, cell(0, 1, "ew", 0, pady));
    field_label(guards, "ND alpha step limit", 1, 0, pady);
    const tk::Widget alpha_guard_entry = grid_entry(guards, state_.nd_alpha_steps, cell(1, 1, "ew", 0, pady));
    for (const tk::Widget& limit_entry : {re_guard_entry, alpha_guard_entry}) {
        // Both entries get the same sequences and the same handler, because an edit in either one
        // reads both texts and replaces the limits as a whole.
        for (const LimitEntryBinding& binding : kLimitEntryBindings) {
            // The kind of edit is copied into the handler, which therefore needs nothing from the
            // loop once the binding is made.
            limit_entry.bind(std::string(binding.sequence),
                             [this, edit = binding.edit](tk::Event&) { on_nd_limits_changed(edit); });
        }
    }
    field_note(guards, "Higher values reduce ND and allow broader clamping outside validated points.", 2, 0, pad(4, 0));
}

}  // namespace fw::gui
