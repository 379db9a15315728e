// One XFOIL run: up to three attempts of growing robustness and time limit in a fresh scratch
// folder, XFOIL as a child process reading its commands from "xfoil.inp". No window: the caller
// repaints its progress display from the progress callback between polls.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "core/geometry.hpp"
#include "core/xfoil_inputs.hpp"
#include "core/xfoil_polar.hpp"

namespace fw {

// The preload beside the executable that switches off the floating-point traps Debian's xfoil
// enables at start-up; without it xfoil dies of SIGFPE once its graphics are off.
inline constexpr std::string_view kXfoilPreloadFileName = "libfoilwright_xfoil_fpe.so";

// XFOIL's standard output and error go to "xfoil.log", of which only this much is kept per attempt.
inline constexpr std::size_t kXfoilLogMaxBytes = std::size_t{8} << 20;

// The attempts, in order: one angle, a ramp from 0, the ramp after a boundary-layer reset.
enum class XfoilPhase { single, aseq, init_aseq };

// "single", "aseq", "init+aseq".
std::string_view xfoil_phase_label(XfoilPhase phase);

struct XfoilRunInputs {
    ProfileXy section;  // unit-chord points (normalize_profile_chord_one, xfoil_naca_section)
    double reynolds = 0.0;
    double alpha_deg = 0.0;  // already negated for a section mirrored about X
    XfoilFlow flow;
    std::filesystem::path xfoil_path;
};

struct XfoilRunSettings {
    std::array<double, 3> timeouts_s{4.0, 6.0, 7.5};  // per attempt
    std::chrono::nanoseconds poll_interval = std::chrono::milliseconds(60);
    std::filesystem::path preload_library;  // preloaded into XFOIL only; empty: none
    std::filesystem::path temp_folder;      // where the scratch folder is made; empty: the system's
};

// One poll of a running attempt.
struct XfoilProgress {
    double elapsed_s = 0.0;  // on the monotonic clock since the attempt's child started
    double timeout_s = 0.0;
    XfoilPhase phase = XfoilPhase::single;
};
using XfoilProgressCallback = std::function<void(const XfoilProgress&)>;

// Runs the attempts until one gives the polar row for the angle; the last attempt's failure is the
// run's (XfoilError with its kind, OsError for files, std::runtime_error for a program that cannot
// start). A Reynolds number that is not positive and finite is a std::invalid_argument before
// anything is written. However an attempt ends, XFOIL's process group and every process XFOIL
// started that left it are killed and reaped before the next step; however the run ends, the
// scratch folder ("brenlow_xfoil_...") is removed; failing to remove it after a success fails the
// run. SIGTERM, SIGINT and SIGHUP during the run end it so, and then it throws TerminationRequest
// (process_signals.hpp) for the caller to end the program with.
PolarRow run_xfoil(const XfoilRunInputs& inputs, const XfoilRunSettings& settings = {},
                   const XfoilProgressCallback& on_progress = {});

}  // namespace fw
