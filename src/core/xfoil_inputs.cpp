#include "core/xfoil_inputs.hpp"

#include <algorithm>

#include "core/aero.hpp"
#include "core/defaults.hpp"
#include "core/number_text.hpp"
#include "core/text.hpp"
#include "core/units.hpp"

namespace fw {

double xfoil_reynolds(const FlightInputTexts& inputs, double chord_m,
                      const std::function<void(const FluidFieldTexts&)>& on_fluid_fields) {
    const std::string fluid = fluid_name(inputs.fluid);
    FluidProperties properties;
    if (is_preset_fluid(fluid)) {
        properties = compute_fluid_properties(fluid, parse_temperature_c(inputs.temperature));
        if (on_fluid_fields) on_fluid_fields(fluid_field_texts(properties));
    } else {
        properties = {.density = parse_number(inputs.density, DecimalComma::accept),
                      .viscosity = parse_number(inputs.viscosity, DecimalComma::accept)};
    }
    const double speed = parse_float_or_default(inputs.velocity, GUI_DEFAULTS.velocity_kmh);
    const std::string_view unit = trim(inputs.speed_unit);
    const double velocity = speed_to_ms(speed, unit.empty() ? "km/h" : unit);
    return compute_reynolds(velocity, chord_m, properties.density, properties.viscosity);
}

XfoilFlow xfoil_flow_of(const std::optional<PolarSet>& polar_set) {
    if (!polar_set) return {};
    // None, zero and empty text stand for "not stored".
    const auto stored = [](const DbValue& v) {
        return !(v.is_null() || (v.is_integer() && v.integer() == 0) || (v.is_real() && v.real() == 0.0) ||
                 (v.is_text() && v.text().empty()));
    };
    const XfoilFlow defaults;
    const auto mach = stored(polar_set->mach) ? polar_set->mach.as_double() : defaults.mach;
    const auto ncrit = stored(polar_set->ncrit) ? polar_set->ncrit.as_double() : defaults.ncrit;
    if (!mach || !ncrit) return defaults;
    return {.mach = *mach, .ncrit = *ncrit};
}

XfoilLiveResult xfoil_live_result(const AeroSignature& signature, const PolarRow& sample) {
    return {.signature = signature, .cl = sample.cl, .cd = std::max(sample.cd, 1e-06), .cm = sample.cm};
}

}  // namespace fw
