#include "plot/coverage.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "plot/geometry2d.hpp"

namespace fw::plot {
namespace {

// A coordinate this close to a half may round either way in Tk (it rounds half away from zero,
// counted from the drawing origin, after a subtraction that may itself round).
constexpr double kTieMargin = 1e-6;
// Far from any canvas: Tk clamps such coordinates to 16 bits, which this does not follow.
constexpr double kCoordLimit = 30000.0;

// One bit per canvas pixel: set where a later item's fill paints it.
class PixelMask {
public:
    PixelMask(int width, int height)
        : width_(width), height_(height), words_((width + 63) / 64), bits_(static_cast<std::size_t>(words_) * height) {}

    int height() const { return height_; }

    // Sets the pixels [lo, hi) of `row`, as far as they lie on the canvas.
    void set(long long row, long long lo, long long hi) {
        if (row < 0 || row >= height_) return;
        lo = std::max<long long>(lo, 0);
        hi = std::min<long long>(hi, width_);
        if (lo >= hi) return;
        std::uint64_t* words = &bits_[index(row, 0)];
        const long long first = lo >> 6;
        const long long last = (hi - 1) >> 6;
        if (first == last) {
            words[first] |= head(lo) & tail(hi);
            return;
        }
        words[first] |= head(lo);
        for (long long w = first + 1; w < last; ++w) words[w] = ~std::uint64_t{0};
        words[last] |= tail(hi);
    }

    // Whether every pixel [lo, hi) of `row` is set; a pixel off the canvas never is.
    bool all_set(long long row, long long lo, long long hi) const {
        if (lo >= hi) return true;
        if (row < 0 || row >= height_ || lo < 0 || hi > width_) return false;
        const std::uint64_t* words = &bits_[index(row, 0)];
        const long long first = lo >> 6;
        const long long last = (hi - 1) >> 6;
        if (first == last) {
            const std::uint64_t want = head(lo) & tail(hi);
            return (words[first] & want) == want;
        }
        if ((words[first] & head(lo)) != head(lo) || (words[last] & tail(hi)) != tail(hi)) return false;
        for (long long w = first + 1; w < last; ++w) {
            if (words[w] != ~std::uint64_t{0}) return false;
        }
        return true;
    }

private:
    std::size_t index(long long row, long long word) const { return static_cast<std::size_t>(row * words_ + word); }
    // The bits of pixel lo and the pixels after it in lo's word.
    static std::uint64_t head(long long lo) { return ~std::uint64_t{0} << (lo & 63); }
    // The bits of the pixels before hi in the word of pixel hi - 1.
    static std::uint64_t tail(long long hi) { return ~std::uint64_t{0} >> (63 - ((hi - 1) & 63)); }

    int width_;
    int height_;
    int words_;
    std::vector<std::uint64_t> bits_;
};

struct Corner {
    long long x;
    long long y;
};

// The whole pixel Tk draws a canvas coordinate at; none where that depends on the drawing origin.
std::optional<long long> tk_rounded(double v) {
    if (!(std::fabs(v) < kCoordLimit)) return std::nullopt;
    if (std::fabs(v - std::floor(v) - 0.5) < kTieMargin) return std::nullopt;
    return static_cast<long long>(std::floor(v + 0.5));
}

long long ceil_div(long long num, long long den) {
    // den > 0
    const long long q = num / den;
    return q + ((num % den != 0 && num > 0) ? 1 : 0);
}

long long floor_div(long long num, long long den) {
    // den > 0
    const long long q = num / den;
    return q - ((num % den != 0 && num < 0) ? 1 : 0);
}

// A polygon's corners as Tk draws them, or none where a corner's pixel depends on the drawing
// origin.
std::optional<std::vector<Corner>> rounded_corners(const std::vector<double>& coords) {
    std::vector<Corner> corners;
    corners.reserve(coords.size() / 2);
    for (std::size_t i = 0; i + 1 < coords.size(); i += 2) {
        const auto x = tk_rounded(coords[i]);
        const auto y = tk_rounded(coords[i + 1]);
        if (!x || !y) return std::nullopt;
        corners.push_back(Corner{*x, *y});
    }
    return corners;
}

// Whether Tk fills the polygon item: it has a fill colour and, with the closing point Tk adds
// where the last point differs from the first, more than three points.
bool filled_polygon(const SceneItem& item) {
    if (item.kind != ItemKind::polygon || item.fill.empty()) return false;
    const std::size_t n = item.coords.size() / 2;
    if (n < 3) return false;
    const bool closed = item.coords[0] == item.coords[2 * n - 2] && item.coords[1] == item.coords[2 * n - 1];
    return n + (closed ? 0 : 1) > 3;
}

// X11 mitres a corner of at least 11 degrees and bevels a sharper one; a mitre reaches half the
// line width / sin(half the angle) from the corner. Corners within a degree of the limit, and
// corners next to a zero-length edge, count as the longest mitre.
constexpr double kMiterLimitDeg = 11.0;
constexpr double kPi = 3.14159265358979323846;
const double kLongestMiter = 1.0 / std::sin((kMiterLimitDeg - 1.0) * 0.5 * kPi / 180.0);
// Slack for the server's arithmetic on a wide line's outline.
constexpr double kStrokeSlack = 0.05;
// Slack for the floating-point geometry of an item's hull.
constexpr double kHullSlack = 1e-6;
// How far inside a wide line's ideal rectangle a pixel centre must lie to count as painted.
constexpr double kCoreMargin = 0.1;

// How far the outline's joins reach from the corner, in half line widths.
double miter_reach(const Corner& prev, const Corner& at, const Corner& next) {
    const double ax = static_cast<double>(prev.x - at.x);
    const double ay = static_cast<double>(prev.y - at.y);
    const double bx = static_cast<double>(next.x - at.x);
    const double by = static_cast<double>(next.y - at.y);
    const double la = std::hypot(ax, ay);
    const double lb = std::hypot(bx, by);
    if (la == 0.0 || lb == 0.0) return kLongestMiter;
    const double angle = std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0)) * 180.0 / kPi;
    if (angle < kMiterLimitDeg + 1.0) return kLongestMiter;
    return std::max(1.0, 1.0 / std::sin(angle * 0.5 * kPi / 180.0));
}

// Buffers reused from item to item.
struct Scratch {
    std::vector<long long> lo;
    std::vector<long long> hi;
    std::vector<std::pair<long long, long long>> crossings;
    std::vector<Corner> corners;
    std::vector<Point> points;
    std::vector<Point> hull;
    std::vector<double> left;
    std::vector<double> right;
};

// The crossings of edge a -> b (a.y < b.y) with the rows [first, last) that it spans: the first
// pixel at or right of the edge in each, stepped exactly in whole numbers.
template <typename Visit>
void edge_crossings(const Corner& a, const Corner& b, long long first, long long last, Visit visit) {
    const long long dy = b.y - a.y;
    const long long dx = b.x - a.x;
    const long long from = std::max(first, a.y);
    const long long to = std::min(last, b.y);
    if (from >= to) return;
    // x(j) = a.x + (j - a.y) dx / dy = c - e / dy with 0 <= e < dy.
    const long long num = a.x * dy + (from - a.y) * dx;
    long long c = ceil_div(num, dy);
    long long e = c * dy - num;
    const long long q = floor_div(dx, dy);
    const long long r = dx - q * dy;
    for (long long j = from; j < to; ++j) {
        visit(j, c);
        c += q;
        e -= r;
        if (e < 0) {
            e += dy;
            c += 1;
        }
    }
}

// How often the closed path through the corners turns from running down to running up or back.
int vertical_turns(const std::vector<Corner>& corners) {
    int turns = 0;
    int first = 0;
    int last = 0;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const long long dy = corners[(k + 1) % corners.size()].y - corners[k].y;
        if (dy == 0) continue;
        const int dir = dy > 0 ? 1 : -1;
        if (last == 0) {
            first = dir;
        } else if (dir != last) {
            ++turns;
        }
        last = dir;
    }
    return turns + (last != first ? 1 : 0);
}

// X11's polygon fill: in each pixel row j the edges with top <= j < bottom cross it; pixel i lies
// inside when an odd number of crossings lie at or left of it.
void paint_fill(PixelMask& mask, const std::vector<Corner>& corners, Scratch& s) {
    long long top = corners[0].y;
    long long bottom = corners[0].y;
    for (const Corner& c : corners) {
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    top = std::max<long long>(top, 0);
    bottom = std::min<long long>(bottom, mask.height());
    if (top >= bottom) return;
    const auto rows = static_cast<std::size_t>(bottom - top);
    const auto each_edge = [&](auto visit) {
        for (std::size_t k = 0; k < corners.size(); ++k) {
            Corner a = corners[k];
            Corner b = corners[(k + 1) % corners.size()];
            if (a.y == b.y) continue;
            if (a.y > b.y) std::swap(a, b);
            edge_crossings(a, b, top, bottom, visit);
        }
    };
    // A polygon that runs down on one side and up on the other (any convex one) crosses each row
    // once on either side: the row's pixels lie between the two crossings.
    if (vertical_turns(corners) == 2) {
        s.lo.resize(rows);
        s.hi.resize(rows);
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const Corner& a = corners[k];
            const Corner& b = corners[(k + 1) % corners.size()];
            if (a.y == b.y) continue;
            std::vector<long long>& side = a.y < b.y ? s.lo : s.hi;
            if (a.y < b.y) {
                edge_crossings(a, b, top, bottom, [&](long long j, long long x) { side[j - top] = x; });
            } else {
                edge_crossings(b, a, top, bottom, [&](long long j, long long x) { side[j - top] = x; });
            }
        }
        for (std::size_t row = 0; row < rows; ++row) {
            const long long a = s.lo[row];
            const long long b = s.hi[row];
            mask.set(top + static_cast<long long>(row), std::min(a, b), std::max(a, b));
        }
        return;
    }
    s.crossings.clear();
    each_edge([&](long long j, long long x) { s.crossings.emplace_back(j, x); });
    std::sort(s.crossings.begin(), s.crossings.end());
    for (std::size_t k = 0; k + 1 < s.crossings.size(); k += 2) {
        mask.set(s.crossings[k].first, s.crossings[k].second, s.crossings[k + 1].second);
    }
}

double cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull of s.points into s.hull; the points are sorted on the way.
void convex_hull(Scratch& s) {
    std::vector<Point>& points = s.points;
    std::sort(points.begin(), points.end(),
              [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Point>& hull = s.hull;
    hull.resize(2 * points.size());
    std::size_t k = 0;
    for (const Point& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0) --k;
        hull[k++] = p;
    }
    const std::size_t lower = k + 1;
    for (std::size_t i = points.size() - 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
}

// The convex polygon through the corners with every edge moved `reach` outward, into `out`; false
// where the corners do not run once around a convex polygon. It holds every pixel within `reach`
// of the polygon and also the mitred joins of an outline that wide: a mitre ends where the two
// moved edges meet, and a bevel stays inside.
bool moved_out_convex(const std::vector<Corner>& corners, double reach, Scratch& s) {
    std::vector<Corner>& c = s.corners;
    c = corners;
    if (c.size() > 1 && c.front().x == c.back().x && c.front().y == c.back().y) c.pop_back();
    const auto turn = [&c](std::size_t k) {
        const Corner& a = c[(k + c.size() - 1) % c.size()];
        const Corner& b = c[k];
        const Corner& d = c[(k + 1) % c.size()];
        return std::pair{(b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x),
                         (b.x - a.x) * (d.x - b.x) + (b.y - a.y) * (d.y - b.y)};
    };
    // Straight-through corners go; a corner that turns back, or a repeated one, fails.
    for (std::size_t k = 0; k < c.size() && c.size() >= 3;) {
        const auto [cross, dot] = turn(k);
        if (cross == 0 && dot <= 0) return false;
        if (cross == 0) {
            c.erase(c.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
    const std::size_t n = c.size();
    if (n < 3) return false;
    const long long sign = turn(0).first > 0 ? 1 : -1;
    for (std::size_t k = 0; k < n; ++k) {
        if ((turn(k).first > 0 ? 1 : -1) != sign) return false;
    }
    // Once around, not twice (a star).
    if (vertical_turns(c) != 2) return false;
    std::vector<Point>& out = s.hull;
    out.clear();
    for (std::size_t k = 0; k < n; ++k) {
        // Edges k-1 and k, moved outward, meet at corner k's new place.
        const Corner& a = c[(k + n - 1) % n];
        const Corner& b = c[k];
        const Corner& d = c[(k + 1) % n];
        const auto moved = [sign, reach](const Corner& from, const Corner& to, double& px, double& py, double& dx,
                                         double& dy) {
            dx = static_cast<double>(to.x - from.x);
            dy = static_cast<double>(to.y - from.y);
            const double len = std::hypot(dx, dy);
            // The interior lies left of every edge for sign 1 (x right, y down: clockwise on screen).
            const double nx = sign > 0 ? -dy / len : dy / len;
            const double ny = sign > 0 ? dx / len : -dx / len;
            px = static_cast<double>(from.x) - nx * reach;
            py = static_cast<double>(from.y) - ny * reach;
        };
        double p1x, p1y, d1x, d1y, p2x, p2y, d2x, d2y;
        moved(a, b, p1x, p1y, d1x, d1y);
        moved(b, d, p2x, p2y, d2x, d2y);
        const double det = d1x * d2y - d1y * d2x;
        const double t = ((p2x - p1x) * d2y - (p2y - p1y) * d2x) / det;
        out.push_back(Point{p1x + t * d1x, p1y + t * d1y});
    }
    return true;
}

void add_square(Scratch& s, double x, double y, double half) {
    for (const double dx : {-half, half}) {
        for (const double dy : {-half, half}) s.points.push_back(Point{x + dx, y + dy});
    }
}

// Whether the pixel nearest the point is set.
bool pixel_set(const PixelMask& mask, double x, double y) {
    const double col = std::floor(x + 0.5);
    const double row = std::floor(y + 0.5);
    if (!(std::fabs(col) < kCoordLimit && std::fabs(row) < kCoordLimit)) return false;
    const auto c = static_cast<long long>(col);
    return mask.all_set(static_cast<long long>(row), c, c + 1);
}

// Whether the pixels nearest the corners and nearest their mean are set: every item's possible
// pixels hold them, so this turns most uncovered items away cheaply.
bool corners_set(const PixelMask& mask, const std::vector<double>& coords) {
    const std::size_t n = coords.size() / 2;
    if (n == 0) return false;
    double sx = 0.0;
    double sy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sx += coords[2 * i];
        sy += coords[2 * i + 1];
    }
    if (!pixel_set(mask, sx / static_cast<double>(n), sy / static_cast<double>(n))) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!pixel_set(mask, coords[2 * i], coords[2 * i + 1])) return false;
    }
    return true;
}

// The item's possible pixels as a convex polygon, in s.hull: around its corners as Tk rounds them
// where that is known, with room for line width and joins. False for the kinds always painted.
bool possible_pixels(const SceneItem& item, Scratch& s) {
    if (item.kind != ItemKind::line && item.kind != ItemKind::polygon) return false;
    if (item.coords.size() < 2) return false;
    // Tk draws lines at least one pixel wide, rounded to whole pixels.
    const double half_width = 0.5 * std::floor(std::max(1.0, item.width) + 0.5);
    const bool outlined = item.kind == ItemKind::polygon && !item.outline.empty();
    std::optional<std::vector<Corner>> corners;
    if (item.kind == ItemKind::polygon) corners = rounded_corners(item.coords);
    // A convex polygon's fill and outline lie within its edges moved out by half the width.
    if (corners && moved_out_convex(*corners, outlined ? half_width + kStrokeSlack : kStrokeSlack, s)) {
        return true;
    }
    // Otherwise the hull of squares around the corners: half a pixel where the rounding is not
    // known, and the longest reach of the line's joins and ends.
    s.points.clear();
    if (item.kind == ItemKind::line) {
        // Butt caps and round joins stay within half the width of the path.
        for (std::size_t i = 0; i + 1 < item.coords.size(); i += 2) {
            add_square(s, item.coords[i], item.coords[i + 1], 0.5 + half_width + kStrokeSlack);
        }
    } else if (!outlined) {
        for (std::size_t i = 0; i + 1 < item.coords.size(); i += 2) {
            add_square(s, item.coords[i], item.coords[i + 1], 0.5);
        }
    } else if (corners) {
        // The outline is a closed path through the rounded corners: its joins follow their angles.
        const std::size_t n = corners->size();
        for (std::size_t k = 0; k < n; ++k) {
            const Corner& at = (*corners)[k];
            const double reach = miter_reach((*corners)[(k + n - 1) % n], at, (*corners)[(k + 1) % n]);
            add_square(s, static_cast<double>(at.x), static_cast<double>(at.y), half_width * reach + kStrokeSlack);
        }
    } else {
        for (std::size_t i = 0; i + 1 < item.coords.size(); i += 2) {
            add_square(s, item.coords[i], item.coords[i + 1], 0.5 + half_width * kLongestMiter + kStrokeSlack);
        }
    }
    convex_hull(s);
    return s.hull.size() >= 3;
}

// The rows a convex polygon spans, as [first, last], and the polygon's left and right ends in each,
// into s.left and s.right. False where it leaves the canvas's rows.
bool row_extents(const std::vector<Point>& polygon, long long height, Scratch& s, long long& first, long long& last) {
    double top = polygon[0].y;
    double bottom = polygon[0].y;
    for (const Point& p : polygon) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (!(top > -1.0 && bottom < static_cast<double>(height))) return false;
    first = static_cast<long long>(std::ceil(top - kHullSlack));
    last = static_cast<long long>(std::floor(bottom + kHullSlack));
    const auto rows = static_cast<std::size_t>(std::max<long long>(last - first + 1, 0));
    s.left.assign(rows, std::numeric_limits<double>::infinity());
    s.right.assign(rows, -std::numeric_limits<double>::infinity());
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const Point& a = polygon[k];
        const Point& b = polygon[(k + 1) % polygon.size()];
        const auto from = std::max(first, static_cast<long long>(std::ceil(std::min(a.y, b.y) - kHullSlack)));
        const auto to = std::min(last, static_cast<long long>(std::floor(std::max(a.y, b.y) + kHullSlack)));
        const double dy = b.y - a.y;
        const double min_x = std::min(a.x, b.x);
        const double max_x = std::max(a.x, b.x);
        double* left = s.left.data();
        double* right = s.right.data();
        if (dy == 0.0) {
            for (long long j = from - first; j <= to - first; ++j) {
                left[j] = std::min(left[j], min_x);
                right[j] = std::max(right[j], max_x);
            }
            continue;
        }
        const double slope = (b.x - a.x) / dy;
        for (long long j = from; j <= to; ++j) {
            // Held between the edge's ends: rows within the slack of an end lie beyond it.
            const double x = std::min(std::max(a.x + (static_cast<double>(j) - a.y) * slope, min_x), max_x);
            left[j - first] = std::min(left[j - first], x);
            right[j - first] = std::max(right[j - first], x);
        }
    }
    return true;
}

// Whether the mask holds every pixel whose centre lies in the hull in s.hull.
bool hull_covered(const PixelMask& mask, Scratch& s) {
    long long first = 0;
    long long last = 0;
    if (!row_extents(s.hull, mask.height(), s, first, last)) return false;
    for (long long j = first; j <= last; ++j) {
        const auto row = static_cast<std::size_t>(j - first);
        if (s.left[row] > s.right[row]) continue;
        // A hull reaching this far is off the canvas anyway.
        const double left = std::max(s.left[row] - kHullSlack, -kCoordLimit);
        const double right = std::min(s.right[row] + kHullSlack, kCoordLimit);
        const auto lo = static_cast<long long>(left);
        const auto hi = static_cast<long long>(right);
        // Whole pixels from ceil(left) to floor(right).
        if (!mask.all_set(j, lo + (static_cast<double>(lo) < left ? 1 : 0),
                          hi - (static_cast<double>(hi) > right ? 1 : 0) + 1)) {
            return false;
        }
    }
    return true;
}

// A solid line's segments between its rounded points (drawn with butt caps and round joins, as
// the canvas draws lines): X11 paints every pixel whose centre lies
// inside the rectangle of the line's width around a segment, whatever its ends and joins, and the
// pixel at each point where two segments meet in a round join. The pixels clearly inside are set.
void paint_line_cores(PixelMask& mask, const SceneItem& item, Scratch& s) {
    const auto points = rounded_corners(item.coords);
    if (!points) return;
    const auto line_width = static_cast<long long>(std::floor(std::max(1.0, item.width) + 0.5));
    const double half = 0.5 * static_cast<double>(line_width) - kCoreMargin;
    if (half <= 0.0) return;
    for (std::size_t k = 0; k + 1 < points->size(); ++k) {
        const Corner& p = (*points)[k];
        const Corner& q = (*points)[k + 1];
        if (p.y == q.y && line_width % 2 == 0) {
            // Level, an even width spans whole rows: the top one is in, the bottom one out.
            for (long long j = p.y - line_width / 2; j < p.y + line_width / 2; ++j) {
                mask.set(j, std::min(p.x, q.x) + 1, std::max(p.x, q.x));
            }
            continue;
        }
        const auto ax = static_cast<double>((*points)[k].x);
        const auto ay = static_cast<double>((*points)[k].y);
        const auto bx = static_cast<double>((*points)[k + 1].x);
        const auto by = static_cast<double>((*points)[k + 1].y);
        const double len = std::hypot(bx - ax, by - ay);
        if (len <= 2.0 * kCoreMargin) continue;
        const double ux = (bx - ax) / len;
        const double uy = (by - ay) / len;
        // The rectangle, its ends pulled in by the margin.
        const double sx = ax + ux * kCoreMargin;
        const double sy = ay + uy * kCoreMargin;
        const double ex = bx - ux * kCoreMargin;
        const double ey = by - uy * kCoreMargin;
        s.points = {Point{sx - uy * half, sy + ux * half}, Point{ex - uy * half, ey + ux * half},
                    Point{ex + uy * half, ey - ux * half}, Point{sx + uy * half, sy - ux * half}};
        long long first = 0;
        long long last = 0;
        if (!row_extents(s.points, mask.height(), s, first, last)) continue;
        for (long long j = first; j <= last; ++j) {
            const auto row = static_cast<std::size_t>(j - first);
            if (s.left[row] > s.right[row]) continue;
            // Whole pixels strictly between the ends.
            mask.set(j, static_cast<long long>(std::floor(s.left[row])) + 1,
                     static_cast<long long>(std::ceil(s.right[row])));
        }
    }
    for (std::size_t k = 1; k + 1 < points->size(); ++k) {
        const Corner& before = (*points)[k - 1];
        const Corner& at = (*points)[k];
        const Corner& after = (*points)[k + 1];
        // A join needs a segment on either side; points that round together make none.
        const auto same = [](const Corner& a, const Corner& b) { return a.x == b.x && a.y == b.y; };
        if (!same(before, at) && !same(at, after)) mask.set(at.y, at.x, at.x + 1);
    }
}

}  // namespace

std::vector<bool> covered_items(const Scene& scene, int width, int height) {
    std::vector<bool> out(scene.size(), false);
    if (width <= 0 || height <= 0) return out;
    PixelMask mask(width, height);
    Scratch scratch;
    bool any_fill = false;
    // From the top of the stack down: an item is covered by the fills above it. A covered item's
    // own fill adds nothing, as the fills above it already hold all of it.
    for (std::size_t i = scene.size(); i-- > 0;) {
        const SceneItem& item = scene[i];
        if (any_fill && corners_set(mask, item.coords) && possible_pixels(item, scratch) &&
            hull_covered(mask, scratch)) {
            out[i] = true;
            continue;
        }
        if (filled_polygon(item)) {
            if (const auto corners = rounded_corners(item.coords)) {
                paint_fill(mask, *corners, scratch);
                any_fill = true;
            }
        } else if (item.kind == ItemKind::line && !item.fill.empty() && item.dash.empty()) {
            paint_line_cores(mask, item, scratch);
            any_fill = true;
        }
    }
    return out;
}

}  // namespace fw::plot
