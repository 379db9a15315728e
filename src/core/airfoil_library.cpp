/*
 * Produces the aerodynamic parameter record of a four-digit NACA code at a Reynolds number. A
 * lookup tries the table first, then an entry derived from the anchors of the code's family, then
 * a closed-form estimate; the caller's overrides and finally the defaults are laid over the
 * result. Derivation rescales the buckets of one or two anchors to the target code and, between
 * two anchors, blends them by thickness. Records are built as copies, so the shared tables are
 * only read.
 */
#include "core/airfoil_library.hpp"

#include "core/airfoil_library_internal.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace fw {
namespace {

using Slot = std::optional<double> ModelParameters::*;

// max(a, b) and min(a, b) as the formulas write them: the first argument stays unless the second
// is strictly larger (smaller).
double max_of(double a, double b) {
    // The order of arguments decides what NaN does: a NaN in a is returned, a NaN in b is ignored
    // in favour of a. The helpers below rely on this, so swapping arguments changes their results.
    return b > a ? b : a;
}
double min_of(double a, double b) {
    return b < a ? b : a;
}
double pos(double x) {
    return max_of(x, 0.0);
}

// The range [lo, hi] of the scaled buckets, upper bound first.
double scaled_range(double x, double lo, double hi) {
    // A NaN x ends as hi: min_of keeps hi, and max_of then prefers it to lo.
    return max_of(lo, min_of(hi, x));
}
double scaled_unit(double x) {
    // Unlike scaled_range, this passes NaN through, because x is the first argument of max_of and
    // the result the first of min_of.
    return min_of(max_of(x, 0.0), 1.0);
}
double scaled_non_negative(double x) {
    // The reverse argument order of pos: a NaN x gives 0 here, while pos returns NaN.
    return max_of(0.0, x);
}

// The bounds of the estimate: below lo becomes lo, above hi becomes hi.
double estimate_range(double x, double lo, double hi) {
    // Both comparisons fail for NaN, which is therefore returned unchanged.
    return x < lo ? lo : (x > hi ? hi : x);
}

double value_or(const ModelParameters& p, Slot slot, double fallback) {
    const auto& v = p.*slot;
    return v ? *v : fallback;
}

// The nineteen keys every complete parameter record holds (the slope scales are extra).
bool is_core_model_key(const ModelKey& key) {
    return key.slot != &ModelParameters::cl_alpha_neg_scale && key.slot != &ModelParameters::cl_alpha_pos_scale;
}

// The first bucket whose range holds the Reynolds number, else the last (negative, NaN, +infinity).
const ReynoldsBucket& select_bucket(const AirfoilEntry& entry, double reynolds) {
    // Ranges are half open, so a Reynolds number equal to a shared bound belongs to the upper
    // bucket. The entry must hold at least one bucket, since back() on an empty vector is
    // undefined. The result refers into entry and must not outlive it.
    for (const auto& bucket : entry.re_buckets) {
        if (bucket.re_min <= reynolds && reynolds < bucket.re_max) return bucket;
    }
    return entry.re_buckets.back();
}

AirfoilParameters parameters_from_bucket(const ReynoldsBucket& bucket) {
    AirfoilParameters result;
    // Assigns only the ModelParameters part of the record; the bounds and the source belong to the
    // derived type and are set separately.
    static_cast<ModelParameters&>(result) = bucket.params;
    result.re_min = bucket.re_min;
    result.re_max = bucket.re_max;
    result.source = "library";
    return result;
}

// How an override is limited before it is stored: a lower bound, the range [0, 1], or nothing.
enum class OverrideLimit { floor, unit_range, none };

// Ties a slot of the caller's overrides to the model slot it sets. Two member pointers are needed
// because the names can differ, as with cd0 and cd0_base. The floor value is read only when limit
// is OverrideLimit::floor.
struct OverrideRule {
    std::optional<double> ParameterOverrides::*override_slot;
    Slot parameter;
    OverrideLimit limit;
    double floor;
};

// In the order they are applied.
const OverrideRule kOverrideRules[] = {
    {&ParameterOverrides::cd0, &ModelParameters::cd0_base, OverrideLimit::floor, 0.0001},
    {&ParameterOverrides::k_drag, &ModelParameters::k_drag, OverrideLimit::floor, 0.0001},
    {&ParameterOverrides::k_drag_neg, &ModelParameters::k_drag_neg, OverrideLimit::floor, 0.0},
    {&ParameterOverrides::k_drag_pos, &ModelParameters::k_drag_pos, OverrideLimit::floor, 0.0},
    {&ParameterOverrides::cl_cd_min, &ModelParameters::cl_cd_min, OverrideLimit::none, 0.0},
    {&ParameterOverrides::drag_bucket_half_width, &ModelParameters::drag_bucket_half_width, OverrideLimit::floor, 0.0},
    {&ParameterOverrides::drag_rise_linear, &ModelParameters::drag_rise_linear, OverrideLimit::floor, 0.0},
    {&ParameterOverrides::drag_rise_linear_neg, &ModelParameters::drag_rise_linear_neg, OverrideLimit::floor, 0.0},
    {&ParameterOverrides::drag_rise_linear_pos, &ModelParameters::drag_rise_linear_pos, OverrideLimit::floor, 0.0},
    {&ParameterOverrides::pre_stall_curve_start, &ModelParameters::pre_stall_curve_start, OverrideLimit::unit_range,
     0.0},
    {&ParameterOverrides::pre_stall_curve_strength, &ModelParameters::pre_stall_curve_strength,
     OverrideLimit::unit_range, 0.0},
    {&ParameterOverrides::post_stall_decay_rate, &ModelParameters::post_stall_decay_rate, OverrideLimit::floor, 0.0},
    {&ParameterOverrides::post_stall_min_cl_ratio, &ModelParameters::post_stall_min_cl_ratio, OverrideLimit::unit_range,
     0.0},
    {&ParameterOverrides::stall_drag_factor, &ModelParameters::stall_drag_factor, OverrideLimit::floor, 0.0},
    {&ParameterOverrides::stall_drag_exponent, &ModelParameters::stall_drag_exponent, OverrideLimit::floor, 0.0},
    {&ParameterOverrides::cl_max, &ModelParameters::cl_max, OverrideLimit::floor, 0.1},
    {&ParameterOverrides::alpha_zero_lift_deg, &ModelParameters::alpha_zero_lift_deg, OverrideLimit::none, 0.0},
};

// A floor turns NaN into the floor; the [0, 1] range stores NaN unchanged.
double limited_override(double v, const OverrideRule& rule) {
    switch (rule.limit) {
    case OverrideLimit::floor:
        // Written as v > floor rather than v < floor so that NaN fails the test and yields the
        // floor.
        return v > rule.floor ? v : rule.floor;
    case OverrideLimit::unit_range:
        return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
    case OverrideLimit::none:
        break;
    }
    return v;
}

// Each rule writes only its own slot. Overriding k_drag leaves a k_drag_neg or k_drag_pos already
// in the record as it is; only where these are empty does fill_defaults later copy the new k_drag
// into them.
void apply_overrides(ModelParameters& params, const ParameterOverrides& overrides) {
    for (const auto& rule : kOverrideRules) {
        if (const auto& v = overrides.*rule.override_slot) params.*rule.parameter = limited_override(*v, rule);
    }
}

void set_if_absent(ModelParameters& params, Slot slot, double value) {
    if (!(params.*slot)) params.*slot = value;
}

// Defaults for the keys still missing; the one-sided drag keys follow their shared key.
void fill_defaults(ModelParameters& p) {
    set_if_absent(p, &ModelParameters::cl_cd_min, 0.0);
    set_if_absent(p, &ModelParameters::drag_bucket_half_width, 0.0);
    // Must come before the one-sided drag rise lines below, which dereference this slot.
    set_if_absent(p, &ModelParameters::drag_rise_linear, 0.0);
    // k_drag has no default of its own here and is asked for only when a one-sided value is
    // missing.
    if (!p.k_drag_neg) p.k_drag_neg = required_value(p, &ModelParameters::k_drag);
    if (!p.k_drag_pos) p.k_drag_pos = required_value(p, &ModelParameters::k_drag);
    set_if_absent(p, &ModelParameters::drag_rise_linear_neg, *p.drag_rise_linear);
    set_if_absent(p, &ModelParameters::drag_rise_linear_pos, *p.drag_rise_linear);
    set_if_absent(p, &ModelParameters::pre_stall_curve_start, 1.0);
    set_if_absent(p, &ModelParameters::pre_stall_curve_strength, 0.0);
    set_if_absent(p, &ModelParameters::post_stall_decay_rate, 0.12);
    set_if_absent(p, &ModelParameters::post_stall_min_cl_ratio, 0.18);
    set_if_absent(p, &ModelParameters::stall_drag_factor, 0.015);
    set_if_absent(p, &ModelParameters::stall_drag_exponent, 1.25);
}

// The thickness percentage in the third and fourth characters of a code.
long long thickness_digits(std::string_view code) {
    // The size test keeps substr from throwing std::out_of_range on very short codes; they reach
    // the read_int check with empty digits instead.
    const std::string_view digits = code.size() > 2 ? code.substr(2, 2) : std::string_view{};
    const auto value = read_int(digits);
    if (!value) throw InputError("NACA code must have 4 digits, for example 2412 or 0012.");
    return *value;
}

std::string anchor_code(std::string_view family, long long thickness) {
    std::string digits = std::to_string(thickness);
    // Puts back the leading zero lost by reading the digits as a number: family "00" and thickness
    // 8 give "0008", the form of the table's keys.
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return std::string(family) + digits;
}

}  // namespace

// Copies every bucket of a listed base code and shifts its parameters by the differences in
// camber, camber position and thickness to the target code. The Reynolds bounds stay those of the
// base. Calls from build_interpolated_airfoil_entry pass two codes with the same first two digits,
// which carry camber and its position in the NACA scheme, so there only the thickness terms have
// an effect.
std::vector<ReynoldsBucket> detail::build_scaled_family_buckets(std::string_view base_code,
                                                                std::string_view target_code) {
    const NacaCode base = parse_naca4_code(base_code);
    const NacaCode target = parse_naca4_code(target_code);
    // Keeps the ratio below finite for a base code of zero thickness.
    const double t_base = max_of(base.t, 1e-06);
    const double t_target = target.t;
    const double r = t_target / t_base;
    const double dt = t_target - t_base;
    const double dm = target.m - base.m;
    const double dp = target.p - base.p;
    // Drag factor that follows the thickness ratio at 15 percent strength: going from 12 to 15
    // percent gives r = 1.25 and f = 0.85 + 0.1875 = 1.0375.
    const double f = 0.85 + 0.15 * r;

    const auto found = AIRFOIL_DB.find(base_code);
    // The base has to be a key of the table, so each anchor code that is used needs an entry
    // there.
    if (found == AIRFOIL_DB.end()) throw KeyError(std::string(base_code));

    std::vector<ReynoldsBucket> result;
    for (const auto& bucket : found->second.re_buckets) {
        ReynoldsBucket copy = bucket;
        ModelParameters& b = copy.params;
        // Each row reads the copy as the rows before it left it.
        b.cl_alpha_per_deg =
            scaled_range(required_value(b, &ModelParameters::cl_alpha_per_deg) - 0.01 * dt, 0.088, 0.108);
        // Camber shifts the zero-lift angle down by 85 times dm. The two position terms compare
        // each code with 0.4 and cancel when both have the same p.
        b.alpha_zero_lift_deg = required_value(b, &ModelParameters::alpha_zero_lift_deg) - 85.0 * dm +
                                0.8 * (0.4 - target.p) - 0.8 * (0.4 - base.p);
        // The absolute value lowers cl_max for a thicker as well as a thinner target; with dt =
        // 0.03 or -0.03 it loses 0.045 before the bounds apply.
        b.cl_max =
            scaled_range(required_value(b, &ModelParameters::cl_max) + 10.0 * dm - 1.5 * std::fabs(dt), 0.9, 1.9);
        b.cd0_base = scaled_range(
            required_value(b, &ModelParameters::cd0_base) + 0.01 * std::fabs(dt) + 0.006 * (dt * dt), 0.008, 0.032);
        b.k_drag = scaled_range(required_value(b, &ModelParameters::k_drag) * f, 0.01, 0.028);
        // A missing one-sided value starts from the k_drag just rescaled above and is multiplied
        // by f again. With f = 1.0375 a stored k_drag of 0.016 becomes 0.0166, and the missing
        // side becomes about 0.01722. Moving this row above k_drag would change the result.
        b.k_drag_neg = scaled_non_negative(value_or(b, &ModelParameters::k_drag_neg, *b.k_drag) * f);
        b.k_drag_pos = scaled_non_negative(value_or(b, &ModelParameters::k_drag_pos, *b.k_drag) * f);
        b.cl_cd_min = value_or(b, &ModelParameters::cl_cd_min, 0.0) + 10.0 * dm - 0.8 * std::fabs(dt);
        // pos lets only added thickness widen the bucket, while dm counts in both directions and
        // can narrow it down to zero.
        b.drag_bucket_half_width =
            scaled_non_negative(value_or(b, &ModelParameters::drag_bucket_half_width, 0.0) + 1.5 * dm + pos(dt));
        b.drag_rise_linear = scaled_non_negative(value_or(b, &ModelParameters::drag_rise_linear, 0.0) + 0.02 * pos(dm));
        // Falls back to the drag_rise_linear already raised above, so a missing side gets both
        // camber increments: 0.02 and then 0.01 times a positive dm.
        b.drag_rise_linear_neg = scaled_non_negative(
            value_or(b, &ModelParameters::drag_rise_linear_neg, *b.drag_rise_linear) + 0.01 * pos(dm));
        b.drag_rise_linear_pos = scaled_non_negative(
            value_or(b, &ModelParameters::drag_rise_linear_pos, *b.drag_rise_linear) + 0.02 * pos(dm));
        // More camber starts the pre-stall curve earlier and, in the next row, makes it stronger;
        // less camber changes neither, because pos cuts a negative dm to zero.
        b.pre_stall_curve_start =
            scaled_unit(value_or(b, &ModelParameters::pre_stall_curve_start, 1.0) - 0.5 * pos(dm));
        b.pre_stall_curve_strength =
            scaled_unit(value_or(b, &ModelParameters::pre_stall_curve_strength, 0.0) + 0.6 * pos(dm));
        b.post_stall_decay_rate =
            scaled_non_negative(value_or(b, &ModelParameters::post_stall_decay_rate, 0.12) - 0.2 * pos(dm));
        b.post_stall_min_cl_ratio =
            scaled_unit(value_or(b, &ModelParameters::post_stall_min_cl_ratio, 0.18) + 0.8 * pos(dm));
        b.stall_drag_factor =
            scaled_non_negative(value_or(b, &ModelParameters::stall_drag_factor, 0.015) + 0.02 * pos(dt));
        // No scaling term: the row fills in a missing exponent and keeps a stored one from being
        // negative.
        b.stall_drag_exponent = scaled_non_negative(value_or(b, &ModelParameters::stall_drag_exponent, 1.25));
        // With dt = 0.03 and the same camber, a stored stall angle of 14 degrees rises by 2.1 to
        // 16.1, inside the limits.
        b.alpha_stall_deg = scaled_range(
            required_value(b, &ModelParameters::alpha_stall_deg) + 70.0 * dt + 45.0 * dm - 4.0 * dp, 8.0, 18.0);
        result.push_back(copy);
    }
    return result;
}

ReynoldsBucket detail::interpolate_bucket_pair(const ReynoldsBucket& low_bucket, const ReynoldsBucket& high_bucket,
                                               double blend) {
    ReynoldsBucket result;
    result.re_min = low_bucket.re_min;
    result.re_max = low_bucket.re_max;
    for (const auto& key : kModelKeys) {
        // The slope scales are left out, so they stay empty in a blended bucket even when both
        // inputs hold them.
        if (!is_core_model_key(key)) continue;
        const double lv = value_or(low_bucket.params, key.slot, 0.0);
        const double hv = value_or(high_bucket.params, key.slot, 0.0);
        // Linear blend: 0 gives the low bucket's value, 1 the high one's. The 0.0 fallbacks do not
        // come into play for buckets from build_scaled_family_buckets, which sets every core key.
        result.params.*key.slot = lv + (hv - lv) * blend;
    }
    return result;
}

// Rescales the anchors around the target to the target code first and blends them afterwards, so
// both sides already describe the same airfoil and differ only in the anchor they came from. A
// code of an anchored family whose thickness digits cannot be read throws InputError instead of
// returning no entry.
std::optional<AirfoilEntry> build_interpolated_airfoil_entry(std::string_view code) {
    const std::string_view family = code.substr(0, 2);
    const auto anchors = AIRFOIL_FAMILY_ANCHORS.find(family);
    if (anchors == AIRFOIL_FAMILY_ANCHORS.end() || anchors->second.empty()) return std::nullopt;
    // Returns a copy of the stored entry, before the thickness is read or any scaling is done.
    if (const auto listed = AIRFOIL_DB.find(code); listed != AIRFOIL_DB.end()) return listed->second;

    const long long target_thickness = thickness_digits(code);
    std::vector<long long> anchor_thicknesses;
    for (const auto& anchor : anchors->second) anchor_thicknesses.push_back(thickness_digits(anchor));
    // The two end checks and the interval search need ascending order; sorting here means they do
    // not depend on the order of the anchor list.
    std::sort(anchor_thicknesses.begin(), anchor_thicknesses.end());

    // Outside the anchors' span the nearest end anchor is carried over without blending.
    if (target_thickness <= anchor_thicknesses.front()) {
        return AirfoilEntry{detail::build_scaled_family_buckets(anchor_code(family, anchor_thicknesses.front()), code)};
    }
    if (target_thickness >= anchor_thicknesses.back()) {
        return AirfoilEntry{detail::build_scaled_family_buckets(anchor_code(family, anchor_thicknesses.back()), code)};
    }

    long long low_t = 0;
    long long high_t = 0;
    // The returns above leave only targets strictly between the first and last anchor, so there
    // are at least two anchors and some neighbouring pair encloses the target.
    for (std::size_t i = 0; i + 1 < anchor_thicknesses.size(); ++i) {
        if (anchor_thicknesses[i] <= target_thickness && target_thickness <= anchor_thicknesses[i + 1]) {
            low_t = anchor_thicknesses[i];
            high_t = anchor_thicknesses[i + 1];
            break;
        }
    }
    const auto low_scaled = detail::build_scaled_family_buckets(anchor_code(family, low_t), code);
    const auto high_scaled = detail::build_scaled_family_buckets(anchor_code(family, high_t), code);
    // Share of the way from the low to the high anchor: a target of 13 between 12 and 15 gives
    // 1/3. The minimum of 1 keeps the divisor from being zero.
    const double blend =
        static_cast<double>(target_thickness - low_t) / static_cast<double>(std::max<long long>(high_t - low_t, 1));

    // Buckets pair by position; the Reynolds bounds of the thinner anchor stand.
    AirfoilEntry entry;
    // If the anchors have different numbers of buckets, the extra ones of the longer list are
    // dropped.
    const std::size_t pairs = std::min(low_scaled.size(), high_scaled.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        entry.re_buckets.push_back(detail::interpolate_bucket_pair(low_scaled[i], high_scaled[i], blend));
    }
    return entry;
}

// Computes every core parameter from camber, its position, thickness and a Reynolds factor,
// without the table. It leaves re_min and re_max at the record's own defaults, since the result
// belongs to no bucket.
AirfoilParameters estimate_fallback_airfoil_parameters(std::string_view code, double reynolds) {
    const NacaCode naca = parse_naca4_code(code);
    const double m = naca.m;
    const double p = naca.p;
    const double t = naca.t;

    // A NaN Reynolds number takes the floor, like every other number below it.
    const double re_floored = reynolds > 50000.0 ? reynolds : 50000.0;
    // Maps the decades from 1e5 to 1e7 onto 0 to 1: a Reynolds number of 1e6 gives (6 - 5) / 2 =
    // 0.5. Below 1e5 the factor is 0, above 1e7 it is 1.
    const double re_factor = min_of(max_of((std::log10(re_floored) - 5.0) / 2.0, 0.0), 1.0);

    AirfoilParameters r;
    // The Reynolds term of the slope comes after its bounds on purpose.
    r.cl_alpha_per_deg =
        estimate_range(0.094 + 0.01 * (1.0 - std::fabs(t - 0.12) / 0.12), 0.088, 0.106) + 0.004 * re_factor;
    const double camber_pos_term = p > 0.0 ? (0.4 - p) * 0.8 : 0.0;
    // The conditional covers the whole sum, so a symmetric code gets exactly 0. With m = 0.02 and
    // p = 0.4 the position term vanishes and the angle is -1.7 degrees.
    r.alpha_zero_lift_deg = naca.is_symmetric ? 0.0 : -(85.0 * m) + camber_pos_term;
    r.cl_max = estimate_range(1.0 + 10.0 * m + 0.25 * re_factor - 2.0 * std::fabs(t - 0.12), 0.9, 1.8);
    r.cd0_base =
        estimate_range(0.012 + 0.04 * ((t - 0.1) * (t - 0.1)) + 0.006 * (1.0 - re_factor) + 0.005 * m, 0.008, 0.032);
    // Held in a plain double because the two one-sided values are multiples of this bounded
    // number; they are not bounded again themselves.
    const double k_drag = estimate_range(0.011 + 0.02 * max_of(t - 0.08, 0.0) + 0.004 * (1.0 - re_factor), 0.01, 0.028);
    r.k_drag = k_drag;
    r.k_drag_neg = k_drag * (1.15 + 0.8 * m);
    // Camber lowers the positive side's factor while raising the negative side's: m = 0.02 gives
    // 0.87 here against 1.166 there.
    r.k_drag_pos = k_drag * max_of(0.45, 0.9 - 1.5 * m);
    r.cl_cd_min = estimate_range(0.18 * re_factor + 12.0 * m - 0.6 * std::fabs(t - 0.12), 0.0, 0.9);
    r.drag_bucket_half_width =
        estimate_range(0.02 + 1.8 * m + 0.35 * max_of(t - 0.1, 0.0) + 0.04 * (1.0 - re_factor), 0.0, 0.35);
    const double drag_rise_linear = estimate_range(0.01 * (1.0 - re_factor) + 0.015 * m, 0.0, 0.02);
    r.drag_rise_linear = drag_rise_linear;
    r.drag_rise_linear_neg = drag_rise_linear * (0.8 + 0.8 * m);
    r.drag_rise_linear_pos = drag_rise_linear * (1.0 + 1.2 * m);
    r.pre_stall_curve_start = estimate_range(0.88 - 3.0 * m - 0.1 * re_factor, 0.45, 1.0);
    r.pre_stall_curve_strength = estimate_range(0.15 + 4.0 * m + 0.1 * re_factor, 0.0, 0.9);
    const double decay = 0.12 - 0.04 * re_factor;
    r.post_stall_decay_rate = decay < 0.02 ? 0.02 : decay;
    r.post_stall_min_cl_ratio = estimate_range(0.18 + 0.1 * max_of(t - 0.12, 0.0) + 0.08 * m, 0.18, 0.92);
    r.stall_drag_factor = 0.015 + 0.03 * max_of(t - 0.12, 0.0) + 0.01 * (1.0 - re_factor);
    r.stall_drag_exponent = 1.25;
    // With t = 0.12, m = 0.02 and a Reynolds factor of 0.5 this is 10 + 1.6 + 0.9 + 1.5 = 14
    // degrees.
    r.alpha_stall_deg = estimate_range(10.0 + 80.0 * max_of(t - 0.1, 0.0) + 45.0 * m + 3.0 * re_factor, 8.0, 18.0);
    r.source = "fallback";
    return r;
}

namespace {

// From the table's entry for the code (listed, or derived within its family) when the table is
// used and has one; otherwise the estimate.
AirfoilParameters table_or_estimate(std::string_view code, double reynolds, bool use_internal_library) {
    if (use_internal_library) {
        if (const auto listed = AIRFOIL_DB.find(code); listed != AIRFOIL_DB.end())
            return parameters_from_bucket(select_bucket(listed->second, reynolds));
        // The derived entry lives only inside this if statement; parameters_from_bucket copies the
        // chosen bucket before it goes away.
        if (const auto derived = build_interpolated_airfoil_entry(code))
            return parameters_from_bucket(select_bucket(*derived, reynolds));
    }
    return estimate_fallback_airfoil_parameters(code, reynolds);
}

}  // namespace

AirfoilParameters get_airfoil_parameters(std::string_view code, double reynolds, bool use_internal_library,
                                         const ParameterOverrides& overrides) {
    AirfoilParameters result = table_or_estimate(code, reynolds, use_internal_library);
    // Overrides come before the defaults, so that one-sided drag values still missing take over an
    // overridden k_drag or drag_rise_linear. In the reverse order they would keep the value from
    // before the override.
    apply_overrides(result, overrides);
    fill_defaults(result);
    return result;
}

}  // namespace fw
