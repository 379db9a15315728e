// Which scene items later fills cover: worked cases on small canvases, without a display.
#include <gtest/gtest.h>

#include "plot/coverage.hpp"

namespace fw::plot {
namespace {

SceneItem polygon(std::vector<double> coords, const char* outline = "", double width = 0.0) {
    SceneItem item;
    item.kind = ItemKind::polygon;
    item.coords = std::move(coords);
    item.fill = "#17c3b2";
    item.outline = outline;
    item.width = width;
    return item;
}

SceneItem square(double x0, double y0, double x1, double y1, const char* outline = "", double width = 0.0) {
    return polygon({x0, y0, x1, y0, x1, y1, x0, y1}, outline, width);
}

SceneItem line(std::vector<double> coords, double width) {
    SceneItem item;
    item.kind = ItemKind::line;
    item.coords = std::move(coords);
    item.fill = "#ffffff";
    item.width = width;
    return item;
}

std::vector<bool> covered(const Scene& scene) {
    return covered_items(scene, 100, 80);
}

TEST(CoveredItems, OnlyWhatLaterFillsHoldWhole) {
    const SceneItem big = square(10.2, 10.2, 60.3, 50.3);
    // Under the big fill, with or without an outline; over it; and under it but reaching out.
    EXPECT_EQ(covered({square(20.1, 20.1, 30.4, 30.4), big}), (std::vector<bool>{true, false}));
    EXPECT_EQ(covered({square(20.1, 20.1, 30.4, 30.4, "#000000", 1.0), big}), (std::vector<bool>{true, false}));
    EXPECT_EQ(covered({big, square(20.1, 20.1, 30.4, 30.4)}), (std::vector<bool>{false, false}));
    EXPECT_EQ(covered({square(50.1, 20.1, 70.4, 30.4), big}), (std::vector<bool>{false, false}));
    // A fill without a colour covers nothing.
    SceneItem hollow = big;
    hollow.fill.clear();
    EXPECT_EQ(covered({square(20.1, 20.1, 30.4, 30.4), hollow}), (std::vector<bool>{false, false}));
    // Lines under a fill, and a text (always painted).
    SceneItem text;
    text.kind = ItemKind::text;
    text.coords = {30.0, 30.0};
    EXPECT_EQ(covered({line({15.0, 15.0, 55.0, 45.0}, 1.0), text, big}), (std::vector<bool>{true, false, false}));
}

TEST(CoveredItems, SolidLinesCoverTheInsideOfTheirWidth) {
    // A 9-pixel line along y = 21 covers rows 17 to 25 between its ends, not beyond them.
    const SceneItem wide = line({10.2, 20.7, 60.3, 20.7}, 9.0);
    EXPECT_EQ(covered({square(20.1, 18.1, 40.4, 23.9), wide}), (std::vector<bool>{true, false}));
    EXPECT_EQ(covered({square(20.1, 14.1, 40.4, 23.9), wide}), (std::vector<bool>{false, false}));
    EXPECT_EQ(covered({square(5.1, 18.1, 40.4, 23.9), wide}), (std::vector<bool>{false, false}));
    // Dashed, it leaves gaps.
    SceneItem dashed = wide;
    dashed.dash = {4, 2};
    EXPECT_EQ(covered({square(20.1, 18.1, 40.4, 23.9), dashed}), (std::vector<bool>{false, false}));
    // Level and of an even width, a line paints whole rows: the top one of its edges and not the
    // bottom one.
    const SceneItem level = line({20.2, 30.1, 60.3, 29.9}, 2.0);
    EXPECT_EQ(covered({square(30.1, 29.1, 40.4, 30.4), level}), (std::vector<bool>{true, false}));
    EXPECT_EQ(covered({square(30.1, 30.1, 40.4, 31.4), level}), (std::vector<bool>{false, false}));
    // Where two segments meet in a round join, the corner pixel is painted too: a one-pixel line
    // bent at (40, 30) covers a one-pixel line over the same corner.
    const SceneItem bent = line({20.2, 30.1, 40.0, 30.0, 40.1, 50.2}, 1.0);
    EXPECT_EQ(covered({line({38.0, 30.0, 40.0, 30.0, 40.0, 32.0}, 1.0), bent}), (std::vector<bool>{false, false}));
    EXPECT_EQ(covered({polygon({39.9, 29.9, 40.1, 29.9, 40.0, 30.1}), bent}), (std::vector<bool>{true, false}));
}

TEST(CoveredItems, FillsSharingAnEdgeLeaveNoGap) {
    // Two slanted quads meet along an edge from (40.3, 10.2) to (47.6, 50.4): X11 gives each pixel
    // on it to one of them, so a thin strip under the seam is covered.
    const SceneItem left = polygon({10.2, 10.2, 40.3, 10.2, 47.6, 50.4, 10.2, 50.4});
    const SceneItem right = polygon({40.3, 10.2, 80.1, 10.2, 80.1, 50.4, 47.6, 50.4});
    const SceneItem strip = polygon({41.0, 20.0, 45.0, 20.0, 46.0, 40.0, 42.0, 40.0}, "#000000", 1.0);
    EXPECT_EQ(covered({strip, left, right}), (std::vector<bool>{true, false, false}));
    // Either quad alone leaves part of it.
    EXPECT_EQ(covered({strip, left}), (std::vector<bool>{false, false}));
    EXPECT_EQ(covered({strip, right}), (std::vector<bool>{false, false}));
}

TEST(CoveredItems, CornersOnHalfPixelsAreNotTrusted) {
    // Tk may round a corner on a half pixel either way, depending on where it starts drawing.
    EXPECT_EQ(covered({square(20.1, 20.1, 30.4, 30.4), square(10.5, 10.2, 60.3, 50.3)}),
              (std::vector<bool>{false, false}));
    EXPECT_EQ(covered({square(20.1, 20.1, 30.4, 30.4), square(10.4, 10.2, 60.3, 50.3)}),
              (std::vector<bool>{true, false}));
}

TEST(CoveredItems, OutlinesReachAsFarAsTheirJoins) {
    // A needle of about 12 degrees whose tip lies 3 pixels inside the cover: a mitred outline may
    // reach past it, the fill alone may not.
    const std::vector<double> needle{30.2, 27.0, 53.0, 30.1, 30.2, 32.0};
    const SceneItem cover = square(20.1, 20.1, 56.2, 40.3);
    EXPECT_EQ(covered({polygon(needle), cover}), (std::vector<bool>{true, false}));
    EXPECT_EQ(covered({polygon(needle, "#000000", 1.0), cover}), (std::vector<bool>{false, false}));
    // A wider outline needs more room than a one-pixel one.
    const SceneItem box = square(25.1, 25.1, 35.2, 35.2, "#000000", 1.0);
    const SceneItem tight = square(23.6, 23.6, 37.4, 37.4);
    EXPECT_EQ(covered({box, tight}), (std::vector<bool>{true, false}));
    SceneItem wide = box;
    wide.width = 4.0;
    EXPECT_EQ(covered({wide, tight}), (std::vector<bool>{false, false}));
}

TEST(CoveredItems, NothingReachingOffTheCanvasIsCovered) {
    const SceneItem all = square(-5.2, -5.2, 105.3, 85.3);
    EXPECT_EQ(covered({square(20.1, 20.1, 30.4, 30.4), all}), (std::vector<bool>{true, false}));
    EXPECT_EQ(covered({square(-2.1, 20.1, 30.4, 30.4), all}), (std::vector<bool>{false, false}));
    EXPECT_EQ(covered({square(20.1, 20.1, 30.4, 79.8), all}), (std::vector<bool>{false, false}));
    EXPECT_EQ(covered_items({square(20.1, 20.1, 30.4, 30.4), all}, 0, 0), (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace fw::plot
