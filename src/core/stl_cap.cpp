#include "core/stl_cap.hpp"

#include <algorithm>
#include <cmath>
#include <list>

namespace fw {
namespace {

using Point = std::array<double, 2>;

double cross(const Point& o, const Point& a, const Point& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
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

// Ear clipping for any simple polygon; `ring` runs counter-clockwise.
std::vector<CapTriangle> ear_clipping(const std::vector<Point>& p, const std::vector<std::size_t>& ring) {
    std::list<std::size_t> left(ring.begin(), ring.end());
    std::vector<CapTriangle> out;
    auto next = [&](std::list<std::size_t>::iterator it) { return ++it == left.end() ? left.begin() : it; };
    auto prev = [&](std::list<std::size_t>::iterator it) { return it == left.begin() ? std::prev(left.end()) : --it; };
    auto it = left.begin();
    std::size_t since_last_ear = 0;
    while (left.size() > 3) {
        const auto a = prev(it), c = next(it);
        const Point &pa = p[*a], &pb = p[*it], &pc = p[*c];
        bool ear = cross(pa, pb, pc) > 0.0;
        for (auto o = next(c); ear && o != a; o = next(o)) {
            const Point& po = p[*o];
            if (po != pa && po != pb && po != pc && inside_or_on(pa, pb, pc, po)) ear = false;
        }
        // A polygon with no ear left is not simple; closing it off keeps the cap whole.
        if (ear || since_last_ear > left.size()) {
            out.push_back({*a, *it, *c});
            it = left.erase(it);
            if (it == left.end()) it = left.begin();
            since_last_ear = 0;
        } else {
            it = c;
            ++since_last_ear;
        }
    }
    auto a = left.begin();
    out.push_back({*a, *std::next(a), *std::next(a, 2)});
    return out;
}

}  // namespace

std::vector<CapTriangle> triangulate_cap(const std::vector<std::array<double, 2>>& corners) {
    std::vector<std::size_t> all(corners.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    const double area = twice_signed_area(corners, all);
    if (corners.size() < 3 || area == 0.0 || fan_is_inside(corners, area)) return fan(corners.size());

    std::vector<std::size_t> ring = distinct_ring(corners);
    const bool clockwise = area < 0.0;
    if (clockwise) std::reverse(ring.begin(), ring.end());
    std::vector<CapTriangle> out = monotone_triangulation(corners, ring);
    if (out.empty()) out = ear_clipping(corners, ring);
    if (clockwise) {
        for (CapTriangle& t : out) std::swap(t[1], t[2]);
    }
    return out;
}

}  // namespace fw
