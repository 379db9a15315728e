// Pixel rectangles, the placement of the axes box in the figure, and the 2-D data transform.
// Canvas pixels grow to the right and downward from the top-left corner of the figure.
#pragma once

#include <utility>
#include <vector>

namespace fw::plot {

struct Point {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Point&) const = default;
};

// A rectangle in canvas pixels.
struct PixelRect {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool contains(double x, double y) const { return x >= left && x <= right() && y >= top && y <= bottom(); }
    bool operator==(const PixelRect&) const = default;
};

// The axes box as fractions of the figure, measured from its lower-left corner.
struct BoxFractions {
    double left = 0.125;
    double bottom = 0.11;
    double width = 0.775;
    double height = 0.77;
    bool operator==(const BoxFractions&) const = default;
};

using Limits = std::pair<double, double>;

// The axes box in canvas pixels for a figure of the given size.
PixelRect place_box(const BoxFractions& box, double figure_width, double figure_height);

// Equal aspect by reshaping the box: the box shrinks in one direction about its centre so that one
// data unit has the same length in pixels on both axes; the limits stay as they are.
PixelRect equal_aspect_box(const PixelRect& box, const Limits& xlim, const Limits& ylim);

// Where `value` lies between the limits: 0 at the first, 1 at the second. Stays finite for spans
// of a few denormals and for spans that overflow a double (extreme zoom either way).
double limit_fraction(double value, const Limits& lim);
// The value at `fraction` between the limits; the inverse of limit_fraction.
double value_at_fraction(double fraction, const Limits& lim);

// Zooming in stops while the limits are still this many doubles apart, counted at their larger
// end: ticks, their labels and the drawing's pixels stay apart, and zooming out has room to grow.
inline constexpr double kMinZoomSpanInSteps = 64.0;

// Whether `after` may replace `before` in a zoom or pan: finite, with a finite span, in the same
// order, and, when narrower, still kMinZoomSpanInSteps doubles apart.
bool acceptable_limits(const Limits& before, const Limits& after);
// The limits scaled by `scale` about `center`; zooming out (a scale above 1) moves each end outward
// by at least one double, so limits a few doubles apart still grow.
Limits scaled_limits_about(const Limits& lim, double center, double scale);

// Maps data coordinates to canvas pixels and back: the x limits span the box from left to right,
// the y limits from bottom to top.
class Transform2d {
public:
    Transform2d(const PixelRect& box, const Limits& xlim, const Limits& ylim);
    Point to_pixel(double x, double y) const;
    Point to_data(double px, double py) const;
    // Pixels per data unit along each axis (negative for inverted limits).
    double x_scale() const { return sx_; }
    double y_scale() const { return sy_; }

private:
    PixelRect box_;
    Limits xlim_;
    Limits ylim_;
    double sx_;
    double sy_;
};

// Clipping to an axis-aligned rectangle given by its two corners (xmin <= xmax, ymin <= ymax).
struct ClipRect {
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = 0.0;
    double ymax = 0.0;
};

// The parts of a polyline that lie inside the rectangle, each a run of at least two points.
std::vector<std::vector<Point>> clip_polyline(const std::vector<Point>& points, const ClipRect& rect);
// The part of a closed polygon inside the rectangle (Sutherland-Hodgman); empty when none is.
std::vector<Point> clip_polygon(const std::vector<Point>& points, const ClipRect& rect);

}  // namespace fw::plot
