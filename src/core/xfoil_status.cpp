/*
 * Maps run states, results and failures, and the source of coefficients, to display texts and
 * style names. The functions share no state and do not call one another, so they can be used in
 * any order.
 */
#include "core/xfoil_status.hpp"

#include <algorithm>

#include "core/number_text.hpp"
#include "core/text.hpp"
#include "core/xfoil_error.hpp"

namespace fw {

std::string_view xfoil_status_style(XfoilStatusKind kind) {
    switch (kind) {
    case XfoilStatusKind::ok:
        return "XfoilStatusOk.TLabel";
    case XfoilStatusKind::error:
        return "XfoilStatusError.TLabel";
    case XfoilStatusKind::info:
        break;
    }
    // Reached by info and by a value outside the enumeration.
    return "XfoilStatusInfo.TLabel";
}

std::string xfoil_running_status(std::string_view phase_label) {
    return "XFOIL running (" + std::string(phase_label) + ")...";
}

std::string xfoil_success_status(double alpha_deg, const PolarRow& sample) {
    return "XFOIL ok | alpha=" + format_fixed(alpha_deg, 2) + " | CL=" + format_fixed(sample.cl, 3) +
           " CD=" + format_fixed(sample.cd, 4);
}

std::string_view xfoil_failure_status(const std::exception& failure) {
    // Told apart by dynamic type, so the caught object itself must be passed; a copy made as
    // std::exception would lose its kind and give the general text.
    const auto* typed = dynamic_cast<const XfoilError*>(&failure);
    if (!typed) return "Errore XFOIL";
    switch (typed->kind()) {
    case XfoilFailure::executable_missing:
        return "XFOIL non trovato";
    case XfoilFailure::invalid_geometry:
        return "Geometria non valida";
    case XfoilFailure::no_valid_rows:
    case XfoilFailure::non_converged:
    case XfoilFailure::timeout:
        return "Non converge";
    case XfoilFailure::no_polar_file:
        break;
    }
    return "Errore XFOIL";
}

XfoilProgressView xfoil_progress_view(double elapsed_s, double timeout_s) {
    // The floor keeps the division defined and the clamp's bounds in order for a zero or negative
    // limit. With 1.5 s of 4 s the percentage is 37.5, rounded to the even 38, and 2.5 s remain.
    const double total = std::max(timeout_s, 1e-06);
    const double elapsed = std::clamp(elapsed_s, 0.0, total);
    const double percent = round_half_even(elapsed / total * 100.0);
    const double remaining = std::max(0.0, total - elapsed);
    return {"XFOIL " + format_fixed(percent, 0) + "% (" + format_fixed(remaining, 1) + "s)", total, elapsed};
}

AeroSourceBadge aero_source_badge(std::string_view source) {
    // The cleaned text is both matched and shown, so " XFOIL_Live " becomes "xfoil_live" with the
    // live style. An unknown source keeps its text but takes the fallback style.
    std::string text = ascii_lower(trim(source));
    if (text == "xfoil_live") return {text, "AeroSourceLive.TLabel"};
    if (text == "db_interpolated" || text == "db") return {text, "AeroSourceDb.TLabel"};
    return {text.empty() ? "-" : text, "AeroSourceFallback.TLabel"};
}

}  // namespace fw
