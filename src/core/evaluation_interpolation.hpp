// Coefficients of a library profile from its stored polars: linear in the angle of attack within one
// polar, linear in log Reynolds number between the two stored polars around the flight's. Outside
// the stored data the nearest value is held, and beyond the extrapolation limits the result is ND.
#pragma once

#include "core/evaluation_polars.hpp"

#include <span>
#include <string>
#include <string_view>

namespace fw {

// How far outside the stored data a held value still counts as an estimate.
struct ExtrapolationLimits {
    double re_extrapolation_limit = 3.0;  // flight Reynolds number over the nearest grid end (larger over smaller)
    double alpha_extrapolation_steps_limit = 2.0;  // angle beyond the first or last stored one, in that end's spacing

    bool operator==(const ExtrapolationLimits&) const = default;
};

// The limits of the default tables, unbounded as they come.
ExtrapolationLimits default_extrapolation_limits();

// The limits read from their two entries: blank or unreadable text keeps the current limit; then the
// Reynolds ratio is at least 1 and the steps at least 0. The texts are the values in "g" form.
struct ExtrapolationLimitsUpdate {
    ExtrapolationLimits limits;
    std::string re_ratio_text;
    std::string alpha_steps_text;
};
ExtrapolationLimitsUpdate update_extrapolation_limits(std::string_view re_ratio_text, std::string_view alpha_steps_text,
                                                      const ExtrapolationLimits& current);

// One polar at one angle.
struct AlphaCoeffs {
    double cl = 0.0;
    double cd = 0.0;
    double cm = 0.0;
    bool alpha_clamped = false;  // an edge row was held
    bool alpha_nd = false;       // the angle lies beyond the steps limit
};

// Value error "ND: insufficient alpha samples." for fewer than two rows (ascending angles).
AlphaCoeffs interpolate_alpha_from_rows(std::span<const PolarRow> rows, double alpha_deg, double alpha_steps_limit);

// A library profile's coefficients at a Reynolds number and an angle.
struct LibraryCoeffs {
    double cl = 0.0;
    double cd = 0.0;
    double cm = 0.0;
    double mach = 0.0;
    double ncrit = 0.0;
    double re_low = 0.0;
    double re_high = 0.0;  // re_low when clamped
    bool alpha_clamped = false;
    bool re_clamped = false;
    bool force_nd = false;
};

// Errors of the caches pass through unchanged.
LibraryCoeffs interpolate_library_coeffs(LibraryPolarCache& polars, const std::string& profile_name, double reynolds,
                                         double alpha_deg, const ExtrapolationLimits& limits);

}  // namespace fw
