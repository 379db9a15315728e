/*
 * Checks the solid made by sweeping a section along z, from the plain vertex rows up to the padded
 * limits for showing it. Small triangles pin the exact vertex order of caps and side quads, while
 * real airfoil sections go through a general check that the surface is closed and faces outward.
 * That check gathers the faces, counts their directed edges and sums a signed volume, so it does
 * not depend on where a face starts.
 */
#include "core/geometry.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace fw {
namespace {

using testing::expect_error;

Vertex3 v(double x, double y, double z) {
    return {x, y, z};
}

TEST(ProfileXyToSectionVertices, RowsAtOneHeight) {
    const std::vector<double> x{1, 2}, y{3, 4};
    EXPECT_EQ(profile_xy_to_section_vertices(x, y, 0.5), (SectionVertices{v(1, 3, 0.5), v(2, 4, 0.5)}));
}

TEST(BuildExtrudedMesh, OpenAndClosedTriangleGiveTheSameMesh) {
    const std::vector<double> ox{0, 1, 0}, oy{0, 0, 1}, cx{0, 1, 0, 0}, cy{0, 0, 1, 0};
    // The closed input loses its repeated point before the sweep, so both inputs give three root
    // points. Quad i runs root i, root i+1, tip i+1, tip i, and the last one wraps to point 0. For
    // this counterclockwise triangle the root cap is reversed, which turns it towards -Z.
    for (const ExtrudedMesh& m : {build_extruded_mesh(ox, oy, 2.0), build_extruded_mesh(cx, cy, 2.0)}) {
        const Vertex3 r0 = v(0, 0, 0), r1 = v(1, 0, 0), r2 = v(0, 1, 0);
        const Vertex3 t0 = v(0, 0, 2), t1 = v(1, 0, 2), t2 = v(0, 1, 2);
        EXPECT_EQ(m.root, (SectionVertices{r0, r1, r2}));
        EXPECT_EQ(m.tip, (SectionVertices{t0, t1, t2}));
        EXPECT_EQ(m.side_quads, (std::vector<Quad>{{r0, r1, t1, t0}, {r1, r2, t2, t1}, {r2, r0, t0, t2}}));
        EXPECT_EQ(m.root_cap, (SectionVertices{r2, r1, r0}));
        EXPECT_EQ(m.tip_cap, (SectionVertices{t0, t1, t2}));
    }
}

TEST(BuildExtrudedMesh, SkipsZeroLengthEdgesOnly) {
    struct Case {
        const char* label;
        std::vector<double> x, y;
        std::size_t vertices, quads;
    };
    // Points are kept even where an edge is dropped, so the vertex and quad counts can differ. In
    // the first row the edge from (1,0) to (1,0) has no length: four vertices, three quads.
    // Collinear points still give three real edges. In the last row one closing copy is removed,
    // and the other leaves a zero-length edge back to the start.
    const Case cases[] = {
        {"repeated inner point", {0, 1, 1, 0}, {0, 0, 0, 1}, 4, 3},
        {"collinear points", {0, 1, 2}, {0, 0, 0}, 3, 3},
        {"two closing copies keep one", {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, 4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ExtrudedMesh m = build_extruded_mesh(c.x, c.y, 1.0);
        EXPECT_EQ(m.root.size(), c.vertices);
        EXPECT_EQ(m.root_cap.size(), c.vertices);
        EXPECT_EQ(m.side_quads.size(), c.quads);
    }
}

TEST(BuildExtrudedMesh, ErrorsInTheirFixedOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* label;
        std::vector<double> x, y;
        double span;
        const char* message;
    };
    // The span is checked first, so an empty profile with span 0 reports the span. NaN must fail
    // too, although "span <= 0" is false for it. The point count is taken after the closing repeat
    // is dropped and does not look for equal points: three equal points become two and fail the
    // count, while four become three, pass it and then fail because no edge has a length.
    const Case cases[] = {
        {"zero span before anything", {}, {}, 0.0, "Span must be greater than zero."},
        {"negative span", {0, 1, 0}, {0, 0, 1}, -1.0, "Span must be greater than zero."},
        {"NaN span", {0, 1, 0}, {0, 0, 1}, nan, "Span must be greater than zero."},
        {"three equal points", {1, 1, 1}, {2, 2, 2}, 1.0, "Profile must contain at least 3 unique points."},
        {"two points and the first again", {0, 1, 0}, {0, 0, 0}, 1.0, "Profile must contain at least 3 unique points."},
        {"four equal points", {1, 1, 1, 1}, {2, 2, 2, 2}, 1.0, "Unable to build 3D mesh from the current profile."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        expect_error([&] { build_extruded_mesh(c.x, c.y, c.span); }, c.message);
    }
}

Vertex3 cross(const Vertex3& a, const Vertex3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vertex3& a, const Vertex3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Every face of the mesh as one polygon in its vertex order.
std::vector<std::vector<Vertex3>> faces_of(const ExtrudedMesh& m) {
    // The caps can have many corners and the sides have four, so the fixed-size quads are copied
    // into vectors to share one face type.
    std::vector<std::vector<Vertex3>> faces{m.root_cap, m.tip_cap};
    for (const Quad& q : m.side_quads) faces.emplace_back(q.begin(), q.end());
    return faces;
}

// A closed surface with consistent winding uses each edge once in each direction; its signed
// volume (divergence theorem) is positive exactly when the faces point outward.
void expect_outward_closed_surface(const ExtrudedMesh& m, double expected_volume) {
    // Vertices are compared by exact coordinates, so neighbouring faces must carry identical
    // values for a shared corner; a rounding difference would show up as an unmatched edge.
    std::map<std::pair<Vertex3, Vertex3>, int> directed;
    double volume = 0.0;
    for (const auto& face : faces_of(m)) {
        for (std::size_t i = 0; i < face.size(); ++i) ++directed[{face[i], face[(i + 1) % face.size()]}];
        // The face is split into a fan of triangles from its first corner, and each adds the
        // signed volume of its tetrahedron with the origin, a·(b×c)/6. Parts outside the solid
        // cancel by sign, so the origin may lie anywhere and the cap need not be convex.
        for (std::size_t i = 1; i + 1 < face.size(); ++i) volume += dot(face[0], cross(face[i], face[i + 1])) / 6.0;
    }
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1);
        // The lookup must succeed before it is dereferenced, hence the ASSERT. An edge without its
        // reverse is a hole, or a neighbour wound the wrong way.
        const auto back = directed.find({edge.second, edge.first});
        ASSERT_NE(back, directed.end());
        EXPECT_EQ(back->second, 1);
    }
    EXPECT_NEAR(volume, expected_volume, 1e-9 * expected_volume);
    // Caps: the root faces -Z, the tip +Z (Newell normal of the polygon).
    auto normal_z = [](const SectionVertices& poly) {
        double nz = 0.0;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Vertex3& a = poly[i];
            const Vertex3& b = poly[(i + 1) % poly.size()];
            // The sum is twice the signed area, positive when the polygon runs counterclockwise
            // seen from +Z. For (0,0), (1,0), (0,1) the terms are 0, 1 and 0, so nz is 1.
            nz += (a[0] - b[0]) * (a[1] + b[1]);
        }
        return nz;
    };
    EXPECT_LT(normal_z(m.root_cap), 0.0);
    EXPECT_GT(normal_z(m.tip_cap), 0.0);
}

// Shoelace area of a closed contour. The loop does not wrap from the last point to the first, so
// the first point must be repeated at the end. The absolute value makes it usable for clockwise
// sections as well.
double area_of(const ProfileXy& c) {
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < c.x.size(); ++i) sum += c.x[i] * c.y[i + 1] - c.x[i + 1] * c.y[i];
    return std::abs(sum) / 2.0;
}

// A section mirrored about exactly one axis runs clockwise; its wing must still face outward.
TEST(BuildExtrudedMesh, FacesPointOutwardWhateverTheWinding) {
    struct Case {
        const char* label;
        SectionMode mode;
        TransformOptions transform;
    };
    const Case cases[] = {
        {"flat", SectionMode::flat, {}},
        {"mirrored about X", SectionMode::flat, {.mirror_x = true}},
        {"mirrored about Y", SectionMode::flat, {.mirror_y = true}},
        {"mirrored about both", SectionMode::flat, {.mirror_x = true, .mirror_y = true}},
        {"mirrored about X and rotated", SectionMode::flat, {.angle_deg = 30.0, .mirror_x = true}},
        {"bent concave, mirrored about Y", SectionMode::curved, {.angle_deg = -12.0, .mirror_y = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The bending values are filled in for the flat rows too, where they have no effect on the
        // shape. The TransformOptions of a row merely carry its angle and mirrors into this
        // record.
        const ProfileXy section = generate_airfoil_xy({.mode = c.mode,
                                                       .code = "2412",
                                                       .chord = 0.1,
                                                       .n_side = 24,
                                                       .radius = 0.2,
                                                       .curvature_dir = CurvatureDirection::concave,
                                                       .keep_developed_chord = true,
                                                       .angle_deg = c.transform.angle_deg,
                                                       .mirror_x = c.transform.mirror_x,
                                                       .mirror_y = c.transform.mirror_y});
        const ExtrudedMesh m = build_extruded_mesh(section.x, section.y, 0.3);
        const ProfileXy open = strip_duplicate_closing_point(section.x, section.y);
        // An outward surface must come from the order of the face corners, not from reversing the
        // section: the root still lists the points as they were given. With 24 points per side the
        // contour has 49 points, 48 without the repeat, and so 48 quads.
        EXPECT_EQ(m.root, profile_xy_to_section_vertices(open.x, open.y, 0.0));  // contour order kept
        EXPECT_EQ(m.side_quads.size(), 48u);
        expect_outward_closed_surface(m, area_of(section) * 0.3);
    }
}

// Same shape as the triangle above but listed clockwise: quads start at root i+1 instead of root
// i, and the tip cap is the reversed one. The area of 0.5 times the span of 2 gives the volume of
// 1.
TEST(BuildExtrudedMesh, ClockwiseTriangleWindsItsFacesTheOtherWay) {
    const std::vector<double> x{0, 0, 1}, y{0, 1, 0};
    const ExtrudedMesh m = build_extruded_mesh(x, y, 2.0);
    const Vertex3 r0 = v(0, 0, 0), r1 = v(0, 1, 0), r2 = v(1, 0, 0);
    const Vertex3 t0 = v(0, 0, 2), t1 = v(0, 1, 2), t2 = v(1, 0, 2);
    EXPECT_EQ(m.side_quads, (std::vector<Quad>{{r1, r0, t0, t1}, {r2, r1, t1, t2}, {r0, r2, t2, t0}}));
    EXPECT_EQ(m.root_cap, (SectionVertices{r0, r1, r2}));
    EXPECT_EQ(m.tip_cap, (SectionVertices{t2, t1, t0}));
    expect_outward_closed_surface(m, 1.0);
}

TEST(ComputeDisplayLimits3d, PadsEachAxis) {
    struct Case {
        const char* label;
        std::vector<Vertex3> points;
        DisplayPads pads;
        std::array<double, 2> xlim, ylim, zlim;
        std::array<double, 3> aspect;
    };
    // In the first row x spans 100 and is padded by 12, z spans 200 and is padded by 16, and y
    // spans 10, where 12 percent would be 1.2 and the minimum of 3 takes over. The aspect is the
    // padded width, such as 112 + 12 = 124. Without a minimum a single point still gets a tiny
    // non-zero width, so the limits do not collapse, and its aspect is 1.
    const Case cases[] = {
        {"ratio and minimum pads", {v(0, 0, 0), v(100, 10, 200)}, {}, {-12, 112}, {-3, 13}, {-16, 216}, {124, 16, 232}},
        {"single point", {v(5, 5, 5)}, {}, {2, 8}, {2, 8}, {2, 8}, {6, 6, 6}},
        {"single point without minimum",
         {v(5, 5, 5)},
         {.min_pad_mm = 0.0},
         {5 - 1.2e-10, 5 + 1.2e-10},
         {5 - 1.2e-10, 5 + 1.2e-10},
         {5 - 8e-11, 5 + 8e-11},
         {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const DisplayLimits3d d = compute_display_limits_3d(c.points, c.pads);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_DOUBLE_EQ(d.xlim[k], c.xlim[k]);
            EXPECT_DOUBLE_EQ(d.ylim[k], c.ylim[k]);
            EXPECT_DOUBLE_EQ(d.zlim[k], c.zlim[k]);
        }
        for (std::size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(d.aspect[k], c.aspect[k]);
    }
    expect_error([] { compute_display_limits_3d({}); }, "3D display limits require Nx3 points.");
}

}  // namespace
}  // namespace fw
