#include "core/xfoil_section.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/xfoil_error.hpp"
#include "support/test_support.hpp"

namespace fw {
namespace {

using fw::testing::expect_error;

TEST(XfoilSection, NormalisesToUnitChordAndDropsTheClosingPointOnce) {
    // From x = 2 to x = 4: moved to 0 and halved, y halved too; the repeated first point goes.
    const std::vector<double> x{4.0, 3.0, 2.0, 3.0, 4.0 + 1e-9};
    const std::vector<double> y{0.0, 0.2, 0.0, -0.2, 0.0};
    const ProfileXy unit = normalize_profile_chord_one(x, y);
    EXPECT_EQ(unit.x, (std::vector<double>{1.0, 0.5, 0.0, 0.5}));
    EXPECT_EQ(unit.y, (std::vector<double>{0.0, 0.1, 0.0, -0.1}));
    // Ends that differ keep every point.
    EXPECT_EQ(normalize_profile_chord_one(std::vector<double>{1, 0, 0.5}, std::vector<double>{0, 0, 0.1}).x.size(), 3u);
}

TEST(XfoilSection, DegenerateContoursAreInvalidGeometry) {
    const auto kind_of = [](std::vector<double> x, std::vector<double> y) {
        try {
            normalize_profile_chord_one(x, y);
        } catch (const XfoilError& e) {
            EXPECT_EQ(e.kind(), XfoilFailure::invalid_geometry);
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(kind_of({0, 1, 0}, {0, 0, 0}), "Geometry invalid for XFOIL.");  // two points once closed
    EXPECT_EQ(kind_of({}, {}), "Geometry invalid for XFOIL.");
    EXPECT_EQ(kind_of({1, 1 + 1e-13, 1}, {0, 5, -5}), "Geometry invalid for XFOIL (zero chord).");
    EXPECT_EQ(kind_of({0, 1, 0.5}, {0, 0, 0.1}), "no error");
}

TEST(XfoilSection, NacaSectionSpansExactlyZeroToOne) {
    for (const char* code : {"0012", "2412", "6409"}) {
        const ProfileXy s = xfoil_naca_section(code, 40);
        ASSERT_EQ(s.x.size(), 80u) << code;  // 81 closed points less the repeated one
        EXPECT_EQ(*std::min_element(s.x.begin(), s.x.end()), 0.0) << code;
        EXPECT_EQ(*std::max_element(s.x.begin(), s.x.end()), 1.0) << code;
    }
    expect_error([] { xfoil_naca_section("12", 40); }, "NACA code must have 4 digits, for example 2412 or 0012.");
}

TEST(XfoilSection, FileTextHasTheNameLineAndEightDecimals) {
    const ProfileXy s{{1.0, 0.5, 0.0}, {0.0012, -0.000000004, -0.25}};
    EXPECT_EQ(xfoil_section_file_text(s),
              "BrenlowProfile\n1.00000000 0.00120000\n0.50000000 -0.00000000\n0.00000000 -0.25000000\n");
}

}  // namespace
}  // namespace fw
