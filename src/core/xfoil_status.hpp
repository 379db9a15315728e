// What the XFOIL row of the main window shows: the button's progress text, the progress bar, the
// status line with its style, and the coefficient-source badge. Pure texts; the window applies them.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "core/xfoil_polar.hpp"

namespace fw {

inline constexpr std::string_view kXfoilButtonText = "XFOIL Simulation";
inline constexpr std::string_view kXfoilIdleStatus = "XFOIL idle";
inline constexpr std::string_view kXfoilRunningStatus = "XFOIL running...";

enum class XfoilStatusKind { info, ok, error };

// The style of the status label for a kind.
std::string_view xfoil_status_style(XfoilStatusKind kind);

// "XFOIL running (" phase ")...".
std::string xfoil_running_status(std::string_view phase_label);

// "XFOIL ok | alpha=" with two decimals, " | CL=" with three, " CD=" with four (the drag as read).
std::string xfoil_success_status(double alpha_deg, const PolarRow& sample);

// The failure status of a run: "XFOIL non trovato" for a missing executable, "Geometria non valida"
// for a section XFOIL cannot analyse, "Non converge" for no usable row, a non-zero exit or the time
// limit, and "Errore XFOIL" for everything else (form errors, files, a program that cannot start).
std::string_view xfoil_failure_status(const std::exception& failure);

// The running look of button and bar for an attempt: the elapsed time clamped to the limit (a limit
// below 1e-06 s counts as 1e-06), "XFOIL 38% (2.5s)" with the percent rounded half to even.
struct XfoilProgressView {
    std::string button_text;
    double bar_maximum = 0.0;  // seconds
    double bar_value = 0.0;    // seconds
};
XfoilProgressView xfoil_progress_view(double elapsed_s, double timeout_s);

// The coefficient-source badge: the source trimmed and lower-cased ("-" when empty), styled live,
// database or fallback.
struct AeroSourceBadge {
    std::string text;
    std::string_view style;
};
AeroSourceBadge aero_source_badge(std::string_view source);

}  // namespace fw
