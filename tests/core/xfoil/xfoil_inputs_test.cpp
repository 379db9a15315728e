/*
 * Checks how an XFOIL run gets its numbers: the Reynolds number and fluid from the typed flight
 * fields, Mach and Ncrit from a stored polar set, and the live result from one polar row. Typed
 * text goes through read_flight_inputs and then xfoil_reynolds, joined in reynolds_of, so an error
 * from either stage reaches the test. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/xfoil_inputs.hpp"
#include "support/test_support.hpp"

namespace fw {
namespace {

using fw::testing::expect_error;

// The run's step from the flight fields as typed.
XfoilReynolds reynolds_of(const FlightInputTexts& texts, double chord_m) {
    return xfoil_reynolds(read_flight_inputs(texts), chord_m);
}

TEST(XfoilReynolds, PresetFluidFollowsTheTemperatureAndIsReturned) {
    // Water at 20 degrees: 998.234 kg/m^3, 0.00100175 Pa*s; 36 km/h over 0.2 m.
    const XfoilReynolds water =
        reynolds_of({.velocity = "36", .speed_unit = "km/h", .fluid = " Water ", .temperature = "20,0"}, 0.2);
    EXPECT_NEAR(water.fluid.density, 998.234, 5e-4);
    EXPECT_NEAR(water.fluid.viscosity, 0.00100175, 5e-9);
    // 36 km/h is 10 m/s, so 998.234 * 10 * 0.2 / 0.00100175 is about 1.99298e6. The margin of 20
    // covers the rounding of the two fluid values.
    EXPECT_NEAR(water.reynolds, 1.99298e6, 20.0);
    // The typed density and viscosity count for nothing with a preset fluid.
    const XfoilReynolds air =
        reynolds_of({.speed_unit = "m/s", .fluid = "air", .temperature = "15", .density = "x", .viscosity = "0"}, 1.0);
    // Air at 15 degrees: 1.22501 kg/m^3, 1.78938e-05 Pa*s.
    EXPECT_NEAR(air.fluid.density, 1.22501, 5e-6);
    EXPECT_NEAR(air.fluid.viscosity, 1.78938e-05, 5e-11);
    // The speed is left unset and counts as 50 m/s; over a chord of 1 m the chord drops out of the
    // product.
    EXPECT_NEAR(air.reynolds, 50.0 * air.fluid.density / air.fluid.viscosity, 1e-6 * air.reynolds);
}

TEST(XfoilReynolds, CustomFluidSpeedAndUnit) {
    struct Case {
        FlightInputTexts texts;
        double reynolds;
    };
    // With the chord of 0.5 m, 1.2 * 2 * 0.5 / 0.001 is 1200. The unreadable speed "x" falls back
    // to 50 like a blank one: 50 km/h is 13.8889 m/s, which gives 6944444.44.
    for (Case c : std::vector<Case>{
             {{.velocity = "2", .speed_unit = "m/s", .density = " 1,2 ", .viscosity = "0.001"}, 1200.0},
             // A blank speed is 50 in the selected unit (22.352 m/s); a blank unit is km/h.
             {{.velocity = " ", .speed_unit = "mph", .density = "1000", .viscosity = "0.001"}, 11176000.0},
             {{.velocity = "x", .speed_unit = "  ", .density = "1000", .viscosity = "0.001"}, 6944444.444444},
             // No lower bound on the speed, unlike the estimate.
             {{.velocity = "0", .speed_unit = "m/s", .density = "1000", .viscosity = "0.001"}, 0.0},
         }) {
        // The loop takes each case by value so that the fluid can be filled in here.
        c.texts.fluid = "custom";
        const XfoilReynolds result = reynolds_of(c.texts, 0.5);
        EXPECT_NEAR(result.reynolds, c.reynolds, 1e-6) << c.texts.velocity << " " << c.texts.speed_unit;
        EXPECT_EQ(result.fluid.density, c.texts.density == "1000" ? 1000.0 : 1.2);
        EXPECT_EQ(result.fluid.viscosity, 0.001);
    }
    // Unlike the speed, a custom viscosity has no fallback: text that is no number fails, and so
    // does zero, which would be the divisor.
    expect_error([] { reynolds_of({.fluid = "custom", .density = "1000", .viscosity = "thick"}, 0.5); },
                 "could not convert string to float: 'thick'");
    expect_error([] { reynolds_of({.fluid = "custom", .density = "1000", .viscosity = "0"}, 0.5); },
                 "Dynamic viscosity must be greater than zero.");
}

TEST(XfoilFlow, FromTheStoredPolarSet) {
    struct Case {
        DbValue mach, ncrit;
        double expected_mach, expected_ncrit;
    };
    // A missing value is replaced on its own, but an unreadable one discards its partner too:
    // "high" costs the good Mach of 0.2, and "nan" the good Ncrit of 5.0.
    for (const Case& c : std::vector<Case>{
             {0.1, 7.0, 0.1, 7.0},
             {DbValue(), DbValue(), 0.0, 9.0},
             {0.2, 0, 0.2, 9.0},  // an Ncrit of 0 counts as not stored
             {0, 5.0, 0.0, 5.0},
             {"0.3", "11", 0.3, 11.0},  // numbers stored as text
             {"", 5.0, 0.0, 5.0},
             {"0", 5.0, 0.0, 5.0},
             {0.2, "high", 0.0, 9.0},  // unreadable: both defaults
             {"nan", 5.0, 0.0, 9.0},
         }) {
        const XfoilFlow flow = xfoil_flow_of(PolarSet{.mach = c.mach, .ncrit = c.ncrit});
        EXPECT_EQ(flow.mach, c.expected_mach);
        EXPECT_EQ(flow.ncrit, c.expected_ncrit);
    }
    const XfoilFlow none = xfoil_flow_of(std::nullopt);
    EXPECT_EQ(none.mach, 0.0);
    EXPECT_EQ(none.ncrit, 9.0);
}

TEST(XfoilLiveResult, KeepsTheRowForTheSignatureWithAFloorOnDrag) {
    const AeroSignature signature{.code = "0012", .chord = 0.2, .reynolds = 250000.0, .alpha = 4.0};
    const XfoilLiveResult live = xfoil_live_result(signature, {.alpha = 4.0, .cl = 0.55, .cd = 0.0, .cm = -0.01});
    EXPECT_EQ(live.signature, signature);
    EXPECT_EQ(live.cl, 0.55);
    // The row's drag of 0.0 is raised to 1e-06, while 0.0123 below lies above the floor and stays.
    // The moment has no floor, as -0.01 shows.
    EXPECT_EQ(live.cd, 1e-06);
    EXPECT_EQ(live.cm, -0.01);
    EXPECT_EQ(xfoil_live_result(signature, {.alpha = 4.0, .cl = 0.55, .cd = 0.0123, .cm = 0.0}).cd, 0.0123);
}

}  // namespace
}  // namespace fw
