// The wing view with the covered items hidden paints exactly the pixels of the wing view with every
// item painted: the canvas window dumped by the X server and compared byte for byte, over sections
// (flat, mirrored, bent, rotated), camera angles and zooms.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "foilwright/gui/rules/plot_view_mouse.hpp"
#include "naca2412_views.hpp"
#include "plot/canvas_fixture.hpp"
#include "plot/figure_canvas.hpp"
#include "plot/screenshot.hpp"

namespace fw::gui {
namespace {

struct WingCase {
    const char* name;
    FormValues values;
    double elev;
    double azim;
    // Wheel steps of the 3-D zoom, positive zooming in.
    int zoom_steps;
};

FormValues variant(double angle_deg, bool mirror_x, bool mirror_y, bool bent, bool convex, long long n_side) {
    FormValues v = testing::naca2412_values(n_side, angle_deg);
    v.mirror_x = mirror_x;
    v.mirror_y = mirror_y;
    if (bent) {
        v.mode = SectionMode::curved;
        v.radius = 0.12;
        v.curvature_dir = convex ? CurvatureDirection::convex : CurvatureDirection::concave;
        v.keep_developed_chord = true;
    }
    return v;
}

using HiddenFacesPixels = plot::testing::CanvasTest;

TEST_F(HiddenFacesPixels, PictureIsTheSameAsWithEveryItemPainted) {
    if (!plot::testing::screenshot_tools_available()) GTEST_SKIP() << "xwd is not installed";
    const WingCase cases[] = {
        {"flat, the window's camera", variant(4.0, false, false, false, true, 100), 10.0, -102.0, 0},
        {"flat, turned", variant(0.0, false, false, false, true, 100), 28.0, -55.0, 0},
        {"flat, from below", variant(0.0, false, false, false, true, 100), -25.0, -80.0, 0},
        {"flat, end on", variant(0.0, false, false, false, true, 100), 5.0, -175.0, 0},
        {"flat, zoomed in", variant(4.0, false, false, false, true, 100), 10.0, -102.0, 3},
        {"flat, zoomed out", variant(4.0, false, false, false, true, 60), 15.0, -120.0, -4},
        {"mirrored both ways", variant(-12.0, true, true, false, true, 100), 12.0, -95.0, 0},
        {"mirrored, turned", variant(0.0, true, false, false, true, 100), 35.0, -140.0, 1},
        {"bent convex", variant(0.0, false, false, true, true, 100), 10.0, -102.0, 0},
        {"bent concave, turned", variant(8.0, false, false, true, false, 100), 30.0, -60.0, 2},
        {"rotated 45 degrees", variant(45.0, false, false, false, true, 100), 10.0, -102.0, 0},
        {"rotated, from above", variant(-30.0, false, true, false, true, 40), 70.0, -100.0, 0},
    };
    plot::Figure figure;
    plot::FigureCanvas& fc = show(figure);
    std::size_t hidden_in_all = 0;
    for (const WingCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::redraw_wing(figure, c.values);
        plot::Axes3d& ax = *figure.axes_3d();
        ax.set_camera(c.elev, c.azim);
        for (int i = 0; i < std::abs(c.zoom_steps); ++i) {
            zoom_3d_axes(ax, c.zoom_steps > 0 ? kZoomInFactor : kZoomOutFactor);
        }
        hidden_in_all += plot::testing::expect_same_picture_with_every_item(fc, *interp_);
    }
    // The comparison means something: many faces were left to the X server unpainted.
    EXPECT_GT(hidden_in_all, 100u);
}

TEST_F(HiddenFacesPixels, RepaintingPartOfTheCanvasLooksTheSame) {
    // Tk repaints only what changed, from another origin: the hidden items stay unseen there too.
    if (!plot::testing::screenshot_tools_available()) GTEST_SKIP() << "xwd is not installed";
    plot::Figure figure;
    plot::FigureCanvas& fc = show(figure);
    testing::redraw_wing(figure, testing::naca2412_values(100));
    fc.draw();
    interp_->update();
    const std::string whole = plot::testing::window_dump(canvas());
    std::size_t hidden = 0;
    for (int item : items("all")) hidden += option(item, "-state") == "hidden" ? 1 : 0;
    EXPECT_GT(hidden, 50u);
    for (const auto& [x0, y0, x1, y1] : {std::array{333.3, 150.2, 411.7, 200.9}, std::array{180.5, 60.1, 260.2, 120.7},
                                         std::array{450.9, 240.4, 520.1, 300.6}}) {
        const int patch = canvas().create_rectangle(x0, y0, x1, y1, {"-fill", "#ffffff"});
        interp_->update();
        canvas().delete_items(patch);
        interp_->update();
        EXPECT_TRUE(plot::testing::window_dump(canvas()) == whole) << x0 << " " << y0;
    }
}

}  // namespace
}  // namespace fw::gui
