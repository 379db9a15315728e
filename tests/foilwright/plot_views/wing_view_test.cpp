// The 3-D wing view's scene: mesh in millimetres, ribs, title, limits, box and camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "foilwright/gui/rules/plot_view_wing.hpp"
#include "naca2412_views.hpp"
#include "support/test_support.hpp"

namespace fw::gui {
namespace {

FormValues form() {
    return testing::naca2412_values(100, 0.0);
}

// A circle of n distinct vertices, radius 50 mm, optionally closed by repeating the first.
ProfileXy circle(std::size_t n, bool closed) {
    ProfileXy p;
    for (std::size_t i = 0; i < n + (closed ? 1 : 0); ++i) {
        const double a = 2.0 * std::numbers::pi * static_cast<double>(i % n) / static_cast<double>(n);
        p.x.push_back(0.05 * std::cos(a));
        p.y.push_back(0.05 * std::sin(a));
    }
    return p;
}

TEST(WingView, RibsAtEveryStepThVertex) {
    struct Case {
        std::size_t vertices;
        std::size_t ribs, step;
    };
    for (const Case& c : {Case{200, 25, 8}, Case{47, 47, 1}, Case{48, 24, 2}, Case{3, 3, 1}, Case{800, 25, 33}}) {
        const WingScene s = compute_wing_scene(circle(c.vertices, true), form());
        ASSERT_EQ(s.rib_vertices.size(), c.ribs) << c.vertices;
        for (std::size_t i = 0; i < c.ribs; ++i) EXPECT_EQ(s.rib_vertices[i], i * c.step);
    }
}

TEST(WingView, MeshInMillimetresWithTheClosingPointDropped) {
    const WingScene s = compute_wing_scene(circle(40, true), form());
    ASSERT_EQ(s.root_outline.size(), 41u);  // closed exactly once
    EXPECT_EQ(s.root_outline.front(), s.root_outline.back());
    EXPECT_EQ(s.side_quads.size(), 40u);
    ASSERT_EQ(s.caps.size(), 2u);
    EXPECT_EQ(s.caps[0].size(), 40u);
    EXPECT_NEAR(s.root_outline[0].x, 50.0, 1e-12);
    EXPECT_EQ(s.root_outline[0].z, 0.0);
    EXPECT_NEAR(s.tip_outline[0].z, 200.0, 1e-12);
    // The root cap runs backwards, the tip cap forwards.
    EXPECT_EQ(s.caps[0].front(), s.root_outline[39]);
    EXPECT_EQ(s.caps[1].front(), s.tip_outline[0]);
    EXPECT_EQ(s.title, "NACA 2412 | chord=100.0 mm | span=200.0 mm | Flat profile");
    // 12 % of the extent in x and y, 8 % in z.
    EXPECT_NEAR(s.limits.xlim[0], -62.0, 1e-9);
    EXPECT_NEAR(s.limits.zlim[1], 216.0, 1e-9);
}

TEST(WingView, ThinnedOutlineKeepsBothEdgesAndEvenlySpreadPoints) {
    // 100000 intervals per side: the trailing edge, 400 intervals to the leading edge (the point
    // farthest from the trailing edge: on a cambered section just above the chord's end), 400 back.
    const ProfileXy full = build_base_airfoil_xy("2412", 100000, 0.1);
    const std::size_t n = full.x.size() - 1;
    std::size_t leading = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto far = [&](std::size_t k) { return std::hypot(full.x[k] - full.x[0], full.y[k] - full.y[0]); };
        if (far(i) > far(leading)) leading = i;
    }
    ASSERT_GT(leading, 99000u);
    ASSERT_LE(leading, 100000u);
    const ProfileXy thin = thin_outline(full);
    ASSERT_EQ(thin.x.size(), 801u);
    for (std::size_t k = 0; k < 800; ++k) {
        // In order and evenly over each side's indices, so the cosine spacing stays dense at both edges.
        const std::size_t i = k < 400 ? k * leading / 400 : leading + (k - 400) * (n - leading) / 400;
        EXPECT_EQ(thin.x[k], full.x[i]) << k;
        EXPECT_EQ(thin.y[k], full.y[i]) << k;
    }
    EXPECT_EQ(thin.x[400], full.x[leading]);
    EXPECT_EQ(thin.x.back(), full.x.back());  // closed as it was
    EXPECT_EQ(thin.y.back(), full.y.back());

    // At most 400 per side, and an open outline stays open.
    EXPECT_EQ(thin_outline(build_base_airfoil_xy("2412", 400, 0.1)), build_base_airfoil_xy("2412", 400, 0.1));
    const ProfileXy round = circle(1201, false);
    const ProfileXy open = thin_outline(round);
    ASSERT_EQ(open.x.size(), 800u);
    EXPECT_EQ(open.x.front(), round.x.front());
    EXPECT_EQ(open.x[400], round.x[600]);  // the point farthest from the first
}

TEST(WingView, LargeOutlinesAreDrawnThinnedAndFramedWhole) {
    FormValues values = form();
    values.n_side = 100000;
    const ProfileXy full = build_base_airfoil_xy("2412", 100000, 0.1);
    const WingScene s = compute_wing_scene(full, values);
    EXPECT_EQ(s.side_quads.size(), 800u);
    EXPECT_EQ(s.root_outline.size(), 801u);
    // The frame is the one of every point: the thickest point need not be among the kept ones.
    std::vector<Vertex3> every;
    for (std::size_t i = 0; i + 1 < full.x.size(); ++i) {
        for (double z : {0.0, 200.0}) every.push_back({full.x[i] * 1000.0, full.y[i] * 1000.0, z});
    }
    const DisplayLimits3d whole = compute_display_limits_3d(every);
    EXPECT_EQ(s.limits.xlim, whole.xlim);
    EXPECT_EQ(s.limits.ylim, whole.ylim);
    EXPECT_EQ(s.limits.zlim, whole.zlim);
    EXPECT_EQ(s.limits.aspect, whole.aspect);
}

TEST(WingView, OutsizedChordAndSpan) {
    // Chord 1e308 mm: box proportions beyond the doubles keep the default box, the wing is drawn.
    FormValues values = form();
    values.chord = 1e305;
    const WingScene s = compute_wing_scene(build_base_airfoil_xy("2412", 40, values.chord), values);
    plot::Axes3d ax;
    draw_wing_scene(ax, s, THEME_PRESETS.front().second.colors);
    EXPECT_EQ(ax.view().xlim, (plot::Limits{s.limits.xlim[0], s.limits.xlim[1]}));
    EXPECT_EQ(ax.view().box_aspect, (std::array<double, 3>{4.0, 4.0, 3.0}));
    plot::Scene scene;
    ax.append_scene(plot::FigureFrame{}, scene);
    EXPECT_TRUE(std::ranges::any_of(scene, [](const plot::SceneItem& item) { return item.role == "face"; }));

    // Limits beyond the doubles name the input that sized them.
    values.chord = 1.7e305;
    fw::testing::expect_error([&] { compute_wing_scene(build_base_airfoil_xy("2412", 40, values.chord), values); },
                              "Chord is too large to draw.");
    values.chord = 0.1;
    values.span = 1.7e305;
    fw::testing::expect_error([&] { compute_wing_scene(circle(40, true), values); }, "Span is too large to draw.");
}

TEST(WingView, TinySectionKeepsThreeMillimetreMargins) {
    ProfileXy tiny = circle(12, false);
    for (double& v : tiny.x) v /= 50.0;  // 2 mm across
    for (double& v : tiny.y) v /= 50.0;
    const WingScene s = compute_wing_scene(tiny, form());
    EXPECT_NEAR(s.limits.xlim[0], -4.0, 1e-9);
    EXPECT_NEAR(s.limits.ylim[1], 4.0, 1e-9);
}

TEST(WingView, MeshErrorsReachTheCaller) {
    FormValues no_span = form();
    no_span.span = 0.0;
    fw::testing::expect_error([&] { compute_wing_scene(circle(10, true), no_span); },
                              "Span must be greater than zero.");
    no_span.span.reset();
    fw::testing::expect_error([&] { compute_wing_scene(circle(10, true), no_span); },
                              "Span must be greater than zero.");
    fw::testing::expect_error(
        [&] {
            compute_wing_scene(ProfileXy{{0, 1, 0}, {0, 0, 0}}, form());
        },
        "Profile must contain at least 3 unique points.");
}

TEST(WingView, DrawingSetsLimitsBoxAndCameraAnew) {
    const ThemeColors& colors = THEME_PRESETS.front().second.colors;
    const WingScene s = compute_wing_scene(circle(40, true), form());
    plot::Axes3d ax;
    ax.set_camera(40.0, 30.0);  // as a drag left it
    draw_wing_scene(ax, s, colors);
    const plot::View3d view = ax.view();
    EXPECT_EQ(view.camera.elev, 10.0);
    EXPECT_EQ(view.camera.azim, -102.0);
    EXPECT_EQ(view.projection, plot::Projection::perspective);
    EXPECT_EQ(view.zoom, 1.18);
    EXPECT_DOUBLE_EQ(view.box_aspect[0], s.limits.aspect[0] * 1.45);
    EXPECT_DOUBLE_EQ(view.box_aspect[1], s.limits.aspect[1] * 0.62);
    EXPECT_DOUBLE_EQ(view.box_aspect[2], s.limits.aspect[2] * 0.44);
    EXPECT_EQ(view.zlim, (plot::Limits{s.limits.zlim[0], s.limits.zlim[1]}));
    EXPECT_EQ(ax.label(2), "Z [mm]");
    EXPECT_EQ(ax.tick_label_size(), 7.0);
    EXPECT_EQ(ax.tick_pad(), 0.0);
    EXPECT_EQ(ax.label_pad(), 2.0);
    EXPECT_EQ(ax.grid().color, colors.grid);
    EXPECT_TRUE(ax.grid().visible);
}

}  // namespace
}  // namespace fw::gui
