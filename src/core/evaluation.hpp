// The aerodynamic estimate of the current section: Reynolds number, coefficients from a matching
// XFOIL result, the stored polars of a library profile or the built-in model, forces and centre of
// pressure; and the force references that scale the force arrows.
#pragma once

#include "core/aero.hpp"
#include "core/airfoil_library.hpp"
#include "core/defaults.hpp"
#include "core/errors.hpp"
#include "core/evaluation_inputs.hpp"
#include "core/evaluation_interpolation.hpp"
#include "core/evaluation_polars.hpp"
#include "core/geometry.hpp"
#include "core/number_text.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// The flight-estimate fields as typed (speed in the display unit, span in millimetres).
struct FlightInputTexts {
    std::string velocity{GUI_DEFAULTS.velocity_kmh};
    std::string speed_unit{GUI_DEFAULTS.speed_unit};
    std::string span{GUI_DEFAULTS.span_mm};
    std::string fluid{GUI_DEFAULTS.fluid};
    std::string temperature{GUI_DEFAULTS.temperature_c};
    std::string density = repr(fluid_preset("water").rho);  // read for a custom fluid only
    std::string viscosity = repr(fluid_preset("water").mu);
    // Corrections of the library source.
    std::string re_scale = "1.0";
    std::string alpha_offset = "0.0";
    std::string cl_scale = "1.0";
    std::string cd_scale = "1.0";
    // Parameter overrides of the model; blank is not set.
    std::string override_cd0;
    std::string override_k_drag;
    std::string override_cl_max;
    std::string override_alpha0;

    // Lets a caller tell a real change of the inputs from a key that changed nothing.
    bool operator==(const FlightInputTexts&) const = default;
};

// The inputs as far as they can change an estimate, for comparing two moments: the temperature by
// its value (its field is rewritten in normal form), and no density or viscosity for a preset fluid
// (the window writes those fields from the estimate's fluid).
FlightInputTexts significant_inputs(FlightInputTexts inputs);

// The flight-estimate fields read: what the estimate takes.
struct FlightInputs {
    double velocity = 0.0;  // m/s
    double span = 0.0;      // m
    double temperature_c = 0.0;
    FluidProperties fluid;  // a preset fluid's at the temperature, else the typed ones
    // Corrections of the library source.
    double re_scale = 1.0;  // at least 1e-06
    double alpha_offset = 0.0;
    double cl_scale = 1.0;
    double cd_scale = 1.0;  // at least 1e-06
    // Overrides of the model; a text that is no number fails only the model, which alone reads them.
    ParameterOverrides overrides;
    std::optional<InputError> overrides_error;
};

// The fields read. Value errors carry the user's sentence: a span or a custom fluid's property that
// is no number. The other fields fall back to their defaults.
FlightInputs read_flight_inputs(const FlightInputTexts& texts);

// The chord Reynolds number of the inputs' speed and fluid (chord in metres). Value errors of the
// formula pass through ("Dynamic viscosity must be greater than zero.").
double flight_reynolds(const FlightInputs& inputs, double chord_m);

// Where the coefficients came from.
enum class AeroSource { xfoil_live, db_interpolated, model_library, model_fallback };
// "xfoil_live", "db_interpolated", "library", "fallback".
std::string_view aero_source_text(AeroSource source);

struct AeroResult {
    double reynolds = 0.0;
    double cl = 0.0;  // sign changed for a section mirrored about the X axis
    double cd = 0.0;
    double cm = 0.0;             // sign changed with cl's for a mirrored section
    std::optional<double> x_cm;  // centre of pressure, fraction of chord; none when |cl| <= 1e-08
    double temperature_c = 0.0;
    FluidProperties fluid;  // the fluid's properties used
    double lift = 0.0;      // N, signed as cl
    double drag = 0.0;      // N
    double ld_ratio = 0.0;  // +infinity when |drag| <= 1e-12
    AeroSource params_source = AeroSource::model_fallback;
    bool force_nd = false;  // library source beyond the extrapolation limits
};

// Largest force magnitudes over angles 0 to 90 degrees, each at least 1e-09 N.
struct ForceReferences {
    double lift = 1e-09;
    double drag = 1e-09;
};

// What the estimate draws on besides the flight inputs.
struct AeroSources {
    LibraryPolarCache& library;
    ExtrapolationLimits limits{};
    const XfoilLiveResult* xfoil_live = nullptr;  // the override slot's result, if any
};

// The numbers of an estimate that must be finite (the ratio may be the infinity of a vanishing drag).
struct EstimateNumbers {
    double reynolds = 0.0;
    double cl = 0.0;
    double cd = 0.0;
    double cm = 0.0;
    LiftDragForces forces{};
};

// Inputs at the ends of the number range can give results that are not numbers at all:
// "NAME is not a finite number for these inputs." for the first such number (named as the user
// knows it: "Lift"), none when all are. The ratio's infinity at a drag of zero is a value.
std::optional<std::string> non_finite_estimate(const EstimateNumbers& numbers);

// The estimate for the form values at their angle, or at alpha_override (degrees) when given.
// Value errors carry the user's sentence; errors of the sources pass through. A result with a
// number that is not finite (an overflow) is such a value error; only the ratio's infinity of a
// drag of zero is a value.
AeroResult compute_aero_results(const FormValues& values, const FlightInputs& inputs, const AeroSources& sources,
                                std::optional<double> alpha_override = std::nullopt);

// The estimate at 0, 5, ..., 90 degrees; the first failing sample's error passes through.
ForceReferences compute_force_references(const FormValues& values, const FlightInputs& inputs,
                                         const AeroSources& sources);

}  // namespace fw
