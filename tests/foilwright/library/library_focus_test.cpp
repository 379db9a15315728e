/*
 * Checks how a click in the radar ranks the plotted points and how the hint line is worded.
 * rank_radar_points takes the points and the click position and gives row numbers by distance,
 * along with a distance for each name. For the hints, filter_labels first picks the active presets
 * that really filter, and its result goes into the hint text, with or without a focus position.
 */
#include "foilwright/gui/rules/library_focus.hpp"

#include "library_test_support.hpp"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(LibraryFocusTest, AClickRanksEveryDotByDistanceKeepingTiesInPlottedOrder) {
    const std::vector<gui::RadarPoint> points{
        {"Far", 100, 100, 0}, {"West", 40, 50, 1}, {"East", 60, 50, 2}, {"Hit", 50, 53, 4}};
    // The distances are 3 for Hit, 10 for West and East and about 70.7 for Far. The ranking holds
    // each point's fourth field, not its place in the vector: Hit is at index 3 but appears as row
    // 4.
    const auto focus = gui::rank_radar_points(points, 50, 50);
    EXPECT_EQ(focus.ranked_rows, (std::vector<std::size_t>{4, 1, 2, 0}));
    EXPECT_DOUBLE_EQ(focus.distance_by_name.at("Hit"), 3.0);
    EXPECT_DOUBLE_EQ(focus.distance_by_name.at("West"), 10.0);

    const auto centre = gui::rank_radar_points(points, 40, 50);
    EXPECT_EQ(centre.ranked_rows.front(), 1u);
    EXPECT_EQ(centre.distance_by_name.at("West"), 0.0) << "a click on a dot's centre";

    // Distances are kept by name, so two points of one name share an entry: the 0 of the first
    // gives way to the 8 of the second.
    const auto twins = gui::rank_radar_points({{"Twin", 0, 0, 0}, {"Twin", 0, 8, 1}}, 0, 0);
    EXPECT_DOUBLE_EQ(twins.distance_by_name.at("Twin"), 8.0) << "the later point's distance";
    EXPECT_TRUE(gui::rank_radar_points({}, 1, 1).ranked_rows.empty());
}

TEST(LibraryFocusTest, HintsNameTheFilteringPresetsInPresetOrder) {
    const auto presets = testing::builtin_presets();
    // The labels go in out of order and with All among them. They come back in preset order and
    // without All.
    const auto labels = gui::filter_labels(presets, {"High Lift", "All", "Autostable"});
    EXPECT_EQ(labels, (std::vector<std::string>{"Autostable", "High Lift"}));
    EXPECT_EQ(gui::usage_filter_hint(labels), "Active filter: Autostable, High Lift.");
    EXPECT_EQ(gui::radar_focus_hint(412, 188, {"Autostable"}),
              "Radar focus at x=412, y=188. Previewing nearest profile | filter=Autostable.");

    const auto none = gui::filter_labels(presets, {"All", "Ghost"});
    EXPECT_TRUE(none.empty()) << "All filters nothing; a label without a preset is not named";
    EXPECT_EQ(gui::usage_filter_hint(none), "Click in the radar to focus matching profiles.");
    EXPECT_EQ(gui::radar_focus_hint(0, -3, none), "Radar focus at x=0, y=-3. Previewing nearest profile.");

    // Plain has both filters empty and is left out of the hint. The brackets and the dollar sign
    // of the other label must come through unchanged.
    const auto usage_only = gui::make_usage_presets({{"[Boat] $x", "", "boat", 0}, {"Plain", "", "", 1}});
    EXPECT_EQ(gui::usage_filter_hint(gui::filter_labels(usage_only, {"[Boat] $x", "Plain"})),
              "Active filter: [Boat] $x.");

    // A very long label is named as its chip shows it.
    const std::string long_label(5000, 'p');
    // 39 characters and the ellipsis, the same cut that chip_text makes.
    const std::string cut = std::string(39, 'p') + "…";
    EXPECT_EQ(gui::usage_filter_hint({long_label, "Hydro"}), "Active filter: " + cut + ", Hydro.");
    EXPECT_EQ(gui::radar_focus_hint(1, 2, {long_label}),
              "Radar focus at x=1, y=2. Previewing nearest profile | filter=" + cut + ".");
}

}  // namespace
}  // namespace fw
