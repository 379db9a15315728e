/*
 * Computes section lift and drag coefficients from a set of optional model parameters, with
 * helpers for Reynolds number, forces and arrow length. compute_cl_cd first lets bound_parameters
 * turn the optional slots into plain bounded numbers, then takes an attached or a stalled branch
 * for the lift, and last derives drag from that final lift. Out-of-range model values are pulled
 * to a bound, while an absent required key or an unusable physical argument throws. The key table
 * is constant and serves here to name the absent key.
 */
#include "core/aero.hpp"

#include "core/errors.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace fw {

// A required key without an entry here would still throw when absent, but with an empty name. The
// array size is part of the type and must change together with the declaration.
const std::array<ModelKey, 21> kModelKeys{{
    {"cl_alpha_per_deg", &ModelParameters::cl_alpha_per_deg},
    {"cl_alpha_neg_scale", &ModelParameters::cl_alpha_neg_scale},
    {"cl_alpha_pos_scale", &ModelParameters::cl_alpha_pos_scale},
    {"alpha_zero_lift_deg", &ModelParameters::alpha_zero_lift_deg},
    {"cl_max", &ModelParameters::cl_max},
    {"cd0_base", &ModelParameters::cd0_base},
    {"k_drag", &ModelParameters::k_drag},
    {"cl_cd_min", &ModelParameters::cl_cd_min},
    {"drag_bucket_half_width", &ModelParameters::drag_bucket_half_width},
    {"drag_rise_linear", &ModelParameters::drag_rise_linear},
    {"k_drag_neg", &ModelParameters::k_drag_neg},
    {"k_drag_pos", &ModelParameters::k_drag_pos},
    {"drag_rise_linear_neg", &ModelParameters::drag_rise_linear_neg},
    {"drag_rise_linear_pos", &ModelParameters::drag_rise_linear_pos},
    {"pre_stall_curve_start", &ModelParameters::pre_stall_curve_start},
    {"pre_stall_curve_strength", &ModelParameters::pre_stall_curve_strength},
    {"post_stall_decay_rate", &ModelParameters::post_stall_decay_rate},
    {"post_stall_min_cl_ratio", &ModelParameters::post_stall_min_cl_ratio},
    {"stall_drag_factor", &ModelParameters::stall_drag_factor},
    {"stall_drag_exponent", &ModelParameters::stall_drag_exponent},
    {"alpha_stall_deg", &ModelParameters::alpha_stall_deg},
}};

double required_value(const ModelParameters& params, std::optional<double> ModelParameters::*slot) {
    const auto& value = params.*slot;
    // Tests presence, not value, so a stored 0 is returned like any other number.
    if (value) return *value;
    std::string name;
    for (const auto& key : kModelKeys) {
        if (key.slot == slot) name = key.name;
    }
    throw KeyError(name);
}

namespace {

// Model bounds never refuse a value; a NaN gives the bound.
double at_least(double v, double floor) {
    // A comparison with NaN is false, which selects the floor; std::max(v, floor) would return the
    // NaN instead.
    return v > floor ? v : floor;
}
double at_most(double v, double ceiling) {
    return v < ceiling ? v : ceiling;
}
// NaN ends up as 0, since the lower bound is applied first.
double unit_clamped(double v) {
    return at_most(at_least(v, 0.0), 1.0);
}

double optional_or(const std::optional<double>& value, double fallback) {
    return value ? *value : fallback;
}

// Every model value after its default and bound, read in the order of the keys.
struct BoundedParameters {
    // k_drag and drag_rise_linear have no field of their own, because they serve just as defaults
    // for the values on the two sides of the drag bucket.
    double cl_alpha_per_deg, cl_alpha_neg_scale, cl_alpha_pos_scale, alpha_zero_lift_deg, cl_max, cd0_base;
    double cl_cd_min, drag_bucket_half_width, k_drag_neg, k_drag_pos, drag_rise_linear_neg, drag_rise_linear_pos;
    double pre_stall_curve_start, pre_stall_curve_strength, post_stall_decay_rate, post_stall_min_cl_ratio;
    double stall_drag_factor, stall_drag_exponent, alpha_stall;
};

// The order of the reads decides which absent key is reported: with both cl_max and k_drag
// missing, the error names cl_max.
BoundedParameters bound_parameters(const ModelParameters& p) {
    BoundedParameters b{};
    b.cl_alpha_per_deg = required_value(p, &ModelParameters::cl_alpha_per_deg);
    b.cl_alpha_neg_scale = at_least(optional_or(p.cl_alpha_neg_scale, 1.0), 0.0);
    b.cl_alpha_pos_scale = at_least(optional_or(p.cl_alpha_pos_scale, 1.0), 0.0);
    b.alpha_zero_lift_deg = required_value(p, &ModelParameters::alpha_zero_lift_deg);
    // The positive floor matters because cl_max is a divisor in the soft curve and its negative is
    // the lower lift limit.
    b.cl_max = at_least(required_value(p, &ModelParameters::cl_max), 0.05);
    b.cd0_base = at_least(required_value(p, &ModelParameters::cd0_base), 0.0001);
    // Floored before it acts as a default. A k_drag of 0 therefore gives 0.0001 on a side without
    // its own factor, while an explicit k_drag_neg of 0 stays 0.
    const double k_drag = at_least(required_value(p, &ModelParameters::k_drag), 0.0001);
    b.cl_cd_min = optional_or(p.cl_cd_min, 0.0);
    b.drag_bucket_half_width = at_least(optional_or(p.drag_bucket_half_width, 0.0), 0.0);
    const double drag_rise_linear = at_least(optional_or(p.drag_rise_linear, 0.0), 0.0);
    b.k_drag_neg = at_least(optional_or(p.k_drag_neg, k_drag), 0.0);
    b.k_drag_pos = at_least(optional_or(p.k_drag_pos, k_drag), 0.0);
    b.drag_rise_linear_neg = at_least(optional_or(p.drag_rise_linear_neg, drag_rise_linear), 0.0);
    b.drag_rise_linear_pos = at_least(optional_or(p.drag_rise_linear_pos, drag_rise_linear), 0.0);
    b.pre_stall_curve_start = unit_clamped(optional_or(p.pre_stall_curve_start, 1.0));
    b.pre_stall_curve_strength = unit_clamped(optional_or(p.pre_stall_curve_strength, 0.0));
    b.post_stall_decay_rate = at_least(optional_or(p.post_stall_decay_rate, 0.12), 0.0);
    b.post_stall_min_cl_ratio = unit_clamped(optional_or(p.post_stall_min_cl_ratio, 0.18));
    b.stall_drag_factor = at_least(optional_or(p.stall_drag_factor, 0.015), 0.0);
    b.stall_drag_exponent = at_least(optional_or(p.stall_drag_exponent, 1.25), 0.0);
    // At least one degree, so the stall ratio never divides by zero.
    b.alpha_stall = at_least(required_value(p, &ModelParameters::alpha_stall_deg), 1.0);
    return b;
}

}  // namespace

// Velocity and density are not checked, so a zero speed gives 0. Density 1.2, velocity 10, chord
// 0.3 and viscosity 0.000018 give 200000.
double compute_reynolds(double velocity, double chord, double density, double viscosity) {
    if (viscosity <= 0.0) throw InputError("Dynamic viscosity must be greater than zero.");
    if (chord <= 0.0) throw InputError("Chord must be greater than zero.");
    return density * velocity * chord / viscosity;
}

LiftDragCoefficients compute_cl_cd(double alpha_deg, const ModelParameters& params) {
    const BoundedParameters p = bound_parameters(params);

    const double alpha_eff = alpha_deg - p.alpha_zero_lift_deg;
    const double cl_alpha_local =
        alpha_eff < 0.0 ? p.cl_alpha_per_deg * p.cl_alpha_neg_scale : p.cl_alpha_per_deg * p.cl_alpha_pos_scale;
    const double cl_linear = cl_alpha_local * alpha_eff;
    // Taken from the lift rather than the angle, so a negative slope keeps its direction in the
    // soft curve and past stall.
    const double sign = cl_linear >= 0.0 ? 1.0 : -1.0;

    double cl = 0.0;
    double stall_drag = 0.0;
    // The stall angle itself still belongs to the attached branch.
    if (std::fabs(alpha_eff) <= p.alpha_stall) {
        cl = at_least(at_most(cl_linear, p.cl_max), -p.cl_max);
        const double ratio = std::fabs(alpha_eff) / p.alpha_stall;
        // The ratio is at most 1 here, so the default start of 1 leaves the softening off whatever
        // its strength.
        if (p.pre_stall_curve_strength > 0.0 && ratio > p.pre_stall_curve_start) {
            const double span = at_least(1.0 - p.pre_stall_curve_start, 1e-9);
            const double t = unit_clamped((ratio - p.pre_stall_curve_start) / span);
            // Smoothstep has zero slope at both ends, so the blend sets in without a kink in the
            // lift curve.
            const double smooth = t * t * (3.0 - 2.0 * t);
            // The soft curve saturates the unclipped linear lift toward cl_max.
            const double cl_soft = sign * p.cl_max * std::tanh(std::fabs(cl_linear) / p.cl_max);
            const double blend = p.pre_stall_curve_strength * smooth;
            // With slope 0.1, effective angle 12, stall 15, cl_max 1.5, start 0.6 and strength
            // 0.5, t and smooth are both 0.5 and blend is 0.25. Linear lift 1.2 and soft lift
            // 0.996 then mix to about 1.149.
            cl = (1.0 - blend) * cl + blend * cl_soft;
        }
    } else {
        // Past stall the decay starts from the stall lift of the unscaled slope.
        const double cl_stall = p.cl_alpha_per_deg * p.alpha_stall;
        const double excess = std::fabs(alpha_eff) - p.alpha_stall;
        // Slope 0.1 and stall 15 give a stall lift of 1.5; 5 degrees further, at rate 0.12, it has
        // decayed to about 0.823.
        const double degraded = std::fabs(cl_stall) * std::exp(-p.post_stall_decay_rate * excess);
        const double min_post_stall = p.post_stall_min_cl_ratio * p.cl_max;
        // The floor is applied last but cannot exceed cl_max, because its ratio is clamped to 1.
        cl = sign * at_least(at_most(degraded, p.cl_max), min_post_stall);
        stall_drag = p.stall_drag_factor * std::pow(excess, p.stall_drag_exponent);
    }

    // Distance of the lift from the edge of the drag bucket, zero inside it. Lift 0.8 with centre
    // 0.3 and half width 0.2 gives 0.3. It uses the final lift, so it has to follow both branches.
    const double drag_delta = at_least(std::fabs(cl - p.cl_cd_min) - p.drag_bucket_half_width, 0.0);
    const bool below_centre = cl < p.cl_cd_min;
    const double drag_linear = below_centre ? p.drag_rise_linear_neg : p.drag_rise_linear_pos;
    const double drag_quad = below_centre ? p.k_drag_neg : p.k_drag_pos;
    // Inside the bucket just the base drag and any stall drag remain, as both rise terms scale
    // with drag_delta.
    const double cd = p.cd0_base + drag_linear * drag_delta + drag_quad * (drag_delta * drag_delta) + stall_drag;
    return {cl, cd};
}

LiftDragForces compute_lift_drag(double density, double velocity, double area, double cl, double cd) {
    if (area <= 0.0) throw InputError("Wing area must be greater than zero.");
    // Speed enters squared, so its sign has no effect on the forces.
    const double q = 0.5 * density * (velocity * velocity);
    const double lift = q * area * cl;
    const double drag = q * area * cd;
    // Avoids 0/0 at zero speed, where lift and drag both vanish. The infinity is positive even
    // when the lift is negative.
    const double ld_ratio = std::fabs(drag) > 1e-12 ? lift / drag : std::numeric_limits<double>::infinity();
    return {lift, drag, ld_ratio};
}

double compute_flow_arrow_length(double span_ref_mm, double velocity_kmh) {
    // Spans below about 109 mm share the 48 mm base length.
    const double base_len = at_least(span_ref_mm * 0.44, 48.0);
    const double speed = at_least(velocity_kmh, 0.0);
    // The scale runs from 0.65 at rest to 1.75 at 300 km/h and above. A span of 200 mm at 150 km/h
    // gives 88 * 1.2 = 105.6 mm.
    const double speed_scale = 0.65 + at_most(speed, 300.0) / 300.0 * 1.1;
    return base_len * speed_scale;
}

}  // namespace fw
