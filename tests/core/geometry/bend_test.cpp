/*
 * Checks how a profile outline is wrapped onto a circular arc. build_curved_airfoil_xy starts from
 * a NACA code, while curve_profile_xy_generic takes coordinates that already exist; both use
 * ArcOptions to choose the bending side and whether the chord keeps its length along the arc or
 * its straight projection. Expected values are literals, compared after rounding, exactly or
 * within a small margin. The last test fixes which complaint wins when several arguments are bad.
 */
#include "core/geometry.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace fw {
namespace {

using testing::expect_error;
using testing::expect_rounded;

// The messages are compared as text, so rewording one in the library means changing it here too.
const char* const kRadiusError = "Curvature radius must be greater than zero.";
const char* const kChordError =
    "With linear projected chord, radius must be >= chord. Increase radius or enable 'keep developed chord'.";
const char* const kAbsoluteXError =
    "With linear projected chord, absolute X must be <= radius. Increase radius or enable 'keep developed chord'.";

TEST(BuildCurvedAirfoilXy, WorkedExamples) {
    struct Case {
        ArcOptions arc;
        std::vector<double> x, y;
    };
    // Each outline runs from the trailing edge to the leading edge at the fifth point and back.
    // With chord 1 and radius 2, developed mode turns the trailing edge by 1/2 radian: x = 2 sin
    // 0.5 = 0.958851 and y = 2 (1 - cos 0.5) = 0.244835. Concave bending negates that y. Projected
    // mode keeps x = 1, so y = 2 - sqrt(4 - 1) = 0.267949.
    const Case cases[] = {
        {{.convex = true, .keep_developed_chord = true},
         {0.958851, 0.817184, 0.477489, 0.138216, 0.0, 0.152665, 0.502506, 0.831475, 0.958851},
         {0.244835, 0.205271, 0.132375, 0.069880, 0.0, -0.035298, 0.029655, 0.169116, 0.244835}},
        {{.convex = false, .keep_developed_chord = true},
         {0.958851, 0.840352, 0.513265, 0.147718, 0.0, 0.146664, 0.485972, 0.822499, 0.958851},
         {-0.244835, -0.154320, 0.007735, 0.059653, 0.0, -0.046508, -0.094405, -0.188855, -0.244835}},
        {{.convex = true, .keep_developed_chord = false},
         {1.0, 0.842495, 0.482493, 0.138342, 0.0, 0.152799, 0.507785, 0.857296, 1.0},
         {0.267949, 0.217012, 0.133662, 0.069889, 0.0, -0.035288, 0.031009, 0.181063, 0.267949}},
    };
    for (const auto& c : cases) {
        const ProfileXy p = build_curved_airfoil_xy("2412", 4, 1.0, 2.0, c.arc);
        expect_rounded(p.x, c.x);
        expect_rounded(p.y, c.y);
    }
}

// Independently evaluated, operation for operation, from the same formulas.
TEST(BuildCurvedAirfoilXy, ConvexDevelopedBitForBit) {
    // With no options given, the result must match the convex, developed case above, so this also
    // pins the defaults.
    const ProfileXy p = build_curved_airfoil_xy("2412", 4, 1.0, 2.0);
    EXPECT_EQ(p.x,
              (std::vector<double>{0.958851077208406, 0.8171838691242377, 0.47748900390568005, 0.1382158101794846, 0.0,
                                   0.1526652490572193, 0.5025055680302912, 0.8314749451732262, 0.958851077208406}));
    // The first and last y differ in their final digits, so copying the first point over the last
    // would break this exact comparison. Reordering the arithmetic can do the same.
    EXPECT_EQ(p.y, (std::vector<double>{0.24483487621925445, 0.20527083054565518, 0.13237542868223984,
                                        0.06987973145123041, 0.0, -0.03529766484855954, 0.029654811986150303,
                                        0.16911585010558186, 0.2448348762192545}));
}

TEST(BuildCurvedAirfoilXy, SymmetricCodeAgreesWithBendingTheFlatContour) {
    // The same section is reached by two routes: built directly on the arc, and built flat and
    // then bent. A symmetric section has no camber, so both must agree to the rounded digits.
    const ProfileXy flat = build_base_airfoil_xy("0012", 4, 1.0);
    const ProfileXy direct = build_curved_airfoil_xy("0012", 4, 1.0, 2.0);
    const ProfileXy generic = curve_profile_xy_generic(flat.x, flat.y, 2.0);
    const std::vector<double> x{0.958851, 0.819831, 0.481730, 0.142432, 0.0, 0.150199, 0.507886, 0.835924, 0.958851};
    const std::vector<double> y{0.244835, 0.197085, 0.113393, 0.058300, 0.0, -0.047581, 0.010957, 0.161696, 0.244835};
    expect_rounded(direct.x, x);
    expect_rounded(direct.y, y);
    expect_rounded(generic.x, x);  // a closed input stays closed with the same count
    expect_rounded(generic.y, y);
}

TEST(BuildCurvedAirfoilXy, ArcLimits) {
    // Projected mode accepts radius == chord: the trailing edge sits a quarter circle round.
    const ProfileXy quarter = build_curved_airfoil_xy("0012", 6, 1.5, 1.5, {.keep_developed_chord = false});
    EXPECT_NEAR(quarter.x.front(), 1.5, 1e-12);
    EXPECT_NEAR(quarter.y.front(), 1.5, 1e-12);
    // Developed mode with chord = 2 pi R brings the trailing edge back to the leading edge.
    const double r = 0.05;
    // The angle is chord / R = 2 pi, one full turn, so sine and 1 - cosine both return to zero up
    // to rounding error, hence the small margin.
    const ProfileXy full = build_curved_airfoil_xy("2412", 40, 2 * std::numbers::pi * r, r);
    EXPECT_NEAR(full.x.front(), 0.0, 1e-12);
    EXPECT_NEAR(full.y.front(), 0.0, 1e-12);
    // 40 intervals per side give 2 * 40 + 1 points, with the leading edge counted once.
    EXPECT_EQ(full.x.size(), 81u);
}

TEST(CurveProfileXyGeneric, WorkedPoints) {
    const std::vector<double> x{0, 1, 2}, y{0, 0, 0};
    // Points on the chord line land on the arc itself: x = 2 turns by 1 radian, giving 2 sin 1 =
    // 1.682942 and 2 (1 - cos 1) = 0.919395. The input is open, so a fourth point repeats the
    // first.
    const ProfileXy line = curve_profile_xy_generic(x, y, 2.0);
    expect_rounded(line.x, {0.0, 0.958851, 1.682942, 0.0});
    expect_rounded(line.y, {0.0, 0.244835, 0.919395, 0.0});

    struct Case {
        ArcOptions arc;
        double x, y;
    };
    // Height above the chord shifts the point along the arc's radius. For (1, 0.1), convex bending
    // leaves 2 - 0.1 = 1.9 from the centre, so x = 1.9 sin 0.5 = 0.910909; concave bending gives
    // 2.1 sin 0.5 = 1.006794. In projected mode the sine is 1/2, so x = 0.95.
    const Case cases[] = {
        {{.convex = true, .keep_developed_chord = true}, 0.910909, 0.332593},
        {{.convex = false, .keep_developed_chord = true}, 1.006794, -0.157077},
        {{.convex = true, .keep_developed_chord = false}, 0.95, 0.354552},
    };
    // Only the first point is checked; the other two bring the contour up to the required minimum
    // of three.
    const std::vector<double> px{1.0, 0.0, 0.0}, py{0.1, 0.0, 1.0};
    for (const auto& c : cases) {
        const ProfileXy p = curve_profile_xy_generic(px, py, 2.0, c.arc);
        EXPECT_EQ(round_half_even(p.x[0], 6), c.x);
        EXPECT_EQ(round_half_even(p.y[0], 6), c.y);
    }
}

TEST(BendingErrors, ComeInTheirFixedOrder) {
    // Different lengths let one call break the length rule and the count rule together. The -3 in
    // wide exceeds the radius of 2 by absolute value, although its largest x is only 1.
    const std::vector<double> three{0.0, 0.5, 1.0}, two{0.0, 1.0}, wide{-3.0, 0.0, 1.0};
    struct Case {
        const char* label;
        // The call is stored and run later, inside expect_error. Lambdas that capture by reference
        // stay valid because the vectors live until the test ends.
        std::function<void()> call;
        const char* message;
    };
    // Cases named "before" break two rules at once and expect the earlier message. The order for a
    // code is radius, code, projected chord; for given coordinates it is radius, equal lengths,
    // point count, absolute x. A radius of 0.999 fails against chord 1, while equality is accepted
    // in the limits test.
    const Case cases[] = {
        {"radius before code", [] { build_curved_airfoil_xy("x", 4, 1.0, 0.0); }, kRadiusError},
        {"negative radius", [] { build_curved_airfoil_xy("2412", 4, 1.0, -1.0); }, kRadiusError},
        {"code", [] { build_curved_airfoil_xy("241", 4, 1.0, 2.0); },
         "NACA code must have 4 digits, for example 2412 or 0012."},
        {"projected chord", [] { build_curved_airfoil_xy("2412", 4, 1.0, 0.999, {.keep_developed_chord = false}); },
         kChordError},
        {"generic radius before lengths", [&] { curve_profile_xy_generic(three, two, 0.0); }, kRadiusError},
        {"generic lengths", [&] { curve_profile_xy_generic(three, two, 2.0); },
         "X and Y arrays must have the same length."},
        {"generic lengths before count", [&] { curve_profile_xy_generic(two, three, 2.0); },
         "X and Y arrays must have the same length."},
        {"generic two points", [&] { curve_profile_xy_generic(two, two, 2.0); },
         "Profile must contain at least 3 points."},
        {"generic count before absolute x",
         [&] { curve_profile_xy_generic(two, two, 0.5, {.keep_developed_chord = false}); },
         "Profile must contain at least 3 points."},
        {"code before projected chord",
         [] { build_curved_airfoil_xy("24x2", 4, 1.0, 0.5, {.keep_developed_chord = false}); },
         "NACA code must have 4 digits, for example 2412 or 0012."},
        {"generic absolute x", [&] { curve_profile_xy_generic(wide, three, 2.0, {.keep_developed_chord = false}); },
         kAbsoluteXError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        expect_error(c.call, c.message);
    }
    // Developed mode bends the same wide contour.
    EXPECT_EQ(curve_profile_xy_generic(wide, three, 2.0).x.size(), 4u);
}

}  // namespace
}  // namespace fw
