#include "core/aero.hpp"
#include "core/airfoil_library.hpp"
#include "core/defaults.hpp"
#include "core/geometry.hpp"
#include "core/number_text.hpp"
#include "foilwright/cli_commands.hpp"

#include <stdexcept>
#include <string>

namespace fw {
namespace {

constexpr double kStandardGravity = 9.80665;  // newtons per kilogram-force

}  // namespace

int run_analyze(const cli::ParsedArgs& args, CliContext& context) {
    const double chord = _positive_float(number_text(args.real("chord_mm")), "Chord") / 1000.0;
    const double span = _positive_float(number_text(args.real("span_mm")), "Span") / 1000.0;
    const double velocity = _positive_float(number_text(args.real("velocity_kmh")), "Velocity") / 3.6;
    const double alpha = args.real("alpha_deg");
    const bool mirror_x = args.flag("mirror_x");
    const std::string& fluid = args.text("fluid");

    double density = 0.0;
    double viscosity = 0.0;
    if (fluid == "custom") {
        const auto given_density = args.optional_real("density");
        const auto given_viscosity = args.optional_real("viscosity");
        if (!given_density || !given_viscosity)
            throw std::invalid_argument("Custom fluid requires both --density and --viscosity.");
        density = _positive_float(number_text(*given_density), "Density");
        viscosity = _positive_float(number_text(*given_viscosity), "Viscosity");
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
    auto [cl, cd] = compute_cl_cd(model_alpha, params);
    if (mirror_x) cl = -cl;
    const LiftDragForces forces = compute_lift_drag(density, velocity, chord * span, cl, cd);

    std::string text = "NACA " + code + " | alpha=" + format_general(alpha, 6) + " deg";
    if (mirror_x) text += " | mirror_x";
    text += " | fluid=" + fluid + "\n";
    text += "Reynolds: " + format_scientific(reynolds, 3) + "\n";
    text += "Cl: " + format_fixed(cl, 4) + "\n";
    text += "Cd: " + format_fixed(cd, 4) + "\n";
    text +=
        "Lift: " + format_fixed(forces.lift, 3) + " N (" + format_fixed(forces.lift / kStandardGravity, 3) + " kgf)\n";
    text +=
        "Drag: " + format_fixed(forces.drag, 3) + " N (" + format_fixed(forces.drag / kStandardGravity, 3) + " kgf)\n";
    text += "L/D: " + format_fixed(forces.ld_ratio, 3) + "\n";
    text += "Model source: " + (params.source.empty() ? std::string("fallback") : params.source) + "\n";
    context.out << text;
    context.out.flush();
    return 0;
}

}  // namespace fw
