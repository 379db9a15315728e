/*
 * Checks how the form's values become the section points, the file text and the angle used for an
 * XFOIL analysis. Points come either from a generated NACA section or from a library lookup passed
 * in as a callback, whose result is then scaled to unit chord. Many comparisons are exact on
 * purpose, so a change in the order of the arithmetic can fail them.
 */
#include "core/xfoil_section.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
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
    // Exact equality needs the chord measured without the near-duplicate end: with 4 + 1e-9 as the
    // maximum, the first x would be about 0.9999999995 instead of 1.
    EXPECT_EQ(unit.x, (std::vector<double>{1.0, 0.5, 0.0, 0.5}));
    EXPECT_EQ(unit.y, (std::vector<double>{0.0, 0.1, 0.0, -0.1}));
    // Ends that differ keep every point.
    EXPECT_EQ(normalize_profile_chord_one(std::vector<double>{1, 0, 0.5}, std::vector<double>{0, 0, 0.1}).x.size(), 3u);
}

TEST(XfoilSection, DegenerateContoursAreInvalidGeometry) {
    // Turns each outcome into a text, so that refused and accepted contours can be compared in the
    // same way.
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
    // The ends share x = 1 but differ in y, so all three points stay and the chord check decides:
    // a width of 1e-13 counts as zero.
    EXPECT_EQ(kind_of({1, 1 + 1e-13, 1}, {0, 5, -5}), "Geometry invalid for XFOIL (zero chord).");
    EXPECT_EQ(kind_of({0, 1, 0.5}, {0, 0, 0.1}), "no error");
}

TEST(XfoilSection, NacaSectionSpansExactlyZeroToOne) {
    for (const char* code : {"0012", "2412", "6409"}) {
        const ProfileXy s = xfoil_naca_section(code, 40);
        ASSERT_EQ(s.x.size(), 80u) << code;  // 81 closed points less the repeated one
        // No tolerance here: laying thickness off at right angles to a camber line can move points
        // along x, so the range has to be brought to exactly 0 and 1 afterwards.
        EXPECT_EQ(*std::min_element(s.x.begin(), s.x.end()), 0.0) << code;
        EXPECT_EQ(*std::max_element(s.x.begin(), s.x.end()), 1.0) << code;
    }
    expect_error([] { xfoil_naca_section("12", 40); }, "NACA code must have 4 digits, for example 2412 or 0012.");
}

TEST(XfoilSection, FileTextHasTheNameLineAndEightDecimals) {
    // The second y, -4e-9, is less than half of the eighth decimal, so it rounds to zero but keeps
    // its minus sign in the text.
    const ProfileXy s{{1.0, 0.5, 0.0}, {0.0012, -0.000000004, -0.25}};
    EXPECT_EQ(xfoil_section_file_text(s),
              "BrenlowProfile\n1.00000000 0.00120000\n0.50000000 -0.00000000\n0.00000000 -0.25000000\n");
}

TEST(XfoilSection, FormPointsComeFromTheFlatSourceOnly) {
    // The NACA section ignores chord, angle, mirrors and bending.
    const FormValues bent{
        .code = "2412", .chord = 0.3, .n_side = 30, .radius = 0.5, .angle_deg = 7.0, .mirror_x = true};
    // Throws on use, so a NACA section that asked the library would fail the test.
    const auto no_library = [](const std::string&) -> ProfileXy { throw std::logic_error("no lookup expected"); };
    EXPECT_EQ(xfoil_section_points(bent, no_library), xfoil_naca_section("2412", 30));

    std::vector<std::string> asked;
    const auto library = [&](const std::string& name) {
        asked.push_back(name);
        return ProfileXy{{4.0, 3.0, 2.0, 3.0, 4.0}, {0.0, 0.2, 0.0, -0.2, 0.0}};
    };
    // The blanks around the name include a no-break space, which takes more than one byte in UTF-8
    // and which a trim looking at single ASCII bytes would leave behind.
    FormValues values{.source_kind = SectionSource::library, .library_profile_name = " \tclark-y \u00a0"};
    EXPECT_EQ(xfoil_section_points(values, library), (ProfileXy{{1.0, 0.5, 0.0, 0.5}, {0.0, 0.1, 0.0, -0.1}}));
    EXPECT_EQ(asked, std::vector<std::string>{"clark-y"});

    for (const auto& blank : {std::optional<std::string>(), std::optional<std::string>("  ")}) {
        values.library_profile_name = blank;
        expect_error<XfoilError>([&] { xfoil_section_points(values, library); }, "Geometry invalid for XFOIL.");
    }
    // Still only the lookup made above: a missing or blank name is refused before the library is
    // asked.
    EXPECT_EQ(asked.size(), 1u);
}

TEST(XfoilSection, AnalysedAngle) {
    EXPECT_EQ(xfoil_analysis_angle({.angle_deg = 5.0}), 5.0);
    EXPECT_EQ(xfoil_analysis_angle({.angle_deg = 5.0, .mirror_x = true}), -5.0);
    // Mirroring turns 0.0 into -0.0. The two compare equal, so only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(xfoil_analysis_angle({.angle_deg = 0.0, .mirror_x = true})));
    for (const FormValues& refused :
         {FormValues{.mode = SectionMode::curved, .angle_deg = 5.0}, FormValues{.angle_deg = 5.0, .mirror_y = true}}) {
        try {
            xfoil_analysis_angle(refused);
            // Without this, a call that returned an angle would skip the catch block and pass
            // unnoticed.
            ADD_FAILURE() << "analysed";
        } catch (const XfoilError& e) {
            EXPECT_EQ(e.kind(), XfoilFailure::invalid_geometry);
        }
    }
}

}  // namespace
}  // namespace fw
