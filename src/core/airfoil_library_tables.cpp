// The reference tables of the built-in model, value for value as published; irregular values
// (a non-zero zero-lift angle of a symmetric section, tiny one-sided drag factors) are intended.
#include "core/airfoil_library.hpp"

#include <limits>

namespace fw {
namespace {
constexpr double INF = std::numeric_limits<double>::infinity();
}  // namespace

// A key left out of a bucket is absent, not zero: the lookup fills absent keys with defaults.
const std::map<std::string, AirfoilEntry, std::less<>> AIRFOIL_DB{
    {"0008",
     {{
         {0.0, 200000.0, {.cl_alpha_per_deg = 0.095, .alpha_zero_lift_deg = 0.0, .cl_max = 0.95, .cd0_base = 0.017, .k_drag = 0.015, .alpha_stall_deg = 9.0}},
         {200000.0, 1000000.0, {.cl_alpha_per_deg = 0.098, .alpha_zero_lift_deg = 0.0, .cl_max = 1.08, .cd0_base = 0.014, .k_drag = 0.013, .alpha_stall_deg = 11.0}},
         {1000000.0, INF, {.cl_alpha_per_deg = 0.1, .alpha_zero_lift_deg = 0.0, .cl_max = 1.16, .cd0_base = 0.012, .k_drag = 0.012, .alpha_stall_deg = 12.0}},
     }}},
    {"0012",
     {{
         {0.0, 200000.0, {.cl_alpha_per_deg = 0.097, .alpha_zero_lift_deg = 0.0, .cl_max = 1.0, .cd0_base = 0.02, .k_drag = 0.016, .alpha_stall_deg = 10.0}},
         {200000.0, 1000000.0, {.cl_alpha_per_deg = 0.101, .alpha_zero_lift_deg = 0.0, .cl_max = 1.25, .cd0_base = 0.015, .k_drag = 0.014, .alpha_stall_deg = 13.0}},
         {1000000.0, INF, {.cl_alpha_per_deg = 0.107, .alpha_zero_lift_deg = 0.1, .cl_max = 1.58, .cd0_base = 0.0074, .k_drag = 0.0054, .cl_cd_min = 0.15, .drag_bucket_half_width = 0.0, .drag_rise_linear = 0.0, .k_drag_neg = 0.0054, .k_drag_pos = 0.0054, .drag_rise_linear_neg = 0.0, .drag_rise_linear_pos = 0.0, .alpha_stall_deg = 16.3}},
     }}},
    {"0015",
     {{
         {0.0, 200000.0, {.cl_alpha_per_deg = 0.095, .alpha_zero_lift_deg = 0.0, .cl_max = 1.0, .cd0_base = 0.021, .k_drag = 0.0175, .alpha_stall_deg = 10.0}},
         {200000.0, 1000000.0, {.cl_alpha_per_deg = 0.1004, .alpha_zero_lift_deg = -0.75, .cl_max = 1.0, .cd0_base = 0.0113, .k_drag = 0.02, .cl_cd_min = 0.075, .drag_bucket_half_width = 0.0, .drag_rise_linear = 0.003, .k_drag_neg = 0.02, .k_drag_pos = 0.02, .drag_rise_linear_neg = 0.003, .drag_rise_linear_pos = 0.003, .pre_stall_curve_start = 0.86, .pre_stall_curve_strength = 0.22, .post_stall_decay_rate = 0.02, .post_stall_min_cl_ratio = 0.9, .stall_drag_factor = 0.052, .stall_drag_exponent = 1.25, .alpha_stall_deg = 10.8}},
         {1000000.0, INF, {.cl_alpha_per_deg = 0.103, .alpha_zero_lift_deg = 0.0, .cl_max = 1.38, .cd0_base = 0.014, .k_drag = 0.014, .alpha_stall_deg = 15.0}},
     }}},
    {"0020",
     {{
         {0.0, 200000.0, {.cl_alpha_per_deg = 0.093, .alpha_zero_lift_deg = 0.0, .cl_max = 0.95, .cd0_base = 0.024, .k_drag = 0.019, .alpha_stall_deg = 9.0}},
         {200000.0, 1000000.0, {.cl_alpha_per_deg = 0.098, .alpha_zero_lift_deg = 0.0, .cl_max = 1.18, .cd0_base = 0.019, .k_drag = 0.017, .alpha_stall_deg = 12.0}},
         {1000000.0, INF, {.cl_alpha_per_deg = 0.101, .alpha_zero_lift_deg = 0.0, .cl_max = 1.3, .cd0_base = 0.016, .k_drag = 0.016, .alpha_stall_deg = 14.0}},
     }}},
    {"2412",
     {{
         {0.0, 200000.0, {.cl_alpha_per_deg = 0.095, .alpha_zero_lift_deg = -1.8, .cl_max = 1.1, .cd0_base = 0.017, .k_drag = 0.016, .alpha_stall_deg = 11.0}},
         {200000.0, 1000000.0, {.cl_alpha_per_deg = 0.1, .alpha_zero_lift_deg = -2.0, .cl_max = 1.35, .cd0_base = 0.0135, .k_drag = 0.014, .alpha_stall_deg = 14.0}},
         {1000000.0, INF, {.cl_alpha_per_deg = 0.103, .alpha_zero_lift_deg = -2.2, .cl_max = 1.5, .cd0_base = 0.0115, .k_drag = 0.013, .alpha_stall_deg = 16.0}},
     }}},
    {"2414",
     {{
         {0.0, 200000.0, {.cl_alpha_per_deg = 0.093, .cl_alpha_neg_scale = 0.87, .cl_alpha_pos_scale = 1.16, .alpha_zero_lift_deg = 0.75, .cl_max = 1.05, .cd0_base = 0.0235, .k_drag = 0.008, .cl_cd_min = -0.3, .drag_bucket_half_width = 0.03, .drag_rise_linear = 0.014, .k_drag_neg = 0.0157, .k_drag_pos = 0.0001, .drag_rise_linear_neg = 0.0173, .drag_rise_linear_pos = 0.0108, .pre_stall_curve_start = 0.84, .pre_stall_curve_strength = 0.15, .alpha_stall_deg = 11.8}},
         {200000.0, 1000000.0, {.cl_alpha_per_deg = 0.103, .alpha_zero_lift_deg = -1.3, .cl_max = 1.33, .cd0_base = 0.015, .k_drag = 0.0138, .alpha_stall_deg = 14.6}},
         {1000000.0, INF, {.cl_alpha_per_deg = 0.105, .alpha_zero_lift_deg = -1.5, .cl_max = 1.48, .cd0_base = 0.0126, .k_drag = 0.0128, .alpha_stall_deg = 16.2}},
     }}},
    {"2415",
     {{
         {0.0, 200000.0, {.cl_alpha_per_deg = 0.101, .alpha_zero_lift_deg = -0.93, .cl_max = 1.15, .cd0_base = 0.029, .k_drag = 0.011, .cl_cd_min = -0.45, .drag_bucket_half_width = 0.18, .drag_rise_linear = 0.006, .k_drag_neg = 0.0218, .k_drag_pos = 0.0002, .drag_rise_linear_neg = 0.0022, .drag_rise_linear_pos = 0.0092, .alpha_stall_deg = 13.7}},
         {200000.0, 1000000.0, {.cl_alpha_per_deg = 0.103, .alpha_zero_lift_deg = -1.2, .cl_max = 1.34, .cd0_base = 0.0155, .k_drag = 0.0138, .cl_cd_min = 0.45, .drag_bucket_half_width = 0.1, .drag_rise_linear = 0.003, .alpha_stall_deg = 14.8}},
         {1000000.0, INF, {.cl_alpha_per_deg = 0.105, .alpha_zero_lift_deg = -1.4, .cl_max = 1.48, .cd0_base = 0.0128, .k_drag = 0.013, .cl_cd_min = 0.35, .drag_bucket_half_width = 0.08, .drag_rise_linear = 0.002, .alpha_stall_deg = 16.3}},
     }}},
    {"4412",
     {{
         {0.0, 200000.0, {.cl_alpha_per_deg = 0.094, .alpha_zero_lift_deg = -3.0, .cl_max = 1.15, .cd0_base = 0.0185, .k_drag = 0.017, .alpha_stall_deg = 10.0}},
         {200000.0, 1000000.0, {.cl_alpha_per_deg = 0.099, .alpha_zero_lift_deg = -3.2, .cl_max = 1.45, .cd0_base = 0.0145, .k_drag = 0.015, .alpha_stall_deg = 13.0}},
         {1000000.0, INF, {.cl_alpha_per_deg = 0.102, .alpha_zero_lift_deg = -3.4, .cl_max = 1.6, .cd0_base = 0.0125, .k_drag = 0.014, .alpha_stall_deg = 15.0}},
     }}},
    {"4415",
     {{
         {0.0, 200000.0, {.cl_alpha_per_deg = 0.096, .alpha_zero_lift_deg = -4.0, .cl_max = 1.12, .cd0_base = 0.012, .k_drag = 0.012, .cl_cd_min = 0.55, .drag_bucket_half_width = 0.08, .drag_rise_linear = 0.006, .k_drag_neg = 0.008, .k_drag_pos = 0.016, .drag_rise_linear_neg = 0.004, .drag_rise_linear_pos = 0.009, .alpha_stall_deg = 10.8}},
         {200000.0, 900000.0, {.cl_alpha_per_deg = 0.1008, .alpha_zero_lift_deg = -4.23, .cl_max = 1.32, .cd0_base = 0.0074, .k_drag = 0.0115, .cl_cd_min = 0.65, .drag_bucket_half_width = 0.09, .drag_rise_linear = 0.0065, .k_drag_neg = 0.0047, .k_drag_pos = 0.0185, .drag_rise_linear_neg = 0.0036, .drag_rise_linear_pos = 0.0093, .pre_stall_curve_start = 0.62, .pre_stall_curve_strength = 0.55, .alpha_stall_deg = 16.6}},
         {900000.0, 1150000.0, {.cl_alpha_per_deg = 0.0997, .alpha_zero_lift_deg = -4.26, .cl_max = 1.33, .cd0_base = 0.0063, .k_drag = 0.011, .cl_cd_min = 0.55, .drag_bucket_half_width = 0.14, .drag_rise_linear = 0.0115, .k_drag_neg = 0.0032, .k_drag_pos = 0.0183, .drag_rise_linear_neg = 0.0051, .drag_rise_linear_pos = 0.0181, .pre_stall_curve_start = 0.58, .pre_stall_curve_strength = 0.72, .alpha_stall_deg = 16.6}},
         {1150000.0, INF, {.cl_alpha_per_deg = 0.1015, .alpha_zero_lift_deg = -4.13, .cl_max = 1.32, .cd0_base = 0.0054, .k_drag = 0.011, .cl_cd_min = 0.61, .drag_bucket_half_width = 0.05, .drag_rise_linear = 0.0105, .k_drag_neg = 0.0034, .k_drag_pos = 0.0186, .drag_rise_linear_neg = 0.0041, .drag_rise_linear_pos = 0.017, .pre_stall_curve_start = 0.58, .pre_stall_curve_strength = 0.68, .alpha_stall_deg = 16.5}},
     }}},
    {"4418",
     {{
         {0.0, 200000.0, {.cl_alpha_per_deg = 0.09, .alpha_zero_lift_deg = -2.5, .cl_max = 1.0, .cd0_base = 0.0145, .k_drag = 0.0145, .cl_cd_min = 0.3, .drag_bucket_half_width = 0.06, .drag_rise_linear = 0.007, .k_drag_neg = 0.01, .k_drag_pos = 0.018, .drag_rise_linear_neg = 0.004, .drag_rise_linear_pos = 0.01, .alpha_stall_deg = 11.0}},
         {200000.0, 1000000.0, {.cl_alpha_per_deg = 0.091, .alpha_zero_lift_deg = -2.6, .cl_max = 1.22, .cd0_base = 0.0105, .k_drag = 0.0132, .cl_cd_min = 0.2, .drag_bucket_half_width = 0.08, .drag_rise_linear = 0.006, .k_drag_neg = 0.007, .k_drag_pos = 0.018, .drag_rise_linear_neg = 0.003, .drag_rise_linear_pos = 0.009, .pre_stall_curve_start = 0.7, .pre_stall_curve_strength = 0.45, .alpha_stall_deg = 13.0}},
         {1000000.0, INF, {.cl_alpha_per_deg = 0.092, .alpha_zero_lift_deg = -2.8, .cl_max = 1.48, .cd0_base = 0.0081, .k_drag = 0.0125, .cl_cd_min = 0.32, .drag_bucket_half_width = 0.17, .drag_rise_linear = 0.006, .k_drag_neg = 0.0055, .k_drag_pos = 0.0175, .drag_rise_linear_neg = 0.003, .drag_rise_linear_pos = 0.0044, .pre_stall_curve_start = 0.84, .pre_stall_curve_strength = 0.22, .alpha_stall_deg = 18.0}},
     }}},
};

// Listed codes that stand for a family, keyed by the first two digits, which the codes of a family
// share; the last two digits are the thickness in percent of the chord. Each list rises in
// thickness, so neighbours enclose the codes between them: 2413 lies between 2412 and 2414. Every
// code named here also has an entry in AIRFOIL_DB. The reverse does not hold: 4418 has an entry
// but is no anchor of 44. Bucket bounds can differ inside a family: the second bucket of 4412 ends
// at 1000000, that of 4415 at 900000.
const std::map<std::string, std::vector<std::string>, std::less<>> AIRFOIL_FAMILY_ANCHORS{
    {"00", {"0008", "0012", "0015", "0020"}},
    {"24", {"2412", "2414", "2415"}},
    {"44", {"4412", "4415"}},
};

}  // namespace fw
