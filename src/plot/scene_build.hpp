// Small helpers that turn clipped pixel geometry into scene items, shared by 2-D and 3-D axes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "plot/geometry2d.hpp"
#include "plot/scene.hpp"

namespace fw::plot {

// Line or edge colour and width for the canvas. X11 draws lines without antialiasing and no
// thinner than a pixel, so a line narrower than a pixel is drawn one pixel wide with its opacity
// reduced by its coverage; the result is pre-blended over `under` (the canvas has no alpha).
struct StrokeLook {
    std::string color;
    double width = 1.0;
};
StrokeLook stroke_look(const std::string& color, double width_pt, double alpha, const std::string& under);

std::vector<double> flatten(const std::vector<Point>& points);
// Dash lengths in points to whole canvas pixels (each at least 1).
std::vector<int> dash_pixels(const std::vector<double>& dash_pt);

SceneItem line_item(const std::vector<Point>& points, const StrokeLook& stroke, std::string role);
SceneItem polygon_item(const std::vector<Point>& points, std::string fill, const StrokeLook* edge, std::string role);
SceneItem text_item(Point at, const std::string& text, const std::string& color, double size_pt, std::string anchor,
                    std::string role);
SceneItem rectangle_item(const PixelRect& rect, std::string fill, std::string role);

// Font size in pixels for a size in points.
int font_pixels(double size_pt);
// A rough text width in pixels (digits and capitals of a sans font are about 0.62 em wide),
// enough to keep labels clear of each other.
double estimated_text_width(const std::string& text, int font_px);
// How wide a text is drawn, in pixels, in the plot's font of `font_px` pixels.
using TextWidth = std::function<double(const std::string& text, int font_px)>;

// A title as it is drawn within `room` pixels: unchanged when it fits; else its first `name_bytes`
// bytes (a name) are cut to the most characters, ended with "…", that let the whole title fit; when
// even "…" in place of the name is too wide, the title's end is cut with "…" as well. `width`
// measures a text.
struct FittedText {
    std::string text;
    double width = 0.0;
};
FittedText fit_title(const std::string& title, std::size_t name_bytes, double room,
                     const std::function<double(const std::string&)>& width);

ClipRect clip_rect_of(const PixelRect& rect);

}  // namespace fw::plot
