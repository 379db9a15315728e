#include "plot/geometry2d.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace fw::plot {
namespace {

void expect_rect(const PixelRect& r, double left, double top, double width, double height) {
    EXPECT_NEAR(r.left, left, 1e-9);
    EXPECT_NEAR(r.top, top, 1e-9);
    EXPECT_NEAR(r.width, width, 1e-9);
    EXPECT_NEAR(r.height, height, 1e-9);
}

TEST(PlotLayout, PlacesTheBoxFromTheLowerLeftCorner) {
    // The 2-D box of the main window in a 700 x 355 figure.
    expect_rect(place_box(BoxFractions{0.06, 0.12, 0.91, 0.76}, 700.0, 355.0), 42.0, 42.6, 637.0, 269.8);
    // The 3-D box: 0.015..0.985 of the width, 0.07..0.91 of the height.
    expect_rect(place_box(BoxFractions{0.015, 0.07, 0.97, 0.84}, 700.0, 355.0), 10.5, 31.95, 679.0, 298.2);
}

TEST(PlotLayout, EqualAspectReshapesTheBoxAboutItsCentre) {
    const PixelRect box{42.0, 42.6, 637.0, 269.8};
    // 100 x 40 data units: the box is too tall, so it loses height.
    expect_rect(equal_aspect_box(box, {0.0, 100.0}, {-20.0, 20.0}), 42.0, 42.6 + 0.5 * (269.8 - 254.8), 637.0, 254.8);
    // A square data range: the box loses width.
    expect_rect(equal_aspect_box(box, {0.0, 100.0}, {0.0, 100.0}), 42.0 + 0.5 * (637.0 - 269.8), 42.6, 269.8, 269.8);
    // One data unit has the same length on both axes afterwards.
    const PixelRect r = equal_aspect_box(box, {-3.0, 120.0}, {-11.0, 17.0});
    EXPECT_NEAR(r.width / 123.0, r.height / 28.0, 1e-9);
}

TEST(PlotLayout, TransformMapsLimitsOntoTheBoxAndBack) {
    const Transform2d t(PixelRect{10.0, 20.0, 200.0, 100.0}, {0.0, 100.0}, {-20.0, 20.0});
    struct Case {
        double x, y, px, py;
    };
    const Case cases[] = {{0, -20, 10, 120}, {100, 20, 210, 20}, {25, 0, 60, 70}, {150, 40, 310, -30}};
    for (const Case& c : cases) {
        const Point p = t.to_pixel(c.x, c.y);
        EXPECT_NEAR(p.x, c.px, 1e-9);
        EXPECT_NEAR(p.y, c.py, 1e-9);
        const Point d = t.to_data(c.px, c.py);
        EXPECT_NEAR(d.x, c.x, 1e-9);
        EXPECT_NEAR(d.y, c.y, 1e-9);
    }
}

TEST(PlotLayout, TransformStaysFiniteForSpansAtTheEndsOfTheDoubleRange) {
    // Zooming far in about zero ends in spans of a few denormals; far out, in spans that
    // overflow. Points on the limits must still land on the box edges.
    const PixelRect box{10.0, 20.0, 200.0, 100.0};
    const double tiny = 5e-324;
    const double huge = 1e308;
    struct Case {
        Limits lim;
        double x, px;
    };
    const Case cases[] = {{{-tiny, tiny}, -tiny, 10.0}, {{-tiny, tiny}, tiny, 210.0}, {{-tiny, tiny}, 0.0, 110.0},
                          {{-huge, huge}, -huge, 10.0}, {{-huge, huge}, huge, 210.0}, {{-huge, huge}, 0.0, 110.0}};
    for (const Case& c : cases) {
        const Transform2d t(box, c.lim, c.lim);
        const Point p = t.to_pixel(c.x, c.x);
        EXPECT_NEAR(p.x, c.px, 1e-9) << c.lim.second << " " << c.x;
        EXPECT_NEAR(p.y, 120.0 - (c.px - 10.0) * 0.5, 1e-9) << c.lim.second << " " << c.x;
        const Point d = t.to_data(c.px, p.y);
        EXPECT_EQ(d.x, c.x) << c.lim.second;
        EXPECT_EQ(d.y, c.x) << c.lim.second;
    }
}

TEST(PlotClip, PolylineKeepsTheInsideRuns) {
    const ClipRect rect{0.0, 0.0, 10.0, 10.0};
    using Runs = std::vector<std::vector<Point>>;
    EXPECT_EQ(clip_polyline({{-5, 5}, {5, 5}, {15, 5}}, rect), (Runs{{{0, 5}, {5, 5}, {10, 5}}}));
    EXPECT_EQ(clip_polyline({{5, 5}, {15, 5}, {5, 8}}, rect), (Runs{{{5, 5}, {10, 5}}, {{10, 6.5}, {5, 8}}}));
    EXPECT_EQ(clip_polyline({{-5, -5}, {-1, 20}}, rect), Runs{});
    // Far-away points (an extreme zoom) come back on the border.
    EXPECT_EQ(clip_polyline({{-1e300, 5}, {1e300, 5}}, rect), (Runs{{{0, 5}, {10, 5}}}));
    // Even where the segment's extent overflows a double the ends come back on the border
    // (where on it is beyond a double's precision at that scale).
    const Runs overflowing = clip_polyline({{-1.7e308, -1.7e308}, {1.7e308, 1.7e308}}, rect);
    ASSERT_EQ(overflowing.size(), 1u);
    ASSERT_EQ(overflowing[0].size(), 2u);
    for (const Point& p : overflowing[0])
        EXPECT_TRUE(p.x >= 0 && p.x <= 10 && p.y >= 0 && p.y <= 10) << p.x << " " << p.y;
    // A point that is not a number breaks the line.
    EXPECT_EQ(clip_polyline({{1, 1}, {2, 2}, {std::nan(""), 3}, {4, 4}, {5, 5}}, rect),
              (Runs{{{1, 1}, {2, 2}}, {{4, 4}, {5, 5}}}));
}

TEST(PlotClip, PolygonIsCutToTheRectangle) {
    const ClipRect rect{0.0, 0.0, 10.0, 10.0};
    const std::vector<Point> cut = clip_polygon({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, rect);
    double area = 0.0;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const Point& a = cut[i];
        const Point& b = cut[(i + 1) % cut.size()];
        area += a.x * b.y - b.x * a.y;
        EXPECT_TRUE(a.x >= 0 && a.x <= 10 && a.y >= 0 && a.y <= 10);
    }
    EXPECT_DOUBLE_EQ(std::fabs(area) / 2.0, 25.0);
    EXPECT_TRUE(clip_polygon({{20, 20}, {30, 20}, {25, 30}}, rect).empty());
    EXPECT_EQ(clip_polygon({{1, 1}, {2, 1}, {2, 2}}, rect).size(), 3u);
    const std::vector<Point> huge = clip_polygon({{-1e300, -1e300}, {1e300, -1e300}, {0, 1e300}}, rect);
    for (const Point& p : huge) EXPECT_TRUE(p.x >= 0 && p.x <= 10 && p.y >= 0 && p.y <= 10);
    const std::vector<Point> overflowing =
        clip_polygon({{-1.7e308, -1.7e308}, {1.7e308, -1.7e308}, {0, 1.7e308}}, rect);
    ASSERT_GE(overflowing.size(), 3u);
    for (const Point& p : overflowing) EXPECT_TRUE(p.x >= 0 && p.x <= 10 && p.y >= 0 && p.y <= 10) << p.x << " " << p.y;
}

}  // namespace
}  // namespace fw::plot
