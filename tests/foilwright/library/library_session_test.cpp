// The kept-connection road of the browser's query gives exactly the rows of the reader's statement.
#include "core/airfoil_db_session.hpp"

#include "library_test_support.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace fw {
namespace {

using testing::ScopedTempDir;

// Every column of every row, in order.
std::vector<std::vector<DbValue>> cells(const std::vector<RatedProfileRow>& rows) {
    std::vector<std::vector<DbValue>> out;
    for (const auto& r : rows) {
        // A field left out of this list is never compared, so a column added to RatedProfileRow
        // has to be added here too. Vector equality then checks the row count, the row order and
        // the listed values in one step.
        out.push_back({r.name,
                       r.title,
                       r.family,
                       r.source,
                       r.source_url,
                       r.n_points,
                       r.max_thickness,
                       r.max_thickness_x,
                       r.max_camber,
                       r.max_camber_x,
                       r.is_valid_geometry,
                       r.is_xfoil_compatible,
                       r.exclude_from_final,
                       r.performance_score,
                       r.docility_score,
                       r.robustness_score,
                       r.confidence_score,
                       r.versatility_score,
                       r.rating_version,
                       r.rating_notes,
                       r.top_usage,
                       r.top_aircraft,
                       r.top_usages,
                       r.usage_count,
                       r.autostable_score,
                       r.high_lift_score,
                       r.famous_score,
                       r.rotating_score,
                       r.hydro_score});
    }
    return out;
}

// Built once and returned by reference. The position in the list is the number shown in the
// failure trace, so "core.db query 4" means the only_xfoil_compatible query.
const std::vector<RatedProfileQuery>& queries() {
    // Members not named in an entry keep the defaults of RatedProfileQuery, so {} is the plain
    // default query and each other entry departs from it only where it says so.
    static const std::vector<RatedProfileQuery> all{
        {},
        {.limit = 3000},
        {.limit = 2},
        {.include_excluded = true, .only_valid_geometry = false},
        {.only_xfoil_compatible = true},
        {.search = "clark"},
        {.usage_filters = {"wing"}},
        {.profile_type_filters = {"autostable"}, .autostable_min_score = 28.0},
        {.profile_type_filters = {"High_Lift", "hydro"}, .high_lift_min_score = 20.0},
        {.profile_type_filters = {"symmetric", "rotating", "famous"}},
        {.usage_filter = "main", .profile_type_filter = "trainer", .hydro_min_score = 500.0},
    };
    return all;
}

TEST(RatedQuerySessionTest, RowsAreThoseOfTheReadersStatementOnEveryFixture) {
    ScopedTempDir dir;
    // The expected rows are not written down for these schemas: the reader works them out for each
    // file, and the session has to agree, including where a column or table is absent.
    const std::vector<std::filesystem::path> files{
        testing::make_library_db(dir / "library.db"),
        testing::make_full_db(dir / "full.db"),
        testing::make_core_db(dir / "core.db"),  // no usage summary: the digest comes from the applications
        testing::make_library_db(dir / "no_versatility.db",
                                 "ALTER TABLE airfoil_ratings DROP COLUMN versatility_score;"),
    };
    for (const auto& file : files) {
        const AirfoilDb db(file);
        // One session serves the whole query list of a file, so statements of different shapes
        // follow each other on it. Being declared after db, it is also destroyed before it.
        RatedQuerySession session(db);
        for (std::size_t i = 0; i < queries().size(); ++i) {
            SCOPED_TRACE(file.filename().string() + " query " + std::to_string(i));
            // Twice: the second call runs on the kept connection.
            const auto expected = cells(db.list_profiles_with_ratings(queries()[i]));
            EXPECT_EQ(cells(session.list_profiles_with_ratings(queries()[i])), expected);
            EXPECT_EQ(cells(session.list_profiles_with_ratings(queries()[i])), expected);
        }
    }
}

// Every column of every usage row, in order.
std::vector<std::vector<DbValue>> usage_cells(const std::vector<UsageRow>& rows) {
    std::vector<std::vector<DbValue>> out;
    for (const auto& r : rows) {
        // As in cells(), a field missing from this list would go unchecked.
        out.push_back({r.matched_profile_name, r.aircraft_name, r.aircraft_section, r.role_code, r.role_label,
                       r.confidence, r.source, r.source_url});
    }
    return out;
}

// The expected rows are read once, straight from the reader. The session must give them both
// before and after a rated query, so neither kind of statement may disturb the other on the shared
// session.
TEST(RatedQuerySessionTest, UsageRowsAreThoseOfTheReaderBetweenRatedQueries) {
    ScopedTempDir dir;
    // Both databases are made before the first pass, and the list of paths lives until the loop
    // ends.
    for (const auto& file : {testing::make_library_db(dir / "library.db"), testing::make_full_db(dir / "full.db")}) {
        const AirfoilDb db(file);
        RatedQuerySession session(db);
        for (const std::string& name :
             std::vector<std::string>{"NACA 2412", "Clark Y", " Clark Y", "naca 2412", "", testing::kHostileName}) {
            // The limits include the edge values -1 and 0. What they yield is left to the reader;
            // the session only has to match it.
            for (const std::int64_t limit : {-1, 0, 2, 60}) {
                SCOPED_TRACE(file.filename().string() + " '" + name + "' " + std::to_string(limit));
                const auto expected = usage_cells(db.list_profile_usage(name, limit));
                EXPECT_EQ(usage_cells(session.list_profile_usage(name, limit)), expected);
                session.list_profiles_with_ratings();
                EXPECT_EQ(usage_cells(session.list_profile_usage(name, limit)), expected);
            }
        }
        // Two empty lists compare equal, so without this check the loop could pass with no usage
        // row ever compared.
        EXPECT_FALSE(session.list_profile_usage("NACA 2412", 60).empty()) << "the fixtures hold uses";
    }

    const auto no_uses = testing::make_library_db(dir / "no_uses.db", "DROP TABLE airfoil_applications;");
    const AirfoilDb db(no_uses);
    RatedQuerySession session(db);
    const auto error = testing::error_of<DbEngineError>([&] { session.list_profile_usage("NACA 2412"); });
    EXPECT_EQ(error, testing::error_of<DbEngineError>([&] { db.list_profile_usage("NACA 2412"); }));
    // Equal messages alone would not show what failed; the text must also name the dropped table.
    EXPECT_NE(error.find("airfoil_applications"), std::string::npos) << error;
}

TEST(RatedQuerySessionTest, AReplacedOrChangedFileIsReadAgain) {
    ScopedTempDir dir;
    const auto path = testing::make_library_db(dir / "library.db");
    const AirfoilDb db(path);
    RatedQuerySession session(db);
    const RatedProfileQuery radar{.search = "Radar"};
    // Starting point for the next step: the first "Radar" row scores 0, so the 42 read later can
    // only come from the new rating.
    ASSERT_EQ(session.list_profiles_with_ratings(radar).at(0).performance_score, DbValue(0));

    // A newer rating written by another connection into the same file.
    testing::exec_sql(path,
                      "INSERT INTO airfoil_ratings (id, airfoil_name, performance_score) "
                      "VALUES (99, 'Radar Right', 42);");
    EXPECT_EQ(session.list_profiles_with_ratings(radar).at(0).performance_score, DbValue(42));

    // A new file renamed over the old one, as a database download does.
    const auto fresh = testing::make_library_db(dir / "fresh.db", "DELETE FROM airfoils WHERE name = 'Radar Up';");
    // The path stays the same but now leads to another file, so a session still reading the old
    // one would go on listing "Radar Up" and the score of 42.
    std::filesystem::rename(fresh, path);
    EXPECT_EQ(testing::names_of(session.list_profiles_with_ratings(radar)),
              (std::vector<std::string>{"Radar Right", "Radar Zero"}));
    // Names alone would miss stale scores. The fresh file never received rating 99, so a leftover
    // 42 would differ from what the reader finds.
    EXPECT_EQ(cells(session.list_profiles_with_ratings({})), cells(db.list_profiles_with_ratings({})));
}

// One session goes through four states of the same path in turn: no file, a file without its
// ratings table, a complete file, and no file again. The order matters, as each step checks that
// nothing is carried over from the one before.
TEST(RatedQuerySessionTest, FailuresAreTheReadersAndTheNextCallStartsAfresh) {
    ScopedTempDir dir;
    const auto path = dir / "library.db";
    // No file exists yet, so building the reader and the session must not throw; the error is
    // expected from the query.
    const AirfoilDb db(path);
    RatedQuerySession session(db);
    const auto missing = testing::error_of<AirfoilDbError>([&] { session.list_profiles_with_ratings(); });
    EXPECT_EQ(missing, testing::error_of<AirfoilDbError>([&] { db.list_profiles_with_ratings(); }));
    // rfind with position 0 can match only at the start of the text, which makes this a prefix
    // test.
    EXPECT_EQ(missing.rfind("Database not found: ", 0), 0u) << missing;

    testing::make_library_db(path, "DROP TABLE airfoil_ratings;");
    const auto engine = testing::error_of<DbEngineError>([&] { session.list_profiles_with_ratings(); });
    EXPECT_EQ(engine, testing::error_of<DbEngineError>([&] { db.list_profiles_with_ratings(); }));
    EXPECT_NE(engine.find("airfoil_ratings"), std::string::npos) << engine;

    std::filesystem::remove(path);
    testing::make_library_db(path);
    // The session that has just failed twice must now answer in full. The fixture gives 9 rows for
    // the default query.
    EXPECT_EQ(session.list_profiles_with_ratings().size(), 9u);
    // On POSIX systems a removed file stays readable through a handle that is still open, so a
    // kept connection could go on answering. The session must instead report the same error as at
    // the start.
    std::filesystem::remove(path);
    EXPECT_EQ(testing::error_of<AirfoilDbError>([&] { session.list_profiles_with_ratings(); }), missing)
        << "a kept connection does not outlive its file";
}

}  // namespace
}  // namespace fw
