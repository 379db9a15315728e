/*
 * Checks the numbers and texts of axis ticks with tables of inputs and expected results. The tests
 * cover choosing tick positions, turning the available room into an interval count, and writing
 * labels with or without a common offset. No window or interpreter is needed, as each case calls
 * plain functions on doubles and compares what they return.
 */
#include "plot/ticks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fw::plot {
namespace {

TEST(PlotTicks, PicksRoundStepsInsideTheLimits) {
    struct Case {
        double lo, hi;
        int intervals;
        std::vector<double> expected;
    };
    // Ticks come out ascending even for reversed limits, and they stay inside the range instead of
    // widening it: -0.3..0.3 yields -0.2, 0 and 0.2.
    const Case cases[] = {
        {0.0, 100.0, 5, {0, 20, 40, 60, 80, 100}},
        {100.0, 0.0, 5, {0, 20, 40, 60, 80, 100}},  // reversed limits
        {0.0, 1.0, 9, {0, 0.2, 0.4, 0.6000000000000001, 0.8, 1.0}},
        {-20.0, 20.0, 4, {-20, -10, 0, 10, 20}},
        {3.261, 90.217, 9, {10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {0.0, 12.5, 5, {0, 2.5, 5, 7.5, 10, 12.5}},  // the 2.5 step
        {-0.3, 0.3, 3, {-0.2, 0, 0.2}},
    };
    for (const Case& c : cases) {
        const std::vector<double> ticks = nice_ticks(c.lo, c.hi, c.intervals);
        // A wrong count must end the test here, since the loop below indexes both vectors by the
        // same i.
        ASSERT_EQ(ticks.size(), c.expected.size()) << c.lo << ".." << c.hi;
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_DOUBLE_EQ(ticks[i], c.expected[i]) << c.lo << ".." << c.hi;
        // The interval count is an upper bound, and n intervals have n + 1 ticks. For 0..1 with 9
        // intervals a step of 0.1 would need 10, so the step is 0.2 and 6 ticks come back.
        EXPECT_LE(ticks.size(), static_cast<std::size_t>(c.intervals) + 1);
    }
}

// Each of these ranges must give an empty list, not a failure. Near 1e20 neighbouring doubles are
// 16384 apart, about as much as the 20000 that a fifth of the last range spans.
TEST(PlotTicks, NoTicksForEmptyNonFiniteOrIndistinguishableRanges) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(nice_ticks(1.0, 1.0, 5).empty());
    EXPECT_TRUE(nice_ticks(std::nan(""), 1.0, 5).empty());
    EXPECT_TRUE(nice_ticks(0.0, inf, 5).empty());
    EXPECT_TRUE(nice_ticks(-1.7e308, 1.7e308, 5).empty());  // range overflows
    EXPECT_TRUE(nice_ticks(1e20, 1e20 + 1e5, 5).empty());   // ticks too far from zero to tell apart
}

// The expected count is the room rounded down and held within 1 and 9: 4.99 gives 4, 12.0 gives 9,
// and negative room or NaN gives 1.
TEST(PlotTicks, IntervalCountIsTheRoomRoundedDownWithinOneAndTheMost) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double room;
        int expected;
    } cases[] = {{4.99, 4},  {0.3, 1}, {-5.0, 1}, {9.0, 9},         {12.0, 9},
                 {1e300, 9}, {inf, 9}, {-inf, 1}, {std::nan(""), 1}};
    for (const auto& c : cases) EXPECT_EQ(tick_interval_count(c.room, 9), c.expected) << c.room;
}

TEST(PlotTicks, LabelsUseTheDecimalsOfTheStep) {
    struct Case {
        std::vector<double> ticks;
        std::vector<std::string> expected;
    };
    // One decimal in the step gives every label one, so 0 beside 2.5 reads "0.0", and negative
    // zero loses its sign. Large and tiny ticks use exponents, but zero stays "0".
    const Case cases[] = {
        {{0, 20, 40}, {"0", "20", "40"}},
        {{-1, -0.5, -0.0, 0.5}, {"-1.0", "-0.5", "0.0", "0.5"}},
        {{0, 2.5, 5}, {"0.0", "2.5", "5.0"}},
        {{0.05, 0.1, 0.15}, {"0.05", "0.10", "0.15"}},
        {{-250, 0, 250}, {"-250", "0", "250"}},
        {{0, 2e7, 4e7}, {"0", "2e+07", "4e+07"}},
        {{0, 2e-6, 4e-6}, {"0", "2e-06", "4e-06"}},
        {{}, {}},
        // Steps tiny beside the values (a deep zoom) keep every label its own.
        {{1.199985, 1.19999, 1.199995, 1.2}, {"1.199985", "1.19999", "1.199995", "1.2"}},
        {{25.299999999999951, 25.3, 25.30000000000005}, {"25.29999999999995", "25.3", "25.30000000000005"}},
        {{1e7, 1.25e7, 1.5e7}, {"1e+07", "1.25e+07", "1.5e+07"}},
    };
    for (const Case& c : cases) EXPECT_EQ(tick_labels(c.ticks), c.expected);
}

// Ticks far closer together than their size are counted from a round offset, so their labels stay
// short; others keep their own labels.
TEST(PlotTicks, DeepZoomTicksAreLabelledFromAnOffset) {
    struct Case {
        std::vector<double> ticks;
        std::vector<std::string> labels;
        std::string offset;
    };
    // Offset plus label gives the tick back: 53.250506223872 with "-5e-13" is 53.2505062238715. An
    // empty offset means that the labels stand alone.
    const Case cases[] = {
        {{25.299999999999951, 25.3, 25.30000000000005, 25.3000000000001}, {"-5e-14", "0", "5e-14", "1e-13"}, "+25.3"},
        {{-1.20000000000004, -1.20000000000002, -1.2, -1.19999999999998}, {"-4e-14", "-2e-14", "0", "2e-14"}, "-1.2"},
        {{53.2505062238715, 53.2505062238716, 53.2505062238717}, {"-5e-13", "-4e-13", "-3e-13"}, "+53.250506223872"},
        // Seven digits are still the ticks' own.
        {{1.199985, 1.19999, 1.199995, 1.2}, {"1.199985", "1.19999", "1.199995", "1.2"}, ""},
        {{0, 20, 40}, {"0", "20", "40"}, ""},
        {{}, {}, ""},
    };
    for (const Case& c : cases) {
        const TickText text = tick_text(c.ticks);
        EXPECT_EQ(text.labels, c.labels);
        EXPECT_EQ(text.offset, c.offset);
    }
}

}  // namespace
}  // namespace fw::plot
