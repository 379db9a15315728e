/*
 * Turns the typed flight conditions and a section's form values into lift, drag, moment and their
 * ratios. read_flight_inputs parses the texts once; compute_aero_results then takes coefficients
 * from a matching live result, the library or the model, in that order of preference, and scales
 * them to forces. compute_force_references repeats that calculation over a range of angles to find
 * the largest forces. Bad input ends in an exception, and results that are not finite are refused
 * before they leave.
 */
#include "core/evaluation.hpp"

#include "core/aero.hpp"
#include "core/airfoil_library.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "core/text.hpp"
#include "core/units.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace fw {
namespace {

// Floor for live and library drag coefficients, so a stored or scaled value of zero or below
// becomes 1e-06.
constexpr double kMinDrag = 1e-06;
// compute_lift_drag's bound: at or below this drag force (N) the ratio is infinite.
constexpr double kNoDragForce = 1e-12;

struct Coefficients {
    double cl = 0.0;
    double cd = 0.0;
    double cm = 0.0;
    AeroSource source = AeroSource::model_fallback;
    bool force_nd = false;
};

// The Reynolds scale and angle offset move the point that is looked up, while the Cl and Cd scales
// change what is found there; Cm stays unscaled. With an offset of 0.5, an angle of 4 degrees is
// read at 4.5.
Coefficients library_coefficients(const FormValues& values, const FlightInputs& inputs, const AeroSources& sources,
                                  double reynolds, double alpha) {
    const std::string name = selected_library_profile(values);
    const LibraryCoeffs c = interpolate_library_coeffs(sources.library, name, reynolds * inputs.re_scale,
                                                       alpha + inputs.alpha_offset, sources.limits);
    return {c.cl * inputs.cl_scale, std::max(c.cd * inputs.cd_scale, kMinDrag), c.cm, AeroSource::db_interpolated,
            c.force_nd};
}

Coefficients model_coefficients(const FormValues& values, const FlightInputs& inputs, double reynolds, double alpha) {
    // An unreadable override was stored by read_flight_inputs and is raised only here, where
    // overrides matter.
    if (inputs.overrides_error) throw *inputs.overrides_error;
    const AirfoilParameters params = get_airfoil_parameters(values.code, reynolds, true, inputs.overrides);
    const LiftDragCoefficients c = compute_cl_cd(alpha, params);
    // The model supplies no moment, so Cm is 0 and the centre of pressure, where there is one,
    // falls at 0.25 of the chord.
    return {c.cl, c.cd, 0.0, params.source == "library" ? AeroSource::model_library : AeroSource::model_fallback,
            false};
}

}  // namespace

std::string_view aero_source_text(AeroSource source) {
    switch (source) {
    case AeroSource::xfoil_live:
        return "xfoil_live";
    case AeroSource::db_interpolated:
        return "db_interpolated";
    case AeroSource::model_library:
        return "library";
    case AeroSource::model_fallback:
        break;
    }
    return "fallback";
}

std::optional<std::string> non_finite_estimate(const EstimateNumbers& numbers) {
    const LiftDragForces& forces = numbers.forces;
    // At a drag of zero the ratio is infinite by definition; any other infinity is an overflow.
    const bool ratio_of_no_drag =
        std::abs(forces.drag) <= kNoDragForce && forces.ld_ratio == std::numeric_limits<double>::infinity();
    // The order decides which name is reported: the first value that is not finite wins, so an
    // infinite Reynolds number is named before the results that follow from it.
    const std::pair<std::string_view, double> named[] = {
        {"Reynolds number", numbers.reynolds},
        {"Cl", numbers.cl},
        {"Cd", numbers.cd},
        {"Cm", numbers.cm},
        {"Lift", forces.lift},
        {"Drag", forces.drag},
        {"L/D", ratio_of_no_drag ? 0.0 : forces.ld_ratio},
    };
    for (const auto& [name, value] : named) {
        if (!std::isfinite(value)) return std::string(name) + " is not a finite number for these inputs.";
    }
    return std::nullopt;
}

// A preset fluid ignores the typed density and viscosity. Clearing them makes two sets of texts
// that differ only there equal.
FlightInputTexts significant_inputs(FlightInputTexts inputs) {
    inputs.temperature = normalised_temperature_text(inputs.temperature);
    if (is_preset_fluid(fluid_name(inputs.fluid))) {
        inputs.density.clear();
        inputs.viscosity.clear();
    }
    return inputs;
}

FlightInputs read_flight_inputs(const FlightInputTexts& texts) {
    const double speed = parse_float_or_default(texts.velocity, GUI_DEFAULTS.velocity_kmh);
    const std::string_view unit = trim(texts.speed_unit);
    // The span is divided by 1000, so 250 becomes 0.25. The Reynolds and Cd scales are held at
    // 1e-06 or more, whereas the Cl scale may be zero or negative.
    FlightInputs inputs{
        .velocity = speed_to_ms(speed, unit.empty() ? "km/h" : unit),
        .span = parse_number(texts.span, DecimalComma::accept) / 1000.0,
        .temperature_c = parse_temperature_c(texts.temperature),
        .re_scale = std::max(parse_float_or_default(texts.re_scale, 1.0), 1e-06),
        .alpha_offset = parse_float_or_default(texts.alpha_offset, 0.0),
        .cl_scale = parse_float_or_default(texts.cl_scale, 1.0),
        .cd_scale = std::max(parse_float_or_default(texts.cd_scale, 1.0), 1e-06),
    };
    // A preset fluid follows the temperature; any other name takes the typed density and viscosity.
    const std::string name = fluid_name(texts.fluid);
    // Density and viscosity are parsed only for a fluid that is not a preset, so unreadable text
    // in them does not disturb a preset.
    inputs.fluid = is_preset_fluid(name) ? compute_fluid_properties(name, inputs.temperature_c)
                                         : FluidProperties{parse_number(texts.density, DecimalComma::accept),
                                                           parse_number(texts.viscosity, DecimalComma::accept)};
    try {
        inputs.overrides = {
            .cd0 = parse_optional_float(texts.override_cd0),
            .k_drag = parse_optional_float(texts.override_k_drag),
            .cl_max = parse_optional_float(texts.override_cl_max),
            .alpha_zero_lift_deg = parse_optional_float(texts.override_alpha0),
        };
    } catch (const InputError& error) {
        // Kept instead of thrown, so that live and library results still work with a bad override.
        inputs.overrides_error = error;
    }
    return inputs;
}

double flight_reynolds(const FlightInputs& inputs, double chord_m) {
    return compute_reynolds(inputs.velocity, chord_m, inputs.fluid.density, inputs.fluid.viscosity);
}

AeroResult compute_aero_results(const FormValues& values, const FlightInputs& inputs, const AeroSources& sources,
                                std::optional<double> alpha_override) {
    // The given angle replaces the form's before mirroring. A mirrored section at 5 degrees is
    // evaluated at -5; a Cl of -0.3 found there is turned into 0.3 below.
    double alpha = alpha_override.value_or(values.angle_deg);
    if (values.mirror_x) alpha = -alpha;
    const double velocity = inputs.velocity;
    const double chord = values.chord;
    const FluidProperties& fluid = inputs.fluid;
    const double area = chord * inputs.span;
    // Written as a negated comparison so that NaN is refused as well as zero and negative values.
    if (!(velocity > 0.0)) throw InputError("Velocity must be greater than zero.");
    if (!(inputs.span > 0.0)) throw InputError("Span must be greater than zero.");
    const double reynolds = flight_reynolds(inputs, chord);
    // A density of zero or below would give no force or flip the sign of lift.
    if (!(fluid.density > 0.0)) throw InputError("Density must be greater than zero.");

    // Built from the angle after mirroring and the Reynolds number before re_scale, so a live
    // result counts only for exactly this condition.
    const AeroSignature signature = build_aero_signature(values, reynolds, alpha);
    Coefficients c;
    // A matching live result wins over both other sources. The scales and the offset are not
    // applied to it, and a missing Cm counts as 0.
    if (sources.xfoil_live && sources.xfoil_live->signature == signature) {
        c = {sources.xfoil_live->cl, std::max(sources.xfoil_live->cd, kMinDrag), sources.xfoil_live->cm.value_or(0.0),
             AeroSource::xfoil_live, false};
    } else if (values.source_kind == SectionSource::library) {
        c = library_coefficients(values, inputs, sources, reynolds, alpha);
    } else {
        c = model_coefficients(values, inputs, reynolds, alpha);
    }
    // A section reflected about its chord line turns the flow's sense: lift and moment both change
    // sign, so the centre of pressure stays where the unmirrored section at the opposite angle has it.
    if (values.mirror_x) {
        c.cl = -c.cl;
        c.cm = -c.cm;
    }

    const LiftDragForces forces = compute_lift_drag(fluid.density, velocity, area, c.cl, c.cd);
    if (auto message = non_finite_estimate({reynolds, c.cl, c.cd, c.cm, forces})) throw InputError(*message);
    // The centre of pressure is a fraction of the chord: Cl 0.5 with Cm -0.05 gives 0.25 + 0.1 =
    // 0.35. It is left empty when Cl is within 1e-08 of zero, where the division would blow up.
    return {
        .reynolds = reynolds,
        .cl = c.cl,
        .cd = c.cd,
        .cm = c.cm,
        .x_cm = std::abs(c.cl) > 1e-08 ? std::optional<double>(0.25 - c.cm / c.cl) : std::nullopt,
        .temperature_c = inputs.temperature_c,
        .fluid = fluid,
        .lift = forces.lift,
        .drag = forces.drag,
        .ld_ratio = forces.ld_ratio,
        .params_source = c.source,
        .force_nd = c.force_nd,
    };
}

ForceReferences compute_force_references(const FormValues& values, const FlightInputs& inputs,
                                         const AeroSources& sources) {
    ForceReferences references;
    // Covers 0 to 90 degrees in steps of 5, which is 19 angles. Absolute values are compared
    // because lift can be negative, and an error at one angle ends the whole sweep.
    for (int i = 0; i <= 18; ++i) {
        const AeroResult result = compute_aero_results(values, inputs, sources, 5.0 * i);
        references.lift = std::max(references.lift, std::abs(result.lift));
        references.drag = std::max(references.drag, std::abs(result.drag));
    }
    return references;
}

}  // namespace fw
