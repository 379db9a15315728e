#include "core/atomic_file.hpp"
#include "core/exporters.hpp"
#include "core/number_text.hpp"
#include "core/stl_cap.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw {
namespace {

using Triangle = std::array<Vertex3, 3>;

// A facet whose twice area is at most this (in the outline's units squared) has no normal.
constexpr double kDegenerateTwiceArea = 1e-15;
constexpr int kNoExponent = std::numeric_limits<int>::min();

// The binary exponent of the largest component, or kNoExponent for the zero vector.
int largest_exponent(const Vertex3& v) {
    const double largest = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    return largest == 0.0 ? kNoExponent : std::ilogb(largest);
}

void append_cap(std::vector<Triangle>& triangles, const SectionVertices& cap) {
    std::vector<std::array<double, 2>> corners(cap.size());
    for (std::size_t i = 0; i < cap.size(); ++i) corners[i] = {cap[i][0], cap[i][1]};
    for (const CapTriangle& t : triangulate_cap(corners)) triangles.push_back({cap[t[0]], cap[t[1]], cap[t[2]]});
}

void append_vector(std::string& out, std::string_view lead, const Vertex3& v) {
    out += lead;
    for (std::size_t k = 0; k < 3; ++k) {
        if (k > 0) out += ' ';
        out += format_scientific(v[k], 9);
    }
    out += '\n';
}

}  // namespace

Vertex3 detail::triangle_normal(const Vertex3& v1, const Vertex3& v2, const Vertex3& v3) {
    Vertex3 a{v2[0] - v1[0], v2[1] - v1[1], v2[2] - v1[2]};
    Vertex3 b{v3[0] - v1[0], v3[1] - v1[1], v3[2] - v1[2]};
    // The edges are scaled by powers of two to about unit length, so that the products neither
    // overflow nor underflow whatever the size of the wing; otherwise the scaling changes no bit.
    const int a_exponent = largest_exponent(a);
    const int b_exponent = largest_exponent(b);
    if (a_exponent == kNoExponent || b_exponent == kNoExponent) return {0.0, 0.0, 0.0};
    for (double& c : a) c = std::scalbn(c, -a_exponent);
    for (double& c : b) c = std::scalbn(c, -b_exponent);
    const Vertex3 n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Twice the area is length * 2^(a_exponent + b_exponent); compared in the scaled units.
    if (length <= std::scalbn(kDegenerateTwiceArea, -(a_exponent + b_exponent))) return {0.0, 0.0, 0.0};
    return {n[0] / length, n[1] / length, n[2] / length};
}

void write_stl_ascii(const std::filesystem::path& path, std::span<const double> x, std::span<const double> y,
                     double span, std::string_view solid_name) {
    // The mesh's own checks come first; non-finite numbers are refused after them.
    const ExtrudedMesh mesh = build_extruded_mesh(x, y, span);
    require_finite_outline(x, y);
    if (!std::isfinite(span)) throw std::invalid_argument("Span must be a finite number.");

    std::vector<Triangle> triangles;
    triangles.reserve(2 * mesh.side_quads.size() + 2 * mesh.root_cap.size());
    for (const Quad& q : mesh.side_quads) {
        triangles.push_back({q[0], q[1], q[2]});
        triangles.push_back({q[0], q[2], q[3]});
    }
    append_cap(triangles, mesh.root_cap);
    append_cap(triangles, mesh.tip_cap);

    AtomicFile file(path);
    std::string chunk = "solid " + std::string(solid_name) + "\n";
    for (const Triangle& t : triangles) {
        append_vector(chunk, "  facet normal ", detail::triangle_normal(t[0], t[1], t[2]));
        chunk += "    outer loop\n";
        for (const Vertex3& v : t) append_vector(chunk, "      vertex ", v);
        chunk += "    endloop\n  endfacet\n";
        // A long wing is written in pieces rather than held as one text.
        if (chunk.size() > (1u << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    chunk += "endsolid " + std::string(solid_name) + "\n";
    file.write(chunk);
    file.commit();
}

}  // namespace fw
