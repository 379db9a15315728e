/*
 * Checks the colour helpers by worked values: hex text to channels and back, refusal of other
 * text, and blending an opacity into one opaque colour.
 */
#include "plot/color.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fw::plot {
namespace {

TEST(PlotColor, ParsesLongAndShortHexInEitherCase) {
    EXPECT_EQ(parse_color("#1f2933"), (Rgb{31, 41, 51}));
    EXPECT_EQ(parse_color("#1F2933"), (Rgb{31, 41, 51}));
    // Each short digit is doubled: a becomes aa, which is 170.
    EXPECT_EQ(parse_color("#abc"), (Rgb{170, 187, 204}));
    EXPECT_EQ(color_text(Rgb{5, 13, 24}), "#050d18");
}

TEST(PlotColor, RefusesAnythingButHex) {
    // The last three have the full seven characters, so a check of the length alone would let them
    // through.
    for (const char* bad : {"", "red", "#12345", "#1234567", "#ggg000", "1f2933x", "#12 456"}) {
        EXPECT_THROW(parse_color(bad), std::invalid_argument) << bad;
    }
}

TEST(PlotColor, BlendsOpacityOverTheBackground) {
    struct Case {
        const char* color;
        double alpha;
        const char* background;
        const char* expected;
    };
    const Case cases[] = {
        {"#ffffff", 0.35, "#000000", "#595959"},  // 255 * 0.35 = 89.25
        {"#ff0000", 0.85, "#000000", "#d90000"},  // 216.75 rounds up
        {"#ff0000", 0.5, "#0000ff", "#800080"},   // exact halves round away from zero
        {"#4ea1ff", 0.7, "#050d18", "#3875ba"},   // 56.1, 116.6, 185.7 per channel
        {"#ABCDEF", 1.0, "#000000", "#abcdef"},   // opaque: the colour itself
        {"#ffffff", 0.0, "#102030", "#102030"},  {"#ffffff", 2.0, "#000000", "#ffffff"},  // clamped
        {"#ffffff", -1.0, "#000000", "#000000"},
    };
    for (const Case& c : cases) {
        // The background fills the rest of the opacity: red of #4ea1ff at 0.7 gives 78 * 0.7 + 5 *
        // 0.3 = 56.1, hence 38 in hex.
        EXPECT_EQ(blend_over(c.color, c.alpha, c.background), c.expected) << c.color << " " << c.alpha;
    }
}

}  // namespace
}  // namespace fw::plot
