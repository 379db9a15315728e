#include "core/stl_cap.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace fw {
namespace {

using Point = std::array<double, 2>;

double cross(const Point& o, const Point& a, const Point& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// Whether d lies inside the circle through a, b and c (counter-clockwise), clearly beyond rounding.
bool in_circle(const Point& a, const Point& b, const Point& c, const Point& d) {
    const double adx = a[0] - d[0], ady = a[1] - d[1];
    const double bdx = b[0] - d[0], bdy = b[1] - d[1];
    const double cdx = c[0] - d[0], cdy = c[1] - d[1];
    const double a_lift = adx * adx + ady * ady;
    const double b_lift = bdx * bdx + bdy * bdy;
    const double c_lift = cdx * cdx + cdy * cdy;
    const double det =
        a_lift * (bdx * cdy - bdy * cdx) + b_lift * (cdx * ady - cdy * adx) + c_lift * (adx * bdy - ady * bdx);
    const double size = a_lift * (std::fabs(bdx * cdy) + std::fabs(bdy * cdx)) +
                        b_lift * (std::fabs(cdx * ady) + std::fabs(cdy * adx)) +
                        c_lift * (std::fabs(adx * bdy) + std::fabs(ady * bdx));
    return det > 1e-12 * size;
}

// The counter-clockwise triangles (u, v, a) and (v, u, b) share the edge u-v. It is replaced by
// the other diagonal a-b when the four corners form a convex quadrilateral and b lies inside the
// circle through u, v and a: the other diagonal then gives the larger smallest angle.
bool should_flip(const std::vector<Point>& p, std::size_t u, std::size_t v, std::size_t a, std::size_t b) {
    return cross(p[a], p[u], p[b]) > 0.0 && cross(p[b], p[v], p[a]) > 0.0 && in_circle(p[u], p[v], p[a], p[b]);
}

double twice_signed_area(const std::vector<Point>& p, const std::vector<std::size_t>& ring) {
    double sum = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point& a = p[ring[i]];
        const Point& b = p[ring[(i + 1) % ring.size()]];
        sum += a[0] * b[1] - b[0] * a[1];
    }
    return sum;
}

std::vector<CapTriangle> fan(std::size_t count) {
    std::vector<CapTriangle> out;
    for (std::size_t i = 1; i + 1 < count; ++i) out.push_back({0, i, i + 1});
    return out;
}

// The fan covers the polygon exactly when no fan triangle turns against the polygon's winding.
bool fan_is_inside(const std::vector<Point>& p, double orientation) {
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        if (orientation * cross(p[0], p[i], p[i + 1]) < 0.0) return false;
    }
    return true;
}

// A fan covering the polygon that is also Delaunay: no inner edge would be flipped.
bool fan_is_delaunay(const std::vector<Point>& p, double orientation) {
    for (std::size_t i = 2; i + 1 < p.size(); ++i) {
        // The edge 0-i between the fan triangles (0, i-1, i) and (0, i, i+1), counter-clockwise.
        const bool flip = orientation > 0.0 ? should_flip(p, 0, i, i + 1, i - 1) : should_flip(p, i, 0, i + 1, i - 1);
        if (flip) return false;
    }
    return true;
}

// Corners without repeats of their neighbour (also round the end), as indices into p.
std::vector<std::size_t> distinct_ring(const std::vector<Point>& p) {
    std::vector<std::size_t> ring;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (ring.empty() || p[i] != p[ring.back()]) ring.push_back(i);
    }
    while (ring.size() > 1 && p[ring.back()] == p[ring.front()]) ring.pop_back();
    return ring;
}

// Triangulation of a polygon that is monotone along its longest direction (every airfoil section
// and most bent ones), in linear time. `ring` runs counter-clockwise. Empty when not monotone.
std::vector<CapTriangle> monotone_triangulation(const std::vector<Point>& p, const std::vector<std::size_t>& ring) {
    const std::size_t n = ring.size();
    // Direction from corner 0 to the corner farthest from it: the chord of a section.
    std::size_t far = 0;
    double far_dist = -1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = std::hypot(p[ring[i]][0] - p[ring[0]][0], p[ring[i]][1] - p[ring[0]][1]);
        if (d > far_dist) {
            far_dist = d;
            far = i;
        }
    }
    if (!(far_dist > 0.0)) return {};
    const double dx = (p[ring[far]][0] - p[ring[0]][0]) / far_dist;
    const double dy = (p[ring[far]][1] - p[ring[0]][1]) / far_dist;
    // Coordinates along and across the direction (a rotation, so the winding stays).
    std::vector<Point> q(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point& v = p[ring[i]];
        q[i] = {v[0] * dx + v[1] * dy, -v[0] * dy + v[1] * dx};
    }
    auto before = [&](std::size_t a, std::size_t b) { return q[a] < q[b]; };  // lexicographic sweep order
    const std::size_t first = static_cast<std::size_t>(std::min_element(q.begin(), q.end()) - q.begin());
    const std::size_t last = static_cast<std::size_t>(std::max_element(q.begin(), q.end()) - q.begin());

    // Counter-clockwise from the first corner to the last runs along the lower chain; the rest,
    // back to the first, along the upper chain. Each chain must advance in sweep order.
    std::vector<int> chain(n, 0);  // -1 lower, +1 upper, 0 first/last
    for (std::size_t i = (first + 1) % n; i != last; i = (i + 1) % n) {
        if (!before((i + n - 1) % n, i)) return {};
        chain[i] = -1;
    }
    if (!before((last + n - 1) % n, last)) return {};
    for (std::size_t i = (last + 1) % n; i != first; i = (i + 1) % n) {
        if (!before(i, (i + n - 1) % n)) return {};
        chain[i] = 1;
    }
    if (!before(first, (first + n - 1) % n)) return {};

    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), before);

    std::vector<CapTriangle> out;
    auto emit = [&](std::size_t a, std::size_t b, std::size_t c) {
        if (cross(q[a], q[b], q[c]) < 0.0) std::swap(b, c);
        out.push_back({ring[a], ring[b], ring[c]});
    };
    std::vector<std::size_t> stack{order[0], order[1]};
    for (std::size_t k = 2; k + 1 < n; ++k) {
        const std::size_t v = order[k];
        if (chain[v] != chain[stack.back()]) {
            // Across to the other chain: every stacked corner sees v.
            for (std::size_t s = 0; s + 1 < stack.size(); ++s) emit(v, stack[s], stack[s + 1]);
            stack = {order[k - 1], v};
        } else {
            std::size_t top = stack.back();
            stack.pop_back();
            // Cut off triangles while the corner between is convex as seen from inside.
            while (!stack.empty()) {
                const double turn = cross(q[stack.back()], q[top], q[v]);
                const bool convex = chain[v] < 0 ? turn > 0.0 : turn < 0.0;
                if (!convex) break;
                emit(stack.back(), top, v);
                top = stack.back();
                stack.pop_back();
            }
            stack.push_back(top);
            stack.push_back(v);
        }
    }
    const std::size_t end = order[n - 1];
    for (std::size_t s = 0; s + 1 < stack.size(); ++s) emit(end, stack[s], stack[s + 1]);
    return out;
}

bool inside_or_on(const Point& a, const Point& b, const Point& c, const Point& v) {
    return cross(a, b, v) >= 0.0 && cross(b, c, v) >= 0.0 && cross(c, a, v) >= 0.0;
}

// The corners of a ring in a square grid of cells, so that an ear test looks only at the corners
// near the ear instead of at every corner left.
class CornerGrid {
public:
    CornerGrid(const std::vector<Point>& p, const std::vector<std::size_t>& ring) : removed_(p.size(), false) {
        Point lo = p[ring[0]], hi = p[ring[0]];
        for (std::size_t i : ring) {
            for (std::size_t k = 0; k < 2; ++k) {
                lo[k] = std::min(lo[k], p[i][k]);
                hi[k] = std::max(hi[k], p[i][k]);
            }
        }
        side_ = std::max<std::size_t>(1, static_cast<std::size_t>(std::sqrt(static_cast<double>(ring.size()))));
        origin_ = lo;
        for (std::size_t k = 0; k < 2; ++k) cell_size_[k] = (hi[k] - lo[k]) / static_cast<double>(side_);
        cells_.resize(side_ * side_);
        for (std::size_t i : ring) cells_[slot(p[i], 1) * side_ + slot(p[i], 0)].push_back(i);
    }

    void remove(std::size_t corner) { removed_[corner] = true; }

    // Whether a corner left in the box [lo, hi] satisfies `blocks`.
    template <class Predicate>
    bool any_in_box(const Point& lo, const Point& hi, Predicate blocks) const {
        for (std::size_t row = slot(lo, 1), row_end = slot(hi, 1); row <= row_end; ++row) {
            for (std::size_t col = slot(lo, 0), col_end = slot(hi, 0); col <= col_end; ++col) {
                for (std::size_t corner : cells_[row * side_ + col]) {
                    if (!removed_[corner] && blocks(corner)) return true;
                }
            }
        }
        return false;
    }

private:
    // The cell column (axis 0) or row (axis 1) of a point; a flat extent puts everything in cell 0.
    std::size_t slot(const Point& v, std::size_t axis) const {
        const double s = (v[axis] - origin_[axis]) / cell_size_[axis];
        if (!(s > 0.0)) return 0;
        return s >= static_cast<double>(side_ - 1) ? side_ - 1 : static_cast<std::size_t>(s);
    }

    std::vector<bool> removed_;
    std::size_t side_ = 1;
    Point origin_{};
    Point cell_size_{};
    std::vector<std::vector<std::size_t>> cells_;
};

// Ear clipping for any simple polygon; `ring` runs counter-clockwise. The ear with the shortest
// diagonal goes first, which keeps every triangle, and so every ear test, local: a plain walk round
// the ring grows long fans on a strongly bent section and takes minutes for one of many points.
std::vector<CapTriangle> ear_clipping(const std::vector<Point>& p, const std::vector<std::size_t>& ring) {
    const std::size_t n = ring.size();
    std::vector<std::size_t> before(n), after(n);
    for (std::size_t i = 0; i < n; ++i) {
        before[i] = (i + n - 1) % n;
        after[i] = (i + 1) % n;
    }
    std::vector<unsigned> version(n, 0);  // bumped when a neighbour changes, so older queue entries lapse
    std::vector<bool> clipped(n, false);
    CornerGrid grid(p, ring);

    struct Candidate {
        double diagonal;  // squared length of the diagonal that clipping the corner leaves
        std::size_t corner;
        unsigned version;
        bool operator>(const Candidate& o) const { return diagonal > o.diagonal; }
    };
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> queue;
    auto offer = [&](std::size_t i) {
        const Point& a = p[ring[before[i]]];
        const Point& c = p[ring[after[i]]];
        queue.push({(c[0] - a[0]) * (c[0] - a[0]) + (c[1] - a[1]) * (c[1] - a[1]), i, version[i]});
    };
    auto is_ear = [&](std::size_t i) {
        const Point &pa = p[ring[before[i]]], &pb = p[ring[i]], &pc = p[ring[after[i]]];
        if (!(cross(pa, pb, pc) > 0.0)) return false;
        const Point lo{std::min({pa[0], pb[0], pc[0]}), std::min({pa[1], pb[1], pc[1]})};
        const Point hi{std::max({pa[0], pb[0], pc[0]}), std::max({pa[1], pb[1], pc[1]})};
        return !grid.any_in_box(lo, hi, [&](std::size_t o) {
            const Point& po = p[o];
            return po != pa && po != pb && po != pc && inside_or_on(pa, pb, pc, po);
        });
    };

    std::vector<CapTriangle> out;
    std::size_t left = n;
    bool rescanned = false;  // every corner left has been offered since the last clip
    bool force = false;      // offered twice since the last clip, and none was an ear
    while (left > 3) {
        if (queue.empty()) {
            // An ear may have been freed by a clip elsewhere: offer every corner again. A polygon
            // with no ear left at all is not simple; closing a corner off keeps the cap whole.
            force = rescanned;
            rescanned = true;
            for (std::size_t i = 0; i < n; ++i) {
                if (!clipped[i]) offer(i);
            }
        }
        const Candidate top = queue.top();
        queue.pop();
        const std::size_t i = top.corner;
        if (clipped[i] || top.version != version[i] || !(force || is_ear(i))) continue;
        const std::size_t a = before[i], c = after[i];
        out.push_back({ring[a], ring[i], ring[c]});
        clipped[i] = true;
        grid.remove(ring[i]);
        after[a] = c;
        before[c] = a;
        --left;
        for (std::size_t neighbour : {a, c}) {
            ++version[neighbour];
            offer(neighbour);
        }
        rescanned = force = false;
    }
    std::size_t first = 0;
    while (clipped[first]) ++first;
    out.push_back({ring[before[first]], ring[first], ring[after[first]]});
    return out;
}

constexpr std::size_t kOutside = static_cast<std::size_t>(-1);
using Neighbours = std::vector<std::array<std::size_t, 3>>;

// neighbour[t][k]: the triangle across the edge from corner k to corner k + 1 of triangle t, or
// kOutside across the outline.
Neighbours neighbour_table(const std::vector<CapTriangle>& triangles) {
    Neighbours neighbour(triangles.size(), {kOutside, kOutside, kOutside});
    // Each inner edge appears twice, once in each direction: sorted by its corners, the two meet.
    struct Side {
        std::size_t low, high, triangle, index;
    };
    std::vector<Side> sides;
    sides.reserve(3 * triangles.size());
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t from = triangles[t][k], to = triangles[t][(k + 1) % 3];
            sides.push_back({std::min(from, to), std::max(from, to), t, k});
        }
    }
    std::sort(sides.begin(), sides.end(),
              [](const Side& a, const Side& b) { return a.low != b.low ? a.low < b.low : a.high < b.high; });
    for (std::size_t i = 0; i + 1 < sides.size(); ++i) {
        const Side &a = sides[i], &b = sides[i + 1];
        if (a.low != b.low || a.high != b.high) continue;
        neighbour[a.triangle][a.index] = b.triangle;
        neighbour[b.triangle][b.index] = a.triangle;
    }
    return neighbour;
}

// Lawson's flips of the inner edges until every one is locally Delaunay. The result, the Delaunay
// triangulation constrained by the outline, has the largest smallest angle of all, so no needle-thin
// triangle is left where the outline allows another choice: a reader that recomputes a facet's
// normal in single precision then finds the same one. Triangles run counter-clockwise.
void flip_to_delaunay(const std::vector<Point>& p, std::vector<CapTriangle>& triangles) {
    Neighbours neighbour = neighbour_table(triangles);
    const auto edge_index = [&](std::size_t t, std::size_t from) -> std::size_t {
        return triangles[t][0] == from ? 0 : triangles[t][1] == from ? 1 : 2;
    };
    const auto repoint = [&](std::size_t t, std::size_t from, std::size_t to) {
        if (t == kOutside) return;
        for (std::size_t& n : neighbour[t]) {
            if (n == from) n = to;
        }
    };
    struct Edge {
        std::size_t triangle, from, to;
    };
    std::vector<Edge> pending;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        for (std::size_t k = 0; k < 3; ++k) {
            if (neighbour[t][k] != kOutside && triangles[t][k] < triangles[t][(k + 1) % 3])
                pending.push_back({t, triangles[t][k], triangles[t][(k + 1) % 3]});
        }
    }
    // The flips needed grow with the square of the corners crowded round a rounded nose, where the
    // sweep's triangles are already sound; the bound keeps very fine outlines fast. Every
    // triangulation on the way is a valid one, outlines of up to about a thousand points per side
    // end fully flipped, and the edges last swept (the trailing edge's) are taken first.
    std::size_t budget = 4 * triangles.size() + 64;
    while (!pending.empty() && budget > 0) {
        const auto [t1, u, v] = pending.back();
        pending.pop_back();
        const std::size_t k1 = edge_index(t1, u);
        if (triangles[t1][k1] != u || triangles[t1][(k1 + 1) % 3] != v) continue;  // flipped since
        const std::size_t t2 = neighbour[t1][k1];
        if (t2 == kOutside) continue;
        const std::size_t k2 = edge_index(t2, v);
        const std::size_t a = triangles[t1][(k1 + 2) % 3];
        const std::size_t b = triangles[t2][(k2 + 2) % 3];
        if (!should_flip(p, u, v, a, b)) continue;
        --budget;
        const std::size_t across_va = neighbour[t1][(k1 + 1) % 3], across_au = neighbour[t1][(k1 + 2) % 3];
        const std::size_t across_ub = neighbour[t2][(k2 + 1) % 3], across_bv = neighbour[t2][(k2 + 2) % 3];
        triangles[t1] = {a, u, b};
        neighbour[t1] = {across_au, across_ub, t2};
        triangles[t2] = {b, v, a};
        neighbour[t2] = {across_bv, across_va, t1};
        repoint(across_ub, t2, t1);
        repoint(across_va, t1, t2);
        pending.push_back({t1, a, u});
        pending.push_back({t1, u, b});
        pending.push_back({t2, b, v});
        pending.push_back({t2, v, a});
    }
}

// A triangle whose twice area is below this share of the square of the outline's extent is
// covered anew together with its neighbours: where corners crowd along a nearly straight stretch
// of outline (a finely divided sharp trailing edge), the Delaunay triangles between them are tiny,
// and a reader holding the corners in single precision cannot find their normals.
constexpr double kSmallTwiceArea = 1e-9;
// The triangles round a small one that are covered anew, and at most how many times.
constexpr std::size_t kRegionTriangles = 160;
constexpr std::size_t kMostRegions = 8;

double twice_area(const std::vector<Point>& p, const CapTriangle& t) {
    return cross(p[t[0]], p[t[1]], p[t[2]]);
}

// Whether the closed segments a-b and c-d meet.
bool segments_meet(const Point& a, const Point& b, const Point& c, const Point& d) {
    const double abc = cross(a, b, c), abd = cross(a, b, d), cda = cross(c, d, a), cdb = cross(c, d, b);
    if (((abc > 0.0 && abd < 0.0) || (abc < 0.0 && abd > 0.0)) &&
        ((cda > 0.0 && cdb < 0.0) || (cda < 0.0 && cdb > 0.0)))
        return true;
    const auto on = [](const Point& s, const Point& e, const Point& v, double turn) {
        return turn == 0.0 && std::min(s[0], e[0]) <= v[0] && v[0] <= std::max(s[0], e[0]) &&
               std::min(s[1], e[1]) <= v[1] && v[1] <= std::max(s[1], e[1]);
    };
    return on(a, b, c, abc) || on(a, b, d, abd) || on(c, d, a, cda) || on(c, d, b, cdb);
}

// Whether the segment between corners i and j of the counter-clockwise polygon `ring` runs inside it.
bool is_diagonal(const std::vector<Point>& p, const std::vector<std::size_t>& ring, std::size_t i, std::size_t j) {
    const std::size_t m = ring.size();
    // Leaving each end into the polygon's side of its corner.
    const auto in_cone = [&](std::size_t from, std::size_t to) {
        const Point& v = p[ring[from]];
        const Point& w = p[ring[to]];
        const Point& before = p[ring[(from + m - 1) % m]];
        const Point& after = p[ring[(from + 1) % m]];
        if (cross(before, v, after) > 0.0) return cross(v, w, before) > 0.0 && cross(w, v, after) > 0.0;
        return !(cross(v, w, after) >= 0.0 && cross(w, v, before) >= 0.0);
    };
    if (!in_cone(i, j) || !in_cone(j, i)) return false;
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t l = (k + 1) % m;
        if (k == i || k == j || l == i || l == j) continue;
        if (segments_meet(p[ring[i]], p[ring[j]], p[ring[k]], p[ring[l]])) return false;
    }
    return true;
}

// The cover of the counter-clockwise polygon `ring` whose smallest triangle is largest, when that
// triangle is larger than `to_beat`; empty otherwise.
std::vector<CapTriangle> largest_smallest_cover(const std::vector<Point>& p, const std::vector<std::size_t>& ring,
                                                double to_beat) {
    const std::size_t m = ring.size();
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    // best[i][j]: the largest smallest triangle covering corners i..j cut off by the diagonal i-j.
    std::vector<double> best(m * m, kNone);
    std::vector<std::size_t> apex(m * m, 0);
    const auto at = [m](std::size_t i, std::size_t j) { return i * m + j; };
    for (std::size_t i = 0; i + 1 < m; ++i) best[at(i, i + 1)] = std::numeric_limits<double>::infinity();
    for (std::size_t width = 2; width < m; ++width) {
        for (std::size_t i = 0; i + width < m; ++i) {
            const std::size_t j = i + width;
            if (width < m - 1 && !is_diagonal(p, ring, i, j)) continue;
            for (std::size_t k = i + 1; k < j; ++k) {
                const double area = cross(p[ring[i]], p[ring[k]], p[ring[j]]);
                if (!(area > 0.0)) continue;
                const double smallest = std::min({area, best[at(i, k)], best[at(k, j)]});
                if (smallest > best[at(i, j)]) {
                    best[at(i, j)] = smallest;
                    apex[at(i, j)] = k;
                }
            }
        }
    }
    if (!(best[at(0, m - 1)] > to_beat)) return {};
    std::vector<CapTriangle> out;
    std::vector<std::pair<std::size_t, std::size_t>> open{{0, m - 1}};
    while (!open.empty()) {
        const auto [i, j] = open.back();
        open.pop_back();
        if (j - i < 2) continue;
        const std::size_t k = apex[at(i, j)];
        out.push_back({ring[i], ring[k], ring[j]});
        open.push_back({i, k});
        open.push_back({k, j});
    }
    return out;
}

// Up to `count` triangles connected to `start` over inner edges, nearest first.
std::vector<std::size_t> region_round(const Neighbours& neighbour, std::size_t start, std::size_t count) {
    std::vector<std::size_t> region{start};
    std::vector<bool> taken(neighbour.size(), false);
    taken[start] = true;
    for (std::size_t next = 0; next < region.size() && region.size() < count; ++next) {
        for (const std::size_t n : neighbour[region[next]]) {
            if (n == kOutside || taken[n] || region.size() == count) continue;
            taken[n] = true;
            region.push_back(n);
        }
    }
    return region;
}

// The outline of connected triangles, counter-clockwise; empty if it is not one simple ring. The
// triangles round a corner of a polygon's cover form a chain across inner edges, so connected ones
// meet each corner once.
std::vector<std::size_t> region_outline(const std::vector<CapTriangle>& triangles, const Neighbours& neighbour,
                                        const std::vector<std::size_t>& region, std::size_t corner_count) {
    std::vector<bool> inside(triangles.size(), false);
    for (const std::size_t t : region) inside[t] = true;
    std::vector<std::size_t> next(corner_count, kOutside);
    std::size_t start = kOutside;
    for (const std::size_t t : region) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t n = neighbour[t][k];
            if (n != kOutside && inside[n]) continue;
            start = triangles[t][k];
            next[start] = triangles[t][(k + 1) % 3];
        }
    }
    std::vector<std::size_t> ring;
    for (std::size_t v = start; v != kOutside && ring.size() <= region.size() + 2; v = next[v]) {
        ring.push_back(v);
        if (next[v] == start) break;
    }
    if (ring.size() != region.size() + 2 || next[ring.back()] != start) return {};
    return ring;
}

// Covers the neighbourhood of the smallest triangle anew with the cover whose smallest triangle is
// largest, while there is a tiny triangle and that helps. Triangles run counter-clockwise and keep
// doing so.
void enlarge_smallest_triangles(const std::vector<Point>& p, std::vector<CapTriangle>& triangles) {
    Point lo = p[0], hi = p[0];
    for (const Point& v : p) {
        for (std::size_t k = 0; k < 2; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    }
    const double extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    const double small = kSmallTwiceArea * extent * extent;
    for (std::size_t regions = 0; regions < kMostRegions; ++regions) {
        std::size_t smallest = kOutside;
        double smallest_area = small;
        for (std::size_t t = 0; t < triangles.size(); ++t) {
            const double area = twice_area(p, triangles[t]);
            if (area < smallest_area) {
                smallest = t;
                smallest_area = area;
            }
        }
        if (smallest == kOutside) return;
        const Neighbours neighbour = neighbour_table(triangles);
        const std::vector<std::size_t> region = region_round(neighbour, smallest, kRegionTriangles);
        const std::vector<std::size_t> ring = region_outline(triangles, neighbour, region, p.size());
        if (ring.empty()) return;
        const std::vector<CapTriangle> cover = largest_smallest_cover(p, ring, smallest_area);
        if (cover.empty()) return;
        for (std::size_t i = 0; i < region.size(); ++i) triangles[region[i]] = cover[i];
    }
}

// The corners scaled by a power of two to at most unit size: the same shape, exactly, with products
// that neither overflow nor underflow for a section of any size.
std::vector<Point> unit_scaled(const std::vector<Point>& corners) {
    double largest = 0.0;
    for (const Point& c : corners) largest = std::max({largest, std::fabs(c[0]), std::fabs(c[1])});
    if (largest == 0.0 || !std::isfinite(largest)) return corners;
    const int exponent = std::ilogb(largest) + 1;
    std::vector<Point> scaled(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        scaled[i] = {std::scalbn(corners[i][0], -exponent), std::scalbn(corners[i][1], -exponent)};
    }
    return scaled;
}

}  // namespace

std::vector<CapTriangle> triangulate_cap(const std::vector<std::array<double, 2>>& given) {
    const std::vector<Point> corners = unit_scaled(given);
    std::vector<std::size_t> all(corners.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    const double area = twice_signed_area(corners, all);
    if (corners.size() < 3 || area == 0.0) return fan(corners.size());
    if (fan_is_inside(corners, area) && fan_is_delaunay(corners, area)) return fan(corners.size());

    std::vector<std::size_t> ring = distinct_ring(corners);
    const bool clockwise = area < 0.0;
    if (clockwise) std::reverse(ring.begin(), ring.end());
    std::vector<CapTriangle> out = monotone_triangulation(corners, ring);
    if (out.empty()) out = ear_clipping(corners, ring);
    flip_to_delaunay(corners, out);
    enlarge_smallest_triangles(corners, out);
    if (clockwise) {
        for (CapTriangle& t : out) std::swap(t[1], t[2]);
    }
    return out;
}

}  // namespace fw
