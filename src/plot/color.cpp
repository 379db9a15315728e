/*
 * Converts between colour text and 8-bit channels, and mixes a colour with its background by
 * opacity. The text functions all read through parse_color, so unreadable text ends in the same
 * std::invalid_argument wherever it enters.
 */
#include "plot/color.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fw::plot {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Rgb parse_color(std::string_view text) {
    const bool short_form = text.size() == 4;
    if (text.empty() || text[0] != '#' || (text.size() != 7 && !short_form)) {
        throw std::invalid_argument("Invalid colour: '" + std::string(text) + "'");
    }
    int channel[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (short_form) {
            const int d = hex_digit(text[1 + i]);
            if (d < 0) throw std::invalid_argument("Invalid colour: '" + std::string(text) + "'");
            // A single digit stands for itself doubled, and d * 16 + d is d * 17: 8 gives 136, the
            // same as "88", and f gives 255.
            channel[i] = d * 17;
        } else {
            const int hi = hex_digit(text[1 + 2 * i]);
            const int lo = hex_digit(text[2 + 2 * i]);
            if (hi < 0 || lo < 0) throw std::invalid_argument("Invalid colour: '" + std::string(text) + "'");
            channel[i] = hi * 16 + lo;
        }
    }
    return Rgb{static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
               static_cast<std::uint8_t>(channel[2])};
}

std::string color_text(Rgb color) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "#";
    for (std::uint8_t c : {color.r, color.g, color.b}) {
        // The high four bits come first: 171 is 10 * 16 + 11 and is written "ab".
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::string checked_color(std::string_view text) {
    return color_text(parse_color(text));
}

Rgb blend_over(Rgb color, double alpha, Rgb background) {
    // std::clamp would pass NaN through to std::lround, whose result is then unspecified, so NaN
    // counts as opaque.
    const double a = std::isnan(alpha) ? 1.0 : std::clamp(alpha, 0.0, 1.0);
    const auto mix = [a](std::uint8_t fg, std::uint8_t bg) {
        return static_cast<std::uint8_t>(std::lround(a * fg + (1.0 - a) * bg));
    };
    return Rgb{mix(color.r, background.r), mix(color.g, background.g), mix(color.b, background.b)};
}

std::string blend_over(const std::string& color, double alpha, const std::string& background) {
    // Returns before the background is read, so unreadable background text throws just for an
    // alpha below 1 or NaN.
    if (alpha >= 1.0) return color_text(parse_color(color));
    return color_text(blend_over(parse_color(color), alpha, parse_color(background)));
}

}  // namespace fw::plot
