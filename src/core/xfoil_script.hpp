// The command scripts that drive XFOIL through its console ("xfoil.inp"). Every line is a command
// or the answer to a prompt, empty lines included, so the texts are exact.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw {

// What every script shares: the section and polar file names as passed, the Reynolds number (six
// decimals), the Mach number (four, never below 0) and Ncrit (three).
struct XfoilScriptCommon {
    std::string_view dat_name;
    std::string_view polar_name;
    double reynolds = 0.0;
    double mach = 0.0;
    double ncrit = 9.0;
};

// The fifteen set-up lines, the operation lines verbatim, then "PACC", an empty line and "QUIT";
// every line ends with "\n".
std::string build_xfoil_input(const XfoilScriptCommon& common, const std::vector<std::string>& operation_lines);

// One point: "ALFA a".
std::string build_xfoil_single_alpha_input(const XfoilScriptCommon& common, double alpha_deg);

// A ramp from 0 to the angle in half-degree steps towards it, after a boundary-layer reset ("INIT")
// when use_init is set.
std::string build_xfoil_aseq_input(const XfoilScriptCommon& common, double alpha_deg, bool use_init = false);

}  // namespace fw
