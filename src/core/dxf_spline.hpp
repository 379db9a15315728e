// The control points and knots of a closed curve through given points, so that a DXF reader which
// draws a spline from its control data alone draws the same curve as one that uses the fit points.
#pragma once

#include <vector>

namespace fw {

struct DxfPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const DxfPoint&) const = default;
};

// A non-rational B-spline: control points and knots (control count + degree + 1 of them).
// The curve is drawn over [knots[degree], knots[knots.size() - degree - 1]].
struct BSplineData {
    int degree = 3;
    std::vector<DxfPoint> control_points;
    std::vector<double> knots;
};

// The closed cubic that passes through every fit point, parametrised by chord length and C2 also
// where it closes. The fit points may end on their first point again; neighbours that (nearly)
// coincide count once. With fewer than three distinct points the curve is the closed polygon through them
// (degree 1); with none there is no control data at all. The control points wrap round: the first
// three equal the last three, and the knots continue periodically beyond the drawn range.
BSplineData closed_interpolating_spline(const std::vector<DxfPoint>& fit_points);

}  // namespace fw
