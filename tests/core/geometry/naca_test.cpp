/*
 * Follows a four-digit section from its text to the finished outline: parsing into m, p and t,
 * then the mean line, slope and half thickness at stations along the chord, then the contour built
 * from them. The outline runs from the trailing edge over the upper surface to the leading edge
 * and back below, so n points per side give 2n+1 points with the leading edge at index n. Many
 * comparisons are exact on purpose, because symmetry and scaling must hold to the last bit.
 */
#include "core/geometry.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace fw {
namespace {

using testing::expect_error;
using testing::expect_rounded;

const char* const kCodeError = "NACA code must have 4 digits, for example 2412 or 0012.";

// Shoelace sum over a closed contour, with the sign kept: positive means counterclockwise. The
// first point must be repeated at the end, since the loop does not wrap.
double twice_signed_area(const ProfileXy& c) {
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < c.x.size(); ++i) sum += c.x[i] * c.y[i + 1] - c.x[i + 1] * c.y[i];
    return sum;
}

TEST(ParseNaca4Code, SplitsTheTrimmedDigits) {
    struct Case {
        const char* text;
        const char* code;
        double m, p, t;
        bool is_symmetric;
    };
    // The first digit is m in hundredths, the second p in tenths, and the last two t in
    // hundredths. is_symmetric asks for both leading digits to be zero, so "2012" and "0412" are
    // not flagged although they have no camber.
    const Case cases[] = {
        {" 2412 ", "2412", 0.02, 0.4, 0.12, false}, {"\t0012\n", "0012", 0.0, 0.0, 0.12, true},
        {"9999", "9999", 0.09, 0.9, 0.99, false},   {"0000", "0000", 0.0, 0.0, 0.0, true},
        {"2012", "2012", 0.02, 0.0, 0.12, false},   {"0412", "0412", 0.0, 0.4, 0.12, false},
    };
    for (const auto& c : cases) {
        const NacaCode naca = parse_naca4_code(c.text);
        EXPECT_EQ(naca.code, c.code) << c.text;
        EXPECT_EQ(naca.m, c.m) << c.text;
        EXPECT_EQ(naca.p, c.p) << c.text;
        EXPECT_EQ(naca.t, c.t) << c.text;
        EXPECT_EQ(naca.is_symmetric, c.is_symmetric) << c.text;
    }
}

TEST(ParseNaca4Code, RefusesAnythingButFourDigitsWithOneMessage) {
    // Trimming touches the ends only: "2 12" keeps its inner space and fails. Several texts are
    // four characters or bytes long, so a length check alone would let them through; signs and a
    // decimal point are refused as well.
    for (const char* text : {"", "   ", "241", "24121", "24a2", "2 12", "-412", "+412", "2.12", "\xd9\xa2\xd9\xa4"}) {
        expect_error([&] { parse_naca4_code(text); }, kCodeError);
    }
}

TEST(Naca4PointsComponents, MatchesTheWorkedExample) {
    // Stations are spaced by a cosine, x = (1 - cos(i·pi/4)) / 2, which crowds them towards both
    // ends. At x = 0.5, behind p = 0.4, the mean line is 0.02 / 0.36 · (0.2 + 0.4 - 0.25) =
    // 0.019444 and the slope angle is atan(0.111111 · (0.4 - 0.5)) = -0.011111.
    const NacaComponents c = naca4_points_components("2412", 4, 1.0);
    expect_rounded(c.x, {0.0, 0.146447, 0.5, 0.853553, 1.0});
    expect_rounded(c.yc, {0.0, 0.011964, 0.019444, 0.008572, 0.0});
    expect_rounded(c.theta, {0.099669, 0.063304, -0.011111, -0.050352, -0.066568});
    expect_rounded(c.yt, {0.0, 0.053083, 0.052862, 0.019438, 0.0});
    EXPECT_EQ(c.x.front(), 0.0);
    EXPECT_EQ(c.x.back(), 1.0);
}

TEST(Naca4PointsComponents, ChordScalesLengthsButNotTheSlope) {
    const NacaComponents unit = naca4_points_components("4415", 12, 1.0);
    const NacaComponents small = naca4_points_components("4415", 12, 0.1);
    // Exact equality means the chord has to act as one final multiplication of the unit values.
    // Working with scaled lengths inside the formulas could round differently. The slope is a
    // ratio of lengths and stays the same.
    for (std::size_t i = 0; i < unit.x.size(); ++i) {
        EXPECT_EQ(small.x[i], unit.x[i] * 0.1);
        EXPECT_EQ(small.yc[i], unit.yc[i] * 0.1);
        EXPECT_EQ(small.yt[i], unit.yt[i] * 0.1);
        EXPECT_EQ(small.theta[i], unit.theta[i]);
    }
}

TEST(Naca4PointsComponents, DefaultsGiveTheClassicThicknessPeak) {
    const NacaComponents c = naca4_points_components("0012");
    ASSERT_EQ(c.x.size(), 101u);
    // yt is half the thickness, so the peak is doubled before it is compared with the 12 percent
    // of the code.
    const auto peak = std::max_element(c.yt.begin(), c.yt.end()) - c.yt.begin();
    EXPECT_NEAR(c.x[peak], 0.301426, 5e-7);
    EXPECT_NEAR(2 * c.yt[peak], 0.120013, 5e-7);
    EXPECT_EQ(build_base_airfoil_xy("0012").x.size(), 201u);
}

// Independently evaluated, operation for operation, from the same formulas.
TEST(BuildBaseAirfoilXy, WorkedExampleBitForBit) {
    const ProfileXy c = build_base_airfoil_xy("2412", 4, 1.0);
    // Half thickness is laid off at right angles to the mean line, which moves x as well. At the
    // station 0.146447 the upper point is 0.146447 - 0.053083 · sin(0.063304) = 0.143089 and the
    // lower one 0.149805.
    const std::vector<double> x{1.0, 0.8545317475888985,  0.500587313769411,  0.1430885276880899,
                                0.0, 0.14980469112536252, 0.4994126862305889, 0.852575033597649,
                                1.0};
    // The thickness at the trailing edge leaves a rounding residue instead of zero, so the two
    // ends differ by about 3e-17. Regrouping the operations can change such last bits and fail
    // this test.
    const std::vector<double> y{
        -1.6616460838224803e-17, 0.02798546900264185, 0.07230268369144068,   0.06494015996054617,   0.0,
        -0.04101249043088248,    -0.0334137948025518, -0.010842211015825711, 1.6616460838224803e-17};
    EXPECT_EQ(c.x, x);
    EXPECT_EQ(c.y, y);
    expect_rounded(c.x, {1.0, 0.854532, 0.500587, 0.143089, 0.0, 0.149805, 0.499413, 0.852575, 1.0});
    expect_rounded(c.y, {0.0, 0.027985, 0.072303, 0.064940, 0.0, -0.041012, -0.033414, -0.010842, 0.0});
}

TEST(BuildBaseAirfoilXy, RunsCounterclockwiseFromTheTrailingEdge) {
    for (const char* code : {"2412", "0012", "9999", "6409"}) {
        const ProfileXy c = build_base_airfoil_xy(code, 30, 0.25);
        ASSERT_EQ(c.x.size(), 61u) << code;
        EXPECT_EQ(c.x[30], 0.0) << code;
        EXPECT_EQ(c.y[30], 0.0) << code;
        EXPECT_NEAR(c.x.front(), 0.25, 1e-15) << code;
        EXPECT_GT(twice_signed_area(c), 0.0) << code;
        // Indexes 15 and 45 lie 15 steps either side of the leading edge at 30, so they belong to
        // the same station.
        EXPECT_GT(c.y[15], c.y[45]) << code;  // upper surface first
    }
}

// Camber needs both m and p above zero; the symmetric flag is about the text only.
TEST(BuildBaseAirfoilXy, CodesWithoutCamberAreSymmetricAboutTheChord) {
    for (const char* code : {"0012", "2012", "0412"}) {
        const NacaComponents comp = naca4_points_components(code, 10);
        EXPECT_TRUE(std::all_of(comp.yc.begin(), comp.yc.end(), [](double v) { return v == 0.0; })) << code;
        EXPECT_TRUE(std::all_of(comp.theta.begin(), comp.theta.end(), [](double v) { return v == 0.0; })) << code;
        const ProfileXy c = build_base_airfoil_xy(code, 10);
        // Index i and 20 - i are the two surfaces at one station, with the leading edge at 10
        // paired with itself; there 0.0 equals -0.0.
        for (std::size_t i = 0; i <= 20; ++i) {
            EXPECT_EQ(c.x[i], c.x[20 - i]) << code;
            EXPECT_EQ(c.y[i], -c.y[20 - i]) << code;
        }
    }
}

TEST(BuildBaseAirfoilXy, ZeroThicknessKeepsBothSurfacesOnTheMeanLine) {
    const ProfileXy c = build_base_airfoil_xy("2400", 8);
    ASSERT_EQ(c.x.size(), 17u);
    for (std::size_t i = 0; i <= 16; ++i) {
        EXPECT_EQ(c.x[i], c.x[16 - i]);
        EXPECT_EQ(c.y[i], c.y[16 - i]);
    }
    // Four steps from the leading edge at 8 is mid-chord, where the mean line of this code lies
    // above the chord.
    EXPECT_GT(c.y[8 - 4], 0.0);
}

TEST(Naca4PointsBase, AddsZeroHeights) {
    const ProfileXyz c = naca4_points_base("2412", 4, 0.5);
    const ProfileXy flat = build_base_airfoil_xy("2412", 4, 0.5);
    EXPECT_EQ(c.x, flat.x);
    EXPECT_EQ(c.y, flat.y);
    EXPECT_EQ(c.z, std::vector<double>(9, 0.0));
}

// Points per side out of range is refused before any array is sized; the code is checked first.
TEST(NacaPointsPerSide, OutOfRangeIsAValueError) {
    struct Case {
        const char* code;
        long long n_side;
        const char* message;
    };
    const Case cases[] = {
        {"2412", 0, "Points per side must be at least 1."},
        {"2412", -3, "Points per side must be at least 1."},
        {"2412", LLONG_MIN, "Points per side must be at least 1."},
        {"2412", 100001, "Points per side must be at most 100000."},
        {"2412", LLONG_MAX, "Points per side must be at most 100000."},
        {"24x2", 0, kCodeError},
    };
    // Four entry points must refuse the same input with the same words. Chord and radius are valid
    // here, so they cannot raise an error of their own first. In the last row both code and count
    // are bad, and the code wins.
    for (const auto& c : cases) {
        expect_error([&] { naca4_points_components(c.code, c.n_side); }, c.message);
        expect_error([&] { build_base_airfoil_xy(c.code, c.n_side); }, c.message);
        expect_error([&] { build_curved_airfoil_xy(c.code, c.n_side, 1.0, 2.0); }, c.message);
        expect_error([&] { generate_airfoil_xy({.code = c.code, .chord = 1.0, .n_side = c.n_side}); }, c.message);
    }
}

TEST(NacaPointsPerSide, BothEndsOfTheRangeBuild) {
    const ProfileXy one = build_base_airfoil_xy("2412", 1);
    // One point per side leaves just the two ends of the chord, visited as trailing edge, leading
    // edge, trailing edge.
    EXPECT_EQ(one.x, (std::vector<double>{1.0, 0.0, 1.0}));
    const ProfileXy most = build_base_airfoil_xy("2412", MAX_POINTS_PER_SIDE);
    EXPECT_EQ(most.x.size(), 200001u);
    EXPECT_EQ(most.x[100000], 0.0);
}

}  // namespace
}  // namespace fw
