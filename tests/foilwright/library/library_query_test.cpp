/*
 * Checks the way from the browser's filter state to the rows and the count line it shows.
 * build_browser_query turns active labels, typed texts and slider values into a query, plus the
 * values to write back to the sliders. query_browser_rows runs that query through a
 * RatedQuerySession and fills in the total if it is still unknown. The Sliders helper feeds the
 * first step and records what was read. The first tests need no database, the fixture's tests run
 * on real files, and the last ones check texts, sorting and line lookup on made-up values.
 */
#include "foilwright/gui/rules/library_query.hpp"

#include "library_test_support.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

namespace fw {
namespace {

using gui::ActivePresetLabels;
using gui::ThresholdWrite;
using gui::UsageKind;
using testing::ScopedTempDir;

// Slider values by kind; a kind without a value reads as unreadable. Records which kinds were read.
struct Sliders {
    std::map<UsageKind, double> values;
    // Grows with each read, repeats included, so its size tells how often sliders were asked.
    std::vector<UsageKind> read;

    gui::LibraryFilterInputs inputs(std::string_view search = "", std::string_view usage = "") {
        // The callback points back to this object and the two texts are views, so the Sliders
        // object and the strings must live until the query has been built.
        return {search, usage, [this](UsageKind kind) -> std::optional<double> {
                    read.push_back(kind);
                    const auto it = values.find(kind);
                    if (it == values.end()) return std::nullopt;
                    return it->second;
                }};
    }
};

TEST(LibraryQueryTest, OnlyAllActiveSendsNoFilterAndReadsNoSlider) {
    // The slider holds 99, so a read in spite of All would show up as a minimum in the query.
    Sliders sliders{{{UsageKind::autostable, 99.0}}};
    const auto built = gui::build_browser_query(testing::builtin_presets(), {"All"}, sliders.inputs());
    const auto& q = built.query;
    EXPECT_EQ(q.search, "");
    EXPECT_TRUE(q.usage_filters.empty());
    EXPECT_TRUE(q.profile_type_filters.empty());
    // Unset is not the same as 0, which is what a slider at its lower end gives. With only All
    // active, no minimum may be set at all.
    for (const auto* minimum : {&q.autostable_min_score, &q.high_lift_min_score, &q.famous_min_score,
                                &q.rotating_min_score, &q.hydro_min_score}) {
        EXPECT_FALSE(minimum->has_value());
    }
    EXPECT_EQ(q.limit, 3000);
    EXPECT_TRUE(sliders.read.empty());
    EXPECT_TRUE(built.threshold_writes.empty());
    EXPECT_FALSE(q.include_excluded);
    EXPECT_TRUE(q.only_valid_geometry);
}

TEST(LibraryQueryTest, AnActiveKindReadsOnlyItsSliderClampedAndWrittenBack) {
    struct Case {
        std::optional<double> slider;
        double minimum;
    };
    // 35.5 passes through, 150 is cut to 100, -5 is raised to 0, and a slider that cannot be read
    // gives the default of 20.
    for (const Case& c : {Case{35.5, 35.5}, Case{150.0, 100.0}, Case{-5.0, 0.0}, Case{std::nullopt, 20.0}}) {
        Sliders sliders;
        if (c.slider) sliders.values[UsageKind::autostable] = *c.slider;
        // Hydro has a value but its chip is off, so the 50 must neither be read nor reach the
        // query.
        sliders.values[UsageKind::hydro] = 50.0;
        const auto built = gui::build_browser_query(testing::builtin_presets(), {"Autostable"}, sliders.inputs());
        EXPECT_EQ(built.query.autostable_min_score, c.minimum);
        // This tests whether a minimum is present, not its value, so a 0 would count as set and
        // fail here too.
        EXPECT_FALSE(built.query.high_lift_min_score || built.query.famous_min_score ||
                     built.query.rotating_min_score || built.query.hydro_min_score);
        EXPECT_EQ(sliders.read, std::vector<UsageKind>{UsageKind::autostable});
        // The value is written back even when clamping left it alone, as with 35.5.
        EXPECT_EQ(built.threshold_writes, (std::vector<ThresholdWrite>{{UsageKind::autostable, c.minimum}}));
    }
}

TEST(LibraryQueryTest, TokensKeepTheirCaseAndRepeatsButEachMinimumIsReadOnce) {
    // Lift and More lift are of the same kind, their tokens differing only in case. Both tokens go
    // into the query as written, while the slider they share is read once.
    const auto presets = gui::make_usage_presets({{"All", "", "", 0},
                                                  {"Lift", "HIGH_LIFT", "", 1},
                                                  {"More lift", "high_lift", "flap", 2},
                                                  {"Sym", "symmetric", "", 3}});
    Sliders sliders{{{UsageKind::high_lift, 42.0}}};
    const auto built = gui::build_browser_query(presets, {"More lift", "Lift"}, sliders.inputs());
    // The tokens follow the preset list, although More lift was named first among the active
    // labels.
    EXPECT_EQ(built.query.profile_type_filters, (std::vector<std::string>{"HIGH_LIFT", "high_lift"}));
    EXPECT_EQ(built.query.usage_filters, std::vector<std::string>{"flap"});
    EXPECT_EQ(built.query.high_lift_min_score, 42.0);
    EXPECT_EQ(sliders.read.size(), 1u);

    Sliders none;
    const auto symmetric = gui::build_browser_query(presets, {"Sym"}, none.inputs());
    EXPECT_EQ(symmetric.query.profile_type_filters, std::vector<std::string>{"symmetric"});
    EXPECT_TRUE(none.read.empty()) << "a token of no usage kind sets no minimum";
}

TEST(LibraryQueryTest, SearchTextsAreStrippedAndBlankOnesLeftOut) {
    const auto presets = gui::make_usage_presets({{"Boat", "", "boat", 0}});
    Sliders sliders;
    auto built = gui::build_browser_query(presets, {"Boat"}, sliders.inputs("  clark ", "  wing "));
    EXPECT_EQ(built.query.search, "clark");
    EXPECT_EQ(built.query.usage_filters, (std::vector<std::string>{"boat", "wing"})) << "typed text comes last";
    // Blanks alone, a tab included, count as no text: the search stays empty and no blank entry
    // joins the preset's own usage filter.
    built = gui::build_browser_query(presets, {"Boat"}, sliders.inputs(" \t ", "   "));
    EXPECT_EQ(built.query.search, "");
    EXPECT_EQ(built.query.usage_filters, std::vector<std::string>{"boat"});
}

// The rows one refresh shows for a filter state, on the fixture database with the built-in presets.
class LibraryQueryDbTest : public ::testing::Test {
protected:
    // Builds and runs the query for one filter state and returns the names shown. Sliders is taken
    // by value, so each call has its own record of reads, and the callback pointing to it stays
    // valid until the call ends.
    std::vector<std::string> shown(const ActivePresetLabels& active, Sliders sliders, std::string_view search = "",
                                   std::string_view usage = "") {
        const auto built = gui::build_browser_query(presets_, active, sliders.inputs(search, usage));
        // Starts unknown, so this call has to count. The total must be 9 whatever the filters
        // leave over.
        std::optional<std::int64_t> total;
        const auto result = gui::query_browser_rows(db_, session_, built.query, total);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(total, 9);
        // A failed query becomes a name that no expected list holds, so the comparison fails and
        // an empty optional is never read.
        return result.rows ? testing::names_of(*result.rows) : std::vector<std::string>{"query failed"};
    }

    // The order of these members matters. They are built from top to bottom: the directory first,
    // then the database file in it, then the session on that database. They are destroyed in
    // reverse, so the directory goes last.
    ScopedTempDir dir_;
    AirfoilDb db_{testing::make_library_db(dir_ / "library.db")};
    RatedQuerySession session_{db_};
    gui::UsagePresets presets_ = testing::builtin_presets();
    const std::string hostile_ = testing::kHostileName;
};

TEST_F(LibraryQueryDbTest, SearchingChipsAndMinimumScoresGiveTheQuerysRows) {
    using Names = std::vector<std::string>;
    // Lower-cased name order: "[" sorts before the letters.
    EXPECT_EQ(shown({"All"}, {}), (Names{hostile_, "axb", "Clark Y", "clark z", "NACA 0012", "NACA 2412", "Radar Right",
                                         "Radar Up", "Radar Zero"}));
    EXPECT_EQ(shown({"All"}, {}, " CLARK "), (Names{"Clark Y", "clark z"})) << "search ignores ASCII case";
    // Autostable at least 20: 30 and 25; the hostile profile's stored text "high" compares above
    // every number in the engine, so the statement lets it through.
    EXPECT_EQ(shown({"Autostable"}, {}), (Names{hostile_, "clark z", "NACA 2412"}));
    // Raising the minimum from the default 20 to 28 drops clark z with its 25 and keeps NACA 2412
    // with its 30.
    EXPECT_EQ(shown({"Autostable"}, {{{UsageKind::autostable, 28.0}}}), (Names{hostile_, "NACA 2412"}));
    EXPECT_EQ(shown({"High Lift"}, {{{UsageKind::high_lift, 55.0}}}), (Names{"Clark Y", "clark z"}));
    // Autostable has no slider value here and uses 20. NACA 2412 passes that but not the high lift
    // chip, and Clark Y the other way round, which leaves the two names that pass both.
    EXPECT_EQ(shown({"Autostable", "High Lift"}, {{{UsageKind::high_lift, 20.0}}}), (Names{hostile_, "clark z"}))
        << "presets narrow together";
    EXPECT_EQ(shown({"Hydro"}, {}), (Names{"Clark Y", "NACA 0012"}));
    EXPECT_EQ(shown({"Symmetric"}, {}), (Names{"NACA 0012"})) << "matched on the application's type tag";
    EXPECT_EQ(shown({"All"}, {}, "", " wing "), (Names{hostile_, "Clark Y", "NACA 2412"}));
    // Chip, minimum, name search and typed usage all apply at once. Clark Y is shown under Hydro
    // alone, but its name does not match the search.
    EXPECT_EQ(shown({"Hydro"}, {{{UsageKind::hydro, 30.0}}}, "naca", "rotor"), (Names{"NACA 0012"}));
}

TEST_F(LibraryQueryDbTest, TheTotalIsCountedOnceAndAFailedRefreshKeepsItUnknown) {
    std::optional<std::int64_t> total;
    const AirfoilDb missing_db(dir_ / "missing.db");
    RatedQuerySession missing_session(missing_db);
    // The total is passed by reference and has to stay empty on failure. A stored 0 would count as
    // known, and later refreshes would not count again.
    const auto missing = gui::query_browser_rows(missing_db, missing_session, {}, total);
    EXPECT_FALSE(missing.rows);
    EXPECT_EQ(missing.error.rfind("Database not found: ", 0), 0u) << missing.error;
    EXPECT_FALSE(total) << "the next refresh counts again";
    // An unknown total is shown as 0.
    EXPECT_EQ(gui::library_count_text(0, total), "Profiles shown: 0 / 0");

    const auto first = gui::query_browser_rows(db_, session_, {.search = "Radar"}, total);
    // The search leaves 3 rows, yet the total is that of all 9 listed profiles.
    EXPECT_EQ(total, 9);
    EXPECT_EQ(gui::library_count_text(first.rows->size(), total), "Profiles shown: 3 / 9");
    // A number that differs from the real 9, so a second count would overwrite it and be noticed.
    total = 1234;
    gui::query_browser_rows(db_, session_, {}, total);
    EXPECT_EQ(total, 1234) << "a known total is not counted again";
}

TEST_F(LibraryQueryDbTest, TheTotalCountsEveryListedProfileNotOnlyTheCappedRows) {
    // The recursive part runs from 1 to 3100 and adds one profile for each number. With the 9 from
    // before that makes 3109, more than the 3000 rows one query may return.
    const AirfoilDb big(testing::make_library_db(
        dir_ / "big.db",
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3100) "
        "INSERT INTO airfoils (name, is_valid_geometry, exclude_from_final) SELECT 'Bulk ' || i, 1, 0 FROM n;"));
    std::optional<std::int64_t> total;
    RatedQuerySession session(big);
    const auto result = gui::query_browser_rows(big, session, {.limit = gui::kLibraryQueryLimit}, total);
    EXPECT_EQ(result.rows->size(), 3000u);
    EXPECT_EQ(total, 3109);
    // By default, counting and listing apply the same conditions, and this listing is not cut at
    // 3000.
    EXPECT_EQ(big.count_profiles(), static_cast<std::int64_t>(big.list_profiles().size()));
    EXPECT_EQ(big.count_profiles({.search = "Radar"}), 3);
    // With both default conditions lifted 20 more profiles count, those that are excluded or have
    // no valid geometry.
    EXPECT_EQ(big.count_profiles({.include_excluded = true, .only_valid_geometry = false}), 3129);
}

// Profiles without a name: NULL, an empty text and an empty blob. The table is made again without
// its NOT NULL, as a file from elsewhere may have it.
const char* const kNamelessProfiles =
    "CREATE TABLE loose AS SELECT * FROM airfoils; DROP TABLE airfoils; ALTER TABLE loose RENAME TO airfoils;"
    "INSERT INTO airfoils (name, is_valid_geometry, exclude_from_final) VALUES (NULL, 1, 0), ('', 1, 0), (x'', 1, 0);";

TEST_F(LibraryQueryDbTest, TheTotalCountsOnlyProfilesWithANameAsTheListShowsThem) {
    // Three rows without a name join the 9 named ones. The rated query returns all 12, while the
    // total and the lines shown must both stay at 9.
    const AirfoilDb loose(testing::make_library_db(dir_ / "loose.db", kNamelessProfiles));
    std::optional<std::int64_t> total;
    RatedQuerySession session(loose);
    const auto result = gui::query_browser_rows(loose, session, {.limit = gui::kLibraryQueryLimit}, total);
    ASSERT_TRUE(result.rows) << result.error;
    EXPECT_EQ(result.rows->size(), 12u) << "the radar still scales over every row";
    // The list builder drops the nameless rows itself. Its number of labels is what the user sees,
    // so the total is compared with that and not with the row count.
    const auto listed = gui::build_result_list(*result.rows).labels.size();
    EXPECT_EQ(listed, 9u);
    EXPECT_EQ(total, static_cast<std::int64_t>(listed));
    EXPECT_EQ(loose.count_profiles(), 12);
    EXPECT_EQ(loose.count_profiles({.only_named = true}), 9);
    EXPECT_EQ(loose.list_profiles({.only_named = true}).size(), 9u);
}

// The view counts upward without end and its condition n < 0 never holds, so the engine finds no
// row and never finishes. The limit of 300 milliseconds ends the query and keeps the test short.
TEST_F(LibraryQueryDbTest, AQueryOverItsTimeLimitFailsAndItsCountLineSaysWhy) {
    // Ratings whose rows never end: the count of profiles answers, the rated query runs out of time.
    const AirfoilDb slow(testing::make_library_db(
                             dir_ / "slow.db",
                             "DROP TABLE airfoil_ratings;"
                             "CREATE VIEW airfoil_ratings AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                             "FROM r) SELECT n AS id, 'x' AS airfoil_name, 1 AS performance_score, 1 AS "
                             "docility_score, 1 AS robustness_score, 1 AS confidence_score, 1 AS versatility_score, "
                             "'v' AS rating_version, '' AS rating_notes, '' AS created_at FROM r WHERE n < 0;"),
                         DbTimeLimits{.statement = std::chrono::milliseconds(300)});
    std::optional<std::int64_t> total;
    RatedQuerySession session(slow);
    const auto result = gui::query_browser_rows(slow, session, {.limit = gui::kLibraryQueryLimit}, total);
    EXPECT_FALSE(result.rows);
    // The total is known although the rows failed, because counting profiles does not touch the
    // endless ratings. With a missing file the count fails as well and the total stays unknown.
    EXPECT_EQ(total, 9);
    // The limit of 300 milliseconds is worded as 0.3 seconds, followed by the path of the
    // database.
    const std::string reason = "Database query took longer than 0.3 seconds: " + slow.db_path().string();
    EXPECT_EQ(result.error, reason);
    EXPECT_EQ(gui::library_failed_count_text(result.error), "Profiles shown: \u2013 (query failed: " + reason + ")");
}

TEST(LibraryQueryRowsTest, AFailedQuerysCountLineCutsALongReason) {
    const std::string reason = "Database not found: /" + std::string(300, 'd') + "/airfoil.db";
    // One place of the allowed length goes to the ellipsis, so the cut reason fills
    // kFailureReasonChars exactly. Cutting with substr gives whole characters here because the
    // reason is plain ASCII.
    EXPECT_EQ(gui::library_failed_count_text(reason),
              "Profiles shown: \u2013 (query failed: " + reason.substr(0, gui::kFailureReasonChars - 1) + "\u2026)");
    EXPECT_EQ(gui::library_failed_count_text("no such table: airfoil_ratings"),
              "Profiles shown: \u2013 (query failed: no such table: airfoil_ratings)");
}

TEST(LibraryQueryRowsTest, RowsSortByLowerCasedNameKeepingTheDatabaseOrderAmongEquals) {
    // Ab and aB are equal once lower-cased, so only a sort that keeps equal rows in place leaves
    // them in this order. The last row has no name and sorts as an empty text, to the front.
    std::vector<RatedProfileRow> rows{testing::rated_row("Zeta"), testing::rated_row("Ab"), testing::rated_row("alpha"),
                                      testing::rated_row("aB"), RatedProfileRow{}};
    // Marks one row in a second field, which shows after sorting that whole rows moved and not
    // just their names.
    rows[1].title = "first Ab";
    gui::sort_by_lower_name(rows);
    EXPECT_EQ(testing::names_of(rows), (std::vector<std::string>{"", "Ab", "aB", "alpha", "Zeta"}));
    EXPECT_EQ(rows[1].title, DbValue("first Ab"));
}

TEST(LibraryQueryRowsTest, TheMainWindowsProfileIsFoundByItsFirstLine) {
    const std::vector<std::string> lines{"a | x", "b | x", "b | y"};
    const gui::DisplayToName names{{"a | x", "a"}, {"b | x", "b"}, {"b | y", "b"}};
    // b stands behind two lines. They are searched in the order given, so index 1 is found before
    // index 2.
    EXPECT_EQ(gui::line_of_profile(lines, names, "b"), 1u);
    EXPECT_EQ(gui::line_of_profile(lines, names, "c"), std::nullopt);
    EXPECT_EQ(gui::line_of_profile(lines, names, ""), std::nullopt);
    // The map does hold a profile named a, but under another line, and only the lines passed in
    // are searched.
    EXPECT_EQ(gui::line_of_profile({"stale line"}, names, "a"), std::nullopt) << "a line not in the map has no name";
}

}  // namespace
}  // namespace fw
