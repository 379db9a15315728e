/*
 * Checks how section coefficients are looked up between stored polar points, first over the angle
 * inside one polar, then over the Reynolds number between two polars. Plain row lists go straight
 * to the angle lookup, while the Reynolds tests go through a polar cache on top of a fake source.
 * Two flags are followed throughout: clamped means a value held at an edge of the data, ND means a
 * point further out than the extrapolation limits allow. The last test covers how typed text
 * becomes those limits.
 */
#include "core/evaluation_interpolation.hpp"

#include "fake_polar_source.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fw {
namespace {

using testing::expect_error;
using testing::FakePolarSource;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Angles -4, -3.5, ..., 4 with cl = 0.1 * alpha, cd = 0.01 + alpha^2 / 1000, cm = -alpha / 100.
std::vector<PolarRow> half_degree_polar(double cl_offset = 0.0) {
    // The spacing of 0.5 matters to the callers: a limit of two steps reaches one degree past
    // either end. cl_offset shifts cl alone, so polars with different offsets still share cd and
    // cm.
    std::vector<PolarRow> rows;
    for (int i = 0; i <= 16; ++i) {
        const double a = -4.0 + 0.5 * i;
        rows.push_back({a, 0.1 * a + cl_offset, 0.01 + a * a / 1000.0, -a / 100.0});
    }
    return rows;
}

TEST(AlphaInterpolation, EdgesStepsAndInnerPoints) {
    const auto rows = half_degree_polar();
    struct Case {
        double alpha;
        double steps_limit;
        double cl;
        bool clamped;
        bool nd;
    };
    // Standing on an edge already counts as clamped, but ND needs more than steps_limit spacings
    // beyond it: 5.0 is (5 - 4) / 0.5 = 2 steps out and passes, 5.01 is 2.02 steps and does not.
    // Inside, 1.25 is half way between 1.0 and 1.5, so cl is half way between 0.1 and 0.15. NaN
    // has to end at a defined row too, the last one, with ND set.
    for (const Case& c : {
             Case{-4.0, 2.0, -0.4, true, false},  // the first stored angle
             Case{4.0, 2.0, 0.4, true, false},    // the last
             Case{-5.0, 2.0, -0.4, true, false},  // exactly two steps below
             Case{-5.01, 2.0, -0.4, true, true},
             Case{5.0, 2.0, 0.4, true, false},
             Case{5.01, 2.0, 0.4, true, true},
             Case{-4.001, 0.0, -0.4, true, true},  // no steps allowed
             Case{-4.0, 0.0, -0.4, true, false},
             Case{1.25, 2.0, 0.125, false, false},
             Case{kNan, 2.0, 0.4, true, true},
         }) {
        const AlphaCoeffs r = interpolate_alpha_from_rows(rows, c.alpha, c.steps_limit);
        EXPECT_DOUBLE_EQ(r.cl, c.cl) << c.alpha;
        EXPECT_EQ(r.alpha_clamped, c.clamped) << c.alpha;
        EXPECT_EQ(r.alpha_nd, c.nd) << c.alpha;
    }
}

TEST(AlphaInterpolation, InnerStoredAngleEndsItsPair) {
    // A jump at 0: the pair (-1, 0) is taken, with t = 1.
    const std::vector<PolarRow> rows{
        {-1.0, 0.0, 0.01, 0.0}, {0.0, 0.5, 0.02, 0.1}, {0.0, 0.7, 0.03, 0.2}, {1.0, 0.9, 0.04, 0.3}};
    // Two rows share the angle 0, and a pair made of those two would have no width to divide by.
    // Ending the pair at the first of them gives 0.5, not 0.7.
    const AlphaCoeffs r = interpolate_alpha_from_rows(rows, 0.0, 2.0);
    EXPECT_EQ(r.cl, 0.5);
    EXPECT_EQ(r.cd, 0.02);
    EXPECT_EQ(r.cm, 0.1);
    EXPECT_FALSE(r.alpha_clamped);
}

TEST(AlphaInterpolation, NeedsTwoRows) {
    // One row gives neither a pair nor a spacing to count steps in, so this is an error even at
    // the stored angle itself.
    const std::vector<PolarRow> one{{0.0, 0.1, 0.01, 0.0}};
    expect_error([&] { interpolate_alpha_from_rows(one, 0.0, 2.0); }, "ND: insufficient alpha samples.");
}

class LibraryInterpolation : public ::testing::Test {
protected:
    void SetUp() override {
        source.add_polar("P", 1e5, half_degree_polar(0.0));
        source.add_polar("P", 3e5, half_degree_polar(0.2));
        source.add_polar("P", 1e6, half_degree_polar(0.3));
    }
    // At the default angle of 1 degree the three polars give cl 0.1, 0.3 and 0.4. That angle is
    // well inside the stored ones, so a flag in the result comes from the Reynolds number.
    LibraryCoeffs at(double reynolds, double alpha = 1.0, ExtrapolationLimits limits = {}) {
        return interpolate_library_coeffs(cache, "P", reynolds, alpha, limits);
    }
    FakePolarSource source;
    LibraryPolarCache cache{source};
};

TEST_F(LibraryInterpolation, ReynoldsBracketsAndLimits) {
    struct Case {
        double reynolds;
        double re_extrapolation_limit;
        double low;
        double high;
        bool clamped;
        bool nd;
    };
    // Outside the grid both ends of the bracket are the same edge. The ratio is taken outwards
    // from that edge, 1e5 / 40000 = 2.5 below and 3e6 / 1e6 = 3 above, and ND starts past the
    // limit, not at it.
    for (const Case& c : {
             Case{1e5, 3.0, 1e5, 1e5, true, false},   // equal to the first: ratio 1
             Case{3e5, 3.0, 1e5, 3e5, false, false},  // an inner value ends its pair
             Case{5e5, 3.0, 3e5, 1e6, false, false},
             Case{40000, 3.0, 1e5, 1e5, true, false},  // ratio 2.5
             Case{30000, 3.0, 1e5, 1e5, true, true},   // ratio 3.33
             Case{3e6, 3.0, 1e6, 1e6, true, false},    // ratio exactly 3
             Case{3.1e6, 3.0, 1e6, 1e6, true, true},
             Case{0.0, 3.0, 1e5, 1e5, true, true},  // taken as 1
             Case{-5.0, 3.0, 1e5, 1e5, true, true},
             Case{0.5, 1e6, 1e5, 1e5, true, false},     // 1e5 / 1 is within a limit of 1e6
             Case{99999.0, 1.0, 1e5, 1e5, true, true},  // limit 1: anything strictly outside
             Case{1e6, 1.0, 1e6, 1e6, true, false},
         }) {
        const LibraryCoeffs r = at(c.reynolds, 1.0, {.re_extrapolation_limit = c.re_extrapolation_limit});
        EXPECT_EQ(r.re_low, c.low) << c.reynolds;
        EXPECT_EQ(r.re_high, c.high) << c.reynolds;
        EXPECT_EQ(r.re_clamped, c.clamped) << c.reynolds;
        EXPECT_EQ(r.force_nd, c.nd) << c.reynolds;
        EXPECT_EQ(r.mach, 0.0);
        EXPECT_EQ(r.ncrit, 9.0);
    }
}

TEST_F(LibraryInterpolation, BlendsInLogReynolds) {
    EXPECT_DOUBLE_EQ(at(1e5).cl, 0.1);
    EXPECT_DOUBLE_EQ(at(3e5).cl, 0.3);  // factor exactly 1
    // Half way between 3e5 and 1e6 in the logarithm.
    const LibraryCoeffs mid = at(std::sqrt(3e5 * 1e6));
    // A blend linear in the number itself would fail here: sqrt(3e5 * 1e6) is about 547723, which
    // is 0.354 of the way and would give cl 0.335.
    EXPECT_NEAR(mid.cl, 0.35, 1e-12);
    EXPECT_NEAR(mid.cd, 0.011, 1e-12);
    EXPECT_NEAR(mid.cm, -0.01, 1e-12);
    EXPECT_FALSE(mid.alpha_clamped);
}

TEST_F(LibraryInterpolation, AngleFlagsOfEitherPolar) {
    // The lower polar stops at 2 degrees, the upper one at 4: only the lower one is ND at 5.
    source.add_polar("Q", 1e5, {{0.0, 0.0, 0.01, 0.0}, {1.0, 0.1, 0.01, 0.0}, {2.0, 0.2, 0.01, 0.0}});
    source.add_polar("Q", 2e5, {{0.0, 0.0, 0.01, 0.0}, {2.0, 0.2, 0.01, 0.0}, {4.0, 0.4, 0.01, 0.0}});
    // Each polar is judged by its own spacing: 5 degrees is (5 - 2) / 1 = 3 steps past the lower
    // one and (5 - 4) / 2 = 0.5 past the upper one. One ND is enough for the result.
    const LibraryCoeffs r = interpolate_library_coeffs(cache, "Q", 150000.0, 5.0, {});
    EXPECT_TRUE(r.alpha_clamped);
    EXPECT_TRUE(r.force_nd);
    EXPECT_FALSE(r.re_clamped);
    const LibraryCoeffs inside = interpolate_library_coeffs(cache, "Q", 150000.0, 3.5, {});
    EXPECT_TRUE(inside.alpha_clamped);  // the lower polar holds its edge, within its limit
    EXPECT_FALSE(inside.force_nd);
}

TEST_F(LibraryInterpolation, SingleGridValueAlwaysClamps) {
    source.add_polar("S", 2e5, half_degree_polar());
    // The single value is both ends of the grid: 5e5 is a ratio of 2.5 and passes, 7e5 is 3.5 and
    // does not.
    EXPECT_FALSE(interpolate_library_coeffs(cache, "S", 5e5, 0.0, {}).force_nd);
    EXPECT_TRUE(interpolate_library_coeffs(cache, "S", 7e5, 0.0, {}).force_nd);
    EXPECT_TRUE(interpolate_library_coeffs(cache, "S", 2e5, 0.0, {}).re_clamped);
}

TEST_F(LibraryInterpolation, NoDatabaseWorkOnceCached) {
    at(2e5);
    // The first lookup has read the rows of the whole grid, so other brackets and points past the
    // ends cost no further call.
    const int calls = source.calls();
    for (double re : {5e4, 1e5, 2e5, 7e5, 5e6}) at(re, -2.0);
    EXPECT_EQ(source.calls(), calls);
}

TEST(ExtrapolationLimits, UpdateFromTheEntries) {
    struct Case {
        const char* re_text;
        const char* steps_text;
        double re_extrapolation_limit;
        double steps;
        const char* re_out;
        const char* steps_out;
    };
    const ExtrapolationLimits current{2.5, 1.5};
    for (const Case& c : {
             Case{"3.", "2", 3.0, 2.0, "3", "2"},
             Case{"", "  ", 2.5, 1.5, "2.5", "1.5"},  // blank keeps the limit in force
             Case{"abc", "x", 2.5, 1.5, "2.5", "1.5"},
             Case{"0.5", "-1", 1.0, 0.0, "1", "0"},
             Case{"1,5", "0,25", 1.5, 0.25, "1.5", "0.25"},
             Case{"1234567", "2.0", 1234567.0, 2.0, "1.23457e+06", "2"},
         }) {
        // Entries below the floors are raised, the ratio to 1 and the steps to 0. The returned
        // text is rounded for display, while the limit keeps all the digits of 1234567.
        const ExtrapolationLimitsUpdate u = update_extrapolation_limits(c.re_text, c.steps_text, current);
        EXPECT_EQ(u.limits.re_extrapolation_limit, c.re_extrapolation_limit) << c.re_text;
        EXPECT_EQ(u.limits.alpha_extrapolation_steps_limit, c.steps) << c.steps_text;
        EXPECT_EQ(u.re_ratio_text, c.re_out) << c.re_text;
        EXPECT_EQ(u.alpha_steps_text, c.steps_out) << c.steps_text;
    }
    const ExtrapolationLimits start = default_extrapolation_limits();
    EXPECT_EQ(start.re_extrapolation_limit, 3.0);
    EXPECT_EQ(start.alpha_extrapolation_steps_limit, 2.0);
}

}  // namespace
}  // namespace fw
