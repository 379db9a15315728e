// The extruded wing mesh and the limits that frame it in the 3-D view.
#include "core/errors.hpp"
#include "core/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fw {
namespace {

// Twice the signed area of the closed polygon; negative when it runs clockwise seen from +Z.
double twice_signed_area(const std::vector<double>& x, const std::vector<double>& y) {
    double sum = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::size_t j = (i + 1) % x.size();
        // The unit square (0,0), (1,0), (1,1), (0,1) sums to 2; the same points in reverse order
        // give -2.
        sum += x[i] * y[j] - x[j] * y[i];
    }
    return sum;
}

}  // namespace

SectionVertices profile_xy_to_section_vertices(std::span<const double> x, std::span<const double> y, double z) {
    if (x.size() != y.size()) throw InputError("X and Y arrays must have the same length.");
    SectionVertices out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) out[i] = {x[i], y[i], z};
    return out;
}

ExtrudedMesh build_extruded_mesh(std::span<const double> x, std::span<const double> y, double span) {
    // Written as a negated comparison so that a NaN span is refused too.
    if (!(span > 0)) throw InputError("Span must be greater than zero.");
    // A repeated end point would count as a separate vertex; the modulo below already supplies the
    // closing edge.
    const ProfileXy open = strip_duplicate_closing_point(x, y);
    const std::size_t n = open.x.size();
    if (n < 3) throw InputError("Profile must contain at least 3 unique points.");

    ExtrudedMesh mesh;
    mesh.root = profile_xy_to_section_vertices(open.x, open.y, 0.0);
    mesh.tip = profile_xy_to_section_vertices(open.x, open.y, span);

    // A clockwise contour (a section mirrored about one axis) would give inward faces with the
    // counter-clockwise vertex orders, so its faces are wound the other way round.
    const bool clockwise = twice_signed_area(open.x, open.y) < 0.0;
    mesh.side_quads.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const double dx = mesh.root[j][0] - mesh.root[i][0];
        const double dy = mesh.root[j][1] - mesh.root[i][1];
        // An edge this short has no usable normal, so it gets no side face. Its vertices stay in
        // root, tip and both caps, so side_quads may hold fewer than n faces.
        if (std::sqrt(dx * dx + dy * dy) <= 1e-12) continue;
        if (clockwise) {
            mesh.side_quads.push_back({mesh.root[j], mesh.root[i], mesh.tip[i], mesh.tip[j]});
        } else {
            // For a counter-clockwise contour with an edge from (0,0) to (1,0), the interior lies
            // towards +Y and this order gives the normal (0,-1,0), which points outward.
            mesh.side_quads.push_back({mesh.root[i], mesh.root[j], mesh.tip[j], mesh.tip[i]});
        }
    }
    if (mesh.side_quads.empty()) throw InputError("Unable to build 3D mesh from the current profile.");

    mesh.root_cap = mesh.root;
    mesh.tip_cap = mesh.tip;
    // Counter-clockwise order faces +Z, which suits the tip, so the root is reversed. A clockwise
    // contour already faces -Z, so the tip is reversed instead.
    std::reverse(clockwise ? mesh.tip_cap.begin() : mesh.root_cap.begin(),
                 clockwise ? mesh.tip_cap.end() : mesh.root_cap.end());
    return mesh;
}

DisplayLimits3d compute_display_limits_3d(std::span<const Vertex3> points_xyz_mm, DisplayPads pads) {
    if (points_xyz_mm.empty()) throw InputError("3D display limits require Nx3 points.");
    Vertex3 mins = points_xyz_mm.front();
    Vertex3 maxs = points_xyz_mm.front();
    for (const Vertex3& p : points_xyz_mm) {
        for (std::size_t k = 0; k < 3; ++k) {
            mins[k] = std::min(mins[k], p[k]);
            maxs[k] = std::max(maxs[k], p[k]);
        }
    }
    const double ratios[3] = {pads.pad_ratio_xy, pads.pad_ratio_xy, pads.pad_ratio_z};
    std::array<double, 2> limits[3];
    std::array<double, 3> aspect{};
    for (std::size_t k = 0; k < 3; ++k) {
        const double extent = std::max(maxs[k] - mins[k], 1e-09);
        // With the default pads, an X extent of 100 gets 12 on each side, giving a width of 124.
        // An extent of 10 would get only 1.2, so the minimum of 3 applies and the width is 16.
        const double pad = std::max(extent * ratios[k], pads.min_pad_mm);
        limits[k] = {mins[k] - pad, maxs[k] + pad};
        aspect[k] = std::max(limits[k][1] - limits[k][0], 1.0);
    }
    return {limits[0], limits[1], limits[2], aspect};
}

}  // namespace fw
