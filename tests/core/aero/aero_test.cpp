/*
 * Checks the aerodynamic formulas against hand-worked numbers: Reynolds number, lift and drag
 * forces, flow arrow length and the lift and drag coefficient model. The model tests start from
 * two records, one with just the required keys and one with many optional ones, and change single
 * fields to isolate one rule at a time. Exact comparison is used where two inputs must take the
 * same path through the model or a bound must hold exactly, and a tolerance or six-digit text
 * where rounding is expected.
 */
#include "core/aero.hpp"

#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace fw {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// Published values are given to six significant digits.
std::string six_digits(double v) {
    // Comparing as text makes each printed digit count without choosing a tolerance for every
    // magnitude.
    return format_general(v, 6);
}

TEST(AeroReynolds, IsDensitySpeedChordOverViscosity) {
    // 1.2 * 10 * 0.2 / 0.00002 = 120000. Zero and negative speeds are not refused: the result is
    // zero or takes the sign of the speed.
    EXPECT_NEAR(compute_reynolds(10.0, 0.2, 1.2, 0.00002), 120000.0, 1e-6);
    EXPECT_EQ(compute_reynolds(0.0, 0.2, 1.2, 0.00002), 0.0);
    EXPECT_LT(compute_reynolds(-10.0, 0.2, 1.2, 0.00002), 0.0);
}

TEST(AeroReynolds, ChecksViscosityBeforeChord) {
    struct Case {
        double chord;
        double viscosity;
        const char* message;
    };
    // Only the first case has both values wrong, so it alone shows the order of the checks.
    const Case cases[] = {
        {0.0, 0.0, "Dynamic viscosity must be greater than zero."},
        {0.2, -1e-5, "Dynamic viscosity must be greater than zero."},
        {-0.1, 1.8e-5, "Chord must be greater than zero."},
        {0.0, 1.8e-5, "Chord must be greater than zero."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testing::error_of([&] { compute_reynolds(10.0, c.chord, 1.2, c.viscosity); }), c.message)
            << c.chord << " " << c.viscosity;
    }
}

TEST(AeroLiftDrag, ForcesAndRatio) {
    // The dynamic pressure is 0.5 * 1.225 * 20 * 20 = 245, and times the area 0.5 that is 122.5:
    // lift 61.25, drag 2.45, ratio 25.
    const auto r = compute_lift_drag(1.225, 20.0, 0.5, 0.5, 0.02);
    EXPECT_NEAR(r.lift, 61.25, 1e-9);
    EXPECT_NEAR(r.drag, 2.45, 1e-12);
    EXPECT_NEAR(r.ld_ratio, 25.0, 1e-9);

    const auto negative = compute_lift_drag(1.225, 20.0, 0.5, -0.5, 0.02);
    EXPECT_LT(negative.lift, 0.0);
    EXPECT_LT(negative.ld_ratio, 0.0);
}

TEST(AeroLiftDrag, NegligibleDragGivesInfiniteRatio) {
    // At rest both forces are zero, and the ratio is infinite although cl / cd would be 25.
    const auto at_rest = compute_lift_drag(1.225, 0.0, 0.5, 0.5, 0.02);
    EXPECT_EQ(at_rest.lift, 0.0);
    EXPECT_EQ(at_rest.drag, 0.0);
    EXPECT_EQ(at_rest.ld_ratio, INF);

    // q * area is exactly 1 here, so the drag equals cd.
    EXPECT_EQ(compute_lift_drag(2.0, 1.0, 1.0, -0.3, 1e-12).ld_ratio, INF);
    // A drag of 1e-12 of either sign counts as none, while 2e-12 below gives a finite ratio. The
    // infinity is positive even though the lift is negative.
    EXPECT_EQ(compute_lift_drag(2.0, 1.0, 1.0, -0.3, -1e-12).ld_ratio, INF);
    EXPECT_DOUBLE_EQ(compute_lift_drag(2.0, 1.0, 1.0, 0.3, 2e-12).ld_ratio, 0.3 / 2e-12);
}

TEST(AeroLiftDrag, RefusesAreaNotAboveZero) {
    for (double area : {0.0, -1.0}) {
        EXPECT_EQ(testing::error_of([&] { compute_lift_drag(1.225, 20.0, area, 0.5, 0.02); }),
                  "Wing area must be greater than zero.");
    }
}

TEST(AeroFlowArrow, LengthFromSpanAndSpeed) {
    struct Case {
        double span_mm;
        double speed_kmh;
        double length;
    };
    const Case cases[] = {
        {100.0, 50.0, 40.0}, {200.0, 0.0, 57.2}, {50.0, 400.0, 84.0}, {100.0, -10.0, 31.2}, {1000.0, 300.0, 770.0},
    };
    // Zero and negative speeds still give an arrow: 57.2 for 200 mm at 0 km/h, 31.2 for 100 mm at
    // -10 km/h.
    for (const auto& c : cases) {
        EXPECT_NEAR(compute_flow_arrow_length(c.span_mm, c.speed_kmh), c.length, 1e-9)
            << c.span_mm << " " << c.speed_kmh;
    }
}

// The lift at stall is 0.097 * 10 = 0.97, just under cl_max, so the cap stays out of the way.
// Without a cl_cd_min the drag parabola is centred on zero lift.
ModelParameters plain_record() {
    return ModelParameters{.cl_alpha_per_deg = 0.097,
                           .alpha_zero_lift_deg = 0.0,
                           .cl_max = 1.0,
                           .cd0_base = 0.02,
                           .k_drag = 0.016,
                           .alpha_stall_deg = 10.0};
}

// Stall is counted from the zero-lift angle, so it comes at -4.23 + 16.6 = 12.37 degrees and not
// at 16.6. The linear lift there, 0.1008 * 16.6 = 1.67328, is above cl_max.
ModelParameters full_record() {
    return ModelParameters{.cl_alpha_per_deg = 0.1008,
                           .alpha_zero_lift_deg = -4.23,
                           .cl_max = 1.32,
                           .cd0_base = 0.0074,
                           .k_drag = 0.0115,
                           .cl_cd_min = 0.65,
                           .drag_bucket_half_width = 0.09,
                           .drag_rise_linear = 0.0065,
                           .k_drag_neg = 0.0047,
                           .k_drag_pos = 0.0185,
                           .drag_rise_linear_neg = 0.0036,
                           .drag_rise_linear_pos = 0.0093,
                           .pre_stall_curve_start = 0.62,
                           .pre_stall_curve_strength = 0.55,
                           .alpha_stall_deg = 16.6};
}

struct CurveCase {
    double alpha_deg;
    const char* cl;
    const char* cd;
};

void expect_curve(const ModelParameters& params, std::initializer_list<CurveCase> cases) {
    for (const auto& c : cases) {
        const auto r = compute_cl_cd(c.alpha_deg, params);
        EXPECT_EQ(six_digits(r.cl), c.cl) << "alpha " << c.alpha_deg;
        EXPECT_EQ(six_digits(r.cd), c.cd) << "alpha " << c.alpha_deg;
    }
}

TEST(AeroClCd, PlainModelFromTheSixRequiredKeys) {
    // At 5 degrees cl = 0.485 and cd = 0.02 + 0.016 * 0.485^2 = 0.0237636. At 15, 5 past stall, cl
    // = 0.97 * exp(-0.12 * 5) = 0.532347, and the drag gains 0.015 * 5^1.25. At 30 the decay would
    // give about 0.088, so the floor of 0.18 * cl_max holds.
    expect_curve(plain_record(), {
                                     {0.0, "0", "0.02"},
                                     {5.0, "0.485", "0.0237636"},
                                     {10.0, "0.97", "0.0350544"},
                                     {15.0, "0.532347", "0.136685"},
                                     {-15.0, "-0.532347", "0.136685"},
                                     {30.0, "0.18", "0.654941"},
                                 });
}

TEST(AeroClCd, FullRecordWithBucketSofteningAndStall) {
    // At 8 degrees the angle is 12.23 / 16.6 = 0.737 of stall, so t = (0.737 - 0.62) / 0.38 =
    // 0.307. Smoothed by t * t * (3 - 2t) to 0.225 and times the strength 0.55, this puts a weight
    // of 0.124 on 1.32 * tanh(1.2328 / 1.32) = 0.967, which lowers the linear 1.2328 to 1.19984.
    // At 13 the decay starts from 1.67328 and is still above cl_max, so 1.32 is the cap; at 15 it
    // has fallen to 1.22041.
    expect_curve(full_record(), {
                                    {-4.23, "0", "0.0108899"},
                                    {0.0, "0.426384", "0.00796493"},
                                    {2.0, "0.627984", "0.0074"},
                                    {8.0, "1.19984", "0.0155885"},
                                    {13.0, "1.32", "0.0274365"},
                                    {15.0, "1.22041", "0.0663759"},
                                });
    // Inside the bucket the drag is the bounded cd0_base exactly.
    EXPECT_EQ(compute_cl_cd(2.0, full_record()).cd, 0.0074);
}

TEST(AeroClCd, SofteningNeedsAStartBelowOne) {
    auto record = plain_record();
    // With no start given, even full strength must leave the lift linear up to stall.
    record.pre_stall_curve_strength = 1.0;
    for (double alpha : {3.0, 9.0, 9.999, 10.0, -10.0}) {
        EXPECT_EQ(compute_cl_cd(alpha, record).cl, compute_cl_cd(alpha, plain_record()).cl) << alpha;
    }

    // A start within 1e-9 of 1 keeps span at 1e-9: the soft curve comes in as a step just below
    // stall, here halfway (t = 0.5) at the stall angle itself.
    record.pre_stall_curve_start = 1.0 - 5e-10;
    // 9.99999 / 10 = 0.999999 is still below the start, so the lift has to equal the plain one
    // exactly.
    EXPECT_EQ(compute_cl_cd(9.99999, record).cl, compute_cl_cd(9.99999, plain_record()).cl);
    EXPECT_NEAR(compute_cl_cd(10.0, record).cl, 0.5 * 0.97 + 0.5 * std::tanh(0.97), 1e-6);
}

// Each case pairs a record with the one it must behave like, and the results have to be equal to
// the last bit. A bound that moved, or was applied at another step, shows up as a difference.
TEST(AeroClCd, OutOfRangeValuesAreBoundedNotRefused) {
    struct Case {
        const char* what;
        ModelParameters given;
        ModelParameters acts_as;
    };
    // Works on a fresh copy of the plain record, so no change leaks from one case into another.
    auto with = [](auto change) {
        auto p = plain_record();
        change(p);
        return p;
    };
    const Case cases[] = {
        {"cl_max", with([](auto& p) { p.cl_max = 0.01; }), with([](auto& p) { p.cl_max = 0.05; })},
        {"alpha_stall_deg", with([](auto& p) { p.alpha_stall_deg = 0.2; }),
         with([](auto& p) { p.alpha_stall_deg = 1.0; })},
        {"cd0_base", with([](auto& p) { p.cd0_base = 0.0; }), with([](auto& p) { p.cd0_base = 0.0001; })},
        {"strength", with([](auto& p) {
             p.pre_stall_curve_start = 0.5;
             // Unbounded, 1.7 would overshoot the soft curve: at 8.5 degrees t = 0.7 smooths to
             // 0.784, and 1.7 * 0.784 is a weight above 1.
             p.pre_stall_curve_strength = 1.7;
         }),
         with([](auto& p) {
             p.pre_stall_curve_start = 0.5;
             p.pre_stall_curve_strength = 1.0;
         })},
        {"half width", with([](auto& p) { p.drag_bucket_half_width = -0.2; }),
         with([](auto& p) { p.drag_bucket_half_width = 0.0; })},
        {"absent k_drag_neg takes the bounded k_drag", with([](auto& p) { p.k_drag = 0.0; }), with([](auto& p) {
             // The side factors are spelled out here to show that an absent one takes k_drag after
             // it was raised to 0.0001, not the raw 0.
             p.k_drag = 0.0001;
             p.k_drag_neg = 0.0001;
             p.k_drag_pos = 0.0001;
         })},
        {"absent slope scales act as 1", plain_record(), with([](auto& p) {
             p.cl_alpha_neg_scale = 1.0;
             p.cl_alpha_pos_scale = 1.0;
         })},
        {"post-stall defaults", plain_record(), with([](auto& p) {
             p.post_stall_decay_rate = 0.12;
             p.post_stall_min_cl_ratio = 0.18;
             p.stall_drag_factor = 0.015;
             p.stall_drag_exponent = 1.25;
         })},
    };
    for (const auto& c : cases) {
        // Covers both signs, before and past the stall at 10 degrees. 0.7 lies between the given
        // stall angle 0.2 and its bound 1.0, so it is past stall only if the bound is missing.
        for (double alpha : {-20.0, -7.0, 0.0, 0.7, 4.0, 8.5, 12.0, 25.0}) {
            const auto a = compute_cl_cd(alpha, c.given);
            const auto b = compute_cl_cd(alpha, c.acts_as);
            EXPECT_EQ(a.cl, b.cl) << c.what << " at " << alpha;
            EXPECT_EQ(a.cd, b.cd) << c.what << " at " << alpha;
        }
    }
}

TEST(AeroClCd, PresentSideDragFactorIsUsedEvenBelowTheSharedFloor) {
    auto record = plain_record();
    // Both values are under the 0.0001 that k_drag is raised to. With 0 the drag at -5 degrees is
    // exactly cd0_base, so a side factor that is present is taken as given.
    record.k_drag_neg = 0.0;
    record.k_drag_pos = 0.00005;
    EXPECT_EQ(compute_cl_cd(-5.0, record).cd, 0.02);
    const double cl = 0.097 * 5.0;
    EXPECT_DOUBLE_EQ(compute_cl_cd(5.0, record).cd, 0.02 + 0.00005 * (cl * cl));
}

TEST(AeroClCd, SideScalesShapeOnlyThePreStallSlope) {
    auto record = plain_record();
    record.cl_alpha_neg_scale = 0.5;
    record.cl_alpha_pos_scale = 2.0;
    const auto at_zero = compute_cl_cd(0.0, record);
    EXPECT_EQ(at_zero.cl, 0.0);
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(at_zero.cl));
    // The slope 0.097 doubles to 0.194 on the positive side and halves to 0.0485 on the negative.
    EXPECT_EQ(compute_cl_cd(1.0, record).cl, 0.194);
    EXPECT_EQ(compute_cl_cd(-1.0, record).cl, -0.0485);
    // The post-stall decay starts from the unscaled stall lift on both sides.
    for (double alpha : {15.0, -15.0, 30.0}) {
        EXPECT_EQ(compute_cl_cd(alpha, record).cl, compute_cl_cd(alpha, plain_record()).cl) << alpha;
    }
}

TEST(AeroClCd, PostStallLiftFollowsTheLinearLiftSignAndDragFollowsTheFinalLift) {
    auto record = full_record();
    // Far past stall on the negative side the lift sits at its floor, below cl_cd_min.
    const auto r = compute_cl_cd(-60.0, record);
    // 39.17 degrees past stall the decay leaves about 0.015, so the floor 0.18 * 1.32 = 0.2376
    // applies, with the minus sign of the linear lift.
    EXPECT_DOUBLE_EQ(r.cl, -0.18 * 1.32);
    // The distance from cl_cd_min less the half width of the bucket: 0.8876 - 0.09 = 0.7976. As
    // the lift is below cl_cd_min, the drag uses the negative-side factors 0.0036 and 0.0047.
    const double delta = std::fabs(r.cl - 0.65) - 0.09;
    // The angle from zero lift is -55.77, so 55.77 - 16.6 = 39.17 degrees are past stall.
    const double excess = std::fabs(-60.0 + 4.23) - 16.6;
    EXPECT_DOUBLE_EQ(r.cd, 0.0074 + 0.0036 * delta + 0.0047 * delta * delta + 0.015 * std::pow(excess, 1.25));
}

TEST(AeroClCd, MissingRequiredKeyIsNamedInReadingOrder) {
    struct Case {
        std::optional<double> ModelParameters::*slot;
        const char* reported;
    };
    const Case cases[] = {
        {&ModelParameters::cl_alpha_per_deg, "cl_alpha_per_deg"},
        {&ModelParameters::alpha_zero_lift_deg, "alpha_zero_lift_deg"},
        {&ModelParameters::cl_max, "cl_max"},
        {&ModelParameters::cd0_base, "cd0_base"},
        {&ModelParameters::k_drag, "k_drag"},
        {&ModelParameters::alpha_stall_deg, "alpha_stall_deg"},
    };
    for (const auto& c : cases) {
        auto record = plain_record();
        // Only one key is removed from a complete record, so the message can name no other.
        record.*c.slot = std::nullopt;
        testing::expect_error<KeyError>([&] { compute_cl_cd(5.0, record); }, "'" + std::string(c.reported) + "'");
    }
    // With several missing, the first in reading order is reported; alpha_stall_deg is read last.
    ModelParameters only_slope{.cl_alpha_per_deg = 0.1};
    // Five required keys are missing here, and the error names just the one that is read right
    // after the slope.
    testing::expect_error<KeyError>([&] { compute_cl_cd(5.0, only_slope); }, "'alpha_zero_lift_deg'");
}

}  // namespace
}  // namespace fw
