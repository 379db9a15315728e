/*
 * Covers the way from a filled-in form to the finished outline: build the section, bend it if
 * asked, mirror it, then turn it clockwise. Two sample records serve as starting points, and tests
 * change a copy field by field and compare the result with direct calls of the builders. The
 * remaining tests cover optional fields that were not given, numbers at the edge of the double
 * range, and the reading of selector texts.
 */
#include "core/errors.hpp"
#include "core/geometry.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace fw {
namespace {

TEST(TransformPoints, RotatesClockwiseAboutTheOriginAndCloses) {
    const std::vector<double> x{1.0, 0.0, -1.0}, y{0.0, 1.0, 0.0};
    const ProfileXy p = transform_points(x, y, {.angle_deg = 90.0});
    ASSERT_EQ(p.x.size(), 4u);
    // The point (1, 0) goes to (0, -1) and (0, 1) to (1, 0). The input is open, so a fourth point
    // repeats the turned first one. The cosine of 90 degrees is not exactly zero in doubles, hence
    // the small tolerance.
    const double expected_x[] = {0.0, 1.0, 0.0, 0.0};
    const double expected_y[] = {-1.0, 0.0, 1.0, -1.0};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(p.x[i], expected_x[i], 1e-15);
        EXPECT_NEAR(p.y[i], expected_y[i], 1e-15);
    }
}

TEST(TransformPoints, BothMirrorsNegateExactlyAndKeepTheOrder) {
    const std::vector<double> x{0.1, 0.7, 0.3, 0.1}, y{0.2, -0.4, 0.9, 0.2};
    const ProfileXy p = transform_points(x, y, {.mirror_x = true, .mirror_y = true});
    // mirror_y negates x and mirror_x negates y. With no rotation the values must come out exact,
    // and the contour is already closed, so no point is added.
    EXPECT_EQ(p.x, (std::vector<double>{-0.1, -0.7, -0.3, -0.1}));
    EXPECT_EQ(p.y, (std::vector<double>{-0.2, 0.4, -0.9, -0.2}));
}

TEST(TransformPoints, MirrorsActBeforeTheRotation) {
    const std::vector<double> x{1.0, 0.0, 0.0}, y{1.0, 0.0, 2.0};
    const ProfileXy p = transform_points(x, y, {.angle_deg = 30.0, .mirror_x = true});
    // The point (1, 1) becomes (1, -1) first and then turns to about (0.366, -1.366). Turning
    // before mirroring would give (1.366, -0.366) instead.
    const double a = -30.0 * std::numbers::pi / 180;  // clockwise rotation of (1, -1)
    EXPECT_DOUBLE_EQ(p.x[0], std::cos(a) + std::sin(a));
    EXPECT_DOUBLE_EQ(p.y[0], std::sin(a) - std::cos(a));
}

// radius, curvature_dir and keep_developed_chord are left unset, which a flat section allows.
FormValues flat_values() {
    return {.mode = SectionMode::flat, .code = "2412", .chord = 0.1, .n_side = 12, .angle_deg = 7.5, .mirror_x = true};
}

// The direction and chord choices equal the defaults of build_curved_airfoil_xy, so tests can
// compare against a call without options.
FormValues curved_values() {
    FormValues v = flat_values();
    v.mode = SectionMode::curved;
    v.radius = 0.3;
    v.curvature_dir = CurvatureDirection::convex;
    v.keep_developed_chord = true;
    return v;
}

TEST(GenerateAirfoilXy, FlatRecordOfTheCommandLineNeedsNoBendingKeys) {
    const ProfileXy base = build_base_airfoil_xy("2412", 12, 0.1);
    const ProfileXy expected = transform_points(base.x, base.y, {.angle_deg = 7.5, .mirror_x = true});
    EXPECT_EQ(generate_airfoil_xy(flat_values()), expected);
}

TEST(GenerateAirfoilXy, CurvedModeBendsThenTransforms) {
    const ProfileXy bent = build_curved_airfoil_xy("2412", 12, 0.1, 0.3);
    EXPECT_EQ(generate_airfoil_xy(curved_values()),
              transform_points(bent.x, bent.y, {.angle_deg = 7.5, .mirror_x = true}));
}

TEST(GenerateAirfoilXy, DirectionAndDevelopedChordReachTheBuilder) {
    FormValues v = curved_values();
    // Without turn and mirror the generated outline is the bent contour itself. Each comparison
    // then departs from the builder's defaults in a single option, so an option that was dropped
    // or swapped would show.
    v.angle_deg = 0.0;
    v.mirror_x = false;
    v.curvature_dir = CurvatureDirection::concave;
    EXPECT_EQ(generate_airfoil_xy(v), build_curved_airfoil_xy("2412", 12, 0.1, 0.3, {.convex = false}));
    v.keep_developed_chord = false;
    v.curvature_dir = CurvatureDirection::convex;
    EXPECT_EQ(generate_airfoil_xy(v), build_curved_airfoil_xy("2412", 12, 0.1, 0.3, {.keep_developed_chord = false}));
}

TEST(GenerateAirfoilXy, MissingBendingKeyIsAKeyErrorInReadingOrder) {
    FormValues v = flat_values();
    v.mode = SectionMode::curved;
    v.code = "bad";  // keys are read before the builder checks anything
    // Each pass expects the first field still unset to be named, then fills it for the next pass.
    // The third pass fills nothing; that field is set after the loop.
    const char* expected[] = {"radius", "curvature_dir", "keep_developed_chord"};
    for (const char* key : expected) {
        testing::expect_error<KeyError>([&] { generate_airfoil_xy(v); }, "'" + std::string(key) + "'");
        // This asks whether the optional has a value, not whether it is zero, so a radius of 0.0
        // counts as given.
        if (!v.radius) {
            v.radius = 0.0;
        } else if (!v.curvature_dir) {
            v.curvature_dir = CurvatureDirection::convex;
        }
    }
    v.keep_developed_chord = true;
    // With the fields complete, the zero radius is reported although the code "bad" is invalid
    // too: the radius is checked before the code is parsed.
    testing::expect_error([&] { generate_airfoil_xy(v); }, "Curvature radius must be greater than zero.");
}

// Inputs that would make the outline non-finite fail with a sentence naming that input, in every
// place of the pipeline that can overflow.
TEST(NonFiniteOutline, NamesTheInputThatCausedIt) {
    const double huge = std::numeric_limits<double>::max();
    const std::vector<double> x{0.0, 1.0, 0.5}, y{0.0, 0.0, 0.1};
    // A turn by 45 degrees adds both coordinates times 0.707, so the far point would land at x of
    // about 1.41 times the largest double.
    const std::vector<double> far_x{0.0, huge, 0.5}, far_y{0.0, huge, 0.1};  // beyond the doubles once turned
    const char* radius = "Radius is too small for this section.";
    const char* chord = "Chord is too large for this section.";
    FormValues tiny_radius = curved_values();
    // The arc angle is length over radius, and 0.1 / 1e-323 overflows to infinity, which has no
    // sine. For the same reason 0.1 / 1e-310 fails in the table below.
    tiny_radius.radius = 1e-323;  // a radius of 1e-320 mm
    // The calls capture different things and so have different types; std::function lets them
    // share one table.
    const struct {
        const char* name;
        std::function<void()> call;
        const char* expected;
    } cases[] = {
        {"radius far below the chord", [&] { generate_airfoil_xy(tiny_radius); }, radius},
        {"NACA section on a tiny arc", [] { build_curved_airfoil_xy("2412", 12, 0.1, 1e-310); }, radius},
        {"any contour on a tiny arc", [&] { curve_profile_xy_generic(x, y, 1e-310); }, radius},
        {"library profile scaled beyond the doubles",
         [&] {
             scale_profile(std::vector<double>{0.0, 2.0, 1.0}, y, huge);
         },
         chord},
        {"contour bent beyond the doubles",
         [&] {
             // A quarter turn of a concave arc lays y onto +X, beside the radius.
             const double r = 0.6 * huge;
             curve_profile_xy_generic(std::vector<double>{0.0, r * std::numbers::pi / 2, 0.0},
                                      std::vector<double>{0.0, 0.5 * huge, 0.1}, r, {.convex = false});
         },
         chord},
        {"rotation of a section at the doubles' end", [&] { transform_points(far_x, far_y, {.angle_deg = 45.0}); },
         chord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::expect_error(c.call, c.expected);
    }
    // Where the arc angle stays a number the section is built, however small the radius.
    for (double r : {1e-300, 1e-320}) {
        // A length of 1e-30 over a radius of 1e-320 is about 1e290, still a finite angle. Sine and
        // cosine stay within 1, so the result stays finite even at a radius where the larger
        // sections above fail.
        const ProfileXy bent =
            curve_profile_xy_generic(std::vector<double>{0.0, 1e-30, 0.0}, std::vector<double>{0.0, 0.0, 1e-30}, r);
        EXPECT_TRUE(std::ranges::all_of(bent.x, [](double v) { return std::isfinite(v); })) << r;
    }
    // The projected chord keeps its own check.
    FormValues projected = tiny_radius;
    // The radius is as tiny as before, but the test radius >= chord comes into play first, so the
    // message speaks of the chord and not of a radius too small for the section.
    projected.keep_developed_chord = false;
    testing::expect_error([&] { generate_airfoil_xy(projected); },
                          "With linear projected chord, radius must be >= chord. Increase radius or enable 'keep "
                          "developed chord'.");
}

TEST(ScaleProfile, MultipliesEveryCoordinate) {
    const std::vector<double> x{1.0, 0.5, 0.0}, y{0.0, 0.06, -0.02};
    // The products are spelled out because 0.06 * 0.1 in doubles need not equal the literal 0.006,
    // and the comparison is exact.
    EXPECT_EQ(scale_profile(x, y, 0.1), (ProfileXy{{0.1, 0.05, 0.0}, {0.0, 0.06 * 0.1, -0.02 * 0.1}}));
}

TEST(ClockwiseTurn, HugeAnglesKeepFiniteFactors) {
    const ClockwiseTurn quarter = clockwise_turn(90.0);
    EXPECT_NEAR(quarter.c, 0.0, 1e-15);
    EXPECT_EQ(quarter.s, -1.0);
    // 1e308 degrees times pi would already be infinite, and its cosine NaN, so the angle has to be
    // reduced to one turn before it is converted to radians.
    const ClockwiseTurn huge = clockwise_turn(1e308);
    EXPECT_TRUE(std::isfinite(huge.c) && std::isfinite(huge.s));
    EXPECT_NEAR(huge.c * huge.c + huge.s * huge.s, 1.0, 1e-15);
    // Exact equality asks for the reduction in degrees, where 370 - 360 is exactly 10. Reducing in
    // radians would bring in the rounding of pi.
    EXPECT_EQ(clockwise_turn(370.0).c, clockwise_turn(10.0).c);
}

// The window's selector texts: unknown source and mode texts mean the NACA flat section, an
// unknown bend direction convex.
TEST(FormChoices, ParsedWithTheSelectorsRules) {
    // The source text is matched without regard to case or outer spaces, but as a whole word:
    // "libraries" falls back to NACA.
    for (const char* text : {"Library", " library ", "LIBRARY"})
        EXPECT_EQ(parse_section_source(text), SectionSource::library) << text;
    for (const char* text : {"NACA", "", "libraries"})
        EXPECT_EQ(parse_section_source(text), SectionSource::naca) << text;
    // The mode label may have outer spaces but is case-sensitive, unlike the source and the
    // direction. The short form "curved" and the lower-case label both mean flat.
    for (const char* label : {"Curved profile (radius)", " Curved profile (radius) "})
        EXPECT_EQ(parse_section_mode(label), SectionMode::curved) << label;
    for (const char* label : {"Flat profile", "curved", "curved profile (radius)", ""})
        EXPECT_EQ(parse_section_mode(label), SectionMode::flat) << label;
    // The direction ignores case and outer spaces, so " Concave " is still concave.
    for (const char* text : {"concave", " Concave ", "CONCAVE"})
        EXPECT_EQ(parse_curvature_direction(text), CurvatureDirection::concave) << text;
    for (const char* text : {"convex", "", "sideways"})
        EXPECT_EQ(parse_curvature_direction(text), CurvatureDirection::convex) << text;
}

}  // namespace
}  // namespace fw
