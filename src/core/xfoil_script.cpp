/*
 * Turns an operating point into the console input XFOIL reads. The builders for one angle and for
 * a ramp make only the operation lines and pass them to build_xfoil_input, which puts the shared
 * set-up before them and the closing commands after them.
 */
#include "core/xfoil_script.hpp"

#include "core/number_text.hpp"

namespace fw {

// The empty line after "G F" leaves the plot menu, the one after "N" leaves VPAR, and the one
// after the polar name declines a dump file. A Mach number that is NaN fails the comparison and is
// written as 0.0000, like a negative one.
std::string build_xfoil_input(const XfoilScriptCommon& common, const std::vector<std::string>& operation_lines) {
    // Graphics off first: the console run has no plot window.
    std::vector<std::string> lines = {"PLOP",
                                      "G F",
                                      "",
                                      "LOAD " + std::string(common.dat_name),
                                      "PANE",
                                      "OPER",
                                      "VISC " + format_fixed(common.reynolds, 6),
                                      "MACH " + format_fixed(common.mach > 0.0 ? common.mach : 0.0, 4),
                                      "VPAR",
                                      "N " + format_fixed(common.ncrit, 3),
                                      "",
                                      "ITER 150",
                                      "PACC",
                                      std::string(common.polar_name),
                                      ""};
    lines.insert(lines.end(), operation_lines.begin(), operation_lines.end());
    lines.insert(lines.end(), {"PACC", "", "QUIT"});
    std::string text;
    for (const auto& line : lines) text += line + '\n';
    return text;
}

std::string build_xfoil_single_alpha_input(const XfoilScriptCommon& common, double alpha_deg) {
    return build_xfoil_input(common, {"ALFA " + format_fixed(alpha_deg, 6), ""});
}

std::string build_xfoil_aseq_input(const XfoilScriptCommon& common, double alpha_deg, bool use_init) {
    // The step carries the sign of the angle: 3 gives "ASEQ 0.000000 3.000000 0.500000", -3 a step
    // of -0.500000. Zero takes the positive step.
    const double step = alpha_deg >= 0.0 ? 0.5 : -0.5;
    std::vector<std::string> lines;
    if (use_init) lines = {"INIT", ""};
    lines.push_back("ASEQ 0.000000 " + format_fixed(alpha_deg, 6) + ' ' + format_fixed(step, 6));
    lines.emplace_back();
    return build_xfoil_input(common, lines);
}

}  // namespace fw
