// Display units of the flight estimate: the speed text in the chosen speed unit, the unit labels, the
// speed slider's range, and the unit presets. Computation stays in SI; only texts change here.
#pragma once

#include "core/units.hpp"

#include <string>
#include <string_view>

namespace fw {

// The preset choice shown when the units match no preset.
inline constexpr std::string_view kCustomUnitPreset = "Custom";

// A speed as the speed field shows it: two decimals, trailing zeros and point dropped (13.89, 50, 0).
std::string speed_display_text(double value);
// The speed field's value in its unit; blank or unreadable reads as the default speed, 50.
double read_velocity_display_value(std::string_view text);

// The slider's range and step for a speed unit (trimmed); an unlisted unit takes the "km/h" row.
SpeedSliderLimits speed_slider_limits_for(std::string_view speed_unit_text);

// The preset whose units both equal the trimmed texts (first in table order), else "Custom".
std::string_view detect_unit_preset(std::string_view speed_unit_text, std::string_view force_unit_text);

// The labels that carry the units; an empty unit shows as "km/h" or "kg".
struct UnitLabels {
    std::string velocity;  // "Velocity [km/h]"
    std::string lift;      // "Lift [kg]" or "Downforce [kg]"
    std::string drag;      // "Drag [kg]"

    bool operator==(const UnitLabels&) const = default;
};
// The lift label keeps the word of current_lift_label ("Downforce" when it begins so, any case).
UnitLabels unit_labels(std::string_view speed_unit_text, std::string_view force_unit_text,
                       std::string_view current_lift_label);
// "Lift [u]" or, for a negative lift, "Downforce [u]"; "Drag [u]".
std::string lift_label_text(bool downforce, std::string_view force_unit);
std::string drag_label_text(std::string_view force_unit);
// The force unit's text as shown and used: trimmed, "kg" when empty.
std::string force_unit_or_default(std::string_view force_unit_text);

// The unit variables of the window and the unit in which the speed text was last written.
struct UnitSelection {
    std::string speed_unit{"km/h"};
    std::string force_unit{"kg"};
    std::string preset{"Metric"};
    std::string velocity_text{"50"};
    std::string last_speed_unit{"km/h"};

    bool operator==(const UnitSelection&) const = default;
};

// A preset chosen by name. Unknown names ("Custom" too) change no unit, only the preset shown.
// keep_physical_speed converts the speed text into the new speed unit; without it the number stays
// and counts in the new unit (the start-up choice).
UnitSelection apply_unit_preset(UnitSelection units, std::string_view preset_name, bool keep_physical_speed = true);
// A speed unit chosen (already in speed_unit): the speed text converted from last_speed_unit.
UnitSelection change_speed_unit(UnitSelection units);
// A force unit chosen (already in force_unit): only the preset shown follows.
UnitSelection change_force_unit(UnitSelection units);

}  // namespace fw
