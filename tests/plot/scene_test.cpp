// Scenes of small figures, checked item by item against hand-computed pixels and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "plot/figure.hpp"
#include "plot/scene_build.hpp"

namespace fw::plot {
namespace {

// Returns pointers into the scene in scene order, the drawing order with the bottom item first.
// They stay valid only as long as that scene lives unchanged, so a caller keeps the scene in a
// variable or uses the result within the same expression. An unknown role gives an empty vector.
std::vector<const SceneItem*> with_role(const Scene& scene, const std::string& role) {
    std::vector<const SceneItem*> out;
    for (const SceneItem& item : scene) {
        if (item.role == role) out.push_back(&item);
    }
    return out;
}

// Gives the position of the lowest item with the role, for checks of what is drawn over what. A
// role that is absent gives scene.size(), which compares as above everything, so an order check
// means something only beside a check that the items exist.
std::size_t index_of_role(const Scene& scene, const std::string& role) {
    for (std::size_t i = 0; i < scene.size(); ++i) {
        if (scene[i].role == role) return i;
    }
    return scene.size();
}

// Compares the flat x, y, x, y list number by number. The size check is fatal because the loop
// indexes both lists by the expected length; it ends only this helper, and the calling test goes
// on.
void expect_coords(const SceneItem& item, const std::vector<double>& expected, double tolerance = 1e-9) {
    ASSERT_EQ(item.coords.size(), expected.size()) << item.role;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(item.coords[i], expected[i], tolerance) << item.role << " " << i;
}

// The tolerance is needed because the fractions come from differences of margins, such as 0.97 -
// 0.06, which need not equal the literal 0.91 to the last bit.
void expect_box(const BoxFractions& b, const BoxFractions& expected) {
    EXPECT_NEAR(b.left, expected.left, 1e-12);
    EXPECT_NEAR(b.bottom, expected.bottom, 1e-12);
    EXPECT_NEAR(b.width, expected.width, 1e-12);
    EXPECT_NEAR(b.height, expected.height, 1e-12);
}

// Checks the drawn shapes only: the figure item is not part of the axes, and a text's coordinates
// are just its anchor, which for tick labels and titles lies outside the box on purpose. The slack
// leaves room for what may stick out, such as 2-D tick marks of 3.5 pt, about 4.9 pixels.
void expect_all_within(const Scene& scene, const PixelRect& box, double slack) {
    for (const SceneItem& item : scene) {
        if (item.role == "figure" || item.kind == ItemKind::text) continue;
        // Coordinates come in x, y pairs, hence the step of two.
        for (std::size_t i = 0; i < item.coords.size(); i += 2) {
            EXPECT_TRUE(std::isfinite(item.coords[i]) && std::isfinite(item.coords[i + 1])) << item.role;
            EXPECT_GE(item.coords[i], box.left - slack) << item.role;
            EXPECT_LE(item.coords[i], box.right() + slack) << item.role;
            EXPECT_GE(item.coords[i + 1], box.top - slack) << item.role;
            EXPECT_LE(item.coords[i + 1], box.bottom() + slack) << item.role;
        }
    }
}

// The 2-D layout of the main window: box (42, 42.6) 637 x 269.8 pixels in a 700 x 355 figure.
struct Plot2d : ::testing::Test {
    Figure fig;
    // Points into the figure, which replaces the axes object in replace_axes. A test that calls
    // replace_axes must not use this pointer afterwards but ask the figure again.
    Axes2d* ax = nullptr;
    void SetUp() override {
        fig.set_subplot_margins(0.06, 0.97, 0.12, 0.88);
        ax = fig.axes_2d();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use ax without checking it.
        ASSERT_NE(ax, nullptr);
        ax->set_background("#000000");
        ax->set_xlim(0.0, 100.0);
        ax->set_ylim(-20.0, 20.0);
    }
    // Data to pixels for these limits: 6.37 px per unit across, 6.745 up.
    static double px(double x) { return 42.0 + x * 6.37; }
    // Canvas y grows downward, so data y is subtracted from the bottom edge: 355 * 0.88 = 312.4.
    // For example py(0) = 312.4 - 20 * 6.745 = 177.5, the middle of the box.
    static double py(double y) { return 312.4 - (y + 20.0) * 6.745; }
};

TEST_F(Plot2d, FigureStartsWithOneTwoDimensionalAxesAtTheRequestedSize) {
    Figure fresh;
    EXPECT_EQ(fresh.requested_width(), 700);
    EXPECT_EQ(fresh.requested_height(), 355);
    EXPECT_EQ(fresh.axes_kind(), AxesKind::two_d);
    EXPECT_STREQ(fresh.axes().kind_name(), "2d");
    // Margins are edges while the position is a corner and a size: width 0.97 - 0.06 = 0.91,
    // height 0.88 - 0.12 = 0.76.
    expect_box(fig.axes().position(), BoxFractions{0.06, 0.12, 0.91, 0.76});
    // Equal edges leave no width and swapped ones a negative height; both are refused.
    EXPECT_THROW(fig.set_subplot_margins(0.5, 0.5, 0.1, 0.9), std::invalid_argument);
    EXPECT_THROW(fig.set_subplot_margins(0.1, 0.9, 0.9, 0.1), std::invalid_argument);
    // A placement that cannot be drawn is refused and the box stays where it was.
    EXPECT_THROW(fig.axes().set_position(BoxFractions{std::nan(""), 0.1, 0.5, 0.5}), std::invalid_argument);
    EXPECT_THROW(fig.axes().set_position(BoxFractions{0.1, 0.1, -0.5, 0.5}), std::invalid_argument);
    // The box is read again after all four refused calls, so neither a margin nor a placement may
    // be stored before it has been checked.
    expect_box(fig.axes().position(), BoxFractions{0.06, 0.12, 0.91, 0.76});
}

TEST_F(Plot2d, RefusedSubplotMarginsKeepTheSlotForLaterAxes) {
    const double inf = std::numeric_limits<double>::infinity();
    // A copy, so that it still holds the old slot after the calls below.
    const BoxFractions before = fig.subplot_box();
    // Ordered margins whose box is not finite, directly or through the width.
    for (const auto& m : {std::array<double, 4>{-inf, 0.9, 0.1, 0.9}, std::array<double, 4>{-1e308, 1e308, 0.1, 0.9}}) {
        // The second case has finite margins in the right order, yet 1e308 - (-1e308) overflows to
        // infinity. Checking the four margins alone would let it through; the resulting width has
        // to be checked too.
        EXPECT_THROW(fig.set_subplot_margins(m[0], m[1], m[2], m[3]), std::invalid_argument);
        expect_box(fig.subplot_box(), before);
        // New axes are placed in the stored slot, so a bad slot kept from the refused call would
        // show up here, well after its cause.
        ASSERT_NO_THROW(fig.replace_axes(AxesKind::three_d));
        expect_box(fig.axes_3d()->position(), before);
        // Back to two dimensions, so that the next case starts from the same kind of axes.
        ASSERT_NO_THROW(fig.replace_axes(AxesKind::two_d));
    }
}

// The new axes take the figure's slot, not the place of the axes they replace, and start without
// artists.
TEST_F(Plot2d, ReplacingTheAxesDiscardsTheOldOneAndKeepsTheSlot) {
    ax->plot({0, 1}, {0, 1}, LineStyle{});
    Axes& three = fig.replace_axes(AxesKind::three_d);
    EXPECT_STREQ(three.kind_name(), "3d");
    EXPECT_EQ(fig.axes_2d(), nullptr);
    EXPECT_EQ(fig.axes_3d(), &three);
    expect_box(three.position(), BoxFractions{0.06, 0.12, 0.91, 0.76});
    fig.set_subplot_margins(0.03, 0.985, 0.05, 0.95);
    // Moves only this axes object away from the slot. The 2-D axes made next must come out at left
    // 0.03 from the margins, not at 0.015 from here.
    three.set_position(BoxFractions{0.015, 0.07, 0.97, 0.84});
    Axes& two = fig.replace_axes(AxesKind::two_d);
    // The cast is valid because two_d was just asked for. The count of zero shows that the line
    // plotted at the start went with the old axes.
    EXPECT_EQ(static_cast<Axes2d&>(two).artist_count(), 0u);
    expect_box(two.position(), BoxFractions{0.03, 0.05, 0.955, 0.9});
}

TEST_F(Plot2d, LinesArrowsAndMarkersLandOnTheirPixels) {
    ax->plot({0.0, 50.0}, {0.0, 10.0},
             LineStyle{.color = "#4ea1ff", .width = 1.3, .marker = Marker::point, .marker_size = 2.0});
    // Plotted before the arrow but with zorder 6, so that its place on top can only come from the
    // zorder and not from the order of the calls.
    ax->plot({25.0}, {0.0},
             LineStyle{.draw_line = false,
                       .marker = Marker::circle,
                       .marker_size = 6.0,
                       .marker_face = "#ff7a59",
                       .marker_edge = "#d6e9ff",
                       .marker_edge_width = 0.9,
                       .zorder = 6.0});
    ax->arrow(25.0, 0.0, 25.0, 10.0, ArrowStyle{.color = "#ff0000", .width = 1.6, .head_scale = 11.0, .alpha = 0.85});
    const Scene scene = fig.build_scene();

    const auto lines = with_role(scene, "line");
    ASSERT_EQ(lines.size(), 1u);
    expect_coords(*lines[0], {px(0), py(0), px(50), py(10)});
    EXPECT_EQ(lines[0]->fill, "#4ea1ff");
    // Style sizes are in points and the scene is in pixels at 100 dpi, hence the factor 100 / 72:
    // 1.3 pt gives about 1.81 pixels.
    EXPECT_NEAR(lines[0]->width, 1.3 * 100.0 / 72.0, 1e-12);

    // The arrow, 85 % opaque over black; the shaft stops where the 4.4 pt head begins.
    const double head_len = 4.4 * 100.0 / 72.0;
    // Both head sizes scale with head_scale 11: the length is 0.4 * 11 = 4.4 pt and half the width
    // 0.2 * 11 = 2.2 pt.
    const double half_w = 2.2 * 100.0 / 72.0;
    const auto shaft = with_role(scene, "arrow");
    ASSERT_EQ(shaft.size(), 1u);
    // The arrow points up, towards smaller canvas y, so the shaft's end lies head_len below the
    // tip and the pixel length is added.
    expect_coords(*shaft[0], {px(25), py(0), px(25), py(10) + head_len});
    // Opacity is blended into the colour itself: 0.85 * 255 = 216.75 over black rounds to 217,
    // which is d9.
    EXPECT_EQ(shaft[0]->fill, "#d90000");
    const auto head = with_role(scene, "arrowhead");
    ASSERT_EQ(head.size(), 1u);
    // The tip comes first, then the right and the left corner of the base.
    expect_coords(*head[0], {px(25), py(10), px(25) + half_w, py(10) + head_len, px(25) - half_w, py(10) + head_len});
    EXPECT_EQ(head[0]->fill, "#d90000");

    // The point markers of the outline vanish under the line; the circle marker is drawn, on top.
    const auto markers = with_role(scene, "marker");
    ASSERT_EQ(markers.size(), 1u);
    const double r = 3.0 * 100.0 / 72.0;
    // An oval is given by two opposite corners of its bounding box. The marker size is a diameter,
    // so 6 pt makes a radius of 3 pt, about 4.17 pixels.
    expect_coords(*markers[0], {px(25) - r, py(0) - r, px(25) + r, py(0) + r});
    EXPECT_EQ(markers[0]->fill, "#ff7a59");
    EXPECT_EQ(markers[0]->outline, "#d6e9ff");
    EXPECT_GT(index_of_role(scene, "marker"), index_of_role(scene, "arrowhead"));
    EXPECT_LT(index_of_role(scene, "line"), index_of_role(scene, "arrow"));

    // A marker colour the canvas cannot show fails the drawing call, not the later repaint.
    for (const LineStyle& bad : {LineStyle{.marker = Marker::circle, .marker_face = "red"},
                                 LineStyle{.marker = Marker::circle, .marker_edge = "#12"}}) {
        EXPECT_THROW(ax->plot({1.0}, {1.0}, bad), std::invalid_argument);
    }
    // The refused calls must leave no half-added artist behind that would make the next build
    // throw.
    EXPECT_NO_THROW(fig.build_scene());
}

// Limits of 0 to 100 and -20 to 20 give 6 and 9 ticks, and the tick marks, labels and grid lines
// must agree on these 15.
TEST_F(Plot2d, FrameTicksGridAndLabels) {
    ax->set_title("NACA 2412 | chord=100.0 mm");
    ax->set_label(0, "X [mm]");
    ax->set_label(1, "Y [mm]");
    ax->set_tick_color("#d6e9ff");
    ax->set_frame_color("#7f93ad");
    ax->set_grid(
        GridStyle{.visible = true, .color = "#ffffff", .alpha = 0.7, .dash = dashed_pattern(0.6), .width = 0.6});
    const Scene scene = fig.build_scene();

    const auto frame = with_role(scene, "frame");
    // One item for each side of the box.
    ASSERT_EQ(frame.size(), 4u);
    for (const SceneItem* f : frame) EXPECT_EQ(f->fill, "#7f93ad");

    std::vector<std::string> xlabels;
    std::vector<std::string> ylabels;
    for (const SceneItem* t : with_role(scene, "ticklabel")) {
        EXPECT_EQ(t->fill, "#d6e9ff");
        (t->text.anchor == "n" ? xlabels : ylabels).push_back(t->text.text);
    }
    EXPECT_EQ(xlabels, (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
    EXPECT_EQ(ylabels, (std::vector<std::string>{"-20", "-15", "-10", "-5", "0", "5", "10", "15", "20"}));
    EXPECT_EQ(with_role(scene, "tick").size(), 15u);

    // 0.6 pt is under a pixel: drawn one pixel wide at 0.7 x 0.83 opacity, dashed 3 on, 1 off.
    const auto grid = with_role(scene, "grid");
    ASSERT_EQ(grid.size(), 15u);
    // 0.6 pt is 0.833 pixels, so the opacity becomes 0.7 * 0.833 = 0.583 and white over black
    // gives 148.75, rounded to 149, which is 95 in hex.
    EXPECT_EQ(grid[0]->fill, "#959595");
    EXPECT_EQ(grid[0]->width, 1.0);
    EXPECT_EQ(grid[0]->dash, (std::vector<int>{3, 1}));
    // The vertical lines come first, in tick order, so index 1 is x = 20. It runs over the full
    // height of the box.
    expect_coords(*grid[1], {px(20), 42.6, px(20), 312.4});
    EXPECT_LT(index_of_role(scene, "grid"), index_of_role(scene, "frame"));

    const auto title = with_role(scene, "title");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]->text.text, "NACA 2412 | chord=100.0 mm");
    // Anchor s puts the anchor at the middle of the text's lower edge, so the text stands above
    // its point and that point has to lie above the box, at a y below 42.6.
    EXPECT_EQ(title[0]->text.anchor, "s");
    EXPECT_NEAR(title[0]->coords[0], 360.5, 1e-9);
    EXPECT_LT(title[0]->coords[1], 42.6);
    EXPECT_EQ(with_role(scene, "xlabel").at(0)->text.text, "X [mm]");
    EXPECT_EQ(with_role(scene, "ylabel").at(0)->text.angle, 90.0);
}

// Distances add up from the box edge outward, so a change of tick pad also moves the axis label.
TEST_F(Plot2d, TickAndLabelDistancesAreSetInPoints) {
    ax->set_label(0, "X [mm]");
    ax->set_tick_pad(0.0);
    ax->set_label_pad(2.0);
    const Scene scene = fig.build_scene();
    // Below the box: the 3.5 pt tick mark, no gap, the 14 pixel tick labels, 2 pt.
    const double tick_len = 3.5 * 100.0 / 72.0;
    for (const SceneItem* t : with_role(scene, "ticklabel")) {
        if (t->text.anchor == "n") {
            EXPECT_NEAR(t->coords[1], 312.4 + tick_len, 1e-9);
        }
    }
    // In numbers: 312.4 + 4.86 + 14 + 2.78, about 334.04. The tick pad is zero and so adds
    // nothing.
    EXPECT_NEAR(with_role(scene, "xlabel").at(0)->coords[1], 312.4 + tick_len + 14.0 + 2.0 * 100.0 / 72.0, 1e-9);
    for (const double bad : {-1.0, std::nan("")}) {
        EXPECT_THROW(ax->set_tick_pad(bad), std::invalid_argument);
        EXPECT_THROW(ax->set_label_pad(bad), std::invalid_argument);
    }
    // Zero is a valid distance and has to survive the refused negative and NaN values.
    EXPECT_EQ(ax->tick_pad(), 0.0);
    EXPECT_EQ(ax->label_pad(), 2.0);
}

// The box gives way and the limits stay. The tighter scale, 6.37 pixels per unit across, applies
// to both directions, so the height is 40 * 6.37 = 254.8. The 15 pixels left over are split into
// 7.5 above and 7.5 below.
TEST_F(Plot2d, EqualAspectShrinksTheDataBox) {
    ax->set_equal_aspect(true);
    const Scene scene = fig.build_scene();
    const auto bg = with_role(scene, "background");
    ASSERT_EQ(bg.size(), 1u);
    // 100 x 40 units in 637 x 269.8 pixels: the height becomes 254.8.
    expect_coords(*bg[0], {42.0, 50.1, 679.0, 304.9});
    // The way back from pixels has to use the shrunken box as well. The centre alone is the same
    // in both boxes, and the corners above pin down the size.
    const Point centre_data = *ax->pixel_to_data(fig.frame(), 360.5, 177.5);
    EXPECT_NEAR(centre_data.x, 50.0, 1e-9);
    EXPECT_NEAR(centre_data.y, 0.0, 1e-9);
    EXPECT_EQ(ax->xlim(), (Limits{0.0, 100.0}));
    EXPECT_EQ(ax->ylim(), (Limits{-20.0, 20.0}));
    ax->clear();
    EXPECT_FALSE(ax->equal_aspect());
}

TEST_F(Plot2d, LimitsRefuseNonFiniteValuesAndWidenEqualOnes) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(ax->set_xlim(std::nan(""), 1.0), std::invalid_argument);
    EXPECT_THROW(ax->set_ylim(0.0, inf), std::invalid_argument);
    EXPECT_EQ(ax->xlim(), (Limits{0.0, 100.0}));
    EXPECT_EQ(ax->ylim(), (Limits{-20.0, 20.0}));
    ax->set_xlim(5.0, 5.0);
    // Equal limits are moved apart by 5 % of their size on each side: 0.05 * 5 = 0.25.
    EXPECT_EQ(ax->xlim(), (Limits{4.75, 5.25}));
    ax->clear();
    EXPECT_EQ(ax->xlim(), (Limits{0.0, 1.0}));
    EXPECT_EQ(ax->ylim(), (Limits{0.0, 1.0}));
}

// The window is 1e-9 wide and the data reach to 1e6, so unclipped ends would lie some 1e17 pixels
// away. Shapes have to be cut to the neighbourhood of the box while still counting as one item
// each.
TEST_F(Plot2d, ExtremeZoomKeepsEveryCoordinateInsideTheBox) {
    // The diagonal y = x only touches the window, at its upper left corner (1e-9, 1e-9), and still
    // has to give a line.
    ax->plot({-1e6, 1e6}, {-1e6, 1e6}, LineStyle{});
    ax->fill({-1e6, 1e6, 0.0}, {-1e6, -1e6, 1e6}, PolygonStyle{.edge = "#ffffff"});
    ax->arrow(0.0, 0.0, 1e6, 0.0, ArrowStyle{.head_scale = 11.0});
    ax->plot({1.5e-9}, {0.0}, LineStyle{.draw_line = false, .marker = Marker::circle});
    ax->set_xlim(1e-9, 2e-9);
    ax->set_ylim(-1e-9, 1e-9);
    const Scene scene = fig.build_scene();
    EXPECT_EQ(with_role(scene, "line").size(), 1u);
    EXPECT_EQ(with_role(scene, "polygon").size(), 1u);
    EXPECT_EQ(with_role(scene, "arrow").size(), 1u);
    EXPECT_EQ(with_role(scene, "arrowhead").size(), 0u);  // the tip is far outside
    EXPECT_EQ(with_role(scene, "marker").size(), 1u);
    expect_all_within(scene, PixelRect{42.0, 42.6, 637.0, 269.8}, 10.0);
}

TEST_F(Plot2d, LimitsAtTheEndsOfTheDoubleRangeGiveFiniteCoordinatesInTheBox) {
    ax->plot({-1.0, 0.0, 1.0}, {-1.0, 0.0, 1.0}, LineStyle{.marker = Marker::circle});
    ax->plot({-1e308, 1e308}, {1e308, -1e308}, LineStyle{});
    ax->fill({-1.0, 1.0, 0.0}, {-1.0, -1.0, 1.0}, PolygonStyle{.edge = "#ffffff"});
    ax->set_equal_aspect(true);
    // The smallest positive double. A scale formed as pixels divided by such a span overflows to
    // infinity.
    const double tiny = 5e-324;
    // Each limit is finite, but the span from -huge to huge, 3.5e308, is not, so the mapping
    // cannot rely on second - first.
    const double huge = 1.75e308;
    // Far in about zero, far out, and equal limits widened.
    const Limits cases[] = {{-tiny, tiny}, {-huge, huge}, {tiny, tiny}, {0.0, 0.0}};
    for (const Limits& lim : cases) {
        ax->set_xlim(lim.first, lim.second);
        ax->set_ylim(lim.first, lim.second);
        // For equal limits at the smallest double, 5 % of the value rounds to zero, so the
        // widening must still find a larger upper limit.
        EXPECT_LT(ax->xlim().first, ax->xlim().second);
        const Scene scene = fig.build_scene();
        EXPECT_FALSE(with_role(scene, "line").empty()) << lim.first;
        EXPECT_FALSE(with_role(scene, "polygon").empty()) << lim.first;
        expect_all_within(scene, PixelRect{42.0, 42.6, 637.0, 269.8}, 10.0);
        // Equal spans: equal aspect still gives a square box.
        const SceneItem& bg = *with_role(scene, "background").at(0);
        // With equal spans the side is the smaller of 637 and 269.8 pixels. This also shows that
        // the ratio of two extreme spans comes out as 1 rather than as NaN.
        EXPECT_NEAR(bg.coords[2] - bg.coords[0], 269.8, 1e-9) << lim.first;
        EXPECT_NEAR(bg.coords[3] - bg.coords[1], 269.8, 1e-9) << lim.first;
    }
    // Widening the largest doubles would overflow: refused like any non-finite limit.
    EXPECT_THROW(ax->set_xlim(huge, huge), std::invalid_argument);
    EXPECT_THROW(ax->set_ylim(-huge, -huge), std::invalid_argument);
    // These are the limits of the loop's last case, zero to zero, where there is no size to take 5
    // % of and 0.05 is used on each side.
    EXPECT_EQ(ax->xlim(), (Limits{-0.05, 0.05}));
    EXPECT_EQ(ax->ylim(), (Limits{-0.05, 0.05}));
}

TEST_F(Plot2d, TickCountStaysAtTheMostForExtremeLabelSizesAndFigureSizes) {
    // The main window's box already has room for the most intervals, nine: 0, 20 ... 100 across
    // and -20, -15 ... 20 up. Far more room keeps exactly these.
    const auto expect_most_ticks = [&](const char* what) {
        const Scene scene = fig.build_scene();
        std::size_t across = 0, up = 0;
        // The conditional yields one of the two counters itself, not a copy, so the += 1 counts
        // into it.
        for (const SceneItem* t : with_role(scene, "ticklabel")) (t->text.anchor == "n" ? across : up) += 1;
        EXPECT_EQ(across, 6u) << what;
        EXPECT_EQ(up, 9u) << what;
    };
    expect_most_ticks("default");
    // The room divided by this label size is far beyond what an integer can hold, so the number of
    // intervals has to be limited before it becomes a count.
    ax->set_tick_label_size(1e-300);
    expect_most_ticks("tiny labels");
    // Back to an ordinary size, so that the next check varies only the figure.
    ax->set_tick_label_size(10.0);
    fig.set_size(1e300, 1e300);
    expect_most_ticks("huge figure");
}

// The x tick labels as laid out: each distinct and clear of its neighbours.
void expect_labels_side_by_side(const Scene& scene) {
    std::vector<const SceneItem*> across;
    for (const SceneItem* t : with_role(scene, "ticklabel")) {
        if (t->text.anchor == "n") across.push_back(t);
    }
    // With fewer than two labels the loop below would compare nothing and the helper would pass on
    // an empty axis.
    ASSERT_GE(across.size(), 2u);
    for (std::size_t i = 1; i < across.size(); ++i) {
        const double room = across[i]->coords[0] - across[i - 1]->coords[0];
        // The labels are centred on their anchors, so neighbours are clear of each other when the
        // anchors are further apart than half of each width together.
        const double half_widths = 0.5 * (estimated_text_width(across[i]->text.text, across[i]->text.font_px) +
                                          estimated_text_width(across[i - 1]->text.text, across[i - 1]->text.font_px));
        EXPECT_GT(room, half_widths) << across[i - 1]->text.text << " " << across[i]->text.text;
        // Too few decimals would print two neighbouring ticks alike even where they have room.
        EXPECT_NE(across[i]->text.text, across[i - 1]->text.text);
    }
}

// Limits 64 doubles apart near 25: the ticks are labelled from an offset at the axis's end.
TEST_F(Plot2d, DeepZoomTicksAreLabelledFromAnOffset) {
    // The limits differ by about 2.4e-13, so full labels would need over a dozen decimals to
    // differ. The common part, 25.3, is written once and the labels carry only the rest.
    ax->set_xlim(25.29999999999993, 25.300000000000175);
    const Scene scene = fig.build_scene();
    const auto offsets = with_role(scene, "tickoffset");
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_EQ(offsets[0]->text.text, "+25.3");
    // Anchor ne makes the text end at the axis's right end and hang below its point, so a long
    // offset grows inward.
    EXPECT_EQ(offsets[0]->text.anchor, "ne");
    EXPECT_NEAR(offsets[0]->coords[0], 42.0 + 637.0, 1e-9);  // under the axis's right end
    expect_labels_side_by_side(scene);
}

// Eight-character labels in a narrow figure: fewer ticks, whose labels do not run into each other.
TEST_F(Plot2d, WideTickLabelsTakeFewerTicks) {
    // The box is now only 0.91 * 400 = 364 pixels wide.
    fig.set_size(400.0, 355.0);
    ax->set_xlim(-100.02, -99.98);
    const Scene scene = fig.build_scene();
    // The labels already differ after a few decimals, so the crowding has to be solved by fewer
    // ticks and not by an offset.
    EXPECT_TRUE(with_role(scene, "tickoffset").empty());
    expect_labels_side_by_side(scene);
}

TEST_F(Plot2d, TitleWiderThanTheFigureIsCutToFitIt) {
    ax->set_title("NACA 2412 | chord=100.0 mm");
    // Returns a copy of the item, because the scene it points into is a temporary that ends with
    // this expression.
    const auto title = [&] { return *with_role(fig.build_scene(), "title").at(0); };
    EXPECT_EQ(title().text.anchor, "s");
    EXPECT_NEAR(title().coords[0], 42.0 + 0.5 * 637.0, 1e-9);  // over the box's middle
    // Without a display the widths are estimates, by which the cut title lies within the figure.
    const std::string name(150, 'W');
    // The second argument is the number of leading bytes that make up the name, the part that is
    // shortened first.
    ax->set_title(name + " | chord=100.0 mm", name.size());
    const SceneItem cut = title();
    // The cut falls inside the name, and the text after it stays whole.
    EXPECT_TRUE(cut.text.text.ends_with("W\u2026 | chord=100.0 mm")) << cut.text.text;
    const double half = 0.5 * estimated_text_width(cut.text.text, cut.text.font_px);
    EXPECT_EQ(cut.text.anchor, "s");
    // The text is centred on its anchor, so half its width to either side must stay between 0 and
    // the figure's 700 pixels.
    EXPECT_GE(cut.coords[0] - half, 0.0);
    EXPECT_LE(cut.coords[0] + half, 700.0);
}

TEST_F(Plot2d, MessageModeHidesTheAxisAndCentresWrappedText) {
    ax->plot({0, 1}, {0, 1}, LineStyle{});
    ax->set_grid(GridStyle{.visible = true});
    // The message is asked for while 3-D axes are shown, so show_message itself has to bring back
    // a 2-D one. From here on ax is stale.
    fig.replace_axes(AxesKind::three_d);
    fig.show_message("Span must be greater than zero.", "#d6e9ff");
    ASSERT_EQ(fig.axes_kind(), AxesKind::two_d);
    const Scene scene = fig.build_scene();
    for (const char* hidden : {"frame", "tick", "ticklabel", "grid", "line"})
        EXPECT_TRUE(with_role(scene, hidden).empty()) << hidden;
    const auto text = with_role(scene, "text");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0]->text.text, "Span must be greater than zero.");
    EXPECT_EQ(text[0]->fill, "#d6e9ff");
    EXPECT_EQ(text[0]->text.anchor, "center");
    // Centred at x = 360.5 of 700: lines of at most 2 x 339.5 pixels stay inside the figure.
    EXPECT_EQ(text[0]->text.wrap_width, 679.0);
    // Centred in the new axes, which took the figure's subplot slot.
    expect_coords(*text[0], {360.5, 177.5}, 1e-9);
    // The next clear shows the axis again.
    fig.axes_2d()->clear();
    // The hidden axis is a state of the axes that clear resets; without that, the next plot would
    // appear without frame and ticks.
    EXPECT_FALSE(with_role(fig.build_scene(), "frame").empty());
}

// 3-D: a cube of data 0..10 seen from +x (azimuth 0, elevation 0) in the 3-D slot of the main window.
struct Plot3d : ::testing::Test {
    Figure fig;
    Axes3d* ax = nullptr;
    void SetUp() override {
        fig.replace_axes(AxesKind::three_d);
        ax = fig.axes_3d();
        ax->set_position(BoxFractions{0.015, 0.07, 0.97, 0.84});
        ax->set_background("#000000");
        ax->set_xlim(0.0, 10.0);
        ax->set_ylim(0.0, 10.0);
        ax->set_zlim(0.0, 10.0);
        ax->set_box_aspect({1.0, 1.0, 1.0});
    }
    // A square facing along x, kept clear of the box edges, so that squares at different x differ
    // only in their distance from an eye on the x axis.
    static std::vector<Vec3> square_at_x(double x) { return {{x, 2, 2}, {x, 8, 2}, {x, 8, 8}, {x, 2, 8}}; }
};

TEST_F(Plot3d, FacesAreDrawnBackToFrontWithOpacityBlended) {
    // Azimuth 0 and elevation 0 put the eye on the +x side, so the face at x = 10 is the nearest.
    // The faces are added near to far, the reverse of the order they must be drawn in.
    ax->set_camera(0.0, 0.0);
    ax->add_polygons({square_at_x(10.0), square_at_x(5.0), square_at_x(0.0)},
                     PolygonCollectionStyle{.faces = {"#ff0000", "#ffffff", "#00ff00"}, .alpha = 0.35});
    Scene scene = fig.build_scene();
    auto faces = with_role(scene, "face");
    ASSERT_EQ(faces.size(), 3u);
    // 0.35 * 255 = 89.25 over the black background rounds to 89, which is 59 in hex. Each colour
    // follows its own face through the sorting.
    EXPECT_EQ(faces[0]->fill, "#005900");  // x = 0, the far one, first
    EXPECT_EQ(faces[1]->fill, "#595959");
    EXPECT_EQ(faces[2]->fill, "#590000");  // x = 10 faces the eye, last
    // Turned half round, the order reverses.
    ax->set_camera(0.0, 180.0);
    scene = fig.build_scene();
    // Fetched again because the assignment to scene leaves the earlier pointers without their
    // items.
    faces = with_role(scene, "face");
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[0]->fill, "#590000");
    EXPECT_EQ(faces[2]->fill, "#005900");
}

TEST_F(Plot3d, LinesAreProjectedThroughTheCamera) {
    const std::vector<Vec3> pts{{0, 0, 0}, {10, 0, 0}, {10, 10, 10}};
    ax->plot(pts, Line3dStyle{.color = "#36d1c4", .width = 1.4});
    const Scene scene = fig.build_scene();
    const auto lines = with_role(scene, "line3d");
    ASSERT_EQ(lines.size(), 1u);
    // The expected pixels come from the axes' own projector for the same frame, so this checks
    // that lines go through it unchanged and in order, not the projection formulas. The points are
    // corners of the data box, so nothing is cut.
    const Projector3d p = ax->projector(fig.frame());
    std::vector<double> expected;
    for (const Vec3& v : pts) {
        const ProjectedPoint q = p.project(v);
        expected.push_back(q.x);
        expected.push_back(q.y);
    }
    expect_coords(*lines[0], expected);
    EXPECT_EQ(lines[0]->fill, "#36d1c4");
}

TEST_F(Plot3d, PanesGridTicksAndLabels) {
    ax->set_pane_colors("#0C1A2E", "#7f93ad");
    ax->set_grid_color("#1e3350");
    // Colours are stored in lower case, which is why the scene's colours can be compared as plain
    // strings.
    EXPECT_EQ(ax->pane_face(), "#0c1a2e");
    EXPECT_EQ(ax->pane_edge(), "#7f93ad");
    EXPECT_EQ(ax->grid().color, "#1e3350");
    ax->set_tick_label_size(7.0);
    ax->set_label(0, "X [mm]");
    ax->set_label(1, "Y [mm]");
    ax->set_label(2, "Z [mm]");
    ax->set_title("NACA 2412 | chord=100.0 mm | span=200.0 mm | Flat profile");
    const Scene scene = fig.build_scene();
    const auto panes = with_role(scene, "pane");
    ASSERT_EQ(panes.size(), 3u);
    for (const SceneItem* p : panes) {
        EXPECT_EQ(p->fill, "#0c1a2e");
        EXPECT_EQ(p->outline, "#7f93ad");
    }
    const auto grid = with_role(scene, "grid");
    ASSERT_FALSE(grid.empty());
    for (const SceneItem* g : grid) EXPECT_EQ(g->fill, "#1e3350");
    const auto labels = with_role(scene, "ticklabel");
    ASSERT_FALSE(labels.empty());
    // 7 * 100 / 72 = 9.72, rounded to whole pixels.
    for (const SceneItem* l : labels) EXPECT_EQ(l->text.font_px, 10);  // 7 pt at 100 dpi
    for (const char* role : {"xlabel", "ylabel", "zlabel", "title"})
        EXPECT_EQ(with_role(scene, role).size(), 1u) << role;
    EXPECT_LT(index_of_role(scene, "pane"), index_of_role(scene, "grid"));
}

TEST_F(Plot3d, TickAndLabelDistancesMoveTheTextsOutward) {
    ax->set_label(2, "Z [mm]");
    const Projector3d p = ax->projector(fig.frame());
    // The paddings do not enter the projection, so this centre holds for the scenes built below.
    const ProjectedPoint centre = p.project({5, 5, 5});
    const auto zlabel_distance = [&](double tick_pad, double label_pad) {
        ax->set_tick_pad(tick_pad);
        ax->set_label_pad(label_pad);
        const Scene scene = fig.build_scene();
        const SceneItem& z = *with_role(scene, "zlabel").at(0);
        // The distance from the box's centre grows by the full padding only if the label moves
        // straight away from that centre; a sideways shift would give less than 10.
        return std::hypot(z.coords[0] - centre.x, z.coords[1] - centre.y);
    };
    // 0 and 2 pt, as the wing view asks, against 7.2 pt each: 10 pixels further out per distance.
    const double near = zlabel_distance(0.0, 2.0);
    // 7.2 pt * 100 / 72 = 10 pixels. The next line raises the label padding by the same 7.2 pt,
    // from 2 to 9.2.
    EXPECT_NEAR(zlabel_distance(7.2, 2.0) - near, 10.0, 1e-9);
    EXPECT_NEAR(zlabel_distance(0.0, 9.2) - near, 10.0, 1e-9);
}

TEST_F(Plot3d, DataBehindTheEyeOrFarOutsideIsCut) {
    ax->add_polygons({{{-1e3, -1e3, 5}, {1e3, -1e3, 5}, {1e3, 1e3, 5}, {-1e3, 1e3, 5}}}, PolygonCollectionStyle{});
    ax->plot({{-1e3, 5, 5}, {1e3, 5, 5}}, Line3dStyle{});
    // Points that are not numbers leave no trace.
    const double nan = std::nan("");
    ax->add_polygons({{{5, 5, 5}, {nan, 5, 5}, {5, 6, 6}}}, PolygonCollectionStyle{});
    ax->plot({{5, 5, nan}, {5, 5, 5}}, Line3dStyle{});
    // Set after the artists were added, so the cutting must happen when the scene is built. The
    // data now reach half a million box widths to each side, far past the eye, where a perspective
    // division would turn points round.
    ax->set_xlim(4.999, 5.001);
    ax->set_ylim(4.999, 5.001);
    const Scene scene = fig.build_scene();
    // Just the large square: the polygon with a NaN corner is dropped whole and not drawn with its
    // remaining two points.
    EXPECT_EQ(with_role(scene, "face").size(), 1u);
    EXPECT_EQ(with_role(scene, "line3d").size(), 1u);
    expect_all_within(scene, ax->area(fig.frame()), 1e-6);
}

TEST_F(Plot3d, HugeZoomKeepsTheTicksAndEveryCoordinateInsideTheArea) {
    ax->plot({{0, 5, 5}, {10, 5, 5}}, Line3dStyle{});
    for (const double zoom : {1e12, 1e300}) {
        ax->set_box_aspect({1.0, 1.0, 1.0}, zoom);
        const Scene scene = fig.build_scene();
        // At most eight labels for each of the three axes, however large the zoom makes the axis
        // in pixels.
        EXPECT_LE(with_role(scene, "ticklabel").size(), 3u * 8u) << zoom;
        expect_all_within(scene, ax->area(fig.frame()), 1e-6);
    }
}

TEST_F(Plot3d, MiddleDragPansWithThePointerInTheScreensPlane) {
    ax->set_camera(25.0, -60.0);
    // A copy of the limits at the press, since pan_by_drag changes those of the axes.
    const std::array<Limits, 3> from = ax->limits();
    const ProjectedPoint before = ax->projector(fig.frame()).project(Vec3{5, 5, 5});
    // 40 pixels right and 25 up: the box's centre moves with the pointer (canvas y grows downward).
    EXPECT_TRUE(ax->pan_by_drag(fig.frame(), from, 40.0, 25.0));
    const ProjectedPoint after = ax->projector(fig.frame()).project(Vec3{5, 5, 5});
    EXPECT_NEAR(after.x - before.x, 40.0, 1e-9);
    // The second drag argument counts upward, so 25 up is -25 in canvas y. The match is exact at
    // the box's centre; in perspective, points at other depths move by other amounts.
    EXPECT_NEAR(after.y - before.y, -25.0, 1e-9);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(ax->limits()[k].second - ax->limits()[k].first, 10.0, 1e-12);  // the spans stay
    }
    // Every move works from the press: back at the start, the limits are those of the press.
    EXPECT_TRUE(ax->pan_by_drag(fig.frame(), from, 0.0, 0.0));
    // Exact equality, because a zero drag applied to the pressed limits must bring in no rounding,
    // whatever moves came before.
    EXPECT_EQ(ax->limits(), from);
}

TEST_F(Plot3d, RightDragZoomsAboutEachCentre) {
    const std::array<Limits, 3> from = ax->limits();
    const double half_height = 0.5 * ax->area(fig.frame()).height;
    EXPECT_TRUE(ax->zoom_by_drag(fig.frame(), from, half_height));  // up: in
    // Half the area's height doubles the scale: the span of 10 becomes 5 about the centre 5, so
    // 2.5 to 7.5.
    for (const Limits& lim : ax->limits()) EXPECT_EQ(lim, (Limits{2.5, 7.5}));
    EXPECT_TRUE(ax->zoom_by_drag(fig.frame(), from, -half_height));  // down: out
    // Computed from the pressed limits again and not from 2.5 to 7.5, so the span is 20: -5 to 15.
    for (const Limits& lim : ax->limits()) EXPECT_EQ(lim, (Limits{-5.0, 15.0}));
    // A drag that would bring the limits within a few doubles of each other is not taken.
    EXPECT_FALSE(ax->zoom_by_drag(fig.frame(), from, 200.0 * half_height));
    for (const Limits& lim : ax->limits()) EXPECT_EQ(lim, (Limits{-5.0, 15.0}));
}

TEST_F(Plot3d, LeftDragTurnsTheCameraAndClearRestoresTheDefault) {
    const PixelRect a = ax->area(fig.frame());
    ax->set_camera(10.0, -102.0);
    // The full width or height stands for 180 degrees: half the width takes 90 from the azimuth,
    // -102 - 90 = -192, and an eighteenth of the height takes 10 from the elevation.
    ax->rotate_by_drag(fig.frame(), 0.5 * a.width, a.height / 18.0);
    EXPECT_NEAR(ax->camera().azim, 168.0, 1e-9);  // -192 wraps round
    EXPECT_NEAR(ax->camera().elev, 0.0, 1e-9);
    EXPECT_THROW(ax->set_camera(std::nan(""), 0.0), std::invalid_argument);
    // The drag left the camera at 168 and 0, so the defaults checked next can only come from
    // clear.
    ax->clear();
    EXPECT_EQ(ax->camera().elev, 10.0);
    EXPECT_EQ(ax->camera().azim, -102.0);
}

// Titles measured at 10 pixels a character: the name gives way first, then the end.
TEST(TitleFit, TheNameGivesWayThenTheEnd) {
    const auto width = [](const std::string& text) {
        double characters = 0;
        // Counts characters in UTF-8 by skipping continuation bytes, whose top two bits are 10.
        // The two bytes of an accented letter or the three of the ellipsis count once.
        for (const unsigned char c : text) characters += (c & 0xC0) != 0x80 ? 1 : 0;
        return 10.0 * characters;
    };
    struct Case {
        const char* title;
        // Bytes, not characters, at the start of the title: the accented name below has 5
        // characters but 7 bytes. Zero means there is no name to shorten.
        std::size_t name_bytes;
        double room;
        const char* drawn;
    };
    for (const Case& c : {
             // The title has 15 characters, 150 wide, and the part after the name takes 80. In a
             // room of 100 that leaves 20 for the name: one letter and the ellipsis. In the last
             // case even the ellipsis, 10 wide, exceeds the room of 5 and is still returned.
             Case{"Clark Y | chord", 7, 150, "Clark Y | chord"},  // fits: unchanged
             Case{"Clark Y | chord", 7, 149, "Clark\u2026 | chord"},
             Case{"Clark Y | chord", 7, 100, "C\u2026 | chord"},
             Case{"L\u00e9L\u00e9L | chord", 7, 120, "L\u00e9L\u2026 | chord"},  // by characters, not bytes
             Case{"Clark Y | chord", 7, 90, "\u2026 | chord"},
             Case{"Clark Y | chord", 7, 50, "\u2026 | \u2026"},     // even without the name too wide
             Case{"NACA 2412 | chord", 0, 100, "NACA 2412\u2026"},  // no name: the end gives way
             Case{"NACA 2412 | chord", 0, 5, "\u2026"},
         }) {
        const FittedText fitted = fit_title(c.title, c.name_bytes, c.room, width);
        EXPECT_EQ(fitted.text, c.drawn) << c.title << " in " << c.room;
        // The width belongs to the shortened text, so a caller can place it without measuring
        // again. Whole tens compare exactly.
        EXPECT_EQ(fitted.width, width(fitted.text)) << c.title << " in " << c.room;
    }
}

}  // namespace
}  // namespace fw::plot
