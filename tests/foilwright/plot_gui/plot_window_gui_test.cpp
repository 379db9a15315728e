// The plot area of the real main window under Xvfb, used as a user would: the view selector, the
// wheel and left-button drags as Tk events on the plot canvas, form errors in place of the picture,
// and screenshots of both views.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "core/xfoil_run.hpp"
#include "db_fixture.hpp"
#include "foilwright/gui/rules/plot_view.hpp"
#include "foilwright/gui/rules/plot_view_mouse.hpp"
#include "plot/color.hpp"
#include "plot/figure.hpp"
#include "support/gui_driver.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"
#include "xfoil_stand_in.hpp"

namespace fw::gui {
namespace {

void expect_limits(const plot::Limits& got, const plot::Limits& want) {
    EXPECT_NEAR(got.first, want.first, 1e-9);
    EXPECT_NEAR(got.second, want.second, 1e-9);
}

plot::Limits shifted(const plot::Limits& l, double by) {
    return {l.first + by, l.second + by};
}

// The plot area driven through the window's own controls and read back from what the canvas
// paints: the 2-D limits come from the tick labels and the frame.
class PlotAreaTest : public ::testing::Test {
protected:
    explicit PlotAreaTest(fw::testing::MainWindowOptions options = {}) : window_(std::move(options)) {
        window_.settle();
        for (const tk::Widget& c : window_.all_of_class("Canvas")) {
            if (!c.call({"find", "withtag", "title"}).as_strings().empty()) canvas_ = c;
        }
    }

    // The limits of one axis of the 2-D view as painted: from pixels to data through two tick labels.
    struct Scale {
        double at_zero = 0, per_px = 0;
        double data(double px) const { return at_zero + per_px * px; }
    };
    Scale scale(bool x_axis) const {
        std::vector<std::pair<double, double>> ticks;  // pixel, value
        for (const auto& item : window_.canvas_items(canvas_)) {
            if (std::find(item.tags.begin(), item.tags.end(), "ticklabel") == item.tags.end()) continue;
            if ((canvas_.call({"itemcget", item.id, "-anchor"}).str() == "n") != x_axis) continue;
            std::string text = item.text;
            if (const auto minus = text.find("\u2212"); minus != std::string::npos) text.replace(minus, 3, "-");
            ticks.emplace_back(x_axis ? item.coords[0] : item.coords[1], std::stod(text));
        }
        EXPECT_GE(ticks.size(), 2U);
        if (ticks.size() < 2) return {};
        const auto [p0, v0] = ticks.front();
        const auto [p1, v1] = ticks.back();
        const double per_px = (v1 - v0) / (p1 - p0);
        return {v0 - per_px * p0, per_px};
    }
    // The frame's box in pixels: left, top, right, bottom.
    std::array<double, 4> frame_box() const {
        std::array<double, 4> box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
        for (const auto& item : with_tag("frame")) {
            for (std::size_t i = 0; i + 1 < item.coords.size(); i += 2) {
                box[0] = std::min(box[0], item.coords[i]);
                box[1] = std::min(box[1], item.coords[i + 1]);
                box[2] = std::max(box[2], item.coords[i]);
                box[3] = std::max(box[3], item.coords[i + 1]);
            }
        }
        return box;
    }
    plot::Limits xlim() const {
        const auto box = frame_box();
        const Scale x = scale(true);
        return {x.data(box[0]), x.data(box[2])};
    }
    plot::Limits ylim() const {
        const auto box = frame_box();
        const Scale y = scale(false);
        return {y.data(box[3]), y.data(box[1])};
    }
    // The data point under a canvas pixel of the 2-D view.
    std::pair<double, double> data_at(int px, int py) const { return {scale(true).data(px), scale(false).data(py)}; }

    std::vector<fw::testing::MainWindowDriver::CanvasItem> with_tag(const std::string& tag) const {
        std::vector<fw::testing::MainWindowDriver::CanvasItem> out;
        for (auto& item : window_.canvas_items(canvas_)) {
            if (std::find(item.tags.begin(), item.tags.end(), tag) != item.tags.end()) out.push_back(std::move(item));
        }
        return out;
    }
    std::size_t count(const std::string& tag) const { return with_tag(tag).size(); }
    // The wing's 3-D limits and its camera have no read-out (the perspective picture does not give
    // them back exactly): the tests of 3-D drags and of the opening camera read them from the figure.
    plot::Figure& figure() { return window_.figure(); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& item : window_.canvas_items(canvas_)) {
            if (item.type == "text") out.push_back(item.text);
        }
        return out;
    }

    void select_view(const std::string& view) {
        window_.choose(window_.packed_after(window_.by_text("View")), view);
        window_.settle();
    }
    void type_into(const std::string& caption, const std::string& text) {
        window_.type(window_.field(caption), text);
        window_.settle();
    }
    void wheel(int x, int y, int steps) {
        window_.wheel_at(canvas_, x, y, -steps);  // steps > 0 turn the wheel away from the user
        window_.settle();
    }
    void press(int x, int y, int button = 1) { window_.press_at(canvas_, x, y, button); }
    void move(int x, int y) {
        window_.move_pointer(canvas_, x, y);
        window_.settle();
    }
    void release(int x, int y, int button = 1) {
        window_.release_at(canvas_, x, y, button);
        window_.settle();
    }
    int width() const { return canvas_.winfo_int("width"); }
    int height() const { return canvas_.winfo_int("height"); }

    // A picture of the plot canvas whose pixels show the items drawn on top at the places checked:
    // the middle of the first frame side, when there is a frame, and the middle of the wing's
    // largest face, when there is a wing.
    void expect_screenshot(const std::string& name) {
        const auto png = window_.screenshot_window(canvas_, name);
        const auto frame = with_tag("frame");
        if (!frame.empty()) {
            // A point of the side where no tick or grid line lies over it.
            const auto& side = frame.front().coords;
            bool seen = false;
            for (double t = 0.3; t < 0.7 && !seen; t += 0.01) {
                const int px = static_cast<int>(side[0] + t * (side[2] - side[0]));
                const int py = static_cast<int>(side[1] + t * (side[3] - side[1]));
                const auto over = canvas_.call({"find", "overlapping", px, py, px, py}).as_strings();
                if (over.empty() || std::stoi(over.back()) != frame.front().id) continue;
                expect_pixel_of_top_item(png, px, py, name);
                seen = true;
            }
            EXPECT_TRUE(seen) << name << ": the frame is covered along its middle";
        }
        const auto faces = with_tag("face");
        if (faces.empty()) return;
        double largest = -1, cx = 0, cy = 0;
        for (const auto& face : faces) {
            const auto& c = face.coords;
            double area = 0, sx = 0, sy = 0;
            for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
                const std::size_t j = (i + 2) % c.size();
                area += c[i] * c[j + 1] - c[j] * c[i + 1];
                sx += c[i];
                sy += c[i + 1];
            }
            if (std::fabs(area) > largest) {
                largest = std::fabs(area);
                cx = sx / static_cast<double>(c.size() / 2);
                cy = sy / static_cast<double>(c.size() / 2);
            }
        }
        expect_pixel_of_top_item(png, cx, cy, name);
    }
    // The picture shows the colour of the item on top at a canvas point: its fill, or its outline
    // where the item is thinner than its edges.
    void expect_pixel_of_top_item(const std::filesystem::path& png, double x, double y, const std::string& name) {
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(y);
        const auto over = canvas_.call({"find", "overlapping", px, py, px, py}).as_strings();
        ASSERT_FALSE(over.empty()) << name;
        const std::string top = over.back();
        const std::string seen = window_.pixel(png, px, py);
        std::vector<std::string> colours{canvas_.call({"itemcget", top, "-fill"}).str()};
        if (canvas_.call({"type", top}).str() == "polygon") {
            colours.push_back(canvas_.call({"itemcget", top, "-outline"}).str());
        }
        EXPECT_NE(std::find(colours.begin(), colours.end(), seen), colours.end())
            << name << " at " << px << "," << py << ": " << seen << " is none of " << ::testing::PrintToString(colours)
            << " of " << ::testing::PrintToString(canvas_.call({"gettags", top}).as_strings());
    }

    fw::testing::MainWindowDriver window_;
    tk::Widget canvas_;
};

// A library profile whose name is 4000 characters long.
std::string long_profile_name() {
    std::string name;
    for (int i = 0; i < 2000; ++i) name += "L\u00e9";
    return name;
}

// A profile whose name is 4000 characters long, and one with a name of a usual length.
constexpr const char* kUsualProfileName = "Wortmann FX 63-137 (smoothed)";

class LongProfileNameTest : public PlotAreaTest {
protected:
    LongProfileNameTest() : PlotAreaTest(with_long_name()) {}
    static fw::testing::MainWindowOptions with_long_name() {
        fw::testing::MainWindowOptions options;
        for (const std::string& name : {long_profile_name(), std::string(kUsualProfileName)}) {
            options.extra_sql +=
                "INSERT INTO airfoils (name, title, family, is_valid_geometry, is_xfoil_compatible, "
                "exclude_from_final, x_json, y_json) VALUES ('" +
                name + "', 'long', 'Test', 1, 1, 0, '[1, 0.5, 0, 0.5, 1]', '[0, 0.06, 0, -0.04, 0]');";
        }
        return options;
    }
    void choose_profile(const std::string& prefix) {
        window_.click(window_.by_text("Library Wing"));
        // Chosen from the list as a user does.
        const tk::Widget profiles = window_.field("Library profile");
        for (const std::string& label : profiles.cget("-values").as_strings()) {
            if (label.starts_with(prefix)) window_.choose(profiles, label);
        }
        window_.settle();
    }
    bool small_screen() const { return window_.interp().root().winfo_int("screenwidth") < 1920; }
    // The title drawn, which lies within the plot's canvas.
    std::string fitting_title() const {
        const auto titles = with_tag("title");
        EXPECT_EQ(titles.size(), 1u);
        if (titles.empty()) return {};
        const std::vector<int> bbox = canvas_.call({"bbox", titles[0].id}).as_ints();
        EXPECT_GE(bbox.at(0), 0) << titles[0].text;
        EXPECT_LE(bbox.at(2), width()) << titles[0].text;
        return titles[0].text;
    }
    // `drawn` is `full` with a start of `name`, at least `kept` bytes of it, and "…" in its place.
    static void expect_name_gave_way(const std::string& drawn, const std::string& name, const std::string& full,
                                     std::size_t kept) {
        const std::string rest = full.substr(name.size());
        const std::string shown_name = drawn.substr(0, drawn.size() - std::min(drawn.size(), rest.size()));
        EXPECT_TRUE(drawn.ends_with(rest)) << drawn;
        EXPECT_TRUE(shown_name.ends_with("\u2026")) << drawn;
        EXPECT_TRUE(name.starts_with(shown_name.substr(0, shown_name.size() - std::string("\u2026").size()))) << drawn;
        EXPECT_GE(shown_name.size(), kept) << drawn;
    }
};

// One wheel step scales every axis by 1 / 1.15.
constexpr double kOneStepIn = 1.0 / 1.15;

void expect_near_limits(const plot::Limits& got, const plot::Limits& want) {
    const double tolerance = 1e-6 * std::max(1.0, want.second - want.first);
    EXPECT_NEAR(got.first, want.first, tolerance);
    EXPECT_NEAR(got.second, want.second, tolerance);
}

TEST_F(PlotAreaTest, ViewSelectorSwitchesBetweenSectionAndWing) {
    // The 2-D frame fills its box (0.06, 0.12, 0.91 x 0.76 of the canvas from the bottom left)
    // along one side, centred along the other, as the section keeps its aspect.
    const auto expect_frame_in_its_box = [&] {
        const auto box = frame_box();
        const double w = width(), h = height();
        const double left = 0.06 * w, right = 0.97 * w, top = h - 0.88 * h, bottom = h - 0.12 * h;
        EXPECT_GE(box[0], left - 1);
        EXPECT_LE(box[2], right + 1);
        EXPECT_GE(box[1], top - 1);
        EXPECT_LE(box[3], bottom + 1);
        const bool fills_width = std::fabs(box[0] - left) <= 1 && std::fabs(box[2] - right) <= 1;
        const bool fills_height = std::fabs(box[1] - top) <= 1 && std::fabs(box[3] - bottom) <= 1;
        EXPECT_TRUE(fills_width || fills_height) << ::testing::PrintToString(box);
        EXPECT_NEAR(box[0] + box[2], left + right, 2);
        EXPECT_NEAR(box[1] + box[3], top + bottom, 2);
    };
    // The section: framed 2-D axes with its title, the estimate's lift and drag arrows, the flow
    // arrow over it (muted at 85 % over the plot background) and the centre-of-pressure marker.
    const std::string head = "NACA 2412 | chord=100.0 mm | span=200.0 mm | Flat profile";
    EXPECT_EQ(count("pane"), 0u);
    ASSERT_EQ(count("title"), 1u);
    EXPECT_EQ(with_tag("title")[0].text, head);
    EXPECT_EQ(count("frame"), 4u);
    std::vector<std::string> arrowheads;
    for (const auto& item : with_tag("arrowhead")) arrowheads.push_back(item.fill);
    EXPECT_EQ(arrowheads, (std::vector<std::string>{"#4ade80", "#889db4", "#f87171"}));
    EXPECT_EQ(count("marker"), 1u);
    EXPECT_EQ(count("face"), 0u);
    expect_frame_in_its_box();

    select_view("3D");
    EXPECT_EQ(count("pane"), 3u);
    // The 201 points of the outline give 200 side faces, and the two caps.
    EXPECT_EQ(count("face"), 200u + 2u);
    EXPECT_EQ(with_tag("title").at(0).text, head);
    EXPECT_EQ(with_tag("zlabel").at(0).text, "Z [mm]");
    EXPECT_EQ(count("arrowhead"), 0u);

    select_view("2D");
    EXPECT_EQ(count("pane"), 0u);
    EXPECT_EQ(count("face"), 0u);
    EXPECT_EQ(count("frame"), 4u);
    expect_frame_in_its_box();
}

// The camera and the 3-D box have no read-out: the angles are read from the figure.
TEST_F(PlotAreaTest, WingOpensInItsBoxAtTheDefaultCamera) {
    select_view("3D");
    EXPECT_EQ(figure().axes().position(), frame_layout(ViewMode::three_d).box);
    EXPECT_EQ(figure().axes_3d()->camera().elev, 10.0);
    EXPECT_EQ(figure().axes_3d()->camera().azim, -102.0);
    select_view("2D");
    EXPECT_EQ(figure().axes().position(), frame_layout(ViewMode::two_d).box);
}

TEST_F(PlotAreaTest, WheelZoomsTheSectionAboutThePointer) {
    const int px = width() / 2 + 40;
    const int py = height() / 2;
    const auto [ax, ay] = data_at(px, py);
    const plot::Limits x = xlim();
    const plot::Limits y = ylim();
    wheel(px, py, 1);
    const double s = kOneStepIn;
    expect_near_limits(xlim(), {ax - (ax - x.first) * s, ax + (x.second - ax) * s});
    expect_near_limits(ylim(), {ay - (ay - y.first) * s, ay + (y.second - ay) * s});

    // A wheel turn over the figure's margin, outside the axes, changes nothing.
    const plot::Limits zoomed = xlim();
    wheel(2, 2, 1);
    expect_near_limits(xlim(), zoomed);

    // Any preview draws the section afresh with its own limits.
    type_into("Chord [mm]", "100");
    expect_near_limits(xlim(), x);
    expect_near_limits(ylim(), y);
}

TEST_F(PlotAreaTest, DragPansTheSectionWithThePointerAcrossAPreview) {
    const int px = width() / 2;
    const int py = height() / 2;
    wheel(px, py, 1);  // some zoom first, so the press-time limits are not the drawn ones
    const plot::Limits x0 = xlim();
    const plot::Limits y0 = ylim();
    const auto at = data_at(px, py);
    const double per_px_x = scale(true).per_px;
    press(px, py);
    move(px - 60, py + 25);
    // The data point under the press stays under the pointer.
    const auto now = data_at(px - 60, py + 25);
    EXPECT_NEAR(now.first, at.first, 1e-6);
    EXPECT_NEAR(now.second, at.second, 1e-6);

    // A preview in the same view while the button is held: the next move works from the limits of
    // the press again, shifted by the whole travel since then.
    type_into("Chord [mm]", "100");
    move(px - 30, py);
    expect_near_limits(xlim(), shifted(x0, 30 * per_px_x));
    expect_near_limits(ylim(), y0);

    // Released outside the axes, the drag is over: motion moves nothing.
    release(1, 1);
    const plot::Limits left = xlim();
    move(px + 50, py);
    expect_near_limits(xlim(), left);
}

TEST_F(PlotAreaTest, WheelAndDragOnTheWing) {
    select_view("3D");
    plot::Axes3d& ax = *figure().axes_3d();
    const plot::Limits x = ax.xlim();
    const plot::Limits y = ax.ylim();
    const plot::Limits z = ax.zlim();
    // Zoom about the centre of every axis, wherever the pointer is over the axes.
    wheel(width() / 3, height() / 2, 1);
    const auto about_centre = [](const plot::Limits& l) {
        const double c = 0.5 * (l.first + l.second);
        const double half = std::max(0.5 * (l.second - l.first) * kZoomInFactor, kMinHalfWidth3d);
        return plot::Limits{c - half, c + half};
    };
    expect_limits(ax.xlim(), about_centre(x));
    expect_limits(ax.ylim(), about_centre(y));
    expect_limits(ax.zlim(), about_centre(z));

    // A drag moves the limits by its pixel travel against the widget's larger side.
    const plot::Limits zx = ax.xlim();
    const plot::Limits zy = ax.ylim();
    const plot::Limits zz = ax.zlim();
    const double ref = std::max(width(), height());
    const int px = width() / 2;
    const int py = height() / 2;
    press(px, py);
    move(px + 80, py - 40);  // right and up
    const double up = 40.0 / ref;
    expect_limits(ax.xlim(), shifted(zx, -(80.0 / ref) * (zx.second - zx.first)));
    expect_limits(ax.ylim(), shifted(zy, up * (zy.second - zy.first)));
    expect_limits(ax.zlim(), shifted(zz, up * (zz.second - zz.first) * kZShareOfVerticalPan));
    // The canvas turns the camera with the same drag.
    EXPECT_NE(ax.camera().azim, -102.0);

    // The view switched while the button is held: the rest of that drag moves nothing.
    select_view("2D");
    const plot::Limits flat = xlim();
    move(px + 120, py);
    expect_near_limits(xlim(), flat);
    release(px + 120, py);
}

TEST_F(PlotAreaTest, MiddleDragPansAndRightDragZoomsTheWing) {
    select_view("3D");
    plot::Axes3d& ax = *figure().axes_3d();
    const std::array<plot::Limits, 3> drawn = ax.limits();
    // Where the middle of the drawn wing is on the canvas now.
    const plot::Vec3 middle{0.5 * (drawn[0].first + drawn[0].second), 0.5 * (drawn[1].first + drawn[1].second),
                            0.5 * (drawn[2].first + drawn[2].second)};
    const auto centre_pixel = [&] { return ax.projector(figure().frame()).project(middle); };
    const int px = width() / 2;
    const int py = height() / 2;

    // Middle: the wing's middle moves with the pointer, and the picture is repainted.
    const plot::ProjectedPoint start = centre_pixel();
    const auto faces = with_tag("face");
    press(px, py, 2);
    move(px + 50, py - 30);
    EXPECT_NE(with_tag("face").front().coords, faces.front().coords);
    const plot::ProjectedPoint moved = centre_pixel();
    window_.screenshot_window(window_.interp().root(), "wing_middle_drag");
    EXPECT_NEAR(moved.x - start.x, 50.0, 1e-6);
    EXPECT_NEAR(moved.y - start.y, -30.0, 1e-6);
    EXPECT_EQ(ax.camera().azim, -102.0);  // no turn
    release(px + 50, py - 30, 2);
    const std::array<plot::Limits, 3> panned = ax.limits();
    move(px, py);  // released: nothing follows
    EXPECT_EQ(ax.limits(), panned);

    // Right: upward zooms in about every axis's centre, downward out.
    press(px, py, 3);
    move(px, py - 40);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_LT(ax.limits()[k].second - ax.limits()[k].first, panned[k].second - panned[k].first);
        EXPECT_NEAR(ax.limits()[k].first + ax.limits()[k].second, panned[k].first + panned[k].second,
                    1e-9 * std::fabs(panned[k].second));
    }
    move(px, py + 40);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_GT(ax.limits()[k].second - ax.limits()[k].first, panned[k].second - panned[k].first);
    }
    release(px, py + 40, 3);

    // The 2-D view takes neither.
    select_view("2D");
    const plot::Limits x = xlim();
    for (int button : {2, 3}) {
        press(px, py, button);
        move(px + 40, py - 40);
        release(px + 40, py - 40, button);
    }
    expect_near_limits(xlim(), x);
}

TEST_F(PlotAreaTest, DeepWheelZoomKeepsItsTicksAndZoomsBackOut) {
    const int px = width() / 2 + 37;
    const int py = height() / 2 - 11;
    const plot::Limits start = xlim();
    // Tick labels along one axis as painted: x labels hang below their ticks.
    const auto painted_ticks = [&](bool x_axis) {
        std::vector<std::string> out;
        for (const auto& item : with_tag("ticklabel")) {
            if ((canvas_.call({"itemcget", item.id, "-anchor"}).str() == "n") == x_axis) out.push_back(item.text);
        }
        return out;
    };
    const auto expect_ticks = [&](const char* when) {
        for (bool x_axis : {true, false}) {
            std::vector<std::string> labels = painted_ticks(x_axis);
            EXPECT_GE(labels.size(), 2u) << when;
            std::sort(labels.begin(), labels.end());
            EXPECT_EQ(std::adjacent_find(labels.begin(), labels.end()), labels.end())
                << when << ": " << ::testing::PrintToString(labels);
        }
        EXPECT_EQ(count("frame"), 4u) << when;
    };
    wheel(px, py, 300);
    expect_ticks("300 steps in");
    wheel(px, py, -300);
    expect_ticks("300 steps back out");
    EXPECT_GT(xlim().second - xlim().first, start.second - start.first);
    wheel(px, py, 400);
    expect_screenshot("deep_zoom_2d");
}

// Inputs at the doubles' ends: the section still draws, or the message names the input.
TEST_F(PlotAreaTest, OutsizedInputsDrawOrNameTheirInput) {
    // A rotation of 1e308 degrees with the model's estimate draws the section.
    type_into("Rotation [deg]", "1e308");
    EXPECT_EQ(count("pane"), 0u);
    EXPECT_GT(count("line"), 0u);
    EXPECT_EQ(count("frame"), 4u);
    type_into("Rotation [deg]", "0");

    // A chord of 1e308 mm in 3-D draws the wing, in the default box.
    select_view("3D");
    type_into("Chord [mm]", "1e308");
    EXPECT_EQ(count("pane"), 3u);
    EXPECT_GT(count("face"), 0u);
    type_into("Chord [mm]", "100");

    // A radius of 1e-320 mm on a curved section.
    select_view("2D");
    window_.choose(window_.field("Mode"), "Curved profile (radius)");
    type_into("Radius [mm]", "1e-320");
    EXPECT_EQ(texts(), std::vector<std::string>{"Radius is too small for this section."});
}

// The titles of both views, drawn for a library profile whose name is 4000 characters long: the
// name, cut for display to 59 characters and "…", gives way further so the title fits the plot.
TEST_F(LongProfileNameTest, TitlesCutALongProfileNameToFitThePlot) {
    choose_profile("L\u00e9L\u00e9");
    std::string cut;
    for (int i = 0; i < 29; ++i) cut += "L\u00e9";
    cut += "L\u2026";
    for (const char* view : {"2D", "3D"}) {
        select_view(view);
        expect_name_gave_way(fitting_title(), cut, cut + " | chord=100.0 mm | span=200.0 mm | Flat profile", 10);
    }
    window_.screenshot_window(window_.interp().root(), small_screen() ? "long_name_title_1366" : "long_name_title");
}

// A name of a usual length with the rotation shows whole where the plot is wide enough and gives
// way where it is narrower (the screen of 1366 x 768 pixels); a NACA section bent and rotated there
// keeps its name, and its title's end gives way.
TEST_F(LongProfileNameTest, AUsualNameWithItsParametersFitsThePlot) {
    choose_profile(kUsualProfileName);
    type_into("Rotation [deg]", "5");
    const std::string title =
        std::string(kUsualProfileName) + " | chord=100.0 mm | span=200.0 mm | Flat profile | rot=5.0 deg";
    if (small_screen()) {
        expect_name_gave_way(fitting_title(), kUsualProfileName, title, 4);
    } else {
        EXPECT_EQ(fitting_title(), title);
    }
    window_.screenshot_window(window_.interp().root(), small_screen() ? "usual_name_title_1366" : "usual_name_title");

    window_.click(window_.by_text("Gen NACA4"));
    window_.choose(window_.field("Mode"), "Curved profile (radius)");
    window_.settle();
    const std::string naca = "NACA 2412 | chord=100.0 mm | span=200.0 mm | Curved profile | R=100.0 mm | rot=5.0 deg";
    const std::string drawn = fitting_title();
    if (small_screen()) {
        ASSERT_TRUE(drawn.ends_with("\u2026")) << drawn;
        EXPECT_TRUE(naca.starts_with(drawn.substr(0, drawn.size() - std::string("\u2026").size()))) << drawn;
        EXPECT_TRUE(drawn.starts_with("NACA 2412 | chord=100.0 mm | span=200.0 mm")) << drawn;
    } else {
        EXPECT_EQ(drawn, naca);
    }
}

// 100000 points per side: the wing is drawn from 400 intervals on each side.
TEST_F(PlotAreaTest, WingAtTheLargestPointCountIsThinned) {
    window_.click(window_.by_text("Advanced options"));
    type_into("Points/side", "100000");
    select_view("3D");
    EXPECT_EQ(count("face"), 800u + 2u);
    expect_screenshot("wing_100000_per_side");
    select_view("2D");
    const auto lines = with_tag("line");
    ASSERT_EQ(lines.size(), 1u);  // the 2-D outline keeps every point
    EXPECT_EQ(lines[0].coords.size(), 2u * 200001u);
}

TEST_F(PlotAreaTest, FormErrorShowsItsTextInThePlot) {
    select_view("3D");
    type_into("Chord [mm]", "0");
    EXPECT_EQ(count("pane"), 0u);
    EXPECT_EQ(texts(), std::vector<std::string>{"Chord must be greater than zero."});
    EXPECT_EQ(count("frame"), 0u);
    EXPECT_EQ(count("tick"), 0u);
    const auto message = with_tag("text");
    ASSERT_EQ(message.size(), 1u);
    EXPECT_EQ(message[0].fill, "#d6e9ff");  // the dark theme's text colour
    // The wheel moves the window over the message as over any drawing: away from the pointer, the
    // message moves away from it.
    const int px = width() / 4;
    const int py = height() / 4;
    wheel(px, py, 1);
    const auto moved = with_tag("text");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0].coords[0] - px, (message[0].coords[0] - px) * 1.15, 1.0);
    EXPECT_NEAR(moved[0].coords[1] - py, (message[0].coords[1] - py) * 1.15, 1.0);

    type_into("Chord [mm]", "100");
    EXPECT_EQ(count("pane"), 3u);
    EXPECT_GT(count("face"), 0u);
}

// A stand-in XFOIL in the program folder that writes one polar row at 0 degrees, and no system
// XFOIL to provide.
class XfoilResultTest : public PlotAreaTest {
protected:
    XfoilResultTest() : PlotAreaTest(without_system_xfoil()) {
        std::filesystem::create_directories(window_.program_folder() / "xfoil");
        std::filesystem::copy_file(fw::testing::built_preload_library(),
                                   window_.program_folder() / kXfoilPreloadFileName);
        const std::vector<PolarRow> rows{{.alpha = 0.0, .cl = 0.7, .cd = 0.008, .cm = -0.05}};
        fw::testing::write_stand_in(window_.program_folder() / "xfoil" / "xfoil",
                                    fw::testing::write_polar_command(rows));
    }
    static fw::testing::MainWindowOptions without_system_xfoil() {
        fw::testing::MainWindowOptions options;
        options.setup.system_xfoil.clear();
        options.setup.installer_command = {"false"};
        options.setup.console_prompter = nullptr;
        return options;
    }
};

TEST_F(XfoilResultTest, XfoilResultWithoutForceReferencesStillDrawsItsArrows) {
    // A library profile without stored polars: only an XFOIL result gives it an estimate, and the
    // force references, which need the other angles, cannot be computed.
    window_.click(window_.by_text("Library Wing"));
    window_.choose(window_.field("Library profile"), "axb");
    window_.settle();
    EXPECT_EQ(count("marker"), 0u);
    EXPECT_EQ(count("arrowhead"), 1u);  // the flow alone
    window_.click(window_.by_text("XFOIL Simulation"));
    window_.settle();

    const tk::Widget source = window_.packed_after(window_.by_text("Coeff source"));
    EXPECT_EQ(window_.shown(source), "xfoil_live") << window_.shown(window_.packed_after(source));
    std::vector<std::string> arrowheads;
    for (const auto& item : with_tag("arrowhead")) arrowheads.push_back(item.fill);
    EXPECT_EQ(arrowheads, (std::vector<std::string>{"#4ade80", "#889db4", "#f87171"}));
    EXPECT_EQ(count("marker"), 1u);
    EXPECT_EQ(with_tag("title").at(0).text, "axb | chord=100.0 mm | span=200.0 mm | Flat profile");
}

// The bar under the XFOIL row shows a run's progress at the default size on this screen and at the
// window's minimum size: the figure gives up the height its pane lacks.
TEST_F(XfoilResultTest, TheProgressBarShowsDuringARunAtTheDefaultAndTheMinimumSize) {
    const std::vector<PolarRow> rows{{.alpha = 0.0, .cl = 0.7, .cd = 0.008, .cm = -0.05}};
    // Slow enough for a few progress rounds.
    fw::testing::write_stand_in(window_.program_folder() / "xfoil" / "xfoil",
                                "sleep 0.3\n" + fw::testing::write_polar_command(rows));
    const tk::Interp& interp = window_.interp();
    const tk::Widget bar = window_.by_class("TProgressbar");
    const tk::Widget group = window_.by_text("Live Profile");
    const tk::Widget status = window_.packed_after(window_.packed_after(window_.by_text("Coeff source")));
    const std::vector<int> minimum = interp.call({"wm", "minsize", "."}).as_ints();
    struct Case {
        std::string screenshot;
        std::string geometry;  // empty: as the window opens
    };
    const std::vector<Case> cases{
        {"xfoil_progress_default_size", ""},
        {"xfoil_progress_minimum_size", std::to_string(minimum.at(0)) + "x" + std::to_string(minimum.at(1))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenshot);
        if (!c.geometry.empty()) interp.call({"wm", "geometry", ".", c.geometry});
        window_.settle();
        // On screen at its full height, inside its group, and filling.
        bool shown_filling = false;
        const auto watch = window_.watch_shown(status, [&](const std::string&) {
            const bool whole = bar.winfo_int("ismapped") == 1 && bar.winfo_int("height") == bar.winfo_int("reqheight");
            const bool inside = bar.winfo_int("rooty") + bar.winfo_int("height") <=
                                group.winfo_int("rooty") + group.winfo_int("height");
            if (shown_filling || !whole || !inside || bar.cget("-value").as_double() <= 0.0) return;
            shown_filling = true;
            window_.screenshot(c.screenshot);
        });
        window_.click(window_.by_text("XFOIL Simulation"));
        window_.stop_watching(status, watch);
        window_.settle();
        EXPECT_TRUE(shown_filling);
        EXPECT_EQ(window_.shown(status), "XFOIL ok | alpha=0.00 | CL=0.700 CD=0.0080");
    }
}

TEST_F(PlotAreaTest, ScreenshotsOfBothViews) {
    type_into("Rotation [deg]", "4");
    expect_screenshot("main_window_2d");
    // Two wheel steps in about the leading edge, then dragged a little to the right and down.
    const int x = width() / 3;
    const int y = height() / 2;
    wheel(x, y, 2);
    press(x, y);
    move(x + 60, y + 20);
    release(x + 60, y + 20);
    expect_screenshot("main_window_2d_zoomed");
    select_view("3D");
    expect_screenshot("main_window_3d");
}

}  // namespace
}  // namespace fw::gui
