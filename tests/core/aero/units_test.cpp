/*
 * Checks the unit helpers against literal tables. One test converts speeds to and from metres per
 * second and forces from newtons, comparing for exact equality. The other looks up presets and
 * slider limits, then walks the preset table to see that its rows name units the other tables
 * know.
 */
#include "core/units.hpp"

#include <gtest/gtest.h>

#include <string>

namespace fw {
namespace {

TEST(AeroUnits, ConversionsAreExactProductsAndQuotientsOfTheFactors) {
    struct Case {
        const char* what;
        double got;
        double expected;
    };
    // Expected values are the exact doubles, rounding included: 1 m/s must give
    // 3.5999999999999996, so multiplying by 3.6 instead of dividing by the stored factor would
    // fail here.
    const Case cases[] = {
        {"1 m/s in km/h divides by the stored factor", ms_to_speed(1.0, "km/h"), 3.5999999999999996},
        {"10 m/s in km/h", ms_to_speed(10.0, "km/h"), 36.0},
        {"36 km/h", speed_to_ms(36.0, "km/h"), 10.0},
        {"50 mph", speed_to_ms(50.0, "mph"), 22.352},
        {"20 kn", speed_to_ms(20.0, "kn"), 10.28888},
        {"m/s unchanged", speed_to_ms(12.345, "m/s"), 12.345},
        {"m/s unchanged back", ms_to_speed(12.345, "m/s"), 12.345},
        {"9.80665 N in kg", force_from_newton(9.80665, "kg"), 1.0},
        {"100 N in lb", force_from_newton(100.0, "lb"), 22.480894387096},
        {"N unchanged", force_from_newton(61.25, "N"), 61.25},
        // Unlisted names, letter case included, fall back to km/h and kg.
        {"MPH", speed_to_ms(36.0, "MPH"), 10.0},
        {"empty speed unit", ms_to_speed(1.0, ""), 3.5999999999999996},
        {"knots", speed_to_ms(36.0, "knots"), 10.0},
        {"n", force_from_newton(9.80665, "n"), 1.0},
        {"empty force unit", force_from_newton(9.80665, ""), 1.0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(AeroUnits, PresetsAndSliderLimits) {
    const auto marine = find_unit_preset("Marine/Aero");
    ASSERT_TRUE(marine.has_value());
    EXPECT_EQ(marine->speed, "kn");
    EXPECT_EQ(marine->force, "N");
    EXPECT_EQ(UNIT_PRESETS[0].name, "Metric");
    EXPECT_EQ(UNIT_PRESETS[1].name, "Imperial");
    // Preset lookup is case-sensitive and, unlike the conversions, has no fallback: a wrong name
    // gives an empty optional.
    EXPECT_FALSE(find_unit_preset("metric").has_value());

    // Every preset names listed units.
    for (const auto& row : UNIT_PRESETS) {
        EXPECT_TRUE(find_speed_slider_limits(row.preset.speed).has_value()) << row.name;
        // Conversion would quietly treat an unlisted force unit as kg, so a misspelt preset shows
        // up only through this search.
        bool force_listed = false;
        for (const auto& f : FORCE_UNIT_FACTORS_FROM_N) force_listed = force_listed || f.unit == row.preset.force;
        EXPECT_TRUE(force_listed) << row.name;
    }

    const auto ms = find_speed_slider_limits("m/s");
    ASSERT_TRUE(ms.has_value());
    EXPECT_EQ(ms->minimum, 0.5);
    EXPECT_EQ(ms->maximum, 85.0);
    EXPECT_EQ(ms->step, 0.1);
    EXPECT_FALSE(find_speed_slider_limits("Km/h").has_value());
}

}  // namespace
}  // namespace fw
