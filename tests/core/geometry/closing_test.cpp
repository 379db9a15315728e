/*
 * Checks how a contour held as separate x and y arrays is closed by repeating its first point and
 * opened again by dropping one repeat. Tables of labelled contours drive the first two tests, and
 * the closing test feeds its result back in to show that a second closing adds nothing. The last
 * test passes arrays of unequal length to four functions and expects the same error from them.
 */
#include "core/geometry.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fw {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CloseProfile, AppendsTheFirstPointOnlyWhenTheEndsDiffer) {
    struct Case {
        const char* label;
        std::vector<double> x, y;
        bool appends;
    };
    // The tolerance has an absolute and a relative part, and the relative one follows the last
    // point: a gap of 10.00005 passes against a last x of 1000010.00005 but not against 1e6. With
    // an infinite last x a relative tolerance is infinite too, so a plain "gap <= tolerance" would
    // take 1 and infinity for the same point.
    const Case cases[] = {
        {"empty", {}, {}, false},
        {"one point", {3.0}, {4.0}, false},
        {"open triangle", {0, 1, 0}, {0, 0, 1}, true},
        {"within the absolute tolerance", {0, 1, 0, 0.000000005}, {0, 0, 1, 0}, false},
        {"x differs beyond it", {1.0, 0, 1.00002}, {0, 1, 0}, true},
        {"within the relative tolerance", {100.0, 0, 100.0009}, {0, 1, 0}, false},
        {"relative part scales with the last point", {1e6, 0, 1000010.00005}, {0, 1, 0}, false},
        {"not with the first", {1000010.00005, 0, 1e6}, {0, 1, 0}, true},
        {"y alone differs", {0, 1, 0}, {0, 1, 1e-6}, true},
        {"NaN never coincides", {kNan, 1, kNan}, {0, 1, 0}, true},
        {"equal infinities coincide", {kInf, 1, kInf}, {0, 1, 0}, false},
        {"infinite last point", {1, 0, kInf}, {0, 1, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ProfileXy p = close_profile(c.x, c.y);
        ASSERT_EQ(p.x.size(), c.x.size() + (c.appends ? 1 : 0));
        ASSERT_EQ(p.y.size(), p.x.size());
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            EXPECT_TRUE(p.x[i] == c.x[i] || (std::isnan(p.x[i]) && std::isnan(c.x[i])));
            EXPECT_EQ(p.y[i], c.y[i]);
        }
        if (c.appends) {
            EXPECT_TRUE(p.x.back() == c.x.front() || std::isnan(c.x.front()));
            EXPECT_EQ(p.y.back(), c.y.front());
        }
        // A NaN start does not equal its own copy, so closing such a result again would add
        // another point; that row is left out. The 0.0 keeps front() from being read on an empty
        // contour.
        if (!std::isnan(c.x.empty() ? 0.0 : c.x.front())) {
            EXPECT_EQ(close_profile(p.x, p.y).x.size(), p.x.size());  // closing a closed contour changes nothing
        }
    }
}

TEST(StripDuplicateClosingPoint, RemovesOnlyOneRepeatedPoint) {
    struct Case {
        const char* label;
        std::vector<double> x, y;
        std::size_t remaining;
    };
    // A lone point is its own first and last point, so nothing remains of it. Five points ending
    // in two copies lose one and keep four.
    const Case cases[] = {
        {"empty", {}, {}, 0},
        {"one point", {3.0}, {4.0}, 0},
        {"open", {0, 1, 0}, {0, 0, 1}, 3},
        {"closed within tolerance", {0, 1, 0, 1e-9}, {0, 0, 1, 0}, 3},
        {"two closing copies", {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ProfileXy p = strip_duplicate_closing_point(c.x, c.y);
        EXPECT_EQ(p.x, std::vector<double>(c.x.begin(), c.x.begin() + static_cast<long>(c.remaining)));
        EXPECT_EQ(p.y, std::vector<double>(c.y.begin(), c.y.begin() + static_cast<long>(c.remaining)));
    }
}

// Arrays of different lengths would make the end points undefined; refuse them.
TEST(ContourCopies, UnequalLengthsAreAValueError) {
    const std::vector<double> x{0, 1, 0}, y{0, 0};
    const std::vector<double> empty;
    // The unary plus turns each lambda into a plain function pointer, which gives the list the one
    // element type that auto needs.
    for (auto call :
         {+[](std::span<const double> a, std::span<const double> b) { close_profile(a, b); },
          +[](std::span<const double> a, std::span<const double> b) { strip_duplicate_closing_point(a, b); },
          +[](std::span<const double> a, std::span<const double> b) { transform_points(a, b); },
          +[](std::span<const double> a, std::span<const double> b) { profile_xy_to_section_vertices(a, b, 0.0); }}) {
        testing::expect_error([&] { call(x, y); }, "X and Y arrays must have the same length.");
        testing::expect_error([&] { call(x, empty); }, "X and Y arrays must have the same length.");
    }
}

}  // namespace
}  // namespace fw
