/*
 * Turns pixel geometry, sizes in points and colours into scene items for a canvas that can draw
 * neither transparency nor hairlines. stroke_look settles colour and width first; the line and
 * polygon builders then copy them unchanged, so opacity is already spent when an item is made.
 * Fonts and dashes are rounded to whole pixels, never below 1. fit_title shortens a title by
 * bisection, using a width function that the caller supplies. Nothing is kept between calls.
 */
#include "plot/scene_build.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/text.hpp"
#include "plot/color.hpp"

namespace fw::plot {

// A width of 0.36 pt is 0.5 px at 100 dpi, so with alpha 0.8 it becomes a 1 px line blended at
// alpha 0.4. A negative width counts as zero, which leaves no opacity.
StrokeLook stroke_look(const std::string& color, double width_pt, double alpha, const std::string& under) {
    const double width_px = points_to_pixels(width_pt);
    if (width_px >= 1.0) return StrokeLook{blend_over(color, alpha, under), width_px};
    return StrokeLook{blend_over(color, alpha * std::max(width_px, 0.0), under), 1.0};
}

std::vector<double> flatten(const std::vector<Point>& points) {
    std::vector<double> coords;
    coords.reserve(points.size() * 2);
    for (const Point& p : points) {
        coords.push_back(p.x);
        coords.push_back(p.y);
    }
    return coords;
}

std::vector<int> dash_pixels(const std::vector<double>& dash_pt) {
    std::vector<int> out;
    // A dash of 0.2 pt is 0.28 px and would round to 0; it is raised to 1. An empty pattern stays
    // empty, which means solid.
    for (double d : dash_pt) out.push_back(std::max(1, static_cast<int>(std::lround(points_to_pixels(d)))));
    return out;
}

SceneItem line_item(const std::vector<Point>& points, const StrokeLook& stroke, std::string role) {
    SceneItem item;
    item.kind = ItemKind::line;
    item.coords = flatten(points);
    item.fill = stroke.color;
    item.width = stroke.width;
    item.role = std::move(role);
    return item;
}

// The edge is read only during the call and may be null, for a polygon without an outline.
SceneItem polygon_item(const std::vector<Point>& points, std::string fill, const StrokeLook* edge, std::string role) {
    SceneItem item;
    item.kind = ItemKind::polygon;
    item.coords = flatten(points);
    item.fill = std::move(fill);
    if (edge != nullptr) {
        item.outline = edge->color;
        item.width = edge->width;
    } else {
        // A new item starts with width 1, so the missing edge has to be set to zero here.
        item.width = 0.0;
    }
    item.role = std::move(role);
    return item;
}

SceneItem text_item(Point at, const std::string& text, const std::string& color, double size_pt, std::string anchor,
                    std::string role) {
    SceneItem item;
    item.kind = ItemKind::text;
    item.coords = {at.x, at.y};
    item.fill = color;
    item.text.text = text;
    item.text.font_px = font_pixels(size_pt);
    item.text.anchor = std::move(anchor);
    item.role = std::move(role);
    return item;
}

SceneItem rectangle_item(const PixelRect& rect, std::string fill, std::string role) {
    SceneItem item;
    item.kind = ItemKind::rectangle;
    item.coords = {rect.left, rect.top, rect.right(), rect.bottom()};
    item.fill = std::move(fill);
    item.width = 0.0;
    item.role = std::move(role);
    return item;
}

// For example, 10 pt is 13.89 px and gives 14.
int font_pixels(double size_pt) {
    return std::max(1, static_cast<int>(std::lround(points_to_pixels(size_pt))));
}

double estimated_text_width(const std::string& text, int font_px) {
    // The size counts bytes, so a character of several UTF-8 bytes counts several times and widens
    // the estimate. "12.5" at 14 px gives 34.72.
    return 0.62 * font_px * static_cast<double>(text.size());
}

namespace {

// The text make(chars) with the most characters kept, below `most`, that fits `room`; make(1) when
// none does. A text grows with the characters kept, and make(most) does not fit.
FittedText longest_fitting(std::size_t most, const std::function<std::string(std::size_t)>& make, double room,
                           const std::function<double(const std::string&)>& width) {
    const auto fitted = [&](std::size_t chars) {
        std::string text = make(chars);
        const double w = width(text);
        return FittedText{std::move(text), w};
    };
    // Measured up front, so that there is a result to return even if no candidate fits.
    FittedText best = fitted(1);
    std::size_t low = 1;
    std::size_t high = most;
    // Lengths from high up are known or taken not to fit, and low is the longest one accepted, or
    // 1. With most at 8, the first try is 4, then 6 if it fits or 2 if not.
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        FittedText candidate = fitted(middle);
        if (candidate.width <= room) {
            low = middle;
            // Text and width move together with low, so the result needs no second measurement.
            best = std::move(candidate);
        } else {
            high = middle;
        }
    }
    return best;
}

}  // namespace

// Works in up to three stages: the whole title, the title with a shortened name, then that text
// with its end cut. The split is made by bytes, so name_bytes has to end on a character boundary.
FittedText fit_title(const std::string& title, std::size_t name_bytes, double room,
                     const std::function<double(const std::string&)>& width) {
    FittedText fitted{title, width(title)};
    if (fitted.width <= room) return fitted;
    // No name has more characters than bytes, and the whole name does not fit.
    name_bytes = std::min(name_bytes, title.size());
    if (name_bytes > 0) {
        const std::string_view name = std::string_view(title).substr(0, name_bytes);
        const std::string_view rest = std::string_view(title).substr(name_bytes);
        fitted = longest_fitting(
            name_bytes, [&](std::size_t chars) { return shorten_for_display(name, chars) + std::string(rest); }, room,
            width);
        if (fitted.width <= room) return fitted;
    }
    // Even without its name the title is too wide: its end gives way too.
    const std::string rest = fitted.text;
    // With one character kept the text may still be wider than the room, so a caller with a hard
    // limit must check the returned width.
    return longest_fitting(
        rest.size(), [&](std::size_t chars) { return shorten_for_display(rest, chars); }, room, width);
}

ClipRect clip_rect_of(const PixelRect& rect) {
    return ClipRect{rect.left, rect.top, rect.right(), rect.bottom()};
}

}  // namespace fw::plot
