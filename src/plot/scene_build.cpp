#include "plot/scene_build.hpp"

#include <algorithm>
#include <cmath>

#include "plot/color.hpp"

namespace fw::plot {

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

SceneItem polygon_item(const std::vector<Point>& points, std::string fill, const StrokeLook* edge, std::string role) {
    SceneItem item;
    item.kind = ItemKind::polygon;
    item.coords = flatten(points);
    item.fill = std::move(fill);
    if (edge != nullptr) {
        item.outline = edge->color;
        item.width = edge->width;
    } else {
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

int font_pixels(double size_pt) {
    return std::max(1, static_cast<int>(std::lround(points_to_pixels(size_pt))));
}

double estimated_text_width(const std::string& text, int font_px) {
    return 0.62 * font_px * static_cast<double>(text.size());
}

ClipRect clip_rect_of(const PixelRect& rect) {
    return ClipRect{rect.left, rect.top, rect.right(), rect.bottom()};
}

}  // namespace fw::plot
