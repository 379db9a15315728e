/*
 * Turns typed field texts into numbers and those numbers into fluid properties, field texts and
 * the signature of an XFOIL result. Text goes through the number readers first, then the
 * temperature is clamped, and only then do the fluid formulas see it. Nothing is kept between
 * calls, so the same input gives the same answer in any order of calls.
 */
#include "core/evaluation_inputs.hpp"

#include "core/defaults.hpp"
#include "core/number_text.hpp"
#include "core/text.hpp"

#include <cmath>
#include <stdexcept>

namespace fw {
namespace {

constexpr double kDefaultTemperatureC = 20.0;

}  // namespace

double parse_float_or_default(std::string_view text, double default_value) {
    try {
        return parse_number(text, DecimalComma::accept);
    } catch (const std::invalid_argument&) {
        return default_value;  // blank text reads as no number too
    }
}

double parse_float_or_default(std::string_view text, std::string_view default_text) {
    // The default is parsed outside the try block of the other overload, so an unreadable default
    // throws instead of being replaced.
    return parse_float_or_default(text, parse_number(default_text));
}

std::optional<double> parse_optional_float(std::string_view text) {
    if (trim(text).empty()) return std::nullopt;
    return parse_number(trim(text), DecimalComma::accept);
}

double clamp_temperature_c(double temperature_c) {
    // The order of the comparisons matters: not-a-number fails the first one and so becomes 40,
    // which the second line keeps.
    const double m = temperature_c < 40.0 ? temperature_c : 40.0;
    return m > 1.0 ? m : 1.0;
}

double parse_temperature_c(std::string_view text) {
    return clamp_temperature_c(parse_float_or_default(text, kDefaultTemperatureC));
}

std::string normalised_temperature_text(std::string_view text) {
    return format_general(parse_temperature_c(text), 6);
}

FluidProperties compute_fluid_properties(std::string_view fluid, double temperature_c) {
    const double t = clamp_temperature_c(temperature_c);
    if (fluid == "air") {
        const double kelvin = t + 273.15;
        // Ideal gas density and Sutherland's viscosity, both in kelvin; 20 degrees gives about
        // 1.204 kg/m^3 and 1.81e-05 Pa*s.
        return {101325.0 / (287.05 * kelvin), (1.458e-06 * std::pow(kelvin, 1.5)) / (kelvin + 110.4)};
    }
    if (fluid == "water") {
        const double d = t - 3.9863;
        return {1000.0 * (1.0 - ((t + 288.9414) / (508929.2 * (t + 68.12963))) * (d * d)),
                2.414e-05 * std::pow(10.0, 247.8 / (t + 133.15))};
    }
    if (fluid == "salt water") {
        const FluidProperties water = compute_fluid_properties("water", t);
        // Built on the fresh water values at the same clamped temperature; at 30 degrees the
        // density offset is 27 - 0.6 = 26.4.
        return {(water.density + 27.0) - 0.06 * (t - 20.0), water.viscosity * 1.12};
    }
    // A preset without a formula above gives its stored values, whatever the temperature; a name
    // without a preset gives water's.
    const FluidPreset preset = find_fluid_preset(fluid).value_or(fluid_preset("water"));
    return {preset.rho, preset.mu};
}

std::string fluid_name(std::string_view fluid_text) {
    return ascii_lower(trim(fluid_text));
}

bool is_preset_fluid(std::string_view name) {
    return find_fluid_preset(name).has_value();
}

bool fluid_fields_editable(std::string_view name) {
    return name == "custom";
}

FluidFieldTexts fluid_field_texts(const FluidProperties& properties) {
    return {format_general(properties.density, 6), format_general(properties.viscosity, 6)};
}

std::optional<FluidFieldTexts> preset_fluid_field_texts(std::string_view name, std::string_view temperature_text) {
    if (!is_preset_fluid(name)) return std::nullopt;
    return fluid_field_texts(compute_fluid_properties(name, parse_temperature_c(temperature_text)));
}

AeroSignature build_aero_signature(const FormValues& values, double reynolds, double alpha) {
    // Rounding lets signatures compare with plain equality despite tiny arithmetic differences:
    // Reynolds numbers 250000.0001 and 250000.0004 both become 250000.
    return {
        .source_kind = values.source_kind,
        .code = values.code,
        .library_profile_name = values.library_profile_name.value_or(""),
        .mode = values.mode,
        .chord = round_half_even(values.chord, 8),
        .reynolds = round_half_even(reynolds, 3),
        .alpha = round_half_even(alpha, 4),
    };
}

}  // namespace fw
