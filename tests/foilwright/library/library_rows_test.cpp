/*
 * Checks the texts of the library's result list and the rules for updating that list in place.
 * Rows, built by hand or read from a fixture database, go through library_row_label() and
 * build_result_list(), which must give both the shown line and a way back from it to the stored
 * name. UsageOverlayCache is tested with a reader on a real database file, which one test deletes
 * and rebuilds to tell cached answers from new reads. The last two tests cover list updates:
 * insertions_between() finds the blocks to insert, and insertions_pay() decides whether inserting
 * them beats filling the list again.
 */
#include "foilwright/gui/rules/library_rows.hpp"

#include "core/text.hpp"
#include "library_test_support.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fw {
namespace {

using gui::DistanceMap;
using testing::ScopedTempDir;

// AB12: performance 81.26, docility 64, no robustness, confidence 70.04, versatility 55.5.
RatedProfileRow ab12() {
    // No robustness, autostable or usage value is set here; tests add what they need to a copy.
    RatedProfileRow row = testing::rated_row("AB12");
    row.performance_score = 81.26;
    row.docility_score = 64;
    row.confidence_score = 70.04;
    row.versatility_score = 55.5;
    return row;
}

TEST(LibraryRowsTest, LabelsCarryScoresMainUseAndDistance) {
    RatedProfileRow with_use = ab12();
    with_use.autostable_score = 12.4;
    with_use.top_usage = "Wing";
    with_use.top_aircraft = "Glider";
    // The count includes the main use that is already named, so 3 gives "(+2)".
    with_use.usage_count = 3;
    EXPECT_EQ(gui::library_row_label(with_use),
              "AB12 | P=81.3 D=64.0 R=0.0 C=70.0 V=55.5 AS=+12 | use=Wing @ Glider (+2)");

    RatedProfileRow dash = ab12();
    // A dash stands for no usage. It removes the whole use piece, and the count of 5 with it.
    dash.top_usage = "-";
    dash.usage_count = 5;
    const DistanceMap distances{{"AB12", 37.26}};
    EXPECT_EQ(gui::library_row_label(dash, &distances), "AB12 | P=81.3 D=64.0 R=0.0 C=70.0 V=55.5 | d=37.3");

    RatedProfileRow unknown_aircraft = ab12();
    unknown_aircraft.autostable_score = -2.6;
    unknown_aircraft.top_usage = "Wing";
    unknown_aircraft.top_aircraft = "unknown";
    unknown_aircraft.usage_count = 1;
    // A distance map without this name still gives a piece, with 0.0 as the distance; only a call
    // without a map leaves the piece out.
    const DistanceMap other{{"XY", 1.0}};
    EXPECT_EQ(gui::library_row_label(unknown_aircraft, &other),
              "AB12 | P=81.3 D=64.0 R=0.0 C=70.0 V=55.5 AS=-3 | use=Wing | d=0.0");
}

TEST(LibraryRowsTest, LabelPiecesFollowTheStoredValues) {
    // The three stored values go into a row that is otherwise empty, and tail is what the label
    // must end with after the scores.
    struct Case {
        DbValue autostable, top_usage, usage_count;
        std::string tail;
    };
    const Case cases[] = {
        {DbValue(), DbValue(), 5, ""},                   // no usage: "-", unknown, no count piece
        {0, " Unknown Role ", 5, " AS=+0"},              // 0 still gives the piece
        {-0.4, "Some UNKNOWN usage here", 2, " AS=-0"},  // sign kept, usage unknown
        {57.6, " Wing ", 1, " AS=+58 | use=Wing"},       // a count of 1 adds nothing
        {"high", "Wing", 2.9, " | use=Wing (+1)"},       // unreadable score: no piece; count cut
        {DbValue(), "Wing", "3", " | use=Wing (+2)"},    // a count stored as text
        {DbValue(), "Wing", "many", " | use=Wing"},      // an unreadable count is none
    };
    for (const auto& c : cases) {
        RatedProfileRow row = testing::rated_row("N");
        row.autostable_score = c.autostable;
        row.top_usage = c.top_usage;
        row.usage_count = c.usage_count;
        // Unreadable text in a score column has to count as 0.0, just like the null scores beside
        // it.
        row.performance_score = "not a number";
        EXPECT_EQ(gui::library_row_label(row), "N | P=0.0 D=0.0 R=0.0 C=0.0 V=0.0" + c.tail);
    }
    const DistanceMap empty;
    EXPECT_EQ(gui::library_row_label(testing::rated_row("N"), &empty), "N | P=0.0 D=0.0 R=0.0 C=0.0 V=0.0 | d=0.0");
}

TEST(LibraryRowsTest, KnownUsageRule) {
    // Blanks at the ends and letter case do not matter. "unknown usage" makes a text unknown
    // wherever it stands, while "unknown", "unknown role" and "-" have to be the whole text.
    for (const char* unknown : {"", "  ", "unknown", " Unknown ", "UNKNOWN ROLE", "-", " - ", "x unknown usage y"}) {
        EXPECT_FALSE(gui::is_known_usage_text(unknown)) << unknown;
    }
    // These come close to the rule but do not meet it: "role unknown" holds the word in another
    // place, and "--" is not the single dash.
    for (const char* known : {"Wing", "unknown-ish", "role unknown", "--"}) {
        EXPECT_TRUE(gui::is_known_usage_text(known)) << known;
    }
}

TEST(LibraryRowsTest, ResultListSkipsNamelessRowsAndMapsLabelsToNames) {
    // One nameless row has no name set and the other has an empty name; both must be left out.
    std::vector<RatedProfileRow> rows{testing::rated_row("B"), RatedProfileRow{}, testing::rated_row("A"),
                                      testing::rated_row("")};
    const auto list = gui::build_result_list(rows);
    EXPECT_EQ(list.labels,
              (std::vector<std::string>{"B | P=0.0 D=0.0 R=0.0 C=0.0 V=0.0", "A | P=0.0 D=0.0 R=0.0 C=0.0 V=0.0"}));
    EXPECT_EQ(list.display_to_name.at(list.labels[1]), "A");
    EXPECT_EQ(list.display_to_name.size(), 2u);

    const DistanceMap distances{{"A", 1.0}, {"B", 2.0}};
    // The second argument lists indices into rows in the order to show them, so {2, 0} puts A
    // before B whatever their order in the vector.
    const auto ranked = gui::build_result_list(rows, {2, 0}, &distances);
    EXPECT_EQ(ranked.labels, (std::vector<std::string>{"A | P=0.0 D=0.0 R=0.0 C=0.0 V=0.0 | d=1.0",
                                                       "B | P=0.0 D=0.0 R=0.0 C=0.0 V=0.0 | d=2.0"}));
    EXPECT_TRUE(gui::build_result_list({}).labels.empty());
}

TEST(LibraryRowsTest, ATclLikeNameStaysPlainTextInLabelsAndItsMap) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_library_db(dir / "library.db"));
    const auto rows = db.list_profiles_with_ratings({.search = "exec"});
    ASSERT_EQ(rows.size(), 1u);
    const auto list = gui::build_result_list(rows);
    // Docility is stored as unreadable text, autostable as the word "high": both count as none.
    const std::string label =
        testing::kHostileName + " | P=12.5 D=0.0 R=0.0 C=50.0 V=50.0 | use=Main wing @ [set evil 1] (+2)";
    // The expected line holds the name in full and unquoted: labels are plain text, and a caller
    // that hands them to Tcl must pass them as values, not as script.
    EXPECT_EQ(list.labels, std::vector<std::string>{label});
    EXPECT_EQ(list.display_to_name.at(label), testing::kHostileName);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(LibraryRowsTest, LongNamesAndUsesAreCutInTheLineAndMapToTheWholeName) {
    const std::string name(10000, 'n'), use(3000, 'u'), craft(3000, 'c');
    RatedProfileRow row = testing::rated_row(name);
    row.top_usage = use;
    row.top_aircraft = craft;
    row.usage_count = 2;
    // The map is keyed by the whole name. Looking up the shortened one would find nothing and show
    // d=0.0 instead of d=4.0.
    const DistanceMap distances{{name, 4.0}};
    const auto list = gui::build_result_list({row}, {0}, &distances);
    ASSERT_EQ(list.labels.size(), 1u);
    EXPECT_EQ(list.labels[0], shorten_for_display(name) + " | P=0.0 D=0.0 R=0.0 C=0.0 V=0.0 | use=" +
                                  shorten_for_display(use) + " @ " + shorten_for_display(craft) + " (+1) | d=4.0");
    // The shown line no longer holds the whole name, so the map is the only way back to it from a
    // selected line.
    EXPECT_EQ(list.display_to_name.at(list.labels[0]), name);
}

// The cache's reader on the database file itself.
gui::UsageOverlayCache::Reader reader_of(const AirfoilDb& db) {
    // The reader keeps a reference to db, so the database object must outlive it.
    return [&db](const std::string& name, std::int64_t limit) { return db.list_profile_usage(name, limit); };
}

TEST(LibraryRowsTest, UsageLinesAreKnownDistinctAndInReadOrder) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_library_db(dir / "library.db"));
    const auto read = reader_of(db);
    gui::UsageOverlayCache cache;
    // The expected order is that of the database read, not alphabetical. A use without an aircraft
    // gives its role alone, as with Tailplane.
    EXPECT_EQ(cache.lines(read, "NACA 2412", 20),
              (std::vector<std::string>{"Main wing @ Zeta", "Tailplane", "Main wing @ Alpha", "Main wing @ Cub Glider",
                                        "Wing tip @ Beta"}));
    // The name is trimmed before the read; with its blanks it would match no stored profile.
    EXPECT_EQ(cache.lines(read, " Clark Y ", 20),
              (std::vector<std::string>{"Tail", "Wing root @ A", "Fin @ C", "Strut @ B"}));
    // Roles without text and blank roles give no line.
    EXPECT_EQ(cache.lines(read, "NACA 0012"), std::vector<std::string>{"Rotor blade @ Rotor One"});
    // Two uses with the same trimmed role and aircraft give one line; an unknown role none.
    EXPECT_EQ(cache.lines(read, testing::kHostileName), std::vector<std::string>{"Main wing @ [set evil 1]"});
    EXPECT_TRUE(cache.lines(read, "axb").empty());
}

TEST(LibraryRowsTest, UsageLinesAreReadOncePerNameUntilCleared) {
    ScopedTempDir dir;
    const auto path = testing::make_library_db(dir / "library.db");
    const AirfoilDb db(path);
    const auto read = reader_of(db);
    gui::UsageOverlayCache cache;
    // A limit of 0 is raised to one line. The limit cuts only what is returned: this first call
    // must still store more than it gives back, as the five lines served later show.
    EXPECT_EQ(cache.lines(read, "NACA 2412", 0), std::vector<std::string>{"Main wing @ Zeta"}) << "at least one line";
    EXPECT_EQ(cache.lines(read, "NACA 2412", 2).size(), 2u);
    EXPECT_TRUE(cache.lines(read, "   ").empty());
    EXPECT_FALSE(cache.contains("")) << "a blank name is not cached";

    // The file goes while db stays alive. A new read through db is expected to fail from here on,
    // so an answer with lines can only come from the cache.
    std::filesystem::remove(path);
    EXPECT_EQ(cache.lines(read, "NACA 2412 ", 20).size(), 5u) << "served from the cache, blanks trimmed";
    EXPECT_TRUE(cache.lines(read, "Clark Y", 20).empty()) << "a failed read counts as no usage";
    // Puts a readable database back at the same path. Clark Y has lines in it, so an empty answer
    // after this must be the stored one; only clear() makes the cache read again.
    testing::make_library_db(path);
    EXPECT_TRUE(cache.lines(read, "Clark Y", 20).empty()) << "also an empty answer stays cached";
    cache.clear();
    EXPECT_EQ(cache.lines(read, "Clark Y", 20).size(), 4u);
}

TEST(LibraryRowsTest, InsertionsTurnTheShownLinesIntoTheNewOnesOrThereAreNone) {
    using Lines = std::vector<std::string>;
    using Blocks = std::vector<gui::InsertedLines>;
    // An empty list of blocks means that nothing has to change, while nullopt means that
    // insertions alone cannot lead to the new lines and the list has to be filled again.
    struct Case {
        Lines shown, lines;
        std::optional<Blocks> blocks;
    };
    const std::vector<Case> cases{
        {{"a", "b"}, {"a", "b"}, Blocks{}},
        {{}, {"a", "b"}, Blocks{{0, 2}}},
        {{"b", "d"}, {"a", "b", "c", "d", "e", "f"}, Blocks{{0, 1}, {2, 1}, {4, 2}}},
        {{"x", "x"}, {"x", "y", "x", "x"}, Blocks{{1, 1}, {3, 1}}},  // equal lines: any way in that keeps the order
        {{"a", "b"}, {"a"}, std::nullopt},                           // a line gone
        {{"a", "b"}, {"b", "a"}, std::nullopt},                      // lines moved
        {{"a"}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto blocks = gui::insertions_between(c.shown, c.lines);
        EXPECT_EQ(blocks, c.blocks) << ::testing::PrintToString(c.lines);
        if (!blocks) continue;
        Lines built = c.shown;  // the blocks inserted in order give the new lines
        // Each block's first is an index into the new lines and also the place to insert at, which
        // holds only if the blocks are applied from the top down. For b, d: {0, 1} gives a, b, d,
        // then {2, 1} gives a, b, c, d, and {4, 2} adds e and f at the end.
        for (const auto& b : *blocks) {
            const auto from = c.lines.begin() + static_cast<std::ptrdiff_t>(b.first);
            built.insert(built.begin() + static_cast<std::ptrdiff_t>(b.first), from,
                         from + static_cast<std::ptrdiff_t>(b.count));
        }
        EXPECT_EQ(built, c.lines);
    }
}

TEST(LibraryRowsTest, InsertingPaysWhileItMeasuresAndWalksFewerLinesThanAFill) {
    // Lines added at the end walk nothing; a fill measures every line.
    EXPECT_TRUE(gui::insertions_pay({{1500, 500}}, 2000));
    // Here every line is new, so inserting would measure all 2000 lines just as a fill does, and
    // there is nothing to gain.
    EXPECT_FALSE(gui::insertions_pay({{0, 2000}}, 2000));
    // A fifth of 2000 lines added one by one in 400 places: a refresh that widens a chip's filter.
    std::vector<gui::InsertedLines> scattered;
    // Places 0, 5, 10 up to 1995. Of the 1600 old lines, 1600 - 4 * i still lie below place i,
    // about 320,000 steps in all, which is still worth it against measuring 2000 lines instead of
    // 400.
    for (std::size_t i = 0; i < 400; ++i) scattered.push_back({5 * i, 1});
    EXPECT_TRUE(gui::insertions_pay(scattered, 2000));
    // One line in each of 1000 places near the top walks almost the whole list each time.
    std::vector<gui::InsertedLines> crowded;
    // Only 1000 lines would be measured, but some 98,000 to 99,000 old lines lie below each place.
    // That makes about 98 million steps, so the number of new lines alone must not decide.
    for (std::size_t i = 0; i < 1000; ++i) crowded.push_back({2 * i, 1});
    EXPECT_FALSE(gui::insertions_pay(crowded, 100000));
}

}  // namespace
}  // namespace fw
