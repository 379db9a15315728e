/*
 * Keeps the speed text, the unit names and the preset name consistent when one of them changes.
 * The selection functions take a UnitSelection by value and return the changed copy, so the caller
 * must store the result. A conversion goes from text to number, through metres per second, and
 * back to a two-decimal text. last_speed_unit links successive calls: it records the unit the text
 * is written in, which change_speed_unit needs because speed_unit already holds the new choice by
 * then.
 */
#include "core/evaluation_units.hpp"

#include "core/defaults.hpp"
#include "core/evaluation_inputs.hpp"
#include "core/number_text.hpp"
#include "core/text.hpp"

namespace fw {
namespace {

std::string or_default(std::string_view text, std::string_view fallback) {
    const std::string_view trimmed = trim(text);
    return std::string(trimmed.empty() ? fallback : trimmed);
}

std::string speed_unit_or_default(std::string_view speed_unit_text) {
    return or_default(speed_unit_text, "km/h");
}

// The speed text converted from one unit into another, keeping the physical speed.
std::string converted_speed_text(std::string_view text, std::string_view from_unit, std::string_view to_unit) {
    // Blank or unreadable text counts as the default number in from_unit. The result is rounded,
    // so 50 km/h becomes 13.89 m/s and the speed is kept only to two decimals.
    return speed_display_text(ms_to_speed(speed_to_ms(read_velocity_display_value(text), from_unit), to_unit));
}

}  // namespace

std::string speed_display_text(double value) {
    std::string text = format_fixed(value, 2);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The loop above stops at the point, so zeros of the whole part survive: "100.00" becomes
    // "100." and then "100".
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

double read_velocity_display_value(std::string_view text) {
    return parse_float_or_default(text, GUI_DEFAULTS.velocity_kmh);
}

SpeedSliderLimits speed_slider_limits_for(std::string_view speed_unit_text) {
    if (const auto limits = find_speed_slider_limits(trim(speed_unit_text))) return *limits;
    // Dereferenced without a test: the slider table must keep its "km/h" row.
    return *find_speed_slider_limits("km/h");
}

std::string_view detect_unit_preset(std::string_view speed_unit_text, std::string_view force_unit_text) {
    const std::string_view speed = trim(speed_unit_text);
    const std::string_view force = trim(force_unit_text);
    for (const NamedUnitPreset& entry : UNIT_PRESETS) {
        if (entry.preset.speed == speed && entry.preset.force == force) return entry.name;
    }
    return kCustomUnitPreset;
}

std::string force_unit_or_default(std::string_view force_unit_text) {
    return or_default(force_unit_text, "kg");
}

std::string lift_label_text(bool downforce, std::string_view force_unit) {
    return std::string(downforce ? "Downforce [" : "Lift [") + std::string(force_unit) + "]";
}

std::string drag_label_text(std::string_view force_unit) {
    return "Drag [" + std::string(force_unit) + "]";
}

UnitLabels unit_labels(std::string_view speed_unit_text, std::string_view force_unit_text,
                       std::string_view current_lift_label) {
    const std::string force = force_unit_or_default(force_unit_text);
    // Only the leading word is read from the old label; its unit is dropped and written anew.
    const bool downforce = ascii_lower(trim(current_lift_label)).starts_with("downforce");
    return {"Velocity [" + speed_unit_or_default(speed_unit_text) + "]", lift_label_text(downforce, force),
            drag_label_text(force)};
}

UnitSelection apply_unit_preset(UnitSelection units, std::string_view preset_name, bool keep_physical_speed) {
    const auto preset = find_unit_preset(preset_name);
    if (!preset) {
        units.preset = detect_unit_preset(units.speed_unit, units.force_unit);
        return units;
    }
    // Taken before speed_unit is overwritten below; here the field still names the old unit,
    // unlike in change_speed_unit.
    const std::string old_unit = speed_unit_or_default(units.speed_unit);
    if (keep_physical_speed) units.velocity_text = converted_speed_text(units.velocity_text, old_unit, preset->speed);
    units.speed_unit = preset->speed;
    units.force_unit = preset->force;
    units.preset = preset_name;
    units.last_speed_unit = speed_unit_or_default(units.speed_unit);
    return units;
}

UnitSelection change_speed_unit(UnitSelection units) {
    const std::string old_unit = units.last_speed_unit.empty() ? std::string("km/h") : units.last_speed_unit;
    units.velocity_text = converted_speed_text(units.velocity_text, old_unit, trim(units.speed_unit));
    units.preset = detect_unit_preset(units.speed_unit, units.force_unit);
    // Recorded after the conversion, so the next change starts from the unit the text is now in.
    units.last_speed_unit = speed_unit_or_default(units.speed_unit);
    return units;
}

UnitSelection change_force_unit(UnitSelection units) {
    units.preset = detect_unit_preset(units.speed_unit, units.force_unit);
    return units;
}

}  // namespace fw
