#include "core/atomic_file.hpp"
#include "core/errors.hpp"
#include "core/exporters.hpp"
#include "core/number_text.hpp"
#include "core/stl_cap.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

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

using VectorText = std::array<std::string, 3>;

VectorText vector_text(const Vertex3& v) {
    return {format_scientific(v[0], 9), format_scientific(v[1], 9), format_scientific(v[2], 9)};
}

void append_vector(std::string& out, std::string_view lead, const VectorText& v) {
    out += lead;
    out += v[0];
    out += ' ';
    out += v[1];
    out += ' ';
    out += v[2];
    out += '\n';
}

// The corner as a reader of the file holds it: STL is a single-precision format, and a reader that
// rounds each written number to single precision and recomputes the facet's normal must find the
// written one. Empty when a number does not fit in single precision.
std::optional<Vertex3> single_precision_corner(const VectorText& text) {
    Vertex3 corner{};
    for (std::size_t k = 0; k < 3; ++k) {
        float value = 0.0f;
        const auto [end, error] = std::from_chars(text[k].data(), text[k].data() + text[k].size(), value);
        if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
        corner[k] = value;
    }
    return corner;
}

// The normal of the facet as written: from its corners in single precision where they fit and still
// make a facet, from the exact corners otherwise.
Vertex3 written_normal(const Triangle& t, const std::array<VectorText, 3>& text) {
    const auto a = single_precision_corner(text[0]);
    const auto b = single_precision_corner(text[1]);
    const auto c = single_precision_corner(text[2]);
    if (a && b && c) {
        const Vertex3 normal = detail::triangle_normal(*a, *b, *c);
        if (normal != Vertex3{0.0, 0.0, 0.0}) return normal;
    }
    return detail::triangle_normal(t[0], t[1], t[2]);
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
                     double span, std::string_view solid_name, AtomicFileOptions file_options) {
    // The mesh's own checks come first; non-finite numbers are refused after them.
    const ExtrudedMesh mesh = build_extruded_mesh(x, y, span);
    require_finite_outline(x, y);
    if (!std::isfinite(span)) throw InputError("Span must be a finite number.");

    std::vector<Triangle> triangles;
    triangles.reserve(2 * mesh.side_quads.size() + 2 * mesh.root_cap.size());
    for (const Quad& q : mesh.side_quads) {
        triangles.push_back({q[0], q[1], q[2]});
        triangles.push_back({q[0], q[2], q[3]});
    }
    append_cap(triangles, mesh.root_cap);
    append_cap(triangles, mesh.tip_cap);

    AtomicFile file(path, file_options);
    std::string chunk = "solid " + std::string(solid_name) + "\n";
    for (const Triangle& t : triangles) {
        const std::array<VectorText, 3> corners{vector_text(t[0]), vector_text(t[1]), vector_text(t[2])};
        append_vector(chunk, "  facet normal ", vector_text(written_normal(t, corners)));
        chunk += "    outer loop\n";
        for (const VectorText& v : corners) append_vector(chunk, "      vertex ", v);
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
