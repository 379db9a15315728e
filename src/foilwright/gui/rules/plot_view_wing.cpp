/*
 * Turns a section outline in metres into a wing scene in millimetres and draws that scene onto 3-D
 * axes. Faces, caps, outlines and ribs come from a mesh extruded from a thinned copy of the
 * outline, while the view limits come from the whole outline. A refused span or size fails while
 * the scene is computed, before any axes are touched. Drawing then only reads the finished scene.
 */
#include "foilwright/gui/rules/plot_view_wing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "core/units.hpp"
#include "foilwright/gui/rules/plot_view.hpp"

namespace fw::gui {
namespace {

// At most 47 ribs for any contour: every vertex below 48 vertices, then 24 to 36.
constexpr std::size_t kRibDivisor = 24;

// Drawing styles, widths in points.
constexpr double kSideEdgeWidth = 0.35;
constexpr double kSideAlpha = 0.35;
constexpr double kCapEdgeWidth = 0.7;
constexpr double kCapAlpha = 0.48;
constexpr double kOutlineWidth = 1.4;
constexpr double kRibWidth = 0.7;
constexpr double kRibAlpha = 0.8;
constexpr double kTickLabelSize = 7.0;
constexpr double kTickPad = 0.0;
constexpr double kLabelPad = 2.0;

plot::Vec3 mm(const Vertex3& v) {
    return plot::Vec3{v[0] * kMillimetresPerMetre, v[1] * kMillimetresPerMetre, v[2] * kMillimetresPerMetre};
}

// Reserves one slot more than the vertices need, so closed() can append the repeated first vertex
// without a reallocation.
std::vector<plot::Vec3> mm_all(const SectionVertices& vertices) {
    std::vector<plot::Vec3> out;
    out.reserve(vertices.size() + 1);
    for (const Vertex3& v : vertices) out.push_back(mm(v));
    return out;
}

std::vector<plot::Vec3> closed(std::vector<plot::Vec3> loop) {
    if (!loop.empty()) loop.push_back(loop.front());
    return loop;
}

}  // namespace

ProfileXy thin_outline(const ProfileXy& outline, std::size_t per_side) {
    const ProfileXy open = strip_duplicate_closing_point(outline.x, outline.y);
    const std::size_t n = open.x.size();
    // With the default of 400, outlines of up to 800 points come back untouched, closing point
    // included; a per_side of 0 turns thinning off.
    if (per_side == 0 || n <= 2 * per_side) return outline;
    std::size_t leading = 0;
    // Starting below zero lets point 0 set the first distance; the strict comparison keeps the
    // earliest of equally far points.
    double farthest = -1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = std::hypot(open.x[i] - open.x[0], open.y[i] - open.y[0]);
        if (d > farthest) {
            farthest = d;
            leading = i;
        }
    }
    ProfileXy out;
    // Points from..to-1 of the side that runs from point `from` to point `to` (n is point 0 again).
    const auto keep_side = [&](std::size_t from, std::size_t to) {
        const std::size_t intervals = to - from;
        // kept is at most intervals, so the indices rise without repeats: 1000 intervals kept as
        // 400 give offsets 0, 2, 5, 7 and so on up to 997. A side without intervals skips the loop
        // and its division.
        const std::size_t kept = std::min(intervals, per_side);
        for (std::size_t k = 0; k < kept; ++k) {
            const std::size_t i = from + k * intervals / kept;
            out.x.push_back(open.x[i]);
            out.y.push_back(open.y[i]);
        }
    };
    // The first side opens with the trailing edge and the second with the leading edge, so both
    // survive whatever the thinning.
    keep_side(0, leading);
    keep_side(leading, n);
    // A shorter open contour means a closing point was stripped; the original one goes back at the
    // end.
    if (n < outline.x.size()) {
        out.x.push_back(outline.x.back());
        out.y.push_back(outline.y.back());
    }
    return out;
}

WingScene compute_wing_scene(const ProfileXy& outline, const FormValues& values) {
    // A missing span counts as 0, which the mesh refuses as not greater than zero.
    const double span = values.span.value_or(0.0);
    const ProfileXy drawn = thin_outline(outline);
    const ExtrudedMesh mesh = build_extruded_mesh(drawn.x, drawn.y, span);
    WingScene scene;
    scene.side_quads.reserve(mesh.side_quads.size());
    for (const Quad& q : mesh.side_quads) scene.side_quads.push_back({mm(q[0]), mm(q[1]), mm(q[2]), mm(q[3])});
    scene.caps = {mm_all(mesh.root_cap), mm_all(mesh.tip_cap)};
    scene.root_outline = closed(mm_all(mesh.root));
    scene.tip_outline = closed(mm_all(mesh.tip));
    const std::size_t n = mesh.root.size();
    // 800 vertices give a step of 33 and ribs at 0, 33 and so on up to 792, 25 in all. The indices
    // also fit the closed outlines, whose extra vertex stands at the end.
    const std::size_t step = std::max<std::size_t>(1, n / kRibDivisor);
    for (std::size_t i = 0; i < n; i += step) scene.rib_vertices.push_back(i);
    scene.title = wing_title(values);
    scene.title_name_bytes = title_name_bytes(values);

    // The whole outline's root and tip frame the view, so thinning cannot move the box: the
    // limits depend only on the lowest and highest coordinates.
    const ProfileXy open = strip_duplicate_closing_point(outline.x, outline.y);
    const auto [xlo, xhi] = std::minmax_element(open.x.begin(), open.x.end());
    const auto [ylo, yhi] = std::minmax_element(open.y.begin(), open.y.end());
    // Two opposite corners are enough: the outline's low corner at the root, z 0, and its high
    // corner at the tip, z equal to the span.
    const std::array<Vertex3, 2> corners{
        Vertex3{*xlo * kMillimetresPerMetre, *ylo * kMillimetresPerMetre, 0.0},
        Vertex3{*xhi * kMillimetresPerMetre, *yhi * kMillimetresPerMetre, span * kMillimetresPerMetre}};
    scene.limits = compute_display_limits_3d(corners);
    const DisplayLimits3d& lim = scene.limits;
    // Called only for their refusal of limits beyond the doubles. Both x and y come from the
    // outline, so both report the chord.
    drawable_limits(lim.xlim[0], lim.xlim[1], "Chord");
    drawable_limits(lim.ylim[0], lim.ylim[1], "Chord");
    drawable_limits(lim.zlim[0], lim.zlim[1], "Span");
    return scene;
}

void draw_wing_scene(plot::Axes3d& ax, const WingScene& scene, const ThemeColors& colors, const plot::Camera& camera) {
    ax.clear();
    ax.set_background(colors.plot_bg);
    ax.add_polygons(
        scene.side_quads,
        plot::PolygonCollectionStyle{
            .faces = {colors.accent}, .edge = colors.plot_bg, .edge_width = kSideEdgeWidth, .alpha = kSideAlpha});
    ax.add_polygons(scene.caps, plot::PolygonCollectionStyle{.faces = {colors.plot_fill, colors.plot_fill_alt},
                                                             .edge = colors.muted,
                                                             .edge_width = kCapEdgeWidth,
                                                             .alpha = kCapAlpha});
    ax.plot(scene.root_outline, plot::Line3dStyle{.color = colors.accent, .width = kOutlineWidth});
    ax.plot(scene.tip_outline, plot::Line3dStyle{.color = colors.accent_alt, .width = kOutlineWidth});
    for (std::size_t i : scene.rib_vertices) {
        ax.plot({scene.root_outline[i], scene.tip_outline[i]},
                plot::Line3dStyle{.color = colors.muted, .width = kRibWidth, .alpha = kRibAlpha});
    }
    ax.set_title(scene.title, scene.title_name_bytes);
    ax.set_label(0, "X [mm]");
    ax.set_label(1, "Y [mm]");
    ax.set_label(2, "Z [mm]");
    // The layer draws 3-D grid lines solid; their colour is the theme's grid colour.
    ax.set_grid_color(colors.grid);
    ax.set_tick_color(colors.fg);
    ax.set_projection(plot::Projection::perspective);
    const DisplayLimits3d& lim = scene.limits;
    ax.set_xlim(lim.xlim[0], lim.xlim[1]);
    ax.set_ylim(lim.ylim[0], lim.ylim[1]);
    ax.set_zlim(lim.zlim[0], lim.zlim[1]);
    // The limits are already set, and the ticks and camera still follow after a refusal. The
    // shares stretch the chord against the span by 1.45 / 0.44, about 3.3 times.
    try {
        ax.set_box_aspect(
            {lim.aspect[0] * kWingBoxShares[0], lim.aspect[1] * kWingBoxShares[1], lim.aspect[2] * kWingBoxShares[2]},
            kWingBoxZoom);
    } catch (const std::invalid_argument&) {
        // Cosmetic: proportions beyond the doubles (a chord near their end) leave the default box.
    }
    ax.set_tick_pad(kTickPad);
    ax.set_tick_label_size(kTickLabelSize);
    ax.set_label_pad(kLabelPad);
    ax.set_camera(camera.elev, camera.azim);
}

}  // namespace fw::gui
