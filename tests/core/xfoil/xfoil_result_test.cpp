/*
 * Checks the values around an XFOIL run with xfoil_run.hpp as the only project header: the Mach
 * and Ncrit read from a stored polar set, with their defaults, and the live result made from a
 * signature and a polar row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/xfoil_run.hpp"

namespace fw {
namespace {

TEST(XfoilFlow, FromTheStoredPolarSet) {
    struct Case {
        DbValue mach, ncrit;
        double expected_mach, expected_ncrit;
    };
    // The defaults are Mach 0.0 and Ncrit 9.0. An empty Mach text leaves the Ncrit of 5.0 alone,
    // whereas "nan" resets it to 9.0 as well.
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
    // Drag is the one value changed on the way: 0.0 becomes 1e-06, and 0.0123 stays as it is.
    EXPECT_EQ(live.cd, 1e-06);
    EXPECT_EQ(live.cm, -0.01);
    EXPECT_EQ(xfoil_live_result(signature, {.alpha = 4.0, .cl = 0.55, .cd = 0.0123, .cm = 0.0}).cd, 0.0123);
}

}  // namespace
}  // namespace fw
