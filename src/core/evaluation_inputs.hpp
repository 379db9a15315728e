// The flight-estimate inputs as the user types them: the number-field readers, the temperature and
// the fluid properties derived from it, the signature that ties an XFOIL result to its inputs, and
// the slot that holds that result until an input changes. Stateless except for the slot.
#pragma once

#include "core/geometry.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// A number field with a fallback: every "," counts as the decimal point and blanks around the number
// are ignored; a blank or unreadable text gives the default.
double parse_float_or_default(std::string_view text, double default_value);
// The same with the default given as number text (a table value); the default must be readable.
double parse_float_or_default(std::string_view text, std::string_view default_text);

// An optional number field: none for a blank text; a value error for a text that is no number.
std::optional<double> parse_optional_float(std::string_view text);

// The temperature range of the fluid formulas: [1, 40] degrees Celsius; not-a-number gives 40.
double clamp_temperature_c(double temperature_c);
// The temperature field: blank or unreadable reads as 20, then clamped.
double parse_temperature_c(std::string_view text);
// The temperature field rewritten with the value used ("g": 20, 25.5, 12.3457).
std::string normalised_temperature_text(std::string_view text);

// Density (kg/m^3) and dynamic viscosity (Pa*s).
struct FluidProperties {
    double density = 0.0;
    double viscosity = 0.0;
};

// The properties of a named fluid at a temperature (clamped): the formulas for "air", "water" and
// "salt water"; any other name takes the "water" preset's fixed values. Names are compared exactly.
FluidProperties compute_fluid_properties(std::string_view fluid, double temperature_c);

// The fluid field's text, trimmed and lower-cased: the name every reader compares.
std::string fluid_name(std::string_view fluid_text);
// Whether the (normalised) name is one of the preset fluids, whose properties follow the temperature.
bool is_preset_fluid(std::string_view name);
// Whether the density and viscosity fields take typed values (only the fluid "custom").
bool fluid_fields_editable(std::string_view name);

// The density and viscosity fields' texts (".6g"), as written for a preset fluid.
struct FluidFieldTexts {
    std::string density;
    std::string viscosity;

    bool operator==(const FluidFieldTexts&) const = default;
};
FluidFieldTexts fluid_field_texts(const FluidProperties& properties);
// The texts to write for a preset fluid at the temperature field's value; none for any other name.
std::optional<FluidFieldTexts> preset_fluid_field_texts(std::string_view name, std::string_view temperature_text);

// The inputs an XFOIL result was computed for. Equal signatures mean the result still applies.
struct AeroSignature {
    SectionSource source_kind = SectionSource::naca;
    std::string code;                  // as stored
    std::string library_profile_name;  // as stored, not trimmed; empty when absent
    SectionMode mode = SectionMode::flat;
    double chord = 0.0;     // metres, rounded to 8 decimals
    double reynolds = 0.0;  // rounded to 3 decimals
    double alpha = 0.0;     // degrees, rounded to 4 decimals

    bool operator==(const AeroSignature&) const = default;
};

// The signature of the form values at a Reynolds number and an angle of attack (already sign-changed
// for a section mirrored about the X axis). Roundings are half-to-even on the decimal value.
AeroSignature build_aero_signature(const FormValues& values, double reynolds, double alpha);

// An XFOIL result held by the main window.
struct XfoilLiveResult {
    AeroSignature signature;
    double cl = 0.0;
    double cd = 0.0;  // at least 1e-06
    std::optional<double> cm;
};

// The status line written when an input change drops a held result.
inline constexpr std::string_view kOverrideClearedStatus = "XFOIL override cleared (input changed)";

// The slot that keeps the latest XFOIL result until an input changes.
class XfoilOverrideSlot {
public:
    void store(XfoilLiveResult result) { result_ = std::move(result); }
    // Empties the slot; true when it held a result (the caller then shows kOverrideClearedStatus).
    bool clear() {
        const bool held = result_.has_value();
        result_.reset();
        return held;
    }
    // The held result, or null.
    const XfoilLiveResult* get() const { return result_ ? &*result_ : nullptr; }

private:
    std::optional<XfoilLiveResult> result_;
};

}  // namespace fw
