#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/aero.hpp"
#include "core/units.hpp"
#include "core/xfoil_inputs.hpp"
#include "support/test_support.hpp"

namespace fw {
namespace {

using fw::testing::expect_error;

TEST(XfoilReynolds, PresetFluidFollowsTheTemperatureAndRewritesItsFields) {
    std::vector<FluidFieldTexts> written;
    const FlightInputTexts inputs{.velocity = "36", .speed_unit = "km/h", .fluid = " Air ", .temperature = "15,5"};
    const double reynolds = xfoil_reynolds(inputs, 0.2, [&](const FluidFieldTexts& t) { written.push_back(t); });
    const FluidProperties air = compute_fluid_properties("air", 15.5);
    EXPECT_EQ(reynolds, compute_reynolds(10.0, 0.2, air.density, air.viscosity));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], fluid_field_texts(air));
}

TEST(XfoilReynolds, CustomFluidSpeedAndUnit) {
    const auto reynolds_of = [](FlightInputTexts inputs) {
        inputs.fluid = "custom";
        bool written = false;
        const double re = xfoil_reynolds(inputs, 0.5, [&](const FluidFieldTexts&) { written = true; });
        EXPECT_FALSE(written);
        return re;
    };
    EXPECT_EQ(reynolds_of({.velocity = "2", .speed_unit = "m/s", .density = " 1,2 ", .viscosity = "0.001"}),
              compute_reynolds(2.0, 0.5, 1.2, 0.001));
    // A blank speed is 50 in the selected unit; a blank unit is km/h.
    EXPECT_EQ(reynolds_of({.velocity = " ", .speed_unit = "mph", .density = "1000", .viscosity = "0.001"}),
              compute_reynolds(speed_to_ms(50.0, "mph"), 0.5, 1000.0, 0.001));
    EXPECT_EQ(reynolds_of({.velocity = "x", .speed_unit = "  ", .density = "1000", .viscosity = "0.001"}),
              compute_reynolds(50.0 / 3.6, 0.5, 1000.0, 0.001));
    expect_error([&] { reynolds_of({.density = "1000", .viscosity = "thick"}); },
                 "could not convert string to float: 'thick'");
    expect_error([&] { reynolds_of({.density = "1000", .viscosity = "0"}); },
                 "Dynamic viscosity must be greater than zero.");
}

TEST(XfoilFlow, FromTheStoredPolarSet) {
    struct Case {
        DbValue mach, ncrit;
        double expected_mach, expected_ncrit;
    };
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
    EXPECT_EQ(live.cd, 1e-06);
    EXPECT_EQ(live.cm, -0.01);
    EXPECT_EQ(xfoil_live_result(signature, {.alpha = 4.0, .cl = 0.55, .cd = 0.0123, .cm = 0.0}).cd, 0.0123);
}

}  // namespace
}  // namespace fw
