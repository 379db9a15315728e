/*
 * Arithmetic behind the 2-D axes: placing and reshaping the box, judging and scaling limits,
 * mapping between data and pixels, and clipping lines and polygons to a rectangle. Mapping and
 * clipping both rest on limit_fraction and value_at_fraction, which go through a fraction of an
 * interval so that extreme spans stay finite. Clipping uses that pair with a segment's two ends in
 * place of axis limits. Nothing here keeps state between calls except Transform2d, which holds the
 * box and limits it was built with.
 */
#include "plot/geometry2d.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw::plot {

PixelRect place_box(const BoxFractions& box, double figure_width, double figure_height) {
    // The fractions are measured upward but pixels grow downward, so the top is what remains above
    // the box: with bottom 0.11 and height 0.77 in a 480-pixel figure, 0.12 * 480 = 57.6.
    return PixelRect{box.left * figure_width, (1.0 - box.bottom - box.height) * figure_height, box.width * figure_width,
                     box.height * figure_height};
}

PixelRect equal_aspect_box(const PixelRect& box, const Limits& xlim, const Limits& ylim) {
    double span_x = std::fabs(xlim.second - xlim.first);
    double span_y = std::fabs(ylim.second - ylim.first);
    // Only their ratio matters: halved, spans near the ends of the double range do not overflow.
    // (Halving always would lose the spans of a few denormals.)
    if (!std::isfinite(span_x) || !std::isfinite(span_y)) {
        span_x = std::fabs(0.5 * xlim.second - 0.5 * xlim.first);
        span_y = std::fabs(0.5 * ylim.second - 0.5 * ylim.first);
    }
    // Written as negations so that NaN also ends here; the box then comes back unreshaped.
    if (!(span_x > 0.0) || !(span_y > 0.0) || !(box.width > 0.0) || !(box.height > 0.0)) return box;
    // Data height over data width, as a ratio of box sides.
    const double wanted = span_y / span_x;
    // Two positive spans can still have a ratio that overflows or underflows to zero, which would
    // give the box an infinite or empty side.
    if (!std::isfinite(wanted) || wanted == 0.0) return box;
    PixelRect out = box;
    // Too tall for the limits: keep the width and cut the height. A 400 x 400 box with x 0..10 and
    // y 0..5 wants 0.5, so it becomes 200 high and its top moves down by 100.
    if (box.height / box.width > wanted) {
        out.height = box.width * wanted;
        out.top = box.top + 0.5 * (box.height - out.height);
    } else {
        out.width = box.height / wanted;
        out.left = box.left + 0.5 * (box.width - out.width);
    }
    return out;
}

double limit_fraction(double value, const Limits& lim) {
    // Equal limits divide by zero here. The clipping functions below only call this with ends that
    // differ.
    const double span = lim.second - lim.first;
    if (std::isfinite(span)) return (value - lim.first) / span;
    // Halved, the difference of two finite doubles cannot overflow.
    return (0.5 * value - 0.5 * lim.first) / (0.5 * lim.second - 0.5 * lim.first);
}

double value_at_fraction(double fraction, const Limits& lim) {
    const double span = lim.second - lim.first;
    if (std::isfinite(span)) return lim.first + fraction * span;
    return 2.0 * (0.5 * lim.first + fraction * (0.5 * lim.second - 0.5 * lim.first));
}

bool acceptable_limits(const Limits& before, const Limits& after) {
    const double span = std::fabs(after.second - after.first);
    if (!std::isfinite(after.first) || !std::isfinite(after.second) || !std::isfinite(span)) return false;
    if ((after.first < after.second) != (before.first < before.second)) return false;
    // Limits that are not narrowed pass even below the minimum span, so a pan or zoom out still
    // works after extreme zooming in.
    if (span >= std::fabs(before.second - before.first)) return true;
    const double end = std::max(std::fabs(after.first), std::fabs(after.second));
    // The difference is the gap between neighbouring doubles at the larger end. Near 1.0 it is
    // about 2.2e-16, so the span must be at least about 1.4e-14.
    return span >= kMinZoomSpanInSteps * (std::nextafter(end, std::numeric_limits<double>::infinity()) - end);
}

Limits scaled_limits_about(const Limits& lim, double center, double scale) {
    // The centre keeps its fraction of the span: 0..10 scaled by 0.5 about 2 gives 1..6, with 2
    // still a fifth of the way along.
    Limits out{center - (center - lim.first) * scale, center + (lim.second - center) * scale};
    if (!(scale > 1.0)) return out;
    const double inf = std::numeric_limits<double>::infinity();
    // The outward direction of the first end, which is upward for inverted limits; the second end
    // moves the opposite way.
    const double low_side = lim.first < lim.second ? -inf : inf;
    // True when rounding swallowed the move, or when the centre lies on this end and scaling
    // leaves it where it was.
    if (!(low_side < 0.0 ? out.first < lim.first : out.first > lim.first))
        out.first = std::nextafter(lim.first, low_side);
    if (!(low_side < 0.0 ? out.second > lim.second : out.second < lim.second)) {
        out.second = std::nextafter(lim.second, -low_side);
    }
    return out;
}

Transform2d::Transform2d(const PixelRect& box, const Limits& xlim, const Limits& ylim)
    : box_(box),
      xlim_(xlim),
      ylim_(ylim),
      sx_(box.width / (xlim.second - xlim.first)),
      sy_(box.height / (ylim.second - ylim.first)) {}

// Through the fraction of the limits rather than a scale factor: a scale of pixels per data unit
// overflows for tiny spans, and times a zero offset gives NaN, which the canvas refuses.
Point Transform2d::to_pixel(double x, double y) const {
    // The y fraction is subtracted from the bottom edge because pixel y grows downward.
    return Point{box_.left + limit_fraction(x, xlim_) * box_.width,
                 box_.bottom() - limit_fraction(y, ylim_) * box_.height};
}

Point Transform2d::to_data(double px, double py) const {
    return Point{value_at_fraction((px - box_.left) / box_.width, xlim_),
                 value_at_fraction((box_.bottom() - py) / box_.height, ylim_)};
}

std::vector<std::vector<Point>> clip_polyline(const std::vector<Point>& points, const ClipRect& rect) {
    // Points strictly inside leave every segment whole, one run.
    if (std::all_of(points.begin(), points.end(), [&rect](const Point& p) {
            // A non-finite coordinate fails these comparisons, so such points take the
            // segment-by-segment path below.
            return p.x > rect.xmin && p.x < rect.xmax && p.y > rect.ymin && p.y < rect.ymax;
        })) {
        if (points.size() < 2) return {};
        return {points};
    }
    std::vector<std::vector<Point>> runs;
    std::vector<Point> run;
    const auto flush = [&] {
        // A lone point draws no line and is dropped; clear() also makes the moved-from vector
        // usable again.
        if (run.size() >= 2) runs.push_back(std::move(run));
        run.clear();
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Liang-Barsky on segment i.
        const Point a = points[i];
        const Point b = points[i + 1];
        double t0 = 0.0;
        double t1 = 1.0;
        int edge0 = -1;
        int edge1 = -1;
        // A segment with a non-finite end is skipped and ends the run, leaving a gap in the line.
        bool visible = std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y);
        const double bound[4] = {rect.xmin, rect.xmax, rect.ymin, rect.ymax};
        for (int k = 0; k < 4 && visible; ++k) {
            const bool lower = k % 2 == 0;
            const double from = k < 2 ? a.x : a.y;
            const double to = k < 2 ? b.x : b.y;
            // A segment parallel to this edge never crosses it, and the fraction would divide by
            // zero. It is rejected only if wholly outside; one lying on the edge stays.
            if (from == to) {
                if (lower ? from < bound[k] : from > bound[k]) visible = false;
                continue;
            }
            // Where the segment crosses this edge's line; through the fraction, since the
            // segment's extent overflows for far-apart points.
            const double t = limit_fraction(bound[k], Limits{from, to});
            // Moving up through a lower bound or down through an upper one goes inward. From x =
            // -5 to 15 against 0..10, the segment enters at t = 0.25 and leaves at 0.75. The
            // strict tests below mean that an end exactly on an edge is not a cut, so the run
            // continues through it.
            const bool entering = lower == (to > from);
            if (entering && t > t0) {
                t0 = t;
                edge0 = k;
            } else if (!entering && t < t1) {
                t1 = t;
                edge1 = k;
            }
            if (t0 > t1) visible = false;
        }
        if (!visible) {
            flush();
            continue;
        }
        // A clipped end lies exactly on the edge that cut it; only the other coordinate is
        // interpolated, and kept inside the rectangle against rounding of far-away points.
        const auto cut = [&](double t, int edge) {
            Point c{value_at_fraction(t, Limits{a.x, b.x}), value_at_fraction(t, Limits{a.y, b.y})};
            if (edge < 2)
                c.x = bound[edge];
            else
                c.y = bound[edge];
            return Point{std::clamp(c.x, rect.xmin, rect.xmax), std::clamp(c.y, rect.ymin, rect.ymax)};
        };
        const Point start = edge0 >= 0 ? cut(t0, edge0) : a;
        const Point end = edge1 >= 0 ? cut(t1, edge1) : b;
        // Without a cut at its start, the segment begins at the point the run already ends with,
        // so only its end is added.
        if (run.empty() || edge0 >= 0) {
            flush();
            run.push_back(start);
        }
        run.push_back(end);
        if (edge1 >= 0) flush();
    }
    flush();
    return runs;
}

std::vector<Point> clip_polygon(const std::vector<Point>& points, const ClipRect& rect) {
    bool all_inside = true;
    for (const Point& p : points) {
        // One non-finite corner drops the whole polygon, whereas a polyline only breaks there.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        all_inside = all_inside && p.x >= rect.xmin && p.x <= rect.xmax && p.y >= rect.ymin && p.y <= rect.ymax;
    }
    // Nothing to cut: every pass would keep every corner as it is.
    if (all_inside) return points.size() < 3 ? std::vector<Point>{} : points;
    std::vector<Point> current = points;
    // Each edge of the rectangle as "inside" test and crossing point.
    for (int edge = 0; edge < 4 && !current.empty(); ++edge) {
        const auto inside = [&](const Point& p) {
            switch (edge) {
            case 0:
                return p.x >= rect.xmin;
            case 1:
                return p.x <= rect.xmax;
            case 2:
                return p.y >= rect.ymin;
            default:
                return p.y <= rect.ymax;
            }
        };
        const auto crossing = [&](const Point& a, const Point& b) {
            const bool vertical_edge = edge < 2;
            const double bound = edge == 0 ? rect.xmin : edge == 1 ? rect.xmax : edge == 2 ? rect.ymin : rect.ymax;
            const double t =
                vertical_edge ? limit_fraction(bound, Limits{a.x, b.x}) : limit_fraction(bound, Limits{a.y, b.y});
            // The crossing lies exactly on the edge, which counts as inside in the test above.
            // Clamping keeps rounding from pushing the other coordinate beyond the side being cut.
            return vertical_edge ? Point{bound, std::clamp(value_at_fraction(t, Limits{a.y, b.y}), std::min(a.y, b.y),
                                                           std::max(a.y, b.y))}
                                 : Point{std::clamp(value_at_fraction(t, Limits{a.x, b.x}), std::min(a.x, b.x),
                                                    std::max(a.x, b.x)),
                                         bound};
        };
        std::vector<Point> next;
        next.reserve(current.size() + 4);
        for (std::size_t i = 0; i < current.size(); ++i) {
            // For i = 0 this is the last corner, so the closing side is clipped too and the first
            // corner need not be repeated.
            const Point& a = current[(i + current.size() - 1) % current.size()];
            const Point& b = current[i];
            const bool a_in = inside(a);
            const bool b_in = inside(b);
            // Cutting (-5,0), (5,0), (5,10) at xmin = 0 gives (0,5) on the closing side, then
            // (0,0) and (5,0) on re-entry, then (5,10).
            if (b_in) {
                if (!a_in) next.push_back(crossing(a, b));
                next.push_back(b);
            } else if (a_in) {
                next.push_back(crossing(a, b));
            }
        }
        current = std::move(next);
    }
    if (current.size() < 3) return {};
    return current;
}

}  // namespace fw::plot
