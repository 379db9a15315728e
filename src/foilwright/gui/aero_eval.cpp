// The flight estimate's inputs and read-outs. Until the estimate itself is computed here, the
// read-outs show "-".
#include <algorithm>

#include "core/text.hpp"
#include "core/units.hpp"
#include "foilwright/gui/app.hpp"

namespace fw::gui {
namespace {

std::string text_or(const tk::StringVar& var, std::string_view fallback) {
    const std::string value = var.get();  // the trimmed view below points into it
    const std::string_view text = trim(value);
    return std::string(text.empty() ? fallback : text);
}

}  // namespace

void App::update_aero_display() {
    for (tk::StringVar* var : {&aero->reynolds_out, &aero->cl_out, &aero->cd_out, &aero->cm_out, &aero->cm_x_out,
                               &aero->lift_out, &aero->drag_out, &aero->ld_out}) {
        var->set("-");
    }
    refresh_unit_labels();
    xfoil->aero_source.set("-");
    xfoil->source_value_label.configure({"-style", "AeroSourceFallback.TLabel"});
}

void App::clear_xfoil_override() {
    if (aero->xfoil_live_result.clear()) {
        xfoil->status.set(kOverrideClearedStatus);
        xfoil->status_label.configure({"-style", "XfoilStatusInfo.TLabel"});
    }
}

void App::sync_aero_inputs_from_geometry() {
    aero->aero_chord.set(form->chord.get());
}

void App::update_fluid_fields() {
    const bool custom = ascii_lower(trim(aero->fluid.get())) == "custom";
    for (const tk::Widget& entry : {layout.density_entry, layout.viscosity_entry}) {
        entry.configure({"-state", custom ? "normal" : "disabled"});
    }
    show_custom_fluid_row(custom);
}

void App::show_custom_fluid_row(bool visible) {
    for (const auto& [widget, info] : layout.custom_fluid_row) {
        if (visible) {
            widget.grid(info);
        } else {
            widget.grid_remove();
        }
    }
}

void App::on_fluid_changed() {
    clear_xfoil_override();
    update_fluid_fields();
    update_preview();
}

void App::on_temperature_changed() {
    clear_xfoil_override();
    schedule_update();
}

void App::refresh_unit_labels() {
    const std::string speed = text_or(aero->speed_unit, "km/h");
    const std::string force = text_or(aero->force_unit, "kg");
    aero->velocity_label.set("Velocity [" + speed + "]");
    aero->drag_label.set("Drag [" + force + "]");
    const bool downforce = ascii_lower(trim(aero->lift_label.get())).starts_with("downforce");
    aero->lift_label.set((downforce ? "Downforce [" : "Lift [") + force + "]");
}

void App::apply_unit_preset(const std::string& preset_name) {
    if (const auto preset = find_unit_preset(preset_name)) {
        aero->syncing_units = true;
        aero->speed_unit.set(preset->speed);
        aero->force_unit.set(preset->force);
        aero->unit_preset.set(preset_name);
        aero->syncing_units = false;
        aero->last_speed_unit = text_or(aero->speed_unit, "km/h");
    } else {
        const auto* match = std::ranges::find_if(UNIT_PRESETS, [&](const NamedUnitPreset& p) {
            return p.preset.speed == aero->speed_unit.get() && p.preset.force == aero->force_unit.get();
        });
        aero->unit_preset.set(match != UNIT_PRESETS.end() ? match->name : "Custom");
    }
    refresh_unit_labels();
    schedule_update();
}

}  // namespace fw::gui
