// Triangles that cover a wing's end cap, a simple polygon given by its corners in order.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace fw {

using CapTriangle = std::array<std::size_t, 3>;  // indices into the polygon's corners

// The fan from corner 0 when it lies inside the polygon and no other choice of diagonals gives
// better-shaped triangles (a triangle, a square); otherwise the Delaunay triangulation constrained
// by the outline, from a monotone sweep along the outline's longest direction (ear clipping when
// that does not apply) improved by edge flips. Triangles keep the polygon's own winding;
// degenerate ones occur only in a fan.
std::vector<CapTriangle> triangulate_cap(const std::vector<std::array<double, 2>>& corners);

}  // namespace fw
