// The texts of the estimate's read-outs: numbers in their fixed formats, forces in the display unit
// with "~" on estimates, "ND" beyond the extrapolation limits, "-" where there is no value.
#pragma once

#include "core/evaluation.hpp"

#include <string>
#include <string_view>

namespace fw {

struct AeroReadouts {
    std::string reynolds = "-";  // "1.235e+05"
    std::string cl = "-";        // "0.2500"
    std::string cd = "-";
    std::string cm = "-";
    std::string cm_x = "-";  // "0.0000 | 25.0% c"
    std::string lift = "-";  // "~12.6"
    std::string drag = "-";
    std::string ld = "-";  // "3.125"
    std::string lift_label;
    std::string drag_label;
    std::string source = "-";  // for the source badge

    bool operator==(const AeroReadouts&) const = default;
};

// A force in the display unit: no decimals in "N", one in any other unit; the sign stays.
std::string format_force_display(double value_in_unit, std::string_view force_unit);

// The read-outs of a result in the force unit (trimmed, "kg" when empty; an unlisted unit converts as
// "kg" and shows as typed). An ND result shows "ND" for lift, drag, L/D and Cm | x_cm.
AeroReadouts aero_readouts(const AeroResult& aero, std::string_view force_unit_text);

// The read-outs without a result: every value "-", the labels in the current unit, the lift label
// keeping its word.
AeroReadouts empty_aero_readouts(std::string_view force_unit_text, std::string_view current_lift_label);

// Lift, drag, L/D and Cm | x_cm overwritten with "ND", without the estimate mark.
void show_aero_forces_nd(AeroReadouts& readouts);

}  // namespace fw
