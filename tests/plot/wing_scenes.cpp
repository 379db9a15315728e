/*
 * Draws two ready-made pictures of a NACA 2412 wing into a figure, a flat section with force
 * arrows and an extruded wing in perspective. Both scenes first bring the figure's axes to the
 * right kind and a common look, then add shapes, and set the view limits from the drawn geometry.
 * The profile is built with a chord of 0.1 and multiplied by 1000, so everything plotted is in
 * millimetres.
 */
#include "wing_scenes.hpp"

#include <algorithm>

#include "core/geometry.hpp"
#include "plot/mesh_points.hpp"

namespace fw::plot::testing {
namespace {

constexpr PlotColors colors{};

Axes& prepare(Figure& figure, AxesKind kind) {
    // Axes of the right kind are kept and cleared below, others are replaced. The reference is
    // taken only after this, so that it refers to the axes now in the figure.
    if (figure.axes_kind() != kind) figure.replace_axes(kind);
    Axes& ax = figure.axes();
    if (kind == AxesKind::three_d) {
        figure.set_subplot_margins(0.03, 0.985, 0.05, 0.95);
        ax.set_position(BoxFractions{0.015, 0.07, 0.97, 0.84});
    } else {
        figure.set_subplot_margins(0.055, 0.985, 0.08, 0.94);
        ax.set_position(BoxFractions{0.06, 0.12, 0.91, 0.76});
    }
    figure.set_face_color(colors.plot_bg);
    ax.clear();
    ax.set_background(colors.plot_bg);
    ax.set_tick_color(colors.fg);
    ax.set_title_color(colors.fg);
    for (int axis = 0; axis < 3; ++axis) ax.set_label_color(axis, colors.fg);
    ax.set_label(0, "X [mm]");
    ax.set_label(1, "Y [mm]");
    return ax;
}

ProfileXy section_mm(long long n_side) {
    ProfileXy p = build_base_airfoil_xy("2412", n_side, 0.1);
    for (double& v : p.x) v *= 1000.0;
    for (double& v : p.y) v *= 1000.0;
    return p;
}

}  // namespace

void draw_section_2d(Figure& figure, long long n_side) {
    // The cast relies on prepare having just made sure that the figure holds axes of the kind
    // passed to it; the two must be changed together.
    auto& ax = static_cast<Axes2d&>(prepare(figure, AxesKind::two_d));
    const ProfileXy p = section_mm(n_side);
    ax.plot(p.x, p.y, LineStyle{.color = colors.accent, .width = 1.3, .marker = Marker::point, .marker_size = 2.0});
    ax.set_title("NACA 2412 | chord=100.0 mm | span=200.0 mm | Flat profile");
    ax.set_grid(
        GridStyle{.visible = true, .color = colors.grid, .alpha = 0.7, .dash = dashed_pattern(0.6), .width = 0.6});
    ax.set_equal_aspect(true);
    ax.set_frame_color(colors.muted);

    double xmin = *std::min_element(p.x.begin(), p.x.end());
    double xmax = *std::max_element(p.x.begin(), p.x.end());
    double ymin = *std::min_element(p.y.begin(), p.y.end());
    double ymax = *std::max_element(p.y.begin(), p.y.end());
    // The padding follows the section's size but is at least 2 mm. A section 100 mm long gets 8 mm
    // at the sides, while one about 12 mm high would get only 1.4 mm and so takes the 2 mm.
    const double pad_x = std::max((xmax - xmin) * 0.08, 2.0);
    const double pad_y = std::max((ymax - ymin) * 0.12, 2.0);
    // Lift and drag from the centre of pressure at a quarter chord, the flow above the section.
    const double lift_len = 28.0;
    const double drag_len = 6.0;
    const ArrowStyle force{.width = 1.6, .head_scale = 11.0};
    ArrowStyle lift = force;
    lift.color = colors.lift;
    ax.arrow(25.0, 0.0, 25.0, lift_len, lift);
    // Raising ymax to the lift arrow's tip puts the flow arrow above it. With pad_y at 2, flow_y
    // is 28 + 0.9 = 28.9. The padding was computed before this and still reflects the section
    // alone.
    ymax = std::max(ymax, lift_len);
    const double flow_y = ymax + pad_y * 0.45;
    const double flow_x0 = xmin - pad_x * 0.25;
    const double flow_x1 = flow_x0 + lift_len + drag_len;
    ArrowStyle flow = force;
    flow.color = colors.muted;
    flow.alpha = 0.85;
    ax.arrow(flow_x0, flow_y, flow_x1, flow_y, flow);
    ArrowStyle drag = force;
    drag.color = colors.drag;
    ax.arrow(25.0, 0.0, 25.0 + drag_len, 0.0, drag);
    // A single point with the line turned off leaves just a round marker where the lift and drag
    // arrows start.
    ax.plot({25.0}, {0.0},
            LineStyle{.draw_line = false,
                      .marker = Marker::circle,
                      .marker_size = 6.0,
                      .marker_face = colors.drag,
                      .marker_edge = colors.fg,
                      .marker_edge_width = 0.9,
                      .zorder = 6.0});
    // The limits take in the flow arrow as well as the section, since the arrow's position is
    // derived from the padding and not from the profile.
    ax.set_xlim(xmin - pad_x, std::max(xmax, flow_x1) + pad_x);
    ax.set_ylim(ymin - pad_y, std::max(ymax, flow_y) + pad_y);
}

void draw_wing_3d(Figure& figure, long long n_side) {
    auto& ax = static_cast<Axes3d&>(prepare(figure, AxesKind::three_d));
    const ProfileXy p = build_base_airfoil_xy("2412", n_side, 0.1);
    // The mesh stays in the profile's own unit, so each use below has to scale it by kMmPerMetre.
    const ExtrudedMesh mesh = build_extruded_mesh(p.x, p.y, 0.2);
    constexpr double kMmPerMetre = 1000.0;

    std::vector<std::vector<Vec3>> quads;
    for (const Quad& q : mesh.side_quads) quads.push_back(to_vec3(q, kMmPerMetre));
    ax.add_polygons(
        std::move(quads),
        PolygonCollectionStyle{.faces = {colors.accent}, .edge = colors.plot_bg, .edge_width = 0.35, .alpha = 0.35});
    ax.add_polygons(
        {to_vec3(mesh.root_cap, kMmPerMetre), to_vec3(mesh.tip_cap, kMmPerMetre)},
        PolygonCollectionStyle{
            .faces = {colors.plot_fill, colors.plot_fill_alt}, .edge = colors.muted, .edge_width = 0.7, .alpha = 0.48});
    std::vector<Vec3> root = to_vec3(mesh.root, kMmPerMetre);
    std::vector<Vec3> tip = to_vec3(mesh.tip, kMmPerMetre);
    // Repeating the first point closes each outline when it is drawn as a line.
    root.push_back(root.front());
    tip.push_back(tip.front());
    ax.plot(root, Line3dStyle{.color = colors.accent, .width = 1.4});
    ax.plot(tip, Line3dStyle{.color = colors.accent_alt, .width = 1.4});
    const std::size_t n = mesh.root.size();
    // Spanwise lines join every step-th pair of root and tip points: 100 points give a step of 4
    // and 25 lines. The minimum of 1 matters below 24 points, where the division gives 0 and the
    // loop would never advance.
    const std::size_t step = std::max<std::size_t>(1, n / 24);
    for (std::size_t i = 0; i < n; i += step) {
        ax.plot({to_vec3(mesh.root[i], kMmPerMetre), to_vec3(mesh.tip[i], kMmPerMetre)},
                Line3dStyle{.color = colors.muted, .width = 0.7, .alpha = 0.8});
    }

    ax.set_title("NACA 2412 | chord=100.0 mm | span=200.0 mm | Flat profile");
    ax.set_label(2, "Z [mm]");
    ax.set_grid_color(colors.grid);
    ax.set_tick_label_size(7.0);
    ax.set_tick_pad(0.0);
    ax.set_label_pad(2.0);
    ax.set_projection(Projection::perspective);
    // The limits come from both end outlines, scaled here because the vertices are copied straight
    // from the mesh.
    std::vector<Vertex3> all = mesh.root;
    for (const Vertex3& v : mesh.tip) all.push_back(v);
    for (Vertex3& v : all) v = Vertex3{v[0] * kMmPerMetre, v[1] * kMmPerMetre, v[2] * kMmPerMetre};
    const DisplayLimits3d lim = compute_display_limits_3d(all);
    ax.set_xlim(lim.xlim[0], lim.xlim[1]);
    ax.set_ylim(lim.ylim[0], lim.ylim[1]);
    ax.set_zlim(lim.zlim[0], lim.zlim[1]);
    // The factors change the box's proportions on screen, making it longer in X and flatter in Y
    // and Z; the data limits set above stay as they are.
    ax.set_box_aspect({lim.aspect[0] * 1.45, lim.aspect[1] * 0.62, lim.aspect[2] * 0.44}, 1.18);
    ax.set_camera(10.0, -102.0);
    ax.set_pane_colors(colors.panel_alt, colors.muted);
}

}  // namespace fw::plot::testing
