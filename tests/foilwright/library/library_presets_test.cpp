/*
 * Checks how usage presets get from database rows to the labels the window works with. Raw rows
 * are normalised into a sorted list, or the built-in list stands in when the database gives none.
 * make_usage_presets then derives the label that means no filter and one label for each usage
 * kind, and lookups by label work on that result. Deriving takes the first match in the list, so
 * the sorting has to come before it. Loading is tested on real database files, the conversions on
 * rows made by hand.
 */
#include "foilwright/gui/rules/library_presets.hpp"

#include "library_test_support.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

namespace fw {
namespace {

using gui::UsageKind;
using gui::UsagePreset;
using testing::ScopedTempDir;

// Copies the labels into a vector so that all of them compare in one check. The position of a
// label is its kind's place in slider order.
std::vector<std::string> kind_labels(const gui::UsagePresets& presets) {
    return {presets.kind_labels.begin(), presets.kind_labels.end()};
}

TEST(LibraryPresetsTest, WithoutUsableDatabasePresetsTheSevenBuiltInOnesStand) {
    ScopedTempDir dir;
    // This file has the preset table, but with every row switched off: a query that works and
    // finds nothing must lead to the built-in list as well.
    const auto disabled = testing::make_full_db(dir / "disabled.db", "UPDATE airfoil_filter_presets SET enabled = 0;");
    const auto no_table = testing::make_core_db(dir / "core.db");
    for (const auto& path : {dir / "missing.db", disabled, no_table}) {
        // Puts the path into a failure message, as the three rounds share the same checks.
        SCOPED_TRACE(path.string());
        const auto presets = gui::make_usage_presets(gui::load_library_usage_presets(AirfoilDb(path)));
        EXPECT_EQ(presets.list, gui::DEFAULT_LIBRARY_USAGE_PRESETS);
        EXPECT_EQ(presets.all_label, "All");
        // Slider order: autostable, high lift, rotating, famous, hydro.
        EXPECT_EQ(kind_labels(presets),
                  (std::vector<std::string>{"Autostable", "High Lift", "Rotating", "Famous", "Hydro"}));
    }
}

TEST(LibraryPresetsTest, TheFirstPresetOfEachKindGivesItsLabel) {
    // Stable B is second of its kind and is passed over. " Hydro " still matches, since tokens are
    // compared without outer blanks and case. Turn names its kind although it filters on usage
    // too.
    const auto presets = gui::make_usage_presets({{"Everything", "", "", 0},
                                                  {"Stable A", "autostable", "", 1},
                                                  {"Stable B", "autostable", "", 2},
                                                  {"Water", " Hydro ", "", 3},
                                                  {"Lifty", "high lift", "", 4},
                                                  {"Turn", "rotating", "glider", 5}});
    EXPECT_EQ(presets.all_label, "Everything");
    // A kind without a preset keeps its own label ("high lift" is no kind's token).
    EXPECT_EQ(kind_labels(presets), (std::vector<std::string>{"Stable A", "High Lift", "Turn", "Famous", "Water"}));
    // The single preset has a filter, so none can serve as the label for no filter, and the
    // fallback All is used.
    EXPECT_EQ(gui::make_usage_presets({{"Only", "famous", "", 0}}).all_label, "All");
}

TEST(LibraryPresetsTest, DatabasePresetsAreNormalisedOrderedAndGiveTheKindLabels) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir / "full.db"));
    const auto presets = gui::make_usage_presets(gui::load_library_usage_presets(db));
    // Enabled rows only (1 or none), by order then label ignoring case; none as order gives 0.
    EXPECT_EQ(presets.list, (std::vector<UsagePreset>{{"Unordered", "famous", "", 0},
                                                      {"High lift", "high_lift", "", 1},
                                                      {"Hydro", "hydro", "boat", 1},
                                                      {"Autostable", "autostable", "", 2}}));
    EXPECT_EQ(presets.all_label, "All") << "no preset without filters";
    // No row has the rotating token, so that kind keeps its own label, while famous takes its
    // label from the row named Unordered.
    EXPECT_EQ(kind_labels(presets),
              (std::vector<std::string>{"Autostable", "High lift", "Rotating", "Unordered", "Hydro"}));
}

// Builds a row whose values may be text, a number or nothing. The last field is 1 throughout, so
// the rows below differ only in the four values being normalised.
FilterPresetRow raw(DbValue label, DbValue type, DbValue usage, DbValue order) {
    return FilterPresetRow{std::move(label), std::move(type), std::move(usage), std::move(order), 1};
}

TEST(LibraryPresetsTest, NormalisingStripsConvertsOrdersAndSkipsUnreadableRows) {
    // Six of the twelve rows survive. A row that cannot be read is left out on its own and does
    // not stop the others. Cutting toward zero turns -2.7 into -2, where rounding down would give
    // -3.
    const std::vector<FilterPresetRow> rows{
        raw(" Spaced ", " AutoStable ", " glider ", 10),
        raw("b second", DbValue(), "", 2),
        raw("A first", "", DbValue(), 2),
        raw("   ", "hydro", "", 0),           // blank label: dropped
        raw(DbValue(), "hydro", "", 0),       // no label: dropped
        raw("Cut", "", "", -2.7),             // cut toward zero
        raw("Texted", "", "", " 7 "),         // a whole number in text
        raw("Empty order", "", "", ""),       // empty text gives 0
        raw("Worded order", "", "", "soon"),  // unreadable: skipped
        raw("Fraction text", "", "", "2.5"),  // not a whole number: skipped
        raw(42, "famous", "", 1),             // a label that is no text: skipped
        raw("Numeric filter", 5, "", 1),      // a filter that is no text: skipped
    };
    const auto presets = gui::normalize_usage_presets(rows);
    // The orders run from -2 to 10, and the two rows with order 2 are sorted by label. A missing
    // filter becomes an empty text. AutoStable loses its outer blanks but keeps its case, which is
    // why later comparisons have to ignore case.
    EXPECT_EQ(presets, (std::vector<UsagePreset>{{"Cut", "", "", -2},
                                                 {"Empty order", "", "", 0},
                                                 {"A first", "", "", 2},
                                                 {"b second", "", "", 2},
                                                 {"Texted", "", "", 7},
                                                 {"Spaced", "AutoStable", "glider", 10}}));
    const auto derived = gui::make_usage_presets(presets);
    EXPECT_EQ(derived.all_label, "Cut") << "the first preset with both filters empty";
    EXPECT_EQ(derived.kind_label(UsageKind::autostable), "Spaced") << "the token is compared ignoring case";
}

TEST(LibraryPresetsTest, OnlyBlankLabelsGiveNoPresetsAndTheFallbackLabels) {
    // The blank label drops the row in spite of its hydro filter. The built-in presets are not
    // filled in at this level: the list stays empty and only the labels have fallbacks.
    const auto presets = gui::make_usage_presets(gui::normalize_usage_presets({raw(" ", "hydro", "", 1)}));
    EXPECT_TRUE(presets.list.empty());
    EXPECT_EQ(presets.all_label, "All");
    EXPECT_EQ(kind_labels(presets),
              (std::vector<std::string>{"Autostable", "High Lift", "Rotating", "Famous", "Hydro"}));
}

TEST(LibraryPresetsTest, EqualOrderAndLabelKeepTheInputOrderAndTheLaterOneIsFound) {
    // Twin and twin are equal once case is ignored, so only a sort that keeps equal rows in place
    // leaves the first one in front.
    const auto presets = gui::make_usage_presets(
        gui::normalize_usage_presets({raw("Twin", "first", "", 1), raw("twin", "second", "", 1)}));
    EXPECT_EQ(presets.list[0].profile_type_filter, "first");
    // Here the labels are exactly equal. find returns the later preset, unlike the kind labels,
    // which take the first match.
    const auto doubled = gui::make_usage_presets({{"Twin", "first", "", 1}, {"Twin", "second", "", 1}});
    // Stops the test on a null pointer, which the next line would otherwise follow.
    ASSERT_NE(doubled.find("Twin"), nullptr);
    EXPECT_EQ(doubled.find("Twin")->profile_type_filter, "second");
    EXPECT_EQ(doubled.find("twin"), nullptr) << "labels are exact text";
}

TEST(LibraryPresetsTest, ActivePresetsFollowThePresetOrderNotTheClickOrder) {
    const auto presets = testing::builtin_presets();
    // Hydro is named before Autostable, but the result follows the preset list and takes those
    // whose label is among the active ones.
    const auto active = gui::active_presets(presets, {"Hydro", "Ghost", "Autostable"});
    ASSERT_EQ(active.size(), 2u) << "a label no preset carries contributes nothing";
    EXPECT_EQ(active[0]->label, "Autostable");
    EXPECT_EQ(active[1]->label, "Hydro");
}

}  // namespace
}  // namespace fw
