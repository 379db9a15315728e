// Flow quantities of a section: Reynolds number, the built-in lift and drag coefficient model,
// lift and drag forces, and the length of the flow arrow of the 2-D view. Stateless; SI units.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// The model's parameters, one slot per key; an empty slot is an absent key, which is not the same
// as a key holding 0 (defaults fill absent keys only). Members are in the order the model reads them.
struct ModelParameters {
    std::optional<double> cl_alpha_per_deg = std::nullopt;        // required: lift slope per degree
    std::optional<double> cl_alpha_neg_scale = std::nullopt;      // slope factor below the zero-lift angle (1.0)
    std::optional<double> cl_alpha_pos_scale = std::nullopt;      // slope factor at or above it (1.0)
    std::optional<double> alpha_zero_lift_deg = std::nullopt;     // required: zero-lift angle, degrees
    std::optional<double> cl_max = std::nullopt;                  // required: maximum lift coefficient
    std::optional<double> cd0_base = std::nullopt;                // required: drag inside the bucket
    std::optional<double> k_drag = std::nullopt;                  // required: default of both quadratic drag factors
    std::optional<double> cl_cd_min = std::nullopt;               // lift at the centre of the drag bucket (0.0)
    std::optional<double> drag_bucket_half_width = std::nullopt;  // half width of the drag bucket (0.0)
    std::optional<double> drag_rise_linear = std::nullopt;        // default of both linear drag rises (0.0)
    std::optional<double> k_drag_neg = std::nullopt;              // quadratic drag below cl_cd_min (k_drag)
    std::optional<double> k_drag_pos = std::nullopt;              // quadratic drag at or above cl_cd_min (k_drag)
    std::optional<double> drag_rise_linear_neg = std::nullopt;    // linear drag below cl_cd_min (drag_rise_linear)
    std::optional<double> drag_rise_linear_pos = std::nullopt;  // linear drag at or above cl_cd_min (drag_rise_linear)
    std::optional<double> pre_stall_curve_start =
        std::nullopt;  // fraction of the stall angle where softening starts (1.0)
    std::optional<double> pre_stall_curve_strength = std::nullopt;  // weight of the soft curve at stall (0.0)
    std::optional<double> post_stall_decay_rate = std::nullopt;  // exponential lift decay per degree past stall (0.12)
    std::optional<double> post_stall_min_cl_ratio =
        std::nullopt;                                          // post-stall lift floor as a fraction of cl_max (0.18)
    std::optional<double> stall_drag_factor = std::nullopt;    // factor of the stall drag term (0.015)
    std::optional<double> stall_drag_exponent = std::nullopt;  // power of the angle past stall in that term (1.25)
    std::optional<double> alpha_stall_deg = std::nullopt;      // required: stall angle from the zero-lift angle

    bool operator==(const ModelParameters&) const = default;
};

// A key's name and its slot, for code that walks the keys by name (errors, overrides, blending).
struct ModelKey {
    std::string_view name;
    std::optional<double> ModelParameters::*slot;
};

// The 21 keys in the order the model reads them (the member order above).
extern const std::array<ModelKey, 21> kModelKeys;

// The value of a key that must be present; KeyError naming the key when it is absent.
double required_value(const ModelParameters& params, std::optional<double> ModelParameters::*slot);

// The record get_airfoil_parameters returns: every model key set (slope scales only when the
// chosen bucket has them), the bucket bounds when it came from a bucket, and "library" or "fallback".
struct AirfoilParameters : ModelParameters {
    std::optional<double> re_min = std::nullopt;
    std::optional<double> re_max = std::nullopt;
    std::string source;

    bool operator==(const AirfoilParameters&) const = default;
};

struct LiftDragCoefficients {
    double cl;
    double cd;
};

struct LiftDragForces {
    double lift;      // N, signed as cl
    double drag;      // N, signed as cd
    double ld_ratio;  // +infinity when |drag| <= 1e-12
};

// density * velocity * chord / viscosity; value error for a viscosity, then a chord, not above zero.
double compute_reynolds(double velocity, double chord, double density, double viscosity);

// The model's (cl, cd) at alpha_deg (degrees); KeyError for the first missing required key.
LiftDragCoefficients compute_cl_cd(double alpha_deg, const ModelParameters& params);

// Lift and drag forces from q = 0.5 rho v^2 over the area; value error for an area not above zero.
LiftDragForces compute_lift_drag(double density, double velocity, double area, double cl, double cd);

// Length in mm of the flow arrow for a reference span in mm and a speed in km/h (at least 31.2).
double compute_flow_arrow_length(double span_ref_mm, double velocity_kmh);

}  // namespace fw
