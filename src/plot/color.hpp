// Colours of the plot. The Tk canvas has no alpha channel, so a colour with an opacity is
// turned into the opaque colour it shows over a known background.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fw::plot {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// Reads "#rgb" or "#rrggbb" (either case). Anything else is a std::invalid_argument.
Rgb parse_color(std::string_view text);
// "#rrggbb" in lower case.
std::string color_text(Rgb color);
// A colour text checked and normalised to "#rrggbb"; anything unreadable is a std::invalid_argument.
std::string checked_color(std::string_view text);
// The colour that `color` drawn with `alpha` (clamped to 0..1) shows over `background`,
// each channel rounded to the nearest integer.
Rgb blend_over(Rgb color, double alpha, Rgb background);
// The same on texts; an alpha of 1 or more gives `color` itself (as "#rrggbb").
std::string blend_over(const std::string& color, double alpha, const std::string& background);

}  // namespace fw::plot
