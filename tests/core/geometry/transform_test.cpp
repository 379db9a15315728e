#include "core/errors.hpp"
#include "core/geometry.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace fw {
namespace {

TEST(TransformPoints, RotatesClockwiseAboutTheOriginAndCloses) {
    const std::vector<double> x{1.0, 0.0, -1.0}, y{0.0, 1.0, 0.0};
    const ProfileXy p = transform_points(x, y, {.angle_deg = 90.0});
    ASSERT_EQ(p.x.size(), 4u);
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
    EXPECT_EQ(p.x, (std::vector<double>{-0.1, -0.7, -0.3, -0.1}));
    EXPECT_EQ(p.y, (std::vector<double>{-0.2, 0.4, -0.9, -0.2}));
}

TEST(TransformPoints, MirrorsActBeforeTheRotation) {
    const std::vector<double> x{1.0, 0.0, 0.0}, y{1.0, 0.0, 2.0};
    const ProfileXy p = transform_points(x, y, {.angle_deg = 30.0, .mirror_x = true});
    const double a = -30.0 * std::numbers::pi / 180;  // clockwise rotation of (1, -1)
    EXPECT_DOUBLE_EQ(p.x[0], std::cos(a) + std::sin(a));
    EXPECT_DOUBLE_EQ(p.y[0], std::sin(a) - std::cos(a));
}

FormValues flat_values() {
    return {.mode = SectionMode::flat, .code = "2412", .chord = 0.1, .n_side = 12, .angle_deg = 7.5, .mirror_x = true};
}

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
    const char* expected[] = {"radius", "curvature_dir", "keep_developed_chord"};
    for (const char* key : expected) {
        testing::expect_error<KeyError>([&] { generate_airfoil_xy(v); }, "'" + std::string(key) + "'");
        if (!v.radius) {
            v.radius = 0.0;
        } else if (!v.curvature_dir) {
            v.curvature_dir = CurvatureDirection::convex;
        }
    }
    v.keep_developed_chord = true;
    testing::expect_error([&] { generate_airfoil_xy(v); }, "Curvature radius must be greater than zero.");
}

// The window's selector texts: unknown source and mode texts mean the NACA flat section, an
// unknown bend direction convex.
TEST(FormChoices, ParsedWithTheSelectorsRules) {
    for (const char* text : {"Library", " library ", "LIBRARY"})
        EXPECT_EQ(parse_section_source(text), SectionSource::library) << text;
    for (const char* text : {"NACA", "", "libraries"})
        EXPECT_EQ(parse_section_source(text), SectionSource::naca) << text;
    for (const char* label : {"Curved profile (radius)", " Curved profile (radius) "})
        EXPECT_EQ(parse_section_mode(label), SectionMode::curved) << label;
    for (const char* label : {"Flat profile", "curved", "curved profile (radius)", ""})
        EXPECT_EQ(parse_section_mode(label), SectionMode::flat) << label;
    for (const char* text : {"concave", " Concave ", "CONCAVE"})
        EXPECT_EQ(parse_curvature_direction(text), CurvatureDirection::concave) << text;
    for (const char* text : {"convex", "", "sideways"})
        EXPECT_EQ(parse_curvature_direction(text), CurvatureDirection::convex) << text;
}

}  // namespace
}  // namespace fw
