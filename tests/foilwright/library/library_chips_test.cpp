/*
 * Checks the rules behind the preset chips without a window: which labels are active after a click
 * or a slider move, what the caller is told about it, and how chips are coloured, cut and lined up
 * with sliders. PresetFilter keeps the active labels between calls, so steps on one filter build
 * on each other and their order matters. The colours, lengths and texts come from plain functions
 * called with set values. For slider placement, make_usage_presets derives the kind labels first
 * and slider_columns works on its result.
 */
#include "foilwright/gui/rules/library_chips.hpp"

#include "library_test_support.hpp"

#include <gtest/gtest.h>

namespace fw {
namespace {

using gui::ActivePresetLabels;
using gui::ChipClick;
using gui::PresetFilter;

// One filter runs through the whole table, so each row starts from the labels the row before it
// left. Moving or removing a row changes what the later ones must expect.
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
        // action is a plain character pointer; the string_view makes this compare the text and not
        // the address.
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
    // The return value tells apart cases that the active labels cannot: a blank label and a click
    // on an active All both leave the labels as they were, yet one is ignored and the other is a
    // reset.
    EXPECT_EQ(filter.click(""), ChipClick::ignored);
    EXPECT_EQ(filter.click("Hydro"), ChipClick::toggled);
    EXPECT_EQ(filter.click("All"), ChipClick::reset);
    EXPECT_EQ(filter.click("All"), ChipClick::reset) << "also when All is active already";
    // The reset left All alone active, so the first move switches Hydro on and the second finds it
    // on already.
    EXPECT_TRUE(filter.activate_for_slider("Hydro")) << "switched on: recolour and rewrite the hint";
    EXPECT_FALSE(filter.activate_for_slider("Hydro")) << "already on: only the query";
    EXPECT_FALSE(filter.activate_for_slider(" "));

    // A kind label equal to All: its slider keeps All on among the others.
    PresetFilter same("All");
    same.click("Hydro");
    // After the click only Hydro is active. A click on All would go back to All alone, but the
    // slider path just adds its label, so both stay.
    EXPECT_TRUE(same.activate_for_slider("All"));
    EXPECT_EQ(same.active(), (ActivePresetLabels{"All", "Hydro"}));
}

TEST(LibraryChipsTest, ChipColoursAndSliderLengths) {
    // The themes are taken by position: index 0 has to stay the dark one and index 1 the light
    // one, or the colours below no longer match.
    const auto& dark = gui::THEME_PRESETS[0].second.colors;
    const auto& light = gui::THEME_PRESETS[1].second.colors;
    EXPECT_EQ(gui::chip_colors(true, dark), (gui::ChipColors{"#17c3b2", "#031318", "#17c3b2"}));
    EXPECT_EQ(gui::chip_colors(false, dark), (gui::ChipColors{"#10263d", "#dbf4ff", "#2c5f8b"}));
    EXPECT_EQ(gui::chip_colors(true, light), (gui::ChipColors{"#2f7dd1", "#1f1f1f", "#2f7dd1"}));
    EXPECT_EQ(gui::chip_colors(false, light), (gui::ChipColors{"#f5f7fa", "#1f2933", "#d4dbe4"}));
    // 12 gives no length and 13 comes back as itself, which pins the boundary between the two
    // outcomes.
    EXPECT_EQ(gui::slider_length_for_chip(12), std::nullopt);
    EXPECT_EQ(gui::slider_length_for_chip(13), 13);
}

TEST(LibraryChipsTest, AChipShowsItsLabelCutAtWholeCharacters) {
    EXPECT_EQ(gui::chip_text("High Lift"), "High Lift");
    // Forty characters still fit whole. A longer label keeps 39 and gets the ellipsis, so what is
    // shown is 40 characters again.
    EXPECT_EQ(gui::chip_text(std::string(40, 'p')), std::string(40, 'p'));
    EXPECT_EQ(gui::chip_text(std::string(5000, 'p')), std::string(39, 'p') + "…");
    std::string accented;
    // Each é takes two bytes in UTF-8, so this label has 45 characters in 90 bytes. A cut counted
    // in bytes would keep too few letters or split one; the expected text keeps 39 whole ones.
    for (int i = 0; i < 45; ++i) accented += "é";
    std::string cut;
    for (int i = 0; i < 39; ++i) cut += "é";
    EXPECT_EQ(gui::chip_text(accented), cut + "…");
}

// A slider's column is the index of its chip in the preset list. Each kind looks for the chip that
// carries its label, and when several kinds land on one chip, only one of them gets the cell.
TEST(LibraryChipsTest, EachSliderStandsUnderItsKindsChipAndNoTwoShareACell) {
    using Columns = std::array<std::optional<int>, 5>;  // autostable, high lift, rotating, famous, hydro
    // Stands for a kind whose slider is not placed.
    constexpr std::optional<int> none;
    struct Case {
        const char* what;
        std::vector<gui::UsagePreset> presets;
        Columns columns;
    };
    // With two Hydro chips the label is looked up and the later one found, so the column is 3 and
    // not 1. In the fallback case autostable and high lift both carry the label Autostable; the
    // chip's own token, High_Lift, gives column 1 to high lift. In the last case X is the label of
    // autostable and of hydro, and chip 2 has no token to decide, so autostable gets it as the
    // first in slider order.
    const Case cases[] = {
        {"the built-in presets", gui::DEFAULT_LIBRARY_USAGE_PRESETS, {2, 4, 3, 5, 6}},
        {"no presets: no chips, no sliders", {}, {none, none, none, none, none}},
        {"two chips of one label: the later one",
         {{"All", "", "", 0}, {"Hydro", "hydro", "", 1}, {"Other", "", "x", 2}, {"Hydro", "", "", 3}},
         {none, none, none, none, 3}},
        {"a kind without a chip has no slider, also with the first chip its kind's",
         {{"Gliders", "autostable", "", 0}, {"All", "", "", 1}, {"Hydro", "hydro", "", 2}},
         {0, none, none, none, 2}},
        {"a kind falling back to another kind's label: the chip's own kind keeps the cell",
         {{"All", "", "", 0}, {"Autostable", "High_Lift", "", 1}},
         {none, 1, none, none, none}},
        {"a chip of a fallback label without a token: its kind's slider stays",
         {{"All", "", "", 0}, {"Famous", "", "wing", 1}},
         {none, none, none, 1, none}},
        {"a kind's own label on another kind's chip: the chip's kind",
         {{"All", "", "", 0}, {"Famous", "", "", 1}, {"Famous", "hydro", "", 2}},
         {none, none, none, none, 2}},
        {"two kinds on a chip of neither: the first kind",
         {{"X", "autostable", "", 0}, {"X", "hydro", "", 1}, {"X", "", "", 2}},
         {2, none, none, none, none}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gui::slider_columns(gui::make_usage_presets(c.presets)), c.columns) << c.what;
    }
}

}  // namespace
}  // namespace fw
