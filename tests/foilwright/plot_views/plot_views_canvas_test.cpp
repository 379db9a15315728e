// The plot views on a real Tk canvas under Xvfb: the items of both views read back from the
// canvas, wheel and drag through the canvas's own events, and screenshots of NACA 2412.
#include <gtest/gtest.h>

#include <algorithm>

#include "foilwright/gui/rules/plot_view.hpp"
#include "foilwright/gui/rules/plot_view_mouse.hpp"
#include "naca2412_views.hpp"
#include "plot/canvas_fixture.hpp"
#include "plot/figure_canvas.hpp"
#include "plot/item_matching.hpp"
#include "plot/scene.hpp"
#include "plot/screenshot.hpp"
#include "tk/tk.hpp"

namespace fw::gui {
namespace {

class PlotViewsCanvas : public plot::testing::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        show(figure_);
        // The window's mouse glue: each handler asks for a repaint when the limits moved.
        canvas_->on_scroll([this](const plot::PlotEvent& e) {
            if (mouse_.on_scroll(figure_, e)) canvas_->draw_idle();
        });
        canvas_->on_button_press([this](const plot::PlotEvent& e) { mouse_.on_button_press(figure_, e); });
        canvas_->on_button_release([this](const plot::PlotEvent& e) { mouse_.on_button_release(e); });
        canvas_->on_motion([this](const plot::PlotEvent& e) {
            const tk::Widget& w = canvas_->widget();
            if (mouse_.on_mouse_move(figure_, e, w.winfo_int("width"), w.winfo_int("height"))) canvas_->draw_idle();
        });
    }
    void paint() {
        canvas_->draw_idle();
        interp_->update();
    }
    // The canvas holds the scene's items in its order, each of the scene's kind, tag, coordinates
    // and colours.
    void expect_shows(const plot::Scene& scene) const {
        static const char* const kinds[] = {"line", "polygon", "oval", "rectangle", "text"};
        const std::vector<int> all = items("all");
        ASSERT_EQ(all.size(), scene.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            const plot::SceneItem& item = scene[i];
            EXPECT_EQ(canvas().call({"type", all[i]}).str(), kinds[static_cast<int>(item.kind)]) << i;
            EXPECT_EQ(canvas().gettags(all[i]), (std::vector<std::string>{item.role})) << i;
            EXPECT_EQ(option(all[i], "-fill"), item.fill) << i;
            if (item.kind == plot::ItemKind::polygon) {
                EXPECT_EQ(option(all[i], "-outline"), item.outline) << i;
            }
            if (item.kind == plot::ItemKind::text) {
                EXPECT_EQ(option(all[i], "-text"), item.text.text) << i;
            }
            const std::vector<double> got = canvas().coords(all[i]);
            ASSERT_EQ(got.size(), item.coords.size()) << i;
            for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], item.coords[k], 1e-9) << i;
        }
    }
    std::vector<std::string> fills(const char* tag) const {
        std::vector<std::string> out;
        for (int item : items(tag)) out.push_back(option(item, "-fill"));
        return out;
    }

    plot::Figure figure_;
    PlotMouse mouse_;
};

TEST_F(PlotViewsCanvas, SectionViewItems) {
    testing::redraw_section(figure_, testing::naca2412_values(100));
    paint();
    const ThemeColors& c = testing::dark_colors();
    // Lift, flow (85 % of muted over the background) and drag heads, in drawing order.
    EXPECT_EQ(fills("arrowhead"), (std::vector<std::string>{c.lift, "#889db4", c.drag}));
    // The outline's dots are narrower than its line and vanish under it: one marker.
    ASSERT_EQ(items("marker").size(), 1u);
    const std::vector<int> all = items("all");
    const int cp = items("marker").back();
    EXPECT_EQ(option(cp, "-fill"), c.drag);
    EXPECT_EQ(option(cp, "-outline"), c.fg);
    EXPECT_GT(std::find(all.begin(), all.end(), cp), std::find(all.begin(), all.end(), items("arrowhead").back()));
    const std::vector<int> title = items("title");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(option(title[0], "-text"), "NACA 2412 | chord=100.0 mm | span=200.0 mm | Flat profile | rot=4.0 deg");
    EXPECT_EQ(fills("line").front(), c.accent);
    EXPECT_EQ(option(items("xlabel").at(0), "-text"), "X [mm]");
    EXPECT_EQ(option(items("ylabel").at(0), "-text"), "Y [mm]");
    EXPECT_EQ(items("frame").size(), 4u);
    EXPECT_FALSE(items("grid").empty());
}

TEST_F(PlotViewsCanvas, WingViewItems) {
    const FormValues v = testing::naca2412_values(100);
    testing::redraw_wing(figure_, v);
    paint();
    // 200 side faces and two caps; two outlines and 25 ribs in short pieces.
    EXPECT_EQ(items("face").size(), 202u);
    EXPECT_EQ(items("pane").size(), 3u);
    EXPECT_EQ(option(items("title").at(0), "-text"), "NACA 2412 | chord=100.0 mm | span=200.0 mm | Flat profile");
    EXPECT_EQ(option(items("zlabel").at(0), "-text"), "Z [mm]");
    EXPECT_TRUE(items("arrowhead").empty());  // no forces in 3-D
}

TEST_F(PlotViewsCanvas, WheelAndDragThroughTheCanvas) {
    testing::redraw_section(figure_, testing::naca2412_values(100));
    paint();
    const plot::Limits x0 = figure_.axes().xlim();
    const std::size_t before = canvas_->repaint_count();
    const tk::Canvas& c = canvas();
    c.event_generate("<ButtonPress-4>", {"-x", 350, "-y", 180});
    c.event_generate("<ButtonPress-4>", {"-x", 350, "-y", 180});
    interp_->update();
    EXPECT_EQ(canvas_->repaint_count(), before + 1);  // two wheel steps, one repaint
    const plot::Limits zoomed = figure_.axes().xlim();
    EXPECT_NEAR(zoomed.second - zoomed.first, (x0.second - x0.first) / 1.15 / 1.15, 1e-9);

    // The data point under the press stays under the pointer while dragging.
    const plot::PlotEvent press = canvas_->locate(350, 180);
    c.event_generate("<ButtonPress-1>", {"-x", 350, "-y", 180});
    c.event_generate("<Motion>", {"-x", 300, "-y", 200});
    c.event_generate("<Motion>", {"-x", 250, "-y", 150});
    interp_->update();
    const plot::PlotEvent now = canvas_->locate(250, 150);
    EXPECT_NEAR(*now.xdata, *press.xdata, 1e-9);
    EXPECT_NEAR(*now.ydata, *press.ydata, 1e-9);
    c.event_generate("<ButtonRelease-1>", {"-x", 250, "-y", 150});
    interp_->update();
    EXPECT_FALSE(mouse_.dragging());
}

TEST_F(PlotViewsCanvas, RedrawsChangeTheCanvasItemsInPlace) {
    FormValues v = testing::naca2412_values(100);
    testing::redraw_wing(figure_, v);
    paint();
    const std::vector<int> before = items("all");
    const plot::Scene shown = figure_.build_scene();
    const std::size_t repaints = canvas_->repaint_count();

    testing::redraw_wing(figure_, v);  // a flight input typed in the 3-D view: the same picture
    paint();
    EXPECT_EQ(canvas_->repaint_count(), repaints + 1);
    EXPECT_EQ(items("all"), before);

    // Another chord moves lines among the faces in the depth order. Items stay where the order of
    // kinds lets them, after the first change of kind too; the others are new, and the old ones
    // left over are gone.
    v.chord = 0.101;
    testing::redraw_wing(figure_, v);
    paint();
    const plot::Scene scene = figure_.build_scene();
    const std::vector<std::size_t> match = plot::match_items(shown, scene);
    std::size_t first_change = 0;
    while (first_change < scene.size() && scene[first_change].kind == shown[first_change].kind) ++first_change;
    ASSERT_LT(first_change, scene.size() - 10);
    const std::vector<int> after = items("all");
    ASSERT_EQ(after.size(), scene.size());
    const int newest_before = *std::max_element(before.begin(), before.end());
    std::size_t kept_after_change = 0;
    std::size_t created = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (match[i] == plot::kNewItem) {
            EXPECT_GT(after[i], newest_before) << i;
            ++created;
        } else {
            EXPECT_EQ(after[i], before[match[i]]) << i;
            if (i > first_change) ++kept_after_change;
        }
    }
    EXPECT_GT(kept_after_change, 100u);
    EXPECT_GT(created, 0u);
    EXPECT_LT(created, 20u);
    expect_shows(scene);

    // To the section view and back: few kinds in common, every item as the scene says.
    testing::redraw_section(figure_, v);
    paint();
    expect_shows(figure_.build_scene());
    testing::redraw_wing(figure_, v);
    paint();
    expect_shows(figure_.build_scene());
    EXPECT_EQ(option(items("title").at(0), "-text"), "NACA 2412 | chord=101.0 mm | span=200.0 mm | Flat profile");
}

// Items changed in place must look exactly as new ones would.
TEST_F(PlotViewsCanvas, ChangedInPlaceTheWingLooksAsDrawnAfresh) {
    if (!plot::testing::screenshot_tools_available()) GTEST_SKIP() << "xwd or convert is not installed";
    FormValues v = testing::naca2412_values(100);
    v.chord = 0.101;
    testing::redraw_wing(figure_, v);
    paint();
    const std::string fresh = plot::testing::window_dump(canvas());
    for (double chord : {0.1, 0.101}) {
        v.chord = chord;
        testing::redraw_wing(figure_, v);
        paint();
    }
    EXPECT_TRUE(plot::testing::window_dump(canvas()) == fresh);
}

TEST_F(PlotViewsCanvas, ErrorTextReplacesTheWing) {
    testing::redraw_wing(figure_, testing::naca2412_values(100));
    show_plot_message(figure_, "Span must be greater than zero.", testing::dark_colors());
    paint();
    const std::vector<int> text = items("text");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(option(text[0], "-text"), "Span must be greater than zero.");
    EXPECT_TRUE(items("face").empty());
    EXPECT_TRUE(items("frame").empty());
    EXPECT_TRUE(items("tick").empty());
}

// Screenshots for a person to look at, written to the build folder (needs xwd and ImageMagick).
TEST_F(PlotViewsCanvas, ScreenshotsOfTheNaca2412Views) {
    if (!plot::testing::screenshot_tools_available()) GTEST_SKIP() << "xwd or convert is not installed";
    const auto shoot = [&](const std::string& name) {
        plot::testing::save_screenshot(canvas(), "plot_view_screenshots", name);
    };
    testing::redraw_section(figure_, testing::naca2412_values(100));
    paint();
    shoot("section_2d");
    testing::redraw_wing(figure_, testing::naca2412_values(100));
    paint();
    shoot("wing_3d");
    // As a left-button drag over the wing would leave it.
    figure_.axes_3d()->set_camera(28.0, -55.0);
    paint();
    shoot("wing_3d_turned");
}

}  // namespace
}  // namespace fw::gui
