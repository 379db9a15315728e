#include "foilwright/gui/library_chips.hpp"

#include "library_test_support.hpp"

#include <gtest/gtest.h>

namespace fw {
namespace {

using gui::ActivePresetLabels;
using gui::ChipClick;
using gui::PresetFilter;

TEST(LibraryChipsTest, ChipClicksFollowTheStateTable) {
    struct Step {
        const char* action;  // "click" or "slide"
        const char* label;
        ActivePresetLabels after;
    };
    const Step steps[] = {
        {"click", "Hydro", {"Hydro"}},                      // {A} + L -> {L}
        {"click", "Famous", {"Famous", "Hydro"}},           // S + L
        {"click", "Hydro", {"Famous"}},                     // S - L
        {"click", "Famous", {"All"}},                       // the only active chip -> {A}
        {"slide", "Autostable", {"Autostable"}},            // a slider turns All off
        {"slide", "Rotating", {"Autostable", "Rotating"}},  // and its own chip on
        {"slide", "Rotating", {"Autostable", "Rotating"}},  // never off
        {"click", " All ", {"All"}},                        // All resets whatever is active
        {"click", "   ", {"All"}},                          // a blank label changes nothing
    };
    PresetFilter filter("All");
    EXPECT_EQ(filter.active(), ActivePresetLabels{"All"});
    for (const auto& step : steps) {
        if (std::string_view(step.action) == "click") {
            filter.click(step.label);
        } else {
            filter.activate_for_slider(step.label);
        }
        EXPECT_EQ(filter.active(), step.after) << step.action << " " << step.label;
    }
}

TEST(LibraryChipsTest, ClicksAndSlidersReportWhatTheWindowMustDo) {
    PresetFilter filter("All");
    EXPECT_EQ(filter.click(""), ChipClick::ignored);
    EXPECT_EQ(filter.click("Hydro"), ChipClick::toggled);
    EXPECT_EQ(filter.click("All"), ChipClick::reset);
    EXPECT_EQ(filter.click("All"), ChipClick::reset) << "also when All is active already";
    EXPECT_TRUE(filter.activate_for_slider("Hydro")) << "switched on: recolour and rewrite the hint";
    EXPECT_FALSE(filter.activate_for_slider("Hydro")) << "already on: only the query";
    EXPECT_FALSE(filter.activate_for_slider(" "));

    // A kind label equal to All: its slider keeps All on among the others.
    PresetFilter same("All");
    same.click("Hydro");
    EXPECT_TRUE(same.activate_for_slider("All"));
    EXPECT_EQ(same.active(), (ActivePresetLabels{"All", "Hydro"}));
}

TEST(LibraryChipsTest, ChipColoursAndSliderLengths) {
    const auto& dark = gui::THEME_PRESETS[0].second.colors;
    const auto& light = gui::THEME_PRESETS[1].second.colors;
    EXPECT_EQ(gui::chip_colors(true, dark), (gui::ChipColors{"#17c3b2", "#031318", "#17c3b2"}));
    EXPECT_EQ(gui::chip_colors(false, dark), (gui::ChipColors{"#10263d", "#dbf4ff", "#2c5f8b"}));
    EXPECT_EQ(gui::chip_colors(true, light), (gui::ChipColors{"#2f7dd1", "#1f1f1f", "#2f7dd1"}));
    EXPECT_EQ(gui::chip_colors(false, light), (gui::ChipColors{"#f5f7fa", "#1f2933", "#d4dbe4"}));
    EXPECT_EQ(gui::slider_length_for_chip(12), std::nullopt);
    EXPECT_EQ(gui::slider_length_for_chip(13), 13);
}

TEST(LibraryChipsTest, EachSliderStandsUnderTheLastChipOfItsKindElseUnderTheFirst) {
    using Columns = std::array<int, 5>;  // autostable, high lift, rotating, famous, hydro
    EXPECT_EQ(gui::slider_columns(testing::builtin_presets()), (Columns{2, 4, 3, 5, 6}));
    EXPECT_EQ(gui::slider_columns(gui::make_usage_presets({})), (Columns{0, 0, 0, 0, 0}));
    const auto doubled = gui::make_usage_presets(
        {{"All", "", "", 0}, {"Hydro", "hydro", "", 1}, {"Other", "", "x", 2}, {"Hydro", "", "", 3}});
    EXPECT_EQ(gui::slider_columns(doubled), (Columns{0, 0, 0, 0, 3}));
}

}  // namespace
}  // namespace fw
