#include "core/dxf_spline.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace fw {
namespace {

// The distinct points of the closed loop. Neighbours closer than 1e-12 of the outline's size
// (a repeated point, or the two halves of a closed trailing edge) count once: their parameter step
// would vanish in rounding and make the system singular.
std::vector<DxfPoint> distinct_loop_points(const std::vector<DxfPoint>& points) {
    if (points.empty()) return {};
    double min_x = points[0].x, max_x = points[0].x, min_y = points[0].y, max_y = points[0].y;
    for (const DxfPoint& p : points) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    const double merge_distance = 1e-12 * std::hypot(max_x - min_x, max_y - min_y);
    auto same = [&](const DxfPoint& a, const DxfPoint& b) {
        return std::hypot(a.x - b.x, a.y - b.y) <= merge_distance;
    };
    std::vector<DxfPoint> loop;
    for (const DxfPoint& p : points) {
        if (loop.empty() || !same(p, loop.back())) loop.push_back(p);
    }
    while (loop.size() > 1 && same(loop.back(), loop.front())) loop.pop_back();
    return loop;
}

// Solves a[k] r[k-1] + b[k] r[k] + c[k] r[k+1] = q[k] with indices taken round the loop (n >= 3):
// a tridiagonal solve corrected for the two corner entries (Sherman-Morrison).
std::vector<DxfPoint> solve_cyclic_tridiagonal(const std::vector<double>& a, const std::vector<double>& b,
                                               const std::vector<double>& c, const std::vector<DxfPoint>& q) {
    const std::size_t n = b.size();
    const double top_corner = a[0];         // row 0, column n-1
    const double bottom_corner = c[n - 1];  // row n-1, column 0
    const double gamma = -b[0];
    std::vector<double> diag(b);
    diag[0] = b[0] - gamma;
    diag[n - 1] = b[n - 1] - bottom_corner * top_corner / gamma;

    // One forward elimination shared by the two right-hand sides (the points and the correction).
    std::vector<double> upper(n);
    std::vector<DxfPoint> x(n);
    std::vector<double> z(n);
    double pivot = diag[0];
    x[0] = {q[0].x / pivot, q[0].y / pivot};
    z[0] = gamma / pivot;
    for (std::size_t k = 1; k < n; ++k) {
        upper[k] = c[k - 1] / pivot;
        pivot = diag[k] - a[k] * upper[k];
        const double u_k = (k == n - 1) ? bottom_corner : 0.0;
        x[k] = {(q[k].x - a[k] * x[k - 1].x) / pivot, (q[k].y - a[k] * x[k - 1].y) / pivot};
        z[k] = (u_k - a[k] * z[k - 1]) / pivot;
    }
    for (std::size_t k = n - 1; k-- > 0;) {
        x[k].x -= upper[k + 1] * x[k + 1].x;
        x[k].y -= upper[k + 1] * x[k + 1].y;
        z[k] -= upper[k + 1] * z[k + 1];
    }
    const double denominator = 1.0 + z[0] + top_corner * z[n - 1] / gamma;
    const double fact_x = (x[0].x + top_corner * x[n - 1].x / gamma) / denominator;
    const double fact_y = (x[0].y + top_corner * x[n - 1].y / gamma) / denominator;
    for (std::size_t k = 0; k < n; ++k) {
        x[k].x -= fact_x * z[k];
        x[k].y -= fact_y * z[k];
    }
    return x;
}

BSplineData closed_polygon(const std::vector<DxfPoint>& loop) {
    BSplineData data;
    data.degree = 1;
    data.control_points = loop;
    data.control_points.push_back(loop.front());
    const std::size_t n = loop.size();
    data.knots.push_back(0.0);
    for (std::size_t k = 0; k <= n; ++k) data.knots.push_back(static_cast<double>(k));
    data.knots.push_back(static_cast<double>(n));
    return data;
}

}  // namespace

BSplineData closed_interpolating_spline(const std::vector<DxfPoint>& fit_points) {
    const std::vector<DxfPoint> loop = distinct_loop_points(fit_points);
    const std::size_t n = loop.size();
    if (n == 0) return {};
    if (n < 3) return closed_polygon(loop);

    // Parameter of each point: the chord length travelled so far; the loop closes at `total`.
    std::vector<double> u(n + 1, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        const DxfPoint& p = loop[k];
        const DxfPoint& next = loop[(k + 1) % n];
        u[k + 1] = u[k] + std::hypot(next.x - p.x, next.y - p.y);
    }
    const double total = u[n];
    const long long count = static_cast<long long>(n);
    // Knot i for i from -3 to n+3, continued periodically beyond [0, total].
    auto knot = [&](long long i) {
        if (i < 0) return u[static_cast<std::size_t>(i + count)] - total;
        if (i > count) return u[static_cast<std::size_t>(i - count)] + total;
        return u[static_cast<std::size_t>(i)];
    };

    // At knot k only three cubic basis functions are non-zero; r[k] is the middle one's control point.
    // Their values are ratios of squared knot steps, taken in units of the loop's length so that the
    // squares neither overflow nor underflow for an outline of any size.
    auto step = [&](long long from, long long to) { return (knot(to) - knot(from)) / total; };
    std::vector<double> a(n), b(n), c(n);
    for (long long k = 0; k < count; ++k) {
        const double before = step(k, k + 1) * step(k, k + 1) / (step(k - 2, k + 1) * step(k - 1, k + 1));
        const double after = step(k - 1, k) * step(k - 1, k) / (step(k - 1, k + 2) * step(k - 1, k + 1));
        const auto i = static_cast<std::size_t>(k);
        a[i] = before;
        c[i] = after;
        b[i] = 1.0 - before - after;
    }
    const std::vector<DxfPoint> r = solve_cyclic_tridiagonal(a, b, c, loop);

    BSplineData data;
    data.degree = 3;
    data.control_points.reserve(n + 3);
    data.control_points.push_back(r[n - 1]);
    data.control_points.insert(data.control_points.end(), r.begin(), r.end());
    data.control_points.push_back(r[0]);
    data.control_points.push_back(r[1]);
    data.knots.reserve(n + 7);
    // Shifted to start at zero, as readers commonly expect of a knot vector.
    for (long long i = -3; i <= count + 3; ++i) data.knots.push_back(knot(i) - knot(-3));
    return data;
}

}  // namespace fw
