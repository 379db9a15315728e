// What the renderer puts on the canvas: a flat list of items in canvas pixels, in stacking order
// (first item at the bottom). Built without a display, so the whole picture can be checked in tests.
#pragma once

#include <string>
#include <vector>

namespace fw::plot {

enum class ItemKind { line, polygon, oval, rectangle, text };

struct TextStyle {
    std::string text;
    // Font size in pixels at the figure's resolution.
    int font_px = 14;
    bool bold = false;
    // Tk anchor of the text at its position: "center", "n", "s", "e", "w", "ne", ...
    std::string anchor = "center";
    std::string justify = "center";
    // Degrees counter-clockwise.
    double angle = 0.0;
    // Line length at which the text wraps, in pixels; 0 never wraps.
    double wrap_width = 0.0;
    bool operator==(const TextStyle&) const = default;
};

struct SceneItem {
    ItemKind kind = ItemKind::line;
    // Canvas pixels x0 y0 x1 y1 ...; a rectangle or oval gives its two corners, a text its position.
    std::vector<double> coords;
    // Line colour for lines and texts, face colour for areas; empty means none.
    std::string fill;
    // Edge colour of an area; empty means none.
    std::string outline;
    // Line or edge width in pixels.
    double width = 1.0;
    // Dash pattern in pixels; empty means solid.
    std::vector<int> dash;
    TextStyle text;
    // What the item shows ("outline", "grid", "tick", "title", ...): the canvas tag of the item.
    std::string role;
    bool operator==(const SceneItem&) const = default;
};

using Scene = std::vector<SceneItem>;

// Resolution of the figure: sizes given in points (line widths, fonts, markers) become pixels.
inline constexpr double kFigureDpi = 100.0;
inline double points_to_pixels(double points) {
    return points * kFigureDpi / 72.0;
}

}  // namespace fw::plot
