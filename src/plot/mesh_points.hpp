// The geometry's mesh points (x, y, z arrays, as in an extruded wing) as the plot layer's points.
#pragma once

#include <array>
#include <iterator>
#include <vector>

#include "plot/projection.hpp"

namespace fw::plot {

using MeshPoint = std::array<double, 3>;

// scale converts the unit: 1000 turns the geometry's metres into millimetres.
inline Vec3 to_vec3(const MeshPoint& point, double scale = 1.0) {
    return Vec3{point[0] * scale, point[1] * scale, point[2] * scale};
}

// Every point of a contour, a quad or any other range of mesh points, in order.
template <class MeshPoints>
std::vector<Vec3> to_vec3(const MeshPoints& points, double scale = 1.0) {
    std::vector<Vec3> out;
    out.reserve(std::size(points));
    for (const MeshPoint& point : points) out.push_back(to_vec3(point, scale));
    return out;
}

}  // namespace fw::plot
