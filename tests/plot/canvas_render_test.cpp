// The renderer on a real Tk canvas under Xvfb: items read back from the canvas, repaints,
// resizing, pointer events and the screenshots of the two wing pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "canvas_fixture.hpp"
#include "core/number_text.hpp"
#include "plot/figure_canvas.hpp"
#include "screenshot.hpp"
#include "tk/tk.hpp"
#include "wing_scenes.hpp"

namespace fw::plot {
namespace {

using CanvasRender = testing::CanvasTest;

// A size mismatch ends this helper only, before the loop could index past the shorter list; the
// calling test runs on with the failure recorded.
void expect_coords(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
}

// The small 2-D scene: box (42, 42.6) 637 x 269.8 pixels, x 0..100, y -20..20.
void small_2d(Figure& fig) {
    // The margins are fractions of the 700 x 355 window, with bottom and top counted upward: the
    // left edge is 0.06 * 700 = 42 and the top edge (1 - 0.88) * 355 = 42.6. One x unit is then
    // 6.37 pixels and one y unit 6.745, which the tests below rely on.
    fig.set_subplot_margins(0.06, 0.97, 0.12, 0.88);
    fig.set_face_color("#050d18");
    Axes2d& ax = *fig.axes_2d();
    ax.set_background("#050d18");
    ax.set_xlim(0.0, 100.0);
    ax.set_ylim(-20.0, 20.0);
    ax.plot({0.0, 50.0, 100.0}, {0.0, 10.0, 0.0}, LineStyle{.color = "#17c3b2", .width = 1.3});
    ax.arrow(25.0, 0.0, 25.0, 10.0, ArrowStyle{.color = "#9fb6cf", .width = 1.6, .head_scale = 11.0, .alpha = 0.85});
    // With its line switched off this plot adds a marker but no line item, so the scene keeps
    // exactly one "line". The z-order of 6 lifts the marker above the arrow.
    ax.plot({25.0}, {0.0},
            LineStyle{.draw_line = false, .marker = Marker::circle, .marker_face = "#f87171", .zorder = 6.0});
}

TEST_F(CanvasRender, TwoDimensionalSceneBecomesCanvasItems) {
    Figure fig;
    small_2d(fig);
    FigureCanvas& fc = show(fig);
    fc.draw();
    const Scene scene = fig.build_scene();
    // The scene is built a second time, apart from the painted one, and must match the canvas one
    // item for one item.
    EXPECT_EQ(items("all").size(), scene.size());

    const std::vector<int> line = items("line");
    ASSERT_EQ(line.size(), 1u);
    // x = 50 lies at 42 + 50 * 6.37 = 360.5. y = 0 is the middle of the box, 42.6 + 134.9 = 177.5,
    // and y = 10 lies 67.45 pixels higher, at 110.05.
    expect_coords(canvas().coords(line[0]), {42.0, 177.5, 360.5, 110.05, 679.0, 177.5});
    EXPECT_EQ(option(line[0], "-fill"), "#17c3b2");
    // Widths are given in points and painted at 100 dots per inch, so 1.3 becomes about 1.8056
    // pixels. The tolerance is wider here because the width comes back from Tk as text; text that
    // does not read counts as 0 and fails.
    EXPECT_NEAR(read_double(option(line[0], "-width")).value_or(0.0), 1.3 * 100.0 / 72.0, 1e-4);

    // 85 % of #9fb6cf over #050d18.
    const std::vector<int> head = items("arrowhead");
    ASSERT_EQ(head.size(), 1u);
    // Red, for example: 159 * 0.85 + 5 * 0.15 = 135.9, rounded to 136, which is 88 in hex.
    EXPECT_EQ(option(head[0], "-fill"), "#889db4");
    EXPECT_EQ(option(items("arrow").at(0), "-fill"), "#889db4");

    // The marker lies on top of everything in the box, the frame above the background.
    const std::vector<int> all = items("all");
    const std::vector<int> marker = items("marker");
    ASSERT_EQ(marker.size(), 1u);
    // Tk lists items from the bottom of the stack to the top, so a later place in the list means
    // painted above.
    EXPECT_GT(std::find(all.begin(), all.end(), marker[0]), std::find(all.begin(), all.end(), head[0]));
    EXPECT_EQ(option(marker[0], "-fill"), "#f87171");
    EXPECT_EQ(items("frame").size(), 4u);
    EXPECT_EQ(items("figure").size(), 1u);
    EXPECT_EQ(canvas().cget("-background").str(), "#050d18");
}

TEST_F(CanvasRender, ThreeDimensionalSceneStacksFacesFarToNear) {
    Figure fig;
    fig.replace_axes(AxesKind::three_d);
    Axes3d& ax = *fig.axes_3d();
    ax.set_position(BoxFractions{0.015, 0.07, 0.97, 0.84});
    ax.set_background("#000000");
    for (auto set : {&Axes3d::set_xlim, &Axes3d::set_ylim}) (ax.*set)(0.0, 10.0);
    ax.set_zlim(0.0, 10.0);
    ax.set_camera(0.0, 0.0);
    const auto square = [](double x) { return std::vector<Vec3>{{x, 2, 2}, {x, 8, 2}, {x, 8, 8}, {x, 2, 8}}; };
    // The near square, x = 10, is handed over first, so the order read back below can only come
    // from sorting by depth. Half of 255 over black is 127.5, which rounds to 128, or 80 in hex.
    ax.add_polygons({square(10.0), square(0.0)}, PolygonCollectionStyle{.faces = {"#ff0000", "#00ff00"}, .alpha = 0.5});
    ax.plot({{5, 0, 0}, {5, 10, 10}}, Line3dStyle{.color = "#ffffff"});
    show(fig);

    const std::vector<int> faces = items("face");
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(option(faces[0], "-fill"), "#008000");  // x = 0 is the far one
    EXPECT_EQ(option(faces[1], "-fill"), "#800000");
    EXPECT_EQ(items("pane").size(), 3u);
    const std::vector<int> line = items("line3d");
    ASSERT_EQ(line.size(), 1u);
    // The projector is taken after show, when the frame has the size of the real canvas; with
    // another size the expected pixels would not match the painted line.
    const Projector3d p = ax.projector(fig.frame());
    const ProjectedPoint a = p.project({5, 0, 0});
    const ProjectedPoint b = p.project({5, 10, 10});
    expect_coords(canvas().coords(line[0]), {a.x, a.y, b.x, b.y});
}

TEST_F(CanvasRender, RepaintRequestsCoalesceIntoOneIdleRepaint) {
    Figure fig;
    small_2d(fig);
    FigureCanvas& fc = show(fig);
    // show returns with no repaint pending, so the count stands still until the requests below.
    const std::size_t before = fc.repaint_count();
    for (int i = 0; i < 5; ++i) fc.draw_idle();
    EXPECT_TRUE(fc.repaint_pending());
    EXPECT_EQ(fc.repaint_count(), before);  // nothing painted yet
    // This runs idle callbacks without waiting for new window events, so the one repaint counted
    // comes from the five requests.
    interp_->update_idletasks();
    EXPECT_EQ(fc.repaint_count(), before + 1);
    EXPECT_FALSE(fc.repaint_pending());
}

TEST_F(CanvasRender, ResizeRedrawsWithTheCurrentLimits) {
    Figure fig;
    small_2d(fig);
    FigureCanvas& fc = show(fig);
    EXPECT_EQ(fig.frame().width, 700.0);
    EXPECT_EQ(fig.frame().height, 355.0);
    // The limits change without a repaint being asked for, so the resize must pick them up from
    // the axes and not from the last picture.
    fig.axes().set_xlim(10.0, 60.0);  // a zoom made since the last drawing
    const std::size_t before = fc.repaint_count();
    window_.geometry("500x300");
    // The window system answers the size request later, so the test waits for the new width and
    // for the repaint to be done; with the width alone the count could be read too early.
    ASSERT_TRUE(fw::testing::wait_until(
        *interp_, [&] { return fig.frame().width == 500.0 && !fc.repaint_pending(); }, std::chrono::seconds(5)));
    EXPECT_EQ(fig.frame().height, 300.0);
    EXPECT_EQ(fc.repaint_count(), before + 1);
    EXPECT_EQ(fig.axes().xlim(), (Limits{10.0, 60.0}));
    expect_coords(canvas().coords(items("figure").at(0)), {0.0, 0.0, 500.0, 300.0});
}

TEST_F(CanvasRender, PointerEventsCarryPixelAndDataPositions) {
    Figure fig;
    small_2d(fig);
    FigureCanvas& fc = show(fig);
    std::vector<PlotEvent> presses, releases, moves, wheels;
    fc.on_button_press([&](const PlotEvent& e) { presses.push_back(e); });
    fc.on_button_release([&](const PlotEvent& e) { releases.push_back(e); });
    fc.on_motion([&](const PlotEvent& e) { moves.push_back(e); });
    fc.on_scroll([&](const PlotEvent& e) { wheels.push_back(e); });
    const tk::Canvas& c = canvas();

    // Pixel (201, 110) is data (24.96..., 10.0...) in the box; y is counted upward from the bottom.
    c.event_generate("<ButtonPress-1>", {"-x", 201, "-y", 110});
    // X11 reports the wheel as buttons 4 (up) and 5 (down), one step for each press.
    c.event_generate("<ButtonPress-4>", {"-x", 201, "-y", 110});
    c.event_generate("<ButtonPress-5>", {"-x", 5, "-y", 5});
    // The release of a wheel button must not be reported: only button 3 appears among the releases
    // below.
    c.event_generate("<ButtonRelease-4>", {"-x", 5, "-y", 5});
    // One wheel notch is a delta of 120, so -240 is two steps down.
    c.event_generate("<MouseWheel>", {"-delta", -240, "-x", 201, "-y", 110});
    // Pixel (5, 5) lies left of and above the box: the event still arrives, but outside the axes.
    c.event_generate("<Motion>", {"-x", 5, "-y", 5});
    c.event_generate("<ButtonRelease-3>", {"-x", 5, "-y", 5});
    interp_->update();

    ASSERT_EQ(presses.size(), 1u);  // 4 and 5 are the wheel, never presses
    EXPECT_EQ(presses[0].button, 1);
    EXPECT_FALSE(presses[0].direction.has_value());
    EXPECT_TRUE(presses[0].in_axes);
    EXPECT_EQ(presses[0].x, 201.0);
    EXPECT_EQ(presses[0].y, 355.0 - 110.0);
    // The test must stop here if either value is missing, as both are dereferenced next.
    ASSERT_TRUE(presses[0].xdata && presses[0].ydata);
    // 6.37 and 6.745 are the pixels per data unit; 312.4 = 42.6 + 269.8 is the bottom edge of the
    // box, where y is -20.
    EXPECT_NEAR(*presses[0].xdata, (201.0 - 42.0) / 6.37, 1e-9);
    EXPECT_NEAR(*presses[0].ydata, (312.4 - 110.0) / 6.745 - 20.0, 1e-9);

    ASSERT_EQ(wheels.size(), 3u);
    EXPECT_EQ(wheels[0].direction, WheelDirection::up);
    EXPECT_EQ(wheels[0].step, 1.0);
    EXPECT_TRUE(wheels[0].in_axes);
    EXPECT_EQ(wheels[1].direction, WheelDirection::down);
    EXPECT_EQ(wheels[1].step, -1.0);
    EXPECT_FALSE(wheels[1].in_axes);
    EXPECT_FALSE(wheels[1].xdata.has_value());
    EXPECT_EQ(wheels[2].direction, WheelDirection::down);
    EXPECT_EQ(wheels[2].step, -2.0);

    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FALSE(moves[0].in_axes);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].button, 3);
}

TEST_F(CanvasRender, LeftDragOverThreeDimensionalAxesTurnsTheCamera) {
    Figure fig;
    fig.replace_axes(AxesKind::three_d);
    // The axes fill the window, so each pixel used here is inside them and the full 700 pixels
    // count for the turn.
    fig.axes().set_position(BoxFractions{0.0, 0.0, 1.0, 1.0});
    FigureCanvas& fc = show(fig);
    int presses = 0;
    fc.on_button_press([&](const PlotEvent& e) {
        ++presses;
        EXPECT_TRUE(e.in_axes);
        EXPECT_FALSE(e.xdata.has_value());  // a pixel of 3-D axes has no single data point
    });
    const tk::Canvas& c = canvas();
    c.event_generate("<ButtonPress-1>", {"-x", 300, "-y", 200});
    c.event_generate("<Motion>", {"-x", 370, "-y", 200});
    // The second move lies 140 pixels from the press. Were its offset added to the camera already
    // turned by the first move, 70 + 140 pixels would count and the azimuth would end at -156.
    c.event_generate("<Motion>", {"-x", 440, "-y", 200});
    interp_->update();
    // 140 pixels of a 700 pixel wide axes: -36 degrees of azimuth, from the press-time camera.
    EXPECT_NEAR(fig.axes_3d()->camera().azim, -138.0, 1e-9);
    EXPECT_NEAR(fig.axes_3d()->camera().elev, 10.0, 1e-9);
    EXPECT_EQ(presses, 1);
    c.event_generate("<ButtonRelease-1>", {"-x", 440, "-y", 200});
    // After the release the drag is over, so even a long move leaves the camera alone.
    c.event_generate("<Motion>", {"-x", 10, "-y", 10});
    interp_->update();
    EXPECT_NEAR(fig.axes_3d()->camera().azim, -138.0, 1e-9);
    // The middle button turns nothing.
    c.event_generate("<ButtonPress-2>", {"-x", 300, "-y", 200});
    c.event_generate("<Motion>", {"-x", 370, "-y", 250});
    interp_->update();
    EXPECT_NEAR(fig.axes_3d()->camera().azim, -138.0, 1e-9);
}

TEST_F(CanvasRender, PendingRepaintOfAClosedWindowIsDropped) {
    Figure fig;
    small_2d(fig);
    FigureCanvas& fc = show(fig);
    const std::size_t before = fc.repaint_count();
    fc.draw_idle();
    window_.destroy();
    ::testing::internal::CaptureStderr();
    // The idle repaint was still queued when its window went; this is where it would run.
    interp_->update();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // no failed callback reported
    EXPECT_EQ(fc.repaint_count(), before);
    // Nor does a repaint asked for afterwards, now or later.
    EXPECT_NO_THROW(fc.draw());
    EXPECT_NO_THROW(fc.draw_idle());
    // Runs whatever the draw_idle just before may have queued.
    interp_->update();
    EXPECT_EQ(fc.repaint_count(), before);
}

TEST_F(CanvasRender, RepaintLeavesTheWidgetsOwnBackground) {
    Figure fig;
    small_2d(fig);
    FigureCanvas& fc = show(fig);
    // As a theme change sets it on the plot widget.
    canvas().configure({"-background", "#0f172a"});
    fig.set_face_color("#ffffff");
    fc.draw();
    // The new face colour goes to the figure item only; the colour set on the widget from outside
    // survives the repaint.
    EXPECT_EQ(canvas().cget("-background").str(), "#0f172a");
    EXPECT_EQ(option(items("figure").at(0), "-fill"), "#ffffff");
}

// Screenshots for a person to look at, written to the build folder (needs xwd and ImageMagick).
TEST_F(CanvasRender, ScreenshotsOfTheSectionAndTheWing) {
    if (!testing::screenshot_tools_available()) GTEST_SKIP() << "xwd or convert is not installed";
    const auto shoot = [&](const std::string& name) { testing::save_screenshot(canvas(), "plot_screenshots", name); };
    Figure fig;
    testing::draw_section_2d(fig, 100);
    show(fig);
    EXPECT_EQ(items("arrowhead").size(), 3u);
    shoot("section_2d");
    // The same figure now holds the wing, and the canvas already shown paints it at the next draw.
    testing::draw_wing_3d(fig, 100);
    canvas_->draw();
    // Tk puts changed items on the screen when idle, so without this the screenshot could still
    // show the previous picture.
    interp_->update();
    EXPECT_GT(items("face").size(), 200u);
    shoot("wing_3d");
    // As a left-button drag would leave it.
    fig.axes_3d()->set_camera(28.0, -55.0);
    canvas_->draw();
    interp_->update();
    shoot("wing_3d_turned");
}

}  // namespace
}  // namespace fw::plot
