// Wheel zoom and left-button pan on the figure's axes, with events made as the canvas makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foilwright/gui/rules/plot_view_mouse.hpp"

namespace fw::gui {
namespace {

using plot::Limits;

void expect_limits(const Limits& got, double lo, double hi, double tol = 5e-4) {
    EXPECT_NEAR(got.first, lo, tol);
    EXPECT_NEAR(got.second, hi, tol);
}

plot::PlotEvent wheel(bool up, double step = 1.0, std::optional<double> xdata = {}, std::optional<double> ydata = {}) {
    plot::PlotEvent e;
    e.in_axes = true;
    e.direction = up ? plot::WheelDirection::up : plot::WheelDirection::down;
    e.step = up ? step : -step;
    e.xdata = xdata;
    e.ydata = ydata;
    return e;
}

// The event at a pixel of the figure (y upward), located as the canvas locates it.
plot::PlotEvent at(const plot::Figure& fig, double x, double y, int button = 0) {
    plot::PlotEvent e;
    e.x = x;
    e.y = y;
    e.button = button;
    const plot::FigureFrame frame = fig.frame();
    e.in_axes = fig.axes().event_box(frame).contains(x, frame.height - y);
    if (const auto d = e.in_axes ? fig.axes().pixel_to_data(frame, x, frame.height - y) : std::nullopt) {
        e.xdata = d->x;
        e.ydata = d->y;
    }
    return e;
}

plot::Figure figure_2d() {
    plot::Figure fig;
    fig.axes().set_position(plot::BoxFractions{0.1, 0.1, 0.8, 0.8});
    fig.axes().set_xlim(0.0, 100.0);
    fig.axes().set_ylim(-20.0, 20.0);
    fig.axes_2d()->set_equal_aspect(true);
    return fig;
}

plot::Figure figure_3d() {
    plot::Figure fig;
    fig.set_size(1000.0, 600.0);
    fig.replace_axes(plot::AxesKind::three_d);
    fig.axes().set_position(plot::BoxFractions{0.0, 0.0, 1.0, 1.0});
    plot::Axes3d& ax = *fig.axes_3d();
    ax.set_xlim(-10.0, 110.0);
    ax.set_ylim(49.8, 50.2);
    ax.set_zlim(0.0, 200.0);
    return fig;
}

TEST(ZoomPan, WheelFactorIsOnePerEvent) {
    EXPECT_EQ(wheel_scale(wheel(true)), 1.0 / 1.15);
    EXPECT_EQ(wheel_scale(wheel(true, 2.0)), 1.0 / 1.15);
    EXPECT_EQ(wheel_scale(wheel(false)), 1.15);
    plot::PlotEvent bare;  // no direction, step 0
    EXPECT_EQ(wheel_scale(bare), 1.15);
    bare.step = 0.5;
    EXPECT_EQ(wheel_scale(bare), 1.0 / 1.15);
}

TEST(ZoomPan, TwoDimensionalZoomKeepsThePointUnderThePointer) {
    plot::Figure fig = figure_2d();
    PlotMouse mouse;
    EXPECT_TRUE(mouse.on_scroll(fig, wheel(true, 2.0, 25.0, 0.0)));
    expect_limits(fig.axes().xlim(), 3.261, 90.217);
    expect_limits(fig.axes().ylim(), -17.391, 17.391);
    EXPECT_TRUE(mouse.on_scroll(fig, wheel(false, 1.0, 25.0, 0.0)));
    expect_limits(fig.axes().xlim(), 0.0, 100.0, 1e-12);
    expect_limits(fig.axes().ylim(), -20.0, 20.0, 1e-12);

    // Without a data position about the middle of the limits.
    mouse.on_scroll(fig, wheel(false));
    expect_limits(fig.axes().xlim(), -7.5, 107.5, 1e-12);
    expect_limits(fig.axes().ylim(), -23.0, 23.0, 1e-12);

    plot::PlotEvent outside = wheel(true, 1.0, 25.0, 0.0);
    outside.in_axes = false;
    EXPECT_FALSE(mouse.on_scroll(fig, outside));
    expect_limits(fig.axes().xlim(), -7.5, 107.5, 1e-12);
}

TEST(ZoomPan, ZoomRefusesLimitsThatCollapseOrOverflow) {
    plot::Figure fig = figure_2d();
    fig.axes().set_xlim(-1e308, 1e308);
    EXPECT_FALSE(zoom_2d_axes(fig.axes(), 1.15, std::nullopt, std::nullopt));
    EXPECT_EQ(fig.axes().xlim(), (Limits{-1e308, 1e308}));
    EXPECT_EQ(fig.axes().ylim(), (Limits{-20.0, 20.0}));  // neither axis moves

    fig.axes().set_xlim(1.0, std::nextafter(1.0, 2.0));
    EXPECT_FALSE(zoom_2d_axes(fig.axes(), 0.4, 1.0, 0.0));
    EXPECT_EQ(fig.axes().xlim(), (Limits{1.0, std::nextafter(1.0, 2.0)}));
    // Zooming out of it still works.
    EXPECT_TRUE(zoom_2d_axes(fig.axes(), 1e6, 1.0, 0.0));

    plot::Figure fig3 = figure_3d();
    fig3.axes().set_xlim(-1e308, 1e308);
    EXPECT_FALSE(zoom_3d_axes(*fig3.axes_3d(), 1.15));
    EXPECT_EQ(fig3.axes_3d()->zlim(), (Limits{0.0, 200.0}));
}

// The tick labels of one axis as a repaint draws them.
std::vector<std::string> tick_labels_along(const plot::Figure& fig, bool x_axis) {
    std::vector<std::string> labels;
    for (const plot::SceneItem& item : fig.build_scene()) {
        // x labels hang below their tick ("n"), y labels stand left of it ("e").
        if (item.role == "ticklabel" && item.text.anchor == (x_axis ? "n" : "e")) labels.push_back(item.text.text);
    }
    return labels;
}

// At least two ticks, each with its own label.
void expect_readable_ticks(const plot::Figure& fig) {
    for (bool x_axis : {true, false}) {
        std::vector<std::string> labels = tick_labels_along(fig, x_axis);
        EXPECT_GE(labels.size(), 2u) << (x_axis ? "x " : "y ") << ::testing::PrintToString(labels);
        std::sort(labels.begin(), labels.end());
        EXPECT_EQ(std::adjacent_find(labels.begin(), labels.end()), labels.end()) << ::testing::PrintToString(labels);
    }
}

TEST(ZoomPan, DeepZoomStopsShortOfCollapseAndZoomsBackOut) {
    plot::Figure fig = figure_2d();
    fig.axes_2d()->set_grid(plot::GridStyle{.visible = true});
    PlotMouse mouse;
    // 400 steps in about a point off the round values, where the first collapse showed.
    for (int i = 0; i < 400; ++i) mouse.on_scroll(fig, wheel(true, 1.0, 25.3, 1.2));
    // The x limits, at the coarser doubles, stopped it, as deep as that allows.
    const Limits x = fig.axes().xlim();
    const double step = std::nextafter(x.second, 1e9) - x.second;
    EXPECT_GE(x.second - x.first, plot::kMinZoomSpanInSteps * step);
    EXPECT_LT(x.second - x.first, 1.15 * plot::kMinZoomSpanInSteps * step);
    expect_readable_ticks(fig);

    // Back out, past where it began: the frame and its ticks return.
    for (int i = 0; i < 400; ++i) mouse.on_scroll(fig, wheel(false, 1.0, 25.3, 1.2));
    EXPECT_GT(fig.axes().xlim().second - fig.axes().xlim().first, 100.0);
    expect_readable_ticks(fig);

    // Limits already a couple of doubles apart still grow on the way out.
    fig.axes().set_xlim(1.0, std::nextafter(std::nextafter(1.0, 2.0), 2.0));
    fig.axes().set_ylim(1.0, std::nextafter(1.0, 2.0));
    for (int i = 0; i < 400; ++i) mouse.on_scroll(fig, wheel(false, 1.0, 1.0, 1.0));
    EXPECT_GT(fig.axes().xlim().second - fig.axes().xlim().first, 1e-9);
    EXPECT_GT(fig.axes().ylim().second - fig.axes().ylim().first, 1e-9);
}

TEST(ZoomPan, ThreeDimensionalZoomAboutEachCentreWithSmallestSpan) {
    plot::Figure fig = figure_3d();
    PlotMouse mouse;
    EXPECT_TRUE(mouse.on_scroll(fig, wheel(true)));
    expect_limits(fig.axes().xlim(), -2.174, 102.174);
    // (49.8, 50.2) is narrower than 1 mm: it becomes 1 mm wide, in either direction.
    expect_limits(fig.axes().ylim(), 49.5, 50.5, 1e-12);
    plot::PlotEvent elsewhere = wheel(false);
    elsewhere.x = 3.0;  // wherever the pointer is
    mouse.on_scroll(fig, elsewhere);
    expect_limits(fig.axes().ylim(), 49.425, 50.575, 1e-12);
    for (int i = 0; i < 200; ++i) mouse.on_scroll(fig, wheel(true));
    expect_limits(fig.axes().xlim(), 49.5, 50.5, 1e-9);
    expect_limits(fig.axes_3d()->zlim(), 99.5, 100.5, 1e-9);
}

TEST(ZoomPan, TwoDimensionalPanFollowsThePointerExactly) {
    plot::Figure fig = figure_2d();
    PlotMouse mouse;
    const plot::PlotEvent press = at(fig, 300.0, 200.0, 1);
    ASSERT_TRUE(press.xdata && press.ydata);
    mouse.on_button_press(fig, press);
    ASSERT_TRUE(mouse.dragging());
    // Along the way and at the end, the data point of the press stays under the pointer.
    for (const auto& [x, y] : {std::pair{310.0, 205.0}, std::pair{350.0, 180.0}, std::pair{420.0, 230.0}}) {
        EXPECT_TRUE(mouse.on_mouse_move(fig, at(fig, x, y), 700.0, 355.0));
        const plot::PlotEvent now = at(fig, x, y);
        EXPECT_NEAR(*now.xdata, *press.xdata, 1e-9);
        EXPECT_NEAR(*now.ydata, *press.ydata, 1e-9);
    }
    // Spans stay as they were.
    EXPECT_NEAR(fig.axes().xlim().second - fig.axes().xlim().first, 100.0, 1e-9);

    // A wheel zoom during the drag is undone by the next move.
    mouse.on_scroll(fig, at(fig, 420.0, 230.0));
    mouse.on_mouse_move(fig, at(fig, 420.0, 230.0), 700.0, 355.0);
    EXPECT_NEAR(fig.axes().xlim().second - fig.axes().xlim().first, 100.0, 1e-9);

    // Outside the axes nothing moves; back inside, the whole travel since the press counts.
    const Limits before = fig.axes().xlim();
    EXPECT_FALSE(mouse.on_mouse_move(fig, at(fig, 2.0, 2.0), 700.0, 355.0));
    EXPECT_EQ(fig.axes().xlim(), before);
    mouse.on_mouse_move(fig, at(fig, 300.0, 200.0), 700.0, 355.0);
    expect_limits(fig.axes().xlim(), 0.0, 100.0, 1e-9);

    // Releasing the left button anywhere ends the drag.
    mouse.on_button_release(at(fig, 2.0, 2.0, 3));
    EXPECT_TRUE(mouse.dragging());
    mouse.on_button_release(at(fig, 2.0, 2.0, 1));
    EXPECT_FALSE(mouse.dragging());
    EXPECT_FALSE(mouse.on_mouse_move(fig, at(fig, 350.0, 200.0), 700.0, 355.0));
    expect_limits(fig.axes().xlim(), 0.0, 100.0, 1e-9);
}

TEST(ZoomPan, OnlyALeftPressOverTheAxesStartsADrag) {
    plot::Figure fig = figure_2d();
    PlotMouse mouse;
    mouse.on_button_press(fig, at(fig, 300.0, 200.0, 3));
    mouse.on_button_press(fig, at(fig, 300.0, 200.0, 2));
    mouse.on_button_press(fig, at(fig, 2.0, 2.0, 1));
    EXPECT_FALSE(mouse.dragging());
    plot::PlotEvent no_data = at(fig, 300.0, 200.0, 1);
    no_data.ydata.reset();
    mouse.on_button_press(fig, no_data);
    EXPECT_FALSE(mouse.dragging());
}

TEST(ZoomPan, ThreeDimensionalPanByTravelAgainstTheWidgetSize) {
    plot::Figure fig = figure_3d();
    fig.axes().set_ylim(0.0, 40.0);
    PlotMouse mouse;
    mouse.on_button_press(fig, at(fig, 100.0, 100.0, 1));
    ASSERT_TRUE(mouse.dragging());
    // 800 x 400 pixels: 800 to the right lowers x by one span, leaves y and z.
    EXPECT_TRUE(mouse.on_mouse_move(fig, at(fig, 900.0, 100.0), 800.0, 400.0));
    expect_limits(fig.axes().xlim(), -130.0, -10.0, 1e-9);
    expect_limits(fig.axes().ylim(), 0.0, 40.0, 1e-12);
    expect_limits(fig.axes_3d()->zlim(), 0.0, 200.0, 1e-12);
    // 400 upward: y up by half its span, z by 0.175 of its span; x back at the press.
    mouse.on_mouse_move(fig, at(fig, 100.0, 500.0), 800.0, 400.0);
    expect_limits(fig.axes().xlim(), -10.0, 110.0, 1e-9);
    expect_limits(fig.axes().ylim(), 20.0, 60.0, 1e-9);
    expect_limits(fig.axes_3d()->zlim(), 35.0, 235.0, 1e-9);
    // A widget of no size divides by 1 pixel.
    mouse.on_mouse_move(fig, at(fig, 101.0, 100.0), 0.0, 0.0);
    expect_limits(fig.axes().xlim(), -130.0, -10.0, 1e-9);
}

TEST(ZoomPan, DragThatOutlivesAChangeOfAxesKindMovesNothing) {
    plot::Figure fig = figure_3d();
    PlotMouse mouse;
    mouse.on_button_press(fig, at(fig, 100.0, 100.0, 1));
    fig.replace_axes(plot::AxesKind::two_d);  // the error display came in between
    fig.axes().set_position(plot::BoxFractions{0.0, 0.0, 1.0, 1.0});
    EXPECT_FALSE(mouse.on_mouse_move(fig, at(fig, 300.0, 100.0), 700.0, 355.0));
    EXPECT_EQ(fig.axes().xlim(), (Limits{0.0, 1.0}));

    plot::Figure fig2 = figure_2d();
    PlotMouse mouse2;
    mouse2.on_button_press(fig2, at(fig2, 300.0, 200.0, 1));
    fig2.replace_axes(plot::AxesKind::three_d);
    fig2.axes().set_position(plot::BoxFractions{0.0, 0.0, 1.0, 1.0});
    EXPECT_FALSE(mouse2.on_mouse_move(fig2, at(fig2, 350.0, 200.0), 700.0, 355.0));
    EXPECT_EQ(fig2.axes().xlim(), (Limits{0.0, 1.0}));
}

TEST(ZoomPan, PanRefusesLimitsBeyondDoubles) {
    plot::Figure fig = figure_2d();
    fig.axes_2d()->set_equal_aspect(false);
    fig.axes().set_xlim(1e308, 1.7e308);
    PlotMouse mouse;
    mouse.on_button_press(fig, at(fig, 300.0, 200.0, 1));
    ASSERT_TRUE(mouse.dragging());
    mouse.on_mouse_move(fig, at(fig, 100.0, 200.0), 700.0, 355.0);
    EXPECT_EQ(fig.axes().xlim(), (Limits{1e308, 1.7e308}));
    EXPECT_EQ(fig.axes().ylim(), (Limits{-20.0, 20.0}));
}

}  // namespace
}  // namespace fw::gui
