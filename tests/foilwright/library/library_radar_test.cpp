/*
 * Checks the radar's geometry, dot placement and item list as plain data, with no Tk window. Most
 * tests pass a canvas size through radar_geometry() and build_radar_scene(), then pick items of
 * one kind with items_of() and compare them with numbers worked out by hand. Dot positions are
 * tested directly through place_radar_points(). Several checks address items by index, so the
 * drawing order of the scene is part of what is tested: later items lie on top of earlier ones.
 */
#include "foilwright/gui/rules/library_radar.hpp"

#include "library_test_support.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace fw {
namespace {

using gui::RadarItem;
using gui::RadarItemKind;
using testing::ScopedTempDir;

const gui::ThemeColors& dark() {
    return gui::THEME_PRESETS.front().second.colors;
}

// Keeps the scene's order, on which the index checks in the tests depend.
std::vector<RadarItem> items_of(const gui::RadarScene& scene, RadarItemKind kind) {
    std::vector<RadarItem> out;
    for (const auto& item : scene.items) {
        if (item.kind == kind) out.push_back(item);
    }
    return out;
}

// The scores come in the order performance, docility, robustness, confidence, versatility. DbValue
// lets a test pass null or text in place of a number.
RatedProfileRow scored(const std::string& name, std::array<DbValue, 5> scores) {
    RatedProfileRow row = testing::rated_row(name);
    row.performance_score = scores[0];
    row.docility_score = scores[1];
    row.robustness_score = scores[2];
    row.confidence_score = scores[3];
    row.versatility_score = scores[4];
    return row;
}

TEST(LibraryRadarTest, GeometryOfTheBrowsersCanvas) {
    const auto g = gui::radar_geometry(980, 440);
    // For 980 by 440 the centre is at half the width, 237.6 is 0.54 of the height, and the radius
    // of 189.2 is 0.43 of 440.
    EXPECT_DOUBLE_EQ(g.cx, 490.0);
    EXPECT_DOUBLE_EQ(g.cy, 237.6);
    EXPECT_DOUBLE_EQ(g.radius, 189.2);
    const auto scene = gui::build_radar_scene({}, "", {}, g, dark());
    // The Performance spoke (the second spoke line of axis 0) and its title.
    const auto lines = items_of(scene, RadarItemKind::line);
    // Five axes with two lines each, the shadow at the even index and the visible spoke after it.
    // The Performance spoke points straight up, so it ends at 237.6 - 189.2 = 48.4.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_NEAR(lines[1].coords[2], 490.0, 1e-9);
    EXPECT_NEAR(lines[1].coords[3], 48.4, 1e-9);
    EXPECT_EQ(lines[0].fill, dark().bg) << "the shadow spoke first";
    const auto texts = items_of(scene, RadarItemKind::text);
    // Each axis title is also drawn twice; the muted colour picks the visible one from the pair.
    const auto title = std::find_if(texts.begin(), texts.end(), [](const RadarItem& t) {
        return t.text == "Performance" && t.fill == dark().muted;
    });
    ASSERT_NE(title, texts.end());
    // The title sits at 1.13 times the radius: 237.6 - 1.13 * 189.2 = 23.804.
    EXPECT_NEAR(title->coords[1], 23.804, 1e-9);
}

TEST(LibraryRadarTest, WithoutRowsTheFrameUsageLinesAndLinkAreDrawn) {
    const auto g = gui::radar_geometry(980, 440);
    const auto scene = gui::build_radar_scene({}, "NACA 2412", {"Main wing @ Zeta", "Tailplane"}, g, dark());
    EXPECT_TRUE(scene.placement.points.empty());
    EXPECT_TRUE(items_of(scene, RadarItemKind::oval).empty());
    EXPECT_TRUE(items_of(scene, RadarItemKind::rectangle).empty()) << "no bars";
    // 4 title items, 10 rings, 10 spokes, 10 axis titles, 2 per usage line, 2 link items.
    EXPECT_EQ(scene.items.size(), 4u + 10 + 10 + 10 + 4 + 2);
    const auto texts = items_of(scene, RadarItemKind::text);
    // The last two texts are the link and the item under it, so the third from the end is the
    // visible text of the last usage line.
    const RadarItem& usage = texts[texts.size() - 3];
    EXPECT_EQ(usage.text, "2. Tailplane");
    EXPECT_EQ(usage.anchor, "ne");
    // With the "ne" anchor this is the right end of the text, 16 pixels in from the canvas edge at
    // 980.
    EXPECT_DOUBLE_EQ(usage.coords[0], 964.0);
    EXPECT_DOUBLE_EQ(usage.coords[1], 38.0);
    // A very long usage line is listed cut, clear of the rings and their top title.
    const auto long_texts =
        items_of(gui::build_radar_scene({}, "", {std::string(3000, 'r')}, g, dark()), RadarItemKind::text);
    // The role text is cut to 47 letters and an ellipsis, 48 characters in all; the number in
    // front is not part of that count.
    EXPECT_EQ(long_texts[long_texts.size() - 3].text, "1. " + std::string(47, 'r') + "…");

    const RadarItem& link = scene.items.back();
    EXPECT_EQ(link.text, "Rating docs");
    EXPECT_EQ(link.tag, "ratings_doc_link");
    EXPECT_EQ(link.fill, dark().accent);
    EXPECT_EQ(link.coords, (std::vector<double>{12, 430}));
    EXPECT_TRUE(link.font.underline);
    EXPECT_EQ(scene.items[scene.items.size() - 2].tag, "") << "only the link carries the tag";
}

TEST(LibraryRadarTest, DotsArePlacedByScoresNormalisedToTheShownRows) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_library_db(dir / "library.db"));
    auto rows = db.list_profiles_with_ratings({.search = "Radar"});
    gui::sort_by_lower_name(rows);
    ASSERT_EQ(testing::names_of(rows), (std::vector<std::string>{"Radar Right", "Radar Up", "Radar Zero"}));
    const auto g = gui::radar_geometry(980, 440);
    const auto placement = gui::place_radar_points(rows, g);
    ASSERT_EQ(placement.points.size(), 3u);
    EXPECT_EQ(placement.point_radius, 3);
    // Right (docility only): the widest dot, so 0.96 radius to the right; its height against Up's.
    const double reach = 0.96 * 189.2;
    // Neighbouring axes are 72 degrees apart, which puts Docility at -90 + 72 = -18 degrees. The
    // sine is about -0.309, and since y grows downwards the dot lies some 56 pixels above the
    // centre.
    const double rise = std::sin(-18.0 * std::numbers::pi / 180.0);  // Right's vy over Up's |vy|, both over 5
    const auto& right = placement.points[0];
    EXPECT_EQ(right.name, "Radar Right");
    EXPECT_EQ(right.row, 0u);
    EXPECT_NEAR(right.px, 490.0 + reach, 1e-9);
    EXPECT_NEAR(right.py, 237.6 + reach * rise, 1e-9);
    const auto& up = placement.points[1];
    EXPECT_NEAR(up.px, 490.0, 1e-9);
    EXPECT_NEAR(up.py, 237.6 - reach, 1e-9);
    // Its scores are the lowest of the shown rows, so no axis pulls the dot away from the centre.
    const auto& zero = placement.points[2];
    EXPECT_NEAR(zero.px, 490.0, 1e-9);
    EXPECT_NEAR(zero.py, 237.6, 1e-9);
}

TEST(LibraryRadarTest, OneRowSitsAtTheCentreAndNamelessRowsCountButGetNoDot) {
    const auto g = gui::radar_geometry(980, 440);
    // With a single row no axis has a range to normalise over, so even a score of 90 gives no
    // offset. Null and text scores are accepted too.
    auto one = gui::place_radar_points({scored("Solo", {90, 10, DbValue(), 0, "x"})}, g);
    ASSERT_EQ(one.points.size(), 1u);
    EXPECT_DOUBLE_EQ(one.points[0].px, 490.0);
    EXPECT_DOUBLE_EQ(one.points[0].py, 237.6);

    // The nameless row holds the top performance, so the named one is not the highest.
    const auto two = gui::place_radar_points({scored("", {100, 0, 0, 0, 0}), scored("Half", {50, 0, 0, 0, 0})}, g);
    ASSERT_EQ(two.points.size(), 1u);
    // The row field is an index into the rows passed in, not into the points, so the skipped
    // nameless row still takes up index 0.
    EXPECT_EQ(two.points[0].row, 1u);
    EXPECT_NEAR(two.points[0].py, 237.6, 1e-9) << "the lowest score on the only axis with a range";

    std::vector<RatedProfileRow> many(300, testing::rated_row("p"));
    EXPECT_EQ(gui::place_radar_points(many, g).point_radius, 3);
    // The 301st row is the one that switches to the smaller dots, although it gets no dot itself.
    many.push_back(RatedProfileRow{});
    EXPECT_EQ(gui::place_radar_points(many, g).point_radius, 2) << "nameless rows count";
}

TEST(LibraryRadarTest, BarsShowTheMainWindowsProfileOrElseTheFirstRow) {
    const std::vector<RatedProfileRow> rows{scored("First", {50, 120, -5, DbValue(), 2.5}),
                                            scored("Chosen", {10, 20, 30, 40, 50})};
    const auto g = gui::radar_geometry(980, 440);
    auto captions = [&](std::string_view selected) {
        std::vector<std::string> out;
        for (const auto& t : items_of(gui::build_radar_scene(rows, selected, {}, g, dark()), RadarItemKind::text)) {
            // The captions are recognised by their font alone, size 9 and bold.
            if (t.font == gui::RadarFont{9, true}) out.push_back(t.text);
        }
        return out;
    };
    EXPECT_EQ(captions("Chosen"), (std::vector<std::string>{"Performance 10", "Docility 20", "Robustness 30",
                                                            "Confidence 40", "Versatility 50"}));
    // The lower-case name matches no row, so the first row is shown: 120 is held at 100, -5 and
    // null become 0, and 2.5 rounds to 2.
    EXPECT_EQ(captions("chosen"), (std::vector<std::string>{"Performance 50", "Docility 100", "Robustness 0",
                                                            "Confidence 0", "Versatility 2"}))
        << "exact names only; a half goes to the even neighbour";

    const auto rects = items_of(gui::build_radar_scene(rows, "", {}, g, dark()), RadarItemKind::rectangle);
    // Two rectangles per axis, the track at the even index and its fill at the odd one.
    ASSERT_EQ(rects.size(), 10u);
    EXPECT_EQ(rects[0].coords, (std::vector<double>{18, 68, 238, 78})) << "track 220 wide";
    // The least fill of 8 is added, not just a lower limit: 8 + 0.5 * (220 - 8) = 114, where half
    // of the track would be 110. The same sum gives 220 for a full score and 8 for none.
    EXPECT_EQ(rects[1].coords, (std::vector<double>{18, 68, 18 + 114, 78})) << "a score of 50 fills 114";
    EXPECT_EQ(rects[3].coords[2], 238) << "120 fills the track";
    EXPECT_EQ(rects[5].coords[2], 18 + 8) << "-5 keeps the least fill";
    // Index 9 is the fill of the fifth bar; bars are 28 apart, so its top is 68 + 4 * 28 = 180.
    EXPECT_EQ(rects[9].coords[1], 180);

    const auto narrow =
        items_of(gui::build_radar_scene(rows, "", {}, gui::radar_geometry(600, 440), dark()), RadarItemKind::rectangle);
    EXPECT_EQ(narrow[0].coords[2], 18 + 120) << "the track is held at 120";
}

}  // namespace
}  // namespace fw
