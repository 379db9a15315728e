/*
 * Gathers the flow values for an XFOIL run and packs the polar row it yields into a live result.
 */
#include "core/xfoil_inputs.hpp"

#include <algorithm>

namespace fw {

XfoilReynolds xfoil_reynolds(const FlightInputs& inputs, double chord_m) {
    return {.reynolds = flight_reynolds(inputs, chord_m), .fluid = inputs.fluid};
}

XfoilFlow xfoil_flow_of(const std::optional<PolarSet>& polar_set) {
    if (!polar_set) return {};
    // None, zero and empty text stand for "not stored".
    const auto stored = [](const DbValue& v) {
        // Only a numeric zero counts as not stored; the text "0" passes on to as_double.
        return !(v.is_null() || (v.is_integer() && v.integer() == 0) || (v.is_real() && v.real() == 0.0) ||
                 (v.is_text() && v.text().empty()));
    };
    const XfoilFlow defaults;
    const auto mach = stored(polar_set->mach) ? polar_set->mach.as_double() : defaults.mach;
    const auto ncrit = stored(polar_set->ncrit) ? polar_set->ncrit.as_double() : defaults.ncrit;
    // One unreadable value discards both: a stored Mach of 0.2 beside an unreadable Ncrit gives 0
    // and 9.
    if (!mach || !ncrit) return defaults;
    return {.mach = *mach, .ncrit = *ncrit};
}

XfoilLiveResult xfoil_live_result(const AeroSignature& signature, const PolarRow& sample) {
    return {.signature = signature, .cl = sample.cl, .cd = std::max(sample.cd, 1e-06), .cm = sample.cm};
}

}  // namespace fw
