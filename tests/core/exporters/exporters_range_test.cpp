// Sections at the ends of the number range: every writer gives files of finite numbers only, or
// refuses with a sentence before a file is touched.
#include "core/exporters.hpp"
#include "export_test_support.hpp"
#include "support/test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace fw {
namespace {

namespace fs = std::filesystem;
using test::ExportFolderTest;

bool holds_non_finite_number(const std::string& text) {
    // Matches nan or inf only as a whole word, with an optional minus, between blanks, commas or
    // line ends. Thus "-inf" counts, but the letters inside "info" do not.
    static const std::regex word(R"((^|[\s,])-?(nan|inf)($|[\s,]))", std::regex::icase | std::regex::multiline);
    return std::regex_search(text, word);
}

using ExtremeSizes = ExportFolderTest;

TEST_F(ExtremeSizes, EveryFileHoldsFiniteNumbersOnly) {
    // The largest chord lies near the top of the double range, about 1.8e308. Squaring 1e157
    // overflows, and squaring 1e-163 or 1e-300 underflows to zero, so plain products of lengths
    // fail at these sizes.
    for (const double chord : {1.7e305, 1e157, 1e-163, 1e-300}) {
        for (const double angle : {0.0, 1e308}) {
            SCOPED_TRACE("chord " + std::to_string(chord) + ", angle " + std::to_string(angle));
            FormValues values;
            values.code = "2412";
            values.chord = chord;
            values.n_side = 40;
            values.angle_deg = angle;
            const ProfileXy section = generate_airfoil_xy(values);

            EXPECT_FALSE(holds_non_finite_number(write_pts_text(section.x, section.y).text));
            for (const DxfMode mode : {DxfMode::spline, DxfMode::polyline}) {
                write_dxf_cli(file("wing.dxf"), section.x, section.y, {.mode = mode});
                EXPECT_FALSE(holds_non_finite_number(test::read_file(file("wing.dxf"))));
            }
            // Edges shorter than the mesh's tolerance leave no wing to write.
            try {
                write_stl_ascii(file("wing.stl"), section.x, section.y, 2.0 * chord);
                const std::string text = test::read_file(file("wing.stl"));
                EXPECT_FALSE(holds_non_finite_number(text));
                // This normal faces +Z, so at least one facet of the tip cap was written with a
                // full unit normal.
                EXPECT_THAT(text, ::testing::HasSubstr("facet normal 0.000000000e+00 0.000000000e+00 1.000000000e+00"));
            } catch (const std::invalid_argument& e) {
                // A refusal is accepted only for the tiny chords; at 1e157 or 1.7e305 it fails the
                // test.
                EXPECT_LT(chord, 1e-12);
                EXPECT_STREQ(e.what(), "Unable to build 3D mesh from the current profile.");
            }
        }
    }
}

TEST_F(ExtremeSizes, HugeAnglesTurnByTheirRemainderOfWholeTurns) {
    const double angle = 1e308;
    // The texts must be identical, so the angle has to be reduced exactly as fmod does it, before
    // any conversion to radians.
    EXPECT_EQ(build_pts_text("2412", 30, 0.1, angle, false, false).text,
              build_pts_text("2412", 30, 0.1, std::fmod(angle, 360.0), false, false).text);
    // -725 is two whole turns and -5 degrees; the remainder keeps the sign.
    EXPECT_EQ(build_pts_text("2412", 30, 0.1, -725.0, true, false).text,
              build_pts_text("2412", 30, 0.1, -5.0, true, false).text);
}

TEST_F(ExtremeSizes, DrawingsBeyondTheLargestNumberAreRefused) {
    // Each coordinate is finite, but the width, 1.7e308 + 1.7e308, is beyond the largest double,
    // so checking the numbers one by one would not catch it.
    const std::vector<double> x{-1.7e308, 1.7e308, 0.0}, y{0.0, 0.0, 1.7e308};
    test::write_text(file("kept.dxf"), "old drawing");
    fw::testing::expect_error([&] { write_dxf_cli(file("kept.dxf"), x, y); }, "Coordinates are too large to export.");
    EXPECT_EQ(test::read_file(file("kept.dxf")), "old drawing");
    EXPECT_THAT(entries(), ::testing::ElementsAre("kept.dxf"));
}

}  // namespace
}  // namespace fw
