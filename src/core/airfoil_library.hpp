// Reference parameters of the built-in model: the table of NACA codes by Reynolds bucket, entries
// derived between family anchors, the closed-form fallback estimate, and the lookup that ties them.
#pragma once

#include "core/aero.hpp"
#include "core/geometry.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The model parameters of one code over the Reynolds range [re_min, re_max).
struct ReynoldsBucket {
    double re_min = 0.0;
    double re_max = 0.0;
    ModelParameters params;

    bool operator==(const ReynoldsBucket&) const = default;
};

// The buckets of one code in ascending Reynolds order, together covering 0 to +infinity.
struct AirfoilEntry {
    std::vector<ReynoldsBucket> re_buckets;
};

// Ten NACA codes ("0008" ... "4418") with their buckets; 31 buckets in all.
extern const std::map<std::string, AirfoilEntry, std::less<>> AIRFOIL_DB;

// Family prefix ("00", "24", "44") to its anchor codes, thinnest first.
extern const std::map<std::string, std::vector<std::string>, std::less<>> AIRFOIL_FAMILY_ANCHORS;

// The caller's overrides; an empty slot is not set. Only these seventeen keys can be overridden.
struct ParameterOverrides {
    std::optional<double> cd0 = std::nullopt;                       // sets cd0_base, at least 0.0001
    std::optional<double> k_drag = std::nullopt;                    // at least 0.0001
    std::optional<double> k_drag_neg = std::nullopt;                // at least 0.0
    std::optional<double> k_drag_pos = std::nullopt;                // at least 0.0
    std::optional<double> cl_cd_min = std::nullopt;                 // unlimited
    std::optional<double> drag_bucket_half_width = std::nullopt;    // at least 0.0
    std::optional<double> drag_rise_linear = std::nullopt;          // at least 0.0
    std::optional<double> drag_rise_linear_neg = std::nullopt;      // at least 0.0
    std::optional<double> drag_rise_linear_pos = std::nullopt;      // at least 0.0
    std::optional<double> pre_stall_curve_start = std::nullopt;     // limited to [0, 1]
    std::optional<double> pre_stall_curve_strength = std::nullopt;  // limited to [0, 1]
    std::optional<double> post_stall_decay_rate = std::nullopt;     // at least 0.0
    std::optional<double> post_stall_min_cl_ratio = std::nullopt;   // limited to [0, 1]
    std::optional<double> stall_drag_factor = std::nullopt;         // at least 0.0
    std::optional<double> stall_drag_exponent = std::nullopt;       // at least 0.0
    std::optional<double> cl_max = std::nullopt;                    // at least 0.1
    std::optional<double> alpha_zero_lift_deg = std::nullopt;       // unlimited
};

// The model parameters of a NACA code at a Reynolds number: table bucket, derived entry or estimate,
// then the overrides, then defaults for every model key still missing. Never shares the tables.
AirfoilParameters get_airfoil_parameters(std::string_view code, double reynolds, bool use_internal_library = true,
                                         const ParameterOverrides& overrides = {});

// An entry for a code of an anchored family: the table's own when listed, else derived from the
// anchors; none for any other family.
std::optional<AirfoilEntry> build_interpolated_airfoil_entry(std::string_view code);

// The closed-form parameter record (source "fallback") for any valid code and Reynolds number.
AirfoilParameters estimate_fallback_airfoil_parameters(std::string_view code, double reynolds);

// Codes are parsed with parse_naca4_code of core/geometry.hpp: the same trimming, checks and message.

}  // namespace fw
