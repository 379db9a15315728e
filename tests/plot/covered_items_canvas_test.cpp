// Hidden covered items on a real canvas: stacks of random outlined quads and polylines, painted with the covered
// ones hidden and with every item, dumped by the X server and compared byte for byte.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "canvas_fixture.hpp"
#include "plot/figure_canvas.hpp"
#include "screenshot.hpp"

namespace fw::plot {
namespace {

using CoveredItemsCanvas = testing::CanvasTest;

TEST_F(CoveredItemsCanvas, RandomStacksLookTheSameWithTheCoveredItemsHidden) {
    if (!testing::screenshot_tools_available()) GTEST_SKIP() << "xwd is not installed";
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> at(0.0, 10.0);
    std::uniform_real_distribution<double> size(0.3, 4.0);
    Figure fig;
    fig.replace_axes(AxesKind::three_d);
    FigureCanvas& fc = show(fig);
    std::size_t hidden_in_all = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        Axes3d& ax = *fig.axes_3d();
        ax.clear();
        ax.set_axis_visible(round % 2 == 0);
        ax.set_xlim(0.0, 10.0);
        ax.set_ylim(0.0, 10.0);
        ax.set_zlim(0.0, 10.0);
        ax.set_camera(at(random) * 9.0 - 45.0, at(random) * 36.0 - 180.0);
        // Flat rectangles, small and large, in planes facing every way; edges 1, 1 and 3 pixels wide.
        for (int i = 0; i < 60; ++i) {
            const Vec3 c{at(random), at(random), at(random)};
            const double a = size(random);
            const double b = size(random);
            const Vec3 u = i % 3 == 0 ? Vec3{a, 0, 0} : i % 3 == 1 ? Vec3{0, a, 0} : Vec3{0, 0, a};
            const Vec3 v = i % 3 == 0 ? Vec3{0, b, b * 0.3} : i % 3 == 1 ? Vec3{b * 0.2, 0, b} : Vec3{b, b * 0.5, 0};
            ax.add_polygons({{{c.x - u.x - v.x, c.y - u.y - v.y, c.z - u.z - v.z},
                              {c.x + u.x - v.x, c.y + u.y - v.y, c.z + u.z - v.z},
                              {c.x + u.x + v.x, c.y + u.y + v.y, c.z + u.z + v.z},
                              {c.x - u.x + v.x, c.y - u.y + v.y, c.z - u.z + v.z}}},
                            PolygonCollectionStyle{.faces = {i % 2 == 0 ? "#17c3b2" : "#3b82f6"},
                                                   .edge = "#f87171",
                                                   .edge_width = i % 4 == 3 ? 2.0 : 0.35 + 0.35 * (i % 2),
                                                   .alpha = 0.5});
        }
        // Polylines 1, 2 and 3 pixels wide that zigzag through the stack, covering and covered.
        for (int i = 0; i < 12; ++i) {
            std::vector<Vec3> points;
            for (int k = 0; k < 12; ++k) points.push_back(Vec3{at(random), at(random), at(random)});
            ax.plot(std::move(points), Line3dStyle{.color = "#ffffff", .width = 0.7 + 0.8 * (i % 3)});
        }
        hidden_in_all += testing::expect_same_picture_with_every_item(fc, *interp_);
    }
    EXPECT_GT(hidden_in_all, 20u);
}

TEST_F(CoveredItemsCanvas, LevelLinesOverSmallFillsLookTheSame) {
    if (!testing::screenshot_tools_available()) GTEST_SKIP() << "xwd is not installed";
    std::mt19937 random(18122026);
    std::uniform_real_distribution<double> at(0.0, 100.0);
    std::uniform_real_distribution<double> size(0.2, 3.0);
    Figure fig;
    FigureCanvas& fc = show(fig);
    std::size_t hidden_in_all = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        Axes2d& ax = *fig.axes_2d();
        ax.clear();
        ax.set_xlim(0.0, 100.0);
        ax.set_ylim(0.0, 100.0);
        // Small fills, some edged, then level lines 2, 3 and 4 pixels wide over them (the lines
        // lie above the fills by their z-order).
        for (int i = 0; i < 150; ++i) {
            const double x = at(random);
            const double y = at(random);
            const double w = size(random) * 4.0;
            const double h = size(random);
            ax.fill({x, x + w, x + w * 0.9, x + 0.1}, {y, y + 0.05 * h, y + h, y + h},
                    PolygonStyle{.face = "#17c3b2", .edge = i % 3 == 0 ? "#f87171" : "", .edge_width = 0.5});
        }
        for (int i = 0; i < 60; ++i) {
            const double x = at(random);
            const double y = at(random);
            ax.plot({x, x + 20.0 * size(random)}, {y, y},
                    LineStyle{.color = "#ffffff", .width = 1.44 * (2 + i % 3), .zorder = 3.0});
        }
        hidden_in_all += testing::expect_same_picture_with_every_item(fc, *interp_);
    }
    EXPECT_GT(hidden_in_all, 10u);
}

}  // namespace
}  // namespace fw::plot
