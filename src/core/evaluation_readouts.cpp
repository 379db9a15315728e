/*
 * Turns a computed result into display strings. aero_readouts settles the force unit first,
 * because the conversion from newtons, the decimals and both labels depend on it, then fills the
 * struct in one go and lets show_aero_forces_nd overwrite four fields when force_nd is set.
 * empty_aero_readouts is the path without a result and leans on the struct's own "-" defaults.
 */
#include "core/evaluation_readouts.hpp"

#include "core/evaluation_units.hpp"
#include "core/number_text.hpp"
#include "core/text.hpp"
#include "core/units.hpp"

#include <cmath>

namespace fw {

std::string format_force_display(double value_in_unit, std::string_view force_unit) {
    return format_fixed(value_in_unit, trim(force_unit) == "N" ? 0 : 1);
}

AeroReadouts aero_readouts(const AeroResult& aero, std::string_view force_unit_text) {
    const std::string unit = force_unit_or_default(force_unit_text);
    const double lift = force_from_newton(aero.lift, unit);
    const double drag = force_from_newton(aero.drag, unit);
    // A source other than xfoil_live marks both forces as estimates; the coefficients carry no
    // mark.
    const std::string mark = aero.params_source == AeroSource::xfoil_live ? "" : "~";
    const std::string cm = format_fixed(aero.cm, 4);
    const bool has_centre = aero.x_cm && std::isfinite(*aero.x_cm);
    AeroReadouts readouts{
        .reynolds = format_scientific(aero.reynolds, 3),
        .cl = format_fixed(aero.cl, 4),
        .cd = format_fixed(aero.cd, 4),
        .cm = cm,
        .cm_x = cm + " | " + (has_centre ? format_fixed(*aero.x_cm * 100.0, 1) + "% c" : "-"),
        .lift = mark + format_force_display(lift, unit),
        .drag = mark + format_force_display(drag, unit),
        .ld = format_fixed(aero.ld_ratio, 3),
        .lift_label = lift_label_text(lift < 0.0, unit),
        .drag_label = drag_label_text(unit),
        .source = std::string(aero_source_text(aero.params_source)),
    };
    // Must come after the fill, since it replaces finished texts; Reynolds number, cl, cd, cm and
    // the labels stay.
    if (aero.force_nd) show_aero_forces_nd(readouts);
    return readouts;
}

AeroReadouts empty_aero_readouts(std::string_view force_unit_text, std::string_view current_lift_label) {
    const UnitLabels labels = unit_labels("", force_unit_text, current_lift_label);
    return {.lift_label = labels.lift, .drag_label = labels.drag};
}

void show_aero_forces_nd(AeroReadouts& readouts) {
    readouts.lift = "ND";
    readouts.drag = "ND";
    readouts.ld = "ND";
    readouts.cm_x = "ND";
}

}  // namespace fw
