/*
 * Estimates the lift and drag of a NACA four-digit section from the command-line values and prints
 * a short report. The lengths and the speed are converted to metres and metres per second and
 * checked, then the fluid is settled, and the Reynolds number, section parameters, coefficients
 * and forces follow, each from the ones before. The report is written only after the results pass
 * the finiteness check, so a failed estimate puts nothing on the output stream.
 */
#include "core/aero.hpp"
#include "core/airfoil_library.hpp"
#include "core/defaults.hpp"
#include "core/evaluation.hpp"
#include "core/geometry.hpp"
#include "core/number_text.hpp"
#include "core/units.hpp"
#include "foilwright/cli_commands.hpp"

#include <stdexcept>
#include <string>

namespace fw {

int run_analyze(const cli::ParsedArgs& args, CliContext& context) {
    // Checked after the conversion, which keeps the sign, so that a length too small to survive
    // it is refused as well.
    const double chord = require_positive(mm_to_m(args.real("chord_mm")), "Chord");
    const double span = require_positive(mm_to_m(args.real("span_mm")), "Span");
    const double velocity = require_positive(kmh_to_ms(args.real("velocity_kmh")), "Velocity");
    const double alpha = args.real("alpha_deg");
    const bool mirror_x = args.flag("mirror_x");
    const std::string& fluid = args.text("fluid");

    double density = 0.0;
    double viscosity = 0.0;
    // Only the custom fluid reads --density and --viscosity; with a preset they have no effect.
    if (fluid == "custom") {
        const auto given_density = args.optional_real("density");
        const auto given_viscosity = args.optional_real("viscosity");
        if (!given_density || !given_viscosity)
            throw std::invalid_argument("Custom fluid requires both --density and --viscosity.");
        density = require_positive(*given_density, "Density");
        viscosity = require_positive(*given_viscosity, "Viscosity");
    } else {
        const FluidPreset preset = fluid_preset(fluid);
        density = preset.rho;
        viscosity = preset.mu;
    }

    const std::string code = parse_naca4_code(args.text("code")).code;  // as checked: trimmed
    const double reynolds = compute_reynolds(velocity, chord, density, viscosity);
    const AirfoilParameters params = get_airfoil_parameters(code, reynolds, true, ParameterOverrides{});
    // A section mirrored across its chord line sees the opposite angle and gives the opposite lift.
    const double model_alpha = mirror_x ? -alpha : alpha;
    // With mirror_x and an angle of 4 the model runs at -4 and its Cl changes sign afterwards; Cd
    // is kept as it comes.
    auto [cl, cd] = compute_cl_cd(model_alpha, params);
    if (mirror_x) cl = -cl;
    // The reference area is chord times span: 200 mm by 1000 mm gives 0.2 square metres.
    const LiftDragForces forces = compute_lift_drag(density, velocity, chord * span, cl, cd);
    // The model gives no moment.
    if (const auto message = non_finite_estimate({reynolds, cl, cd, 0.0, forces}))
        return report_failure(context, *message);

    // The report shows the angle as typed, not the negated model_alpha.
    std::string text = "NACA " + code + " | alpha=" + format_general(alpha, 6) + " deg";
    if (mirror_x) text += " | mirror_x";
    text += " | fluid=" + fluid + "\n";
    text += "Reynolds: " + format_scientific(reynolds, 3) + "\n";
    text += "Cl: " + format_fixed(cl, 4) + "\n";
    text += "Cd: " + format_fixed(cd, 4) + "\n";
    text += "Lift: " + format_fixed(forces.lift, 3) + " N (" + format_fixed(newton_to_kgf(forces.lift), 3) + " kgf)\n";
    text += "Drag: " + format_fixed(forces.drag, 3) + " N (" + format_fixed(newton_to_kgf(forces.drag), 3) + " kgf)\n";
    text += "L/D: " + format_fixed(forces.ld_ratio, 3) + "\n";
    text += "Model source: " + (params.source.empty() ? std::string("fallback") : params.source) + "\n";
    context.out << text;
    return 0;
}

}  // namespace fw
