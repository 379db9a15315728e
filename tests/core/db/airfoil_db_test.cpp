/*
 * Runs AirfoilDb's reading operations against real SQLite files built in a temporary folder, and
 * compares names, values and error texts with what the fixture holds. Most tests open the full
 * fixture, which has the usage summary and filter preset tables. The core fixture lacks both and
 * drives the fallback paths, and extra SQL handed to either builder shapes the schema or rows for
 * one case. Expected results lean on the shared name list and on fixture contents, so a change to
 * the fixture rows can move the counts, positions and scores written here. The connection tests
 * come first, then lists, presets, ratings, usage, polars and the rated query with its filters.
 */
#include "core/airfoil_db_sqlite.hpp"

#include "core/errors.hpp"
#include "db_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace fw {
namespace {

using ::testing::ElementsAre;
using testing::error_of;
using ::testing::HasSubstr;
using testing::ScopedTempDir;
using Names = std::vector<std::string>;

// A template because plain and rated lists return different row types that both carry a name. The
// order of the rows is kept, so comparing the result with a list also checks the sorting.
template <typename Row>
Names names_of(const std::vector<Row>& rows) {
    Names names;
    for (const auto& row : rows) names.push_back(row.name.text());
    return names;
}

// What the default filters let through, in the order the queries return it. Names sort by bytes,
// with capitals before small letters, so "axb" and "clark z" follow "NACA 2412". Tests also index
// rows by these positions: 0 is Clark Y, 1 is NACA 0012, 2 is NACA 2412 and 3 is axb.
const Names LISTED = {"Clark Y", "NACA 0012", "NACA 2412", "axb", "clark z"};

// Open descriptors of this process that point at the file.
int open_handles_on(const std::filesystem::path& file) {
    // The links under /proc/self/fd hold absolute, resolved paths, so the wanted path needs the
    // same form before the two can be equal. The weak variant also accepts a path that does not
    // exist. Once a file is deleted its links read differently, so count handles before removing
    // it.
    const auto target = std::filesystem::weakly_canonical(file);
    int count = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor can be gone by the time its link is read. The error code form makes such an
        // entry count as no match, where the other overload would throw out of the helper.
        std::error_code ec;
        const auto link = std::filesystem::read_symlink(fd.path(), ec);
        if (!ec && link == target) ++count;
    }
    return count;
}

// Every public operation once, with ordinary arguments.
const std::vector<std::pair<const char*, std::function<void(const AirfoilDb&)>>> EVERY_OPERATION = {
    {"list_profiles", [](const AirfoilDb& db) { db.list_profiles(); }},
    {"list_filter_presets", [](const AirfoilDb& db) { db.list_filter_presets(); }},
    {"list_profiles_with_ratings", [](const AirfoilDb& db) { db.list_profiles_with_ratings(); }},
    {"get_profile_geometry", [](const AirfoilDb& db) { db.get_profile_geometry("NACA 2412"); }},
    {"list_polar_sets", [](const AirfoilDb& db) { db.list_polar_sets("NACA 2412"); }},
    {"list_reynolds", [](const AirfoilDb& db) { db.list_reynolds("NACA 2412"); }},
    {"get_polar_rows", [](const AirfoilDb& db) { db.get_polar_rows("NACA 2412", 200000.0); }},
    {"get_profile_rating", [](const AirfoilDb& db) { db.get_profile_rating("NACA 2412"); }},
    {"list_profile_usage", [](const AirfoilDb& db) { db.list_profile_usage("NACA 2412"); }},
};

// --- connection rule ------------------------------------------------------------------------------

TEST(AirfoilDbConnection, DefaultPathIsBesideTheExecutable) {
    // The expected folder comes from the running binary and not from the working directory, so
    // starting the tests from elsewhere gives the same answer.
    const auto exe_dir = std::filesystem::canonical("/proc/self/exe").parent_path();
    EXPECT_EQ(AirfoilDb().db_path(), exe_dir / "database" / "airfoil.db");
    EXPECT_EQ(default_db_path(), exe_dir / "database" / "airfoil.db");
}

// The folder "sub" is not created, so the ".." after it has to be folded away without the folder
// being there. The message must show the shortened path, not the text the caller passed in.
TEST(AirfoilDbConnection, EveryOperationReportsAMissingFileWithItsResolvedPath) {
    ScopedTempDir dir;
    const AirfoilDb db(dir.path() / "sub" / ".." / "missing.db");  // construction touches nothing
    for (const auto& [name, op] : EVERY_OPERATION) {
        EXPECT_EQ(error_of<AirfoilDbError>([&] { op(db); }),
                  "Database not found: " + (dir.path() / "missing.db").string())
            << name;
    }
    // SQLite creates an absent file when it is opened with its default flags. Nine failed reads
    // must not leave an empty database behind, because the next read would then report a missing
    // table instead of a missing file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.db"));
    // A blank name is refused before the file is looked at.
    EXPECT_EQ(error_of<AirfoilDbError>([&] { db.get_profile_geometry(" \t"); }), "profile_name is required.");
}

// One object is used from two working directories. It is built while the current folder is neither
// of them, so a path fixed at construction would fail the first read, and one fixed at the first
// read would wrongly succeed in "other".
TEST(AirfoilDbConnection, RelativePathIsResolvedAtEveryOperation) {
    ScopedTempDir dir;
    std::filesystem::create_directories(dir.path() / "other");
    testing::make_full_db(dir.path() / "rel.db");
    const auto saved = std::filesystem::current_path();
    const AirfoilDb db("rel.db");
    std::filesystem::current_path(dir.path());
    // Only the results are gathered while the working directory is changed; the expectations wait
    // until it is put back.
    const auto found = db.list_profiles().size();
    std::filesystem::current_path(dir.path() / "other");
    const auto error = error_of<AirfoilDbError>([&] { db.list_profiles(); });
    // The working directory belongs to the whole process. It has to be restored before the
    // temporary folder is removed and before other tests resolve relative paths.
    std::filesystem::current_path(saved);
    EXPECT_EQ(found, LISTED.size());
    EXPECT_EQ(error, "Database not found: " + (dir.path() / "other" / "rel.db").string());
}

// Two kinds of failure are kept apart: AirfoilDbError for what the reader itself refuses, and
// DbEngineError for what SQLite reports, with SQLite's own wording inside. A path that exists but
// is a folder belongs to the second kind, not to "Database not found".
TEST(AirfoilDbConnection, EngineErrorsKeepSqliteMessageAndAreNoDbError) {
    ScopedTempDir dir;
    std::filesystem::create_directories(dir.path() / "folder.db");
    { std::ofstream(dir.path() / "text.db") << "this is plainly not a database, but long enough to have a header"; }
    // Each of these files opens normally but lacks one table or column, so the failure comes from
    // the query that needs it.
    testing::make_full_db(dir.path() / "no_airfoils.db", "DROP TABLE airfoils;");
    testing::make_full_db(dir.path() / "no_ratings.db", "DROP TABLE airfoil_ratings;");
    testing::make_full_db(dir.path() / "no_polars.db", "DROP TABLE airfoil_polars_xfoil;");
    // The core fixture is used here because the full one has a summary table, and the rated list
    // would then take its digest from there without needing the applications.
    testing::make_core_db(dir.path() / "no_apps.db", "DROP TABLE airfoil_applications;");
    testing::make_full_db(dir.path() / "presets_no_label.db", "ALTER TABLE airfoil_filter_presets DROP COLUMN label;");
    // famous_score is a required column of the summary table: without it the rated query fails.
    // That differs from rotating_score and hydro_score, whose absence is tolerated and gives NULL.
    testing::make_full_db(dir.path() / "summary_no_famous.db",
                          "ALTER TABLE airfoil_usage_summary DROP COLUMN famous_score;");
    struct Case {
        const char* file;
        std::function<void(const AirfoilDb&)> op;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"folder.db", [](const AirfoilDb& db) { db.list_profiles(); }, ""},
        {"text.db", [](const AirfoilDb& db) { db.list_profiles(); }, "file is not a database"},
        {"no_airfoils.db", [](const AirfoilDb& db) { db.list_profiles(); }, "no such table: airfoils"},
        {"no_airfoils.db", [](const AirfoilDb& db) { db.get_profile_geometry("x"); }, "no such table: airfoils"},
        {"no_ratings.db", [](const AirfoilDb& db) { db.list_profiles_with_ratings(); },
         "no such table: airfoil_ratings"},
        {"no_ratings.db", [](const AirfoilDb& db) { db.get_profile_rating("x"); }, "no such table: airfoil_ratings"},
        {"no_polars.db", [](const AirfoilDb& db) { db.list_polar_sets("x"); }, "no such table: airfoil_polars_xfoil"},
        {"no_apps.db", [](const AirfoilDb& db) { db.list_profile_usage("x"); }, "no such table: airfoil_applications"},
        // Without the summary table the digest needs the applications.
        {"no_apps.db", [](const AirfoilDb& db) { db.list_profiles_with_ratings(); },
         "no such table: airfoil_applications"},
        {"presets_no_label.db", [](const AirfoilDb& db) { db.list_filter_presets(); }, "no such column: label"},
        {"summary_no_famous.db", [](const AirfoilDb& db) { db.list_profiles_with_ratings(); },
         "no such column: aus.famous_score"},
    };
    // The AirfoilDbError handler stands first on purpose. If engine errors ever became a subclass
    // of it, they would land there and fail the test instead of passing through the second
    // handler.
    for (const auto& c : cases) {
        const AirfoilDb db(dir.path() / c.file);
        try {
            c.op(db);
            ADD_FAILURE() << c.file << ": no error";
        } catch (const AirfoilDbError& e) {
            ADD_FAILURE() << c.file << ": AirfoilDbError " << e.what();
        } catch (const DbEngineError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.file;
            EXPECT_STRNE(e.what(), "") << c.file;
        }
        // A query that fails must close its connection too, including one that fails on a file
        // that is no database.
        EXPECT_EQ(open_handles_on(dir.path() / c.file), 0) << c.file;
    }
}

// Each operation opens the file for itself and closes it before returning. That is what lets
// another program replace the database while one AirfoilDb object lives on.
TEST(AirfoilDbConnection, NoHandleOutlivesAnOperationAndReplacementsAreSeen) {
    ScopedTempDir dir;
    const auto file = testing::make_full_db(dir.path() / "airfoil.db");
    const AirfoilDb db(file);
    for (const auto& [name, op] : EVERY_OPERATION) {
        op(db);
        EXPECT_EQ(open_handles_on(file), 0) << name;
    }
    // The same must hold when an operation leaves by an exception instead of returning.
    EXPECT_THROW(db.get_profile_geometry("geo_nan"), AirfoilDbError);
    EXPECT_EQ(open_handles_on(file), 0);

    // The file is swapped under the same object. The first read must report it missing, and later
    // reads must see the new content: a single airfoil and no preset table, although presets were
    // read from the old file. A remembered handle or schema would show up here.
    std::filesystem::remove(file);
    EXPECT_THROW(db.list_profiles(), AirfoilDbError);
    testing::make_core_db(file, "DELETE FROM airfoils WHERE name <> 'axb';");
    EXPECT_EQ(names_of(db.list_profiles()), Names{"axb"});
    EXPECT_TRUE(db.list_filter_presets().empty());
}

TEST(AirfoilDbConnection, FolderNamesWithUriCharactersWork) {
    ScopedTempDir dir;
    // In a "file:" URI a bare "?" starts the parameters, "#" starts the fragment and "%20" turns
    // into a space. Left unencoded, this path would be cut off after "odd", so the name has to be
    // escaped before it reaches the engine.
    const auto folder = dir.path() / "odd?name#with%20chars";
    std::filesystem::create_directories(folder);
    const AirfoilDb db(testing::make_full_db(folder / "airfoil.db"));
    EXPECT_EQ(names_of(db.list_profiles()), LISTED);
}

// Caller text must reach SQL as a bound value or a pattern, never as part of the statement. The
// checks cover the answers, the file's bytes and the list of airfoils afterwards.
TEST(AirfoilDbConnection, HostileCallerTextChangesNothing) {
    ScopedTempDir dir;
    const auto file = testing::make_full_db(dir.path() / "airfoil.db");
    const std::string before = testing::read_file(file);
    const AirfoilDb db(file);
    // Some texts try to close a quoted string and add a statement or a condition. The "%" and "_"
    // entries are LIKE wildcards: a search may treat them as such, but the lookups by exact name
    // must find nothing for them.
    const std::vector<std::string> hostile = {"'; DROP TABLE airfoils; --",
                                              "\"); DELETE FROM airfoil_ratings; --",
                                              "' OR '1'='1",
                                              "%",
                                              "_",
                                              "'",
                                              "\"",
                                              "NACA 2412'--",
                                              "x' UNION SELECT name, 1, 1, 1, 1, 1, 1, 1 FROM airfoils --"};
    for (const auto& text : hostile) {
        db.list_profiles({.search = text});
        // The text goes in through search, usage and type filters at once. The known word
        // "autostable" and the score minimum make the query add its score conditions beside the
        // free text ones.
        db.list_profiles_with_ratings({.search = text,
                                       .usage_filter = text,
                                       .profile_type_filters = {text, "autostable"},
                                       .high_lift_min_score = 10.0});
        EXPECT_EQ(error_of<AirfoilDbError>([&] { db.get_profile_geometry(text); }), "Profile not found: " + text);
        EXPECT_TRUE(db.list_polar_sets(text).empty()) << text;
        // Unconverged rows are let in here and in the next call, so that an empty answer means the
        // name matched nothing and not that the converged filter removed the rows.
        EXPECT_TRUE(db.list_reynolds(text, {.converged_only = false}).empty()) << text;
        EXPECT_TRUE(db.get_polar_rows(text, 200000.0, {.converged_only = false}).empty()) << text;
        EXPECT_FALSE(db.get_profile_rating(text).has_value()) << text;
        EXPECT_TRUE(db.list_profile_usage(text).empty()) << text;
    }
    // Comparing the bytes catches a write that a later query would not show.
    EXPECT_EQ(testing::read_file(file), before);
    EXPECT_EQ(names_of(db.list_profiles()), LISTED);
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
}

// --- profile lists and presets ----------------------------------------------------------------------

TEST(AirfoilDbProfiles, FiltersSearchAndLimit) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    struct Case {
        const char* what;
        ProfileListOptions options;
        Names expected;
    };
    // Search is trimmed, ignores ASCII case and looks in the name, family and title. A limit of
    // zero or less means no limit. The limit applies after the search: "naca" with limit 1 gives
    // NACA 0012, while cutting first would leave only Clark Y and then nothing. The flags accept
    // numbers other than 0 and 1, and NULL does not count as compatible.
    const std::vector<Case> cases = {
        {"defaults", {}, LISTED},
        {"excluded (2 counts like 1)",
         {.include_excluded = true},
         {"Clark Y", "E387", "Excluded Old", "NACA 0012", "NACA 2412", "axb", "clark z"}},
        {"xfoil compatible (NULL is not)", {.only_xfoil_compatible = true}, {"NACA 0012", "NACA 2412", "clark z"}},
        {"trimmed search, any case", {.search = "  naca "}, {"NACA 0012", "NACA 2412"}},
        {"search in family", {.search = "4-DIGIT"}, {"NACA 0012", "NACA 2412"}},
        {"search in title", {.include_excluded = true, .search = "COPY"}, {"Excluded Old"}},
        {"underscore is a wildcard", {.search = "a_b"}, {"axb"}},
        {"percent is a wildcard", {.search = "%"}, LISTED},
        {"spaces alone match every name", {.search = "   "}, LISTED},
        {"no match", {.search = "zzz"}, {}},
        {"limit", {.limit = 2}, {"Clark Y", "NACA 0012"}},
        {"limit zero", {.limit = 0}, LISTED},
        {"negative limit", {.limit = -4}, LISTED},
        {"search then limit", {.search = "naca", .limit = 1}, {"NACA 0012"}},
    };
    for (const auto& c : cases) EXPECT_EQ(names_of(db.list_profiles(c.options)), c.expected) << c.what;

    // With both restrictions lifted the whole airfoil table comes back, so this count has to
    // follow when the fixture gains or loses a profile.
    const auto all = db.list_profiles({.include_excluded = true, .only_valid_geometry = false});
    EXPECT_EQ(all.size(), 25u);
    // std::string compares bytes, which is the order the query must use. A sort that ignores case
    // would put "axb" before "Clark Y" and fail here.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](const ProfileRow& a, const ProfileRow& b) { return a.name.text() < b.name.text(); }));
}

TEST(AirfoilDbProfiles, ValuesComeBackInTheirStoredKind) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    // The search gives NACA 0012 first and NACA 2412 second, and the size check guards the
    // indexing below.
    const auto rows = db.list_profiles({.search = "naca"});
    ASSERT_EQ(rows.size(), 2u);
    const ProfileRow& n2412 = rows[1];
    EXPECT_EQ(n2412.title, DbValue("Curved 12%"));
    EXPECT_EQ(n2412.source_url, DbValue("https://example.invalid/2412"));
    EXPECT_EQ(n2412.n_points, DbValue(std::int64_t{5}));
    EXPECT_EQ(n2412.max_thickness, DbValue(0.12));
    EXPECT_EQ(n2412.max_camber_x, DbValue(0.4));
    EXPECT_EQ(n2412.is_valid_geometry, DbValue(1));
    EXPECT_EQ(n2412.exclude_from_final, DbValue(0));
    const ProfileRow& n0012 = rows[0];
    EXPECT_TRUE(n0012.source.is_null());
    // This airfoil is in the default list, so a NULL exclusion flag means not excluded, and the
    // NULL is handed out as it is stored instead of being turned into 0.
    EXPECT_TRUE(n0012.exclude_from_final.is_null());
    // The number comes back as an optional, so this fails on a value that cannot be read as a
    // number as well as on a different one.
    EXPECT_EQ(n0012.n_points.as_double(), 99.0);
}

// Display order is compared first and the label only settles ties. "Autostable" therefore comes
// last with order 2 although its label sorts first, and the preset without an order leads because
// SQLite puts NULL before numbers.
TEST(AirfoilDbPresets, EnabledPresetsInDisplayOrderThenLabel) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    const auto presets = db.list_filter_presets();
    std::vector<std::string> labels;
    for (const auto& p : presets) labels.push_back(p.label.text());
    EXPECT_EQ(labels, (Names{"Unordered", "High lift", "Hydro", "Autostable"}));
    ASSERT_EQ(presets.size(), 4u);
    EXPECT_TRUE(presets[0].display_order.is_null());
    EXPECT_EQ(presets[1].profile_type_filter, DbValue("high_lift"));
    EXPECT_TRUE(presets[1].usage_filter.is_null());
    // A preset whose enabled flag is NULL is still listed; a stored 0 is what turns one off.
    EXPECT_TRUE(presets[1].enabled.is_null());
    EXPECT_EQ(presets[2].usage_filter, DbValue("boat"));
    EXPECT_EQ(presets[3].display_order, DbValue(2));
    EXPECT_EQ(presets[3].enabled, DbValue(1));
}

// Presets are read only from a real table with exactly this name. SQLite itself ignores the case
// of table names and can select from views, so a plain query would return the enabled row of the
// "view" and "other case" variants. The reader has to look the table up in the schema first.
TEST(AirfoilDbPresets, AbsentViewOrOtherCaseMeansNoPresets) {
    ScopedTempDir dir;
    const std::vector<std::pair<const char*, std::string>> variants = {
        {"absent", ""},
        {"view",
         "CREATE VIEW airfoil_filter_presets AS SELECT 'v' AS label, NULL AS profile_type_filter, "
         "NULL AS usage_filter, 1 AS display_order, 1 AS enabled;"},
        {"other case",
         "CREATE TABLE Airfoil_Filter_Presets (label TEXT, profile_type_filter TEXT, usage_filter TEXT, "
         "display_order INTEGER, enabled INTEGER); "
         "INSERT INTO Airfoil_Filter_Presets VALUES ('c', NULL, NULL, 1, 1);"},
        {"nothing enabled",
         "CREATE TABLE airfoil_filter_presets (label TEXT, profile_type_filter TEXT, "
         "usage_filter TEXT, display_order INTEGER, enabled INTEGER); "
         "INSERT INTO airfoil_filter_presets VALUES ('off', NULL, NULL, 1, 0);"},
    };
    for (const auto& [what, sql] : variants) {
        const auto file = dir.path() / (std::string(what) + ".db");
        testing::make_core_db(file, sql);
        EXPECT_TRUE(AirfoilDb(file).list_filter_presets().empty()) << what;
    }
}

// --- ratings and usage ------------------------------------------------------------------------------

TEST(AirfoilDbRatings, LatestRowByIdAndExactNames) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    const auto rating = db.get_profile_rating("NACA 2412");
    ASSERT_TRUE(rating.has_value());
    EXPECT_EQ(rating->airfoil_name, DbValue("NACA 2412"));
    EXPECT_EQ(rating->performance_score, DbValue(80));  // stored as an integer, handed out as one
    EXPECT_EQ(rating->docility_score, DbValue(61.5));
    EXPECT_EQ(rating->rating_version, DbValue("v2"));
    EXPECT_EQ(rating->rating_notes, DbValue("latest"));
    EXPECT_EQ(rating->created_at, DbValue("2020-01-01"));
    // Names are matched byte for byte, without the trimming and case folding that search applies.
    // NACA 0012 exists but has no rating, and it gives the same empty optional as an unknown name,
    // not an error.
    for (const char* name : {"NACA 0012", " NACA 2412", "naca 2412", "nobody"}) {
        EXPECT_FALSE(db.get_profile_rating(name).has_value()) << name;
    }
}

// Confidence is the first sort key, which is why Zeta at 0.9 leads and Beta comes after Cub
// Glider. An application without an aircraft name is still returned, with NULL in that field.
TEST(AirfoilDbUsage, BestConfidenceFirstNullLastThenAircraftAndCapped) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    const auto rows = db.list_profile_usage("NACA 2412");
    std::vector<DbValue> aircraft;
    for (const auto& r : rows) aircraft.push_back(r.aircraft_name);
    EXPECT_THAT(aircraft,
                ElementsAre(DbValue("Zeta"), DbValue(), DbValue("Alpha"), DbValue("Cub Glider"), DbValue("Beta")));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].matched_profile_name, DbValue("NACA 2412"));
    EXPECT_EQ(rows[0].aircraft_section, DbValue("main wing"));
    EXPECT_EQ(rows[0].role_code, DbValue("MW"));
    EXPECT_EQ(rows[0].role_label, DbValue("Main wing"));
    EXPECT_EQ(rows[0].confidence, DbValue(0.9));
    EXPECT_EQ(rows[0].source, DbValue("list"));
    EXPECT_EQ(rows[0].source_url, DbValue("https://example.invalid/z"));

    // Here the limit is raised to at least 1, so 0 and -5 each give one row, unlike the profile
    // lists where they lift the limit. A limit of 60 gives 5 because the fixture has no more for
    // this airfoil.
    const std::vector<std::pair<std::int64_t, std::size_t>> caps = {{2, 2}, {1, 1}, {0, 1}, {-5, 1}, {60, 5}};
    for (const auto& [limit, expected] : caps) {
        EXPECT_EQ(db.list_profile_usage("NACA 2412", limit).size(), expected) << limit;
    }
    EXPECT_TRUE(db.list_profile_usage("naca 2412").empty());
}

// --- polars -------------------------------------------------------------------------------------------

TEST(AirfoilDbPolars, SetsByRowCountThenMachThenNcrit) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    // Reduces each set to its two keys and two counts, so that a whole list, order included, can
    // be compared at once. Rows with NULL mach form a set of their own and are not merged with
    // mach 0.
    auto describe = [](const std::vector<PolarSet>& sets) {
        std::vector<std::tuple<DbValue, DbValue, std::int64_t, std::int64_t>> out;
        for (const auto& s : sets) out.emplace_back(s.mach, s.ncrit, s.rows_count, s.converged_rows);
        return out;
    };
    using T = std::tuple<DbValue, DbValue, std::int64_t, std::int64_t>;
    // Tie at 5 rows: the smaller mach first; converged 2 and NULL do not count.
    EXPECT_THAT(describe(db.list_polar_sets("NACA 2412")),
                ElementsAre(T{0.0, 9.0, 5, 2}, T{0.1, 9.0, 5, 4}, T{DbValue(), 9.0, 1, 1}));
    // More rows beat a smaller mach; equal count and mach: smaller ncrit first; all-NULL flags count 0.
    EXPECT_THAT(describe(db.list_polar_sets("Clark Y")),
                ElementsAre(T{0.1, 5.0, 3, 2}, T{0.1, 9.0, 3, 3}, T{0.0, 9.0, 2, 0}));
    EXPECT_TRUE(db.list_polar_sets(" NACA 2412").empty());
}

// Each Reynolds number is listed once, in rising order. The set at mach 0 and ncrit 9 has 5 rows
// but gives three numbers, and its 2 converged rows both sit at 100000. 500000 shows up only when
// unconverged rows are let in. A filter field left unset does not restrict anything.
TEST(AirfoilDbPolars, ReynoldsLists) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    struct Case {
        const char* what;
        const char* profile;
        PolarFilter filter;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"every set, converged", "NACA 2412", {}, {100000, 150000, 200000, 300000}},
        {"every set, all rows", "NACA 2412", {.converged_only = false}, {100000, 150000, 200000, 300000, 500000}},
        {"mach 0 leaves NULL mach out", "NACA 2412", {.mach = 0.0, .ncrit = 9.0}, {100000}},
        {"mach 0, all rows",
         "NACA 2412",
         {.mach = 0.0, .ncrit = 9.0, .converged_only = false},
         {100000, 200000, 500000}},
        {"ncrit alone", "NACA 2412", {.ncrit = 5.0}, {}},
        {"unknown profile", "nobody", {}, {}},
        {"numeric text", "polar_text_re", {}, {250000}},
    };
    for (const auto& c : cases) EXPECT_EQ(db.list_reynolds(c.profile, c.filter), c.expected) << c.what;

    // Values that do not read are the data's fault, which the window shows as such.
    EXPECT_EQ(error_of<StoredValueError>([&] { db.list_reynolds("polar_null_re"); }),
              "A stored Reynolds number is empty.");
    // Text is accepted when it reads as a number, as the 250000 of polar_text_re shows. Otherwise
    // the whole call fails with the text quoted; the value is not skipped.
    EXPECT_EQ(error_of<StoredValueError>([&] { db.list_reynolds("polar_word_re"); }),
              "A stored Reynolds number is not a number: 'fast'");
}

TEST(AirfoilDbPolars, RowsAtOneReynoldsNumberByAlpha) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    auto alphas = [](const std::vector<StoredPolarRow>& rows) {
        std::vector<double> out;
        // The optional is dereferenced unchecked, so this helper suits only fixture rows whose
        // angle is a number.
        for (const auto& r : rows) out.push_back(*r.alpha_deg.as_double());
        return out;
    };
    // The two zeros come from different sets: one row at mach 0, and one of the four at mach 0.1.
    // Neither has a converged flag of exactly 1 (one is NULL, the other 2), so the default filter
    // in the next check drops both and leaves -4, 2 and 4.
    EXPECT_EQ(alphas(db.get_polar_rows("NACA 2412", 200000.0, {.converged_only = false})),
              (std::vector<double>{-4, 0, 0, 2, 4}));
    EXPECT_EQ(alphas(db.get_polar_rows("NACA 2412", 200000.0)), (std::vector<double>{-4, 2, 4}));
    EXPECT_EQ(alphas(db.get_polar_rows("NACA 2412", 200000.0, {.mach = 0.0, .ncrit = 9.0, .converged_only = false})),
              (std::vector<double>{0}));
    // The Reynolds number is compared for equality, without a tolerance: the very next double
    // above 200000 finds nothing. Callers should pass a value that list_reynolds gave them.
    EXPECT_TRUE(db.get_polar_rows("NACA 2412", std::nextafter(200000.0, 1e9), {.converged_only = false}).empty());

    const auto rows = db.get_polar_rows("NACA 2412", 200000.0, {.mach = 0.0, .converged_only = false});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].reynolds, DbValue(200000));
    EXPECT_EQ(rows[0].mach, DbValue(0.0));
    EXPECT_EQ(rows[0].ncrit, DbValue(9.0));
    EXPECT_EQ(rows[0].cl, DbValue(0.24));
    EXPECT_EQ(rows[0].cd, DbValue(0.009));
    EXPECT_TRUE(rows[0].cm.is_null());
    EXPECT_TRUE(rows[0].converged.is_null());
    // Sorted by angle, the rows at mach 0.1 are -4, 0, 2 and 4, so index 1 is the row at 0
    // degrees. Its flag comes back as the stored 2, though only 1 counts as converged.
    const auto converged_two = db.get_polar_rows("NACA 2412", 200000.0, {.mach = 0.1, .converged_only = false});
    ASSERT_EQ(converged_two.size(), 4u);
    EXPECT_EQ(converged_two[1].converged, DbValue(2));
}

// --- rated query --------------------------------------------------------------------------------------

TEST(AirfoilDbRated, LatestRatingAndSummaryWithEveryOptionalColumn) {
    // With a summary table present the usage texts, count and kind scores are copied from it,
    // while the rating fields come from the airfoil's latest rating. The name check is an ASSERT
    // because the rows are then picked by position.
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    const auto rows = db.list_profiles_with_ratings();
    ASSERT_EQ(names_of(rows), LISTED);
    const RatedProfileRow& r = rows[2];
    EXPECT_EQ(r.name, DbValue("NACA 2412"));
    EXPECT_EQ(r.n_points, DbValue(5));
    EXPECT_EQ(r.performance_score, DbValue(80));
    EXPECT_EQ(r.docility_score, DbValue(61.5));
    EXPECT_EQ(r.robustness_score, DbValue(72.0));
    EXPECT_EQ(r.confidence_score, DbValue(55.0));
    EXPECT_EQ(r.versatility_score, DbValue(70.5));
    EXPECT_EQ(r.rating_version, DbValue("v2"));
    EXPECT_EQ(r.rating_notes, DbValue("latest"));
    EXPECT_EQ(r.top_usage, DbValue("Main wing"));
    EXPECT_EQ(r.top_aircraft, DbValue("Zeta"));
    EXPECT_EQ(r.top_usages, DbValue("Main wing @ Zeta | Tailplane"));
    EXPECT_EQ(r.usage_count, DbValue(5));
    EXPECT_EQ(r.autostable_score, DbValue(30.0));
    EXPECT_EQ(r.high_lift_score, DbValue(10.0));
    EXPECT_EQ(r.famous_score, DbValue(90.0));
    EXPECT_EQ(r.rotating_score, DbValue(50.0));
    // The column exists but holds nothing for this airfoil, and NULL must stay distinguishable
    // from a score of 0.
    EXPECT_TRUE(r.hydro_score.is_null());

    const RatedProfileRow& unrated = rows[3];  // axb: no rating, no summary row
    // An airfoil without a rating or summary row stays in the list with empty fields. Its
    // usage_count is NULL here, while the digest built from applications gives 0 for an airfoil
    // that has none.
    for (const DbValue* v :
         {&unrated.performance_score, &unrated.versatility_score, &unrated.rating_version, &unrated.top_usage,
          &unrated.top_usages, &unrated.usage_count, &unrated.autostable_score, &unrated.hydro_score}) {
        EXPECT_TRUE(v->is_null());
    }
}

// A database without this column still works and reports a real 0.0, even for airfoils with no
// rating at all. When the column exists, an unrated airfoil has NULL there instead.
TEST(AirfoilDbRated, MissingVersatilityColumnGivesRealZeroForEveryRow) {
    ScopedTempDir dir;
    const AirfoilDb db(
        testing::make_full_db(dir.path() / "airfoil.db", "ALTER TABLE airfoil_ratings DROP COLUMN versatility_score;"));
    const auto rows = db.list_profiles_with_ratings();
    ASSERT_EQ(rows.size(), LISTED.size());
    for (const auto& r : rows) EXPECT_EQ(r.versatility_score, DbValue(0.0)) << r.name.text();
    EXPECT_EQ(rows[2].performance_score, DbValue(80));
}

// A view or a table in other letter case must not be taken for the summary table. Both hold
// telltale values such as a count of 9 and scores of 99, so reading them by mistake would change
// the digest. All three variants must give the same result as having no summary at all.
TEST(AirfoilDbRated, WithoutSummaryTableTheDigestComesFromApplications) {
    ScopedTempDir dir;
    const std::vector<std::pair<const char*, std::string>> variants = {
        {"absent", ""},
        {"view",
         "CREATE VIEW airfoil_usage_summary AS SELECT name AS airfoil_name, 'v' AS top_usage, "
         "'v' AS top_aircraft, 'v' AS top_usages, 9 AS usage_count, 99.0 AS autostable_score, "
         "99.0 AS high_lift_score, 99.0 AS famous_score FROM airfoils;"},
        {"other case",
         "CREATE TABLE AIRFOIL_USAGE_SUMMARY (airfoil_name TEXT, top_usage TEXT, top_aircraft TEXT, "
         "top_usages TEXT, usage_count INTEGER, autostable_score REAL, high_lift_score REAL, "
         "famous_score REAL); "
         "INSERT INTO AIRFOIL_USAGE_SUMMARY VALUES ('Clark Y', 'x', 'x', 'x', 9, 99, 99, 99);"},
    };
    for (const auto& [what, sql] : variants) {
        const AirfoilDb db(testing::make_core_db(dir.path() / (std::string(what) + ".db"), sql));
        const auto rows = db.list_profiles_with_ratings();
        ASSERT_EQ(names_of(rows), LISTED) << what;
        const RatedProfileRow& clark = rows[0];
        // The tie at 0.9 goes to the higher id; the top usage is untrimmed, the aircraft non-blank.
        EXPECT_EQ(clark.top_usage, DbValue(" Tail ")) << what;
        EXPECT_EQ(clark.top_aircraft, DbValue("A")) << what;
        // The digest joins at most three usages, each trimmed, and adds " @ " with the aircraft
        // where there is one. The count covers all four applications, so it can exceed the number
        // of usages listed.
        EXPECT_EQ(clark.top_usages, DbValue("Tail | Wing root @ A | Strut @ B")) << what;
        EXPECT_EQ(clark.usage_count, DbValue(4)) << what;
        const RatedProfileRow& n0012 = rows[1];
        // The unknown role ranks first but is skipped; the blank one is taken, but not listed.
        EXPECT_EQ(n0012.top_usage, DbValue("   ")) << what;
        EXPECT_EQ(n0012.top_aircraft, DbValue("Boat")) << what;
        EXPECT_EQ(n0012.top_usages, DbValue("Rotor blade @ Rotor One")) << what;
        EXPECT_EQ(n0012.usage_count, DbValue(3)) << what;
        const RatedProfileRow& axb = rows[3];
        EXPECT_TRUE(axb.top_usage.is_null() && axb.top_aircraft.is_null() && axb.top_usages.is_null()) << what;
        EXPECT_EQ(axb.usage_count, DbValue(0)) << what;
        // Kind scores exist only in the summary table. The fallback leaves them NULL and does not
        // work them out from applications.
        for (const auto& r : rows) {
            for (const DbValue* v :
                 {&r.autostable_score, &r.high_lift_score, &r.famous_score, &r.rotating_score, &r.hydro_score}) {
                EXPECT_TRUE(v->is_null()) << what << " " << r.name.text();
            }
        }
    }
}

TEST(AirfoilDbRated, TopUsagesOrderHoldsForManyApplications) {
    // More rows than fit in one page of the table, inserted in an order unrelated to the ranking.
    ScopedTempDir dir;
    // The fixture's own applications for this airfoil go first, so the count and the ranking rest
    // only on the rows added below.
    std::string sql = "DELETE FROM airfoil_applications WHERE matched_profile_name = 'axb';";
    for (int i = 0; i < 400; ++i) {
        // 7919 and 400 share no factor, so the remainders visit 0 to 399 once each and the ids
        // 1000 to 1399 are unique. The first three are 1000, 1319 and 1238, so neither insertion
        // order nor id order matches the ranking by confidence.
        const int id = 1000 + (i * 7919) % 400;
        sql +=
            "INSERT INTO airfoil_applications (id, matched_profile_name, aircraft_name, role_label, confidence) "
            "VALUES (" +
            std::to_string(id) + ", 'axb', 'P" + std::to_string(id) + "', 'R" + std::to_string(id) + "', " +
            std::to_string((id % 5) / 10.0) + ");";
    }
    const AirfoilDb db(testing::make_core_db(dir.path() / "airfoil.db", sql));
    const auto rows = db.list_profiles_with_ratings({.search = "axb"});
    ASSERT_EQ(rows.size(), 1u);
    // Highest confidence is 0.4 (ids ending in 4 or 9); among those the highest ids.
    EXPECT_EQ(rows[0].top_usages, DbValue("R1399 @ P1399 | R1394 @ P1394 | R1389 @ P1389"));
    EXPECT_EQ(rows[0].top_usage, DbValue("R1399"));
    EXPECT_EQ(rows[0].usage_count, DbValue(400));
}

// One row of a table of rated queries. The text in "what" is printed when the row fails, and the
// expected names must be in list order.
struct RatedCase {
    const char* what;
    RatedProfileQuery query;
    Names expected;
};

// Uses EXPECT, so one failing case does not hide the ones after it.
void expect_cases(const AirfoilDb& db, const std::vector<RatedCase>& cases) {
    for (const auto& c : cases) EXPECT_EQ(names_of(db.list_profiles_with_ratings(c.query)), c.expected) << c.what;
}

// Covers how the four clamped kinds and the autostable kind turn a token or a minimum into a score
// condition. A high lift, rotating or famous minimum works without its token; an autostable
// minimum does nothing until the token is given.
TEST(AirfoilDbRated, ScoreMinimumsAndTypeTokensWithSummary) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    // NaN compares false with everything, so an ordinary clamp could let it through. The rule is
    // that it counts as the strictest minimum, 100.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NACA 2412 has autostable score 30 and passes the default of 20; Clark Y joins at 10. At
    // -2000 even axb passes, so a missing autostable score counts as a number, whereas a high lift
    // minimum of 0 still leaves axb out. Tokens are trimmed, repeats are dropped and all must
    // hold: "Symmetric" with high lift leaves NACA 0012. A token that is no kind word is looked up
    // in the type and reason tags.
    expect_cases(
        db,
        {
            {"autostable default 20", {.profile_type_filters = {"autostable"}}, {"NACA 2412", "clark z"}},
            {"autostable given",
             {.profile_type_filters = {"Autostable"}, .autostable_min_score = 10},
             {"Clark Y", "NACA 2412", "clark z"}},
            {"autostable minimum without token", {.autostable_min_score = 35}, LISTED},
            {"autostable unclamped low",
             {.profile_type_filters = {"autostable"}, .autostable_min_score = -2000},
             LISTED},
            {"autostable unclamped high", {.profile_type_filters = {"autostable"}, .autostable_min_score = 150}, {}},
            {"high lift clamped to 0 without token",
             {.high_lift_min_score = -10},
             {"Clark Y", "NACA 0012", "NACA 2412", "clark z"}},
            {"high lift clamped to 100", {.high_lift_min_score = 140}, {"clark z"}},
            {"NaN minimum becomes 100", {.high_lift_min_score = nan}, {"clark z"}},
            {"high lift default 0",
             {.profile_type_filter = "HIGH_LIFT"},
             {"Clark Y", "NACA 0012", "NACA 2412", "clark z"}},
            {"rotating default 20", {.profile_type_filters = {"rotating"}}, {"NACA 2412", "clark z"}},
            {"rotating minimum", {.rotating_min_score = 90}, {}},
            {"hydro given", {.profile_type_filters = {"hydro"}, .hydro_min_score = 50}, {"NACA 0012"}},
            {"famous without token", {.famous_min_score = 92}, {"Clark Y"}},
            {"repeats ignoring case",
             {.profile_type_filter = "HYDRO", .profile_type_filters = {"hydro ", " Hydro", ""}},
             {"Clark Y", "NACA 0012"}},
            {"type tag ignoring case", {.profile_type_filters = {"symmetric"}}, {"NACA 0012"}},
            {"type tag and kind",
             {.profile_type_filters = {"Symmetric", "HIGH_LIFT"}, .high_lift_min_score = -5},
             {"NACA 0012"}},
            {"reason tag", {.profile_type_filters = {"CLASSIC"}}, {"Clark Y"}},
            {"spaced token is no kind word",
             {.only_valid_geometry = false, .profile_type_filters = {"high lift"}},
             {"S1223"}},
        });
}

TEST(AirfoilDbRated, UsageSearchFlagsAndLimit) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    // Several usage texts must all be met, but different applications of the airfoil may meet
    // them: "wing" and "Cub" together find NACA 2412. Texts are trimmed and blank ones are
    // dropped, so they cannot narrow the list. Search, flags and limit follow the same rules as
    // the plain profile list.
    expect_cases(
        db, {
                {"no filter", {}, LISTED},
                {"usage in aircraft name", {.usage_filter = "glider"}, {"NACA 2412"}},
                {"usage tokens met by different rows", {.usage_filters = {"wing", "Cub"}}, {"NACA 2412"}},
                {"blank usage texts dropped", {.usage_filter = "  ", .usage_filters = {"", " keel "}}, {"NACA 0012"}},
                {"usage in role label", {.usage_filters = {"STRUT"}}, {"Clark Y"}},
                {"search trimmed", {.search = "  naca "}, {"NACA 0012", "NACA 2412"}},
                {"search wildcard", {.search = "a_b"}, {"axb"}},
                {"search of spaces", {.search = "   "}, LISTED},
                {"search in family", {.search = "CLARK"}, {"Clark Y", "clark z"}},
                {"xfoil compatible", {.only_xfoil_compatible = true}, {"NACA 0012", "NACA 2412", "clark z"}},
                {"excluded included",
                 {.include_excluded = true},
                 {"Clark Y", "E387", "Excluded Old", "NACA 0012", "NACA 2412", "axb", "clark z"}},
                {"limit 1", {.limit = 1}, {"Clark Y"}},
                {"limit 0", {.limit = 0}, LISTED},
                {"limit -5", {.limit = -5}, LISTED},
            });
}

// When the score column of a kind is absent, its token becomes a text match against the
// applications and the minimum loses its effect. A minimum without a token then filters nothing.
TEST(AirfoilDbRated, KindTokensFallBackToApplicationsWithoutScoreColumns) {
    ScopedTempDir dir;
    const AirfoilDb core(testing::make_core_db(dir.path() / "core.db"));
    expect_cases(core, {
                           {"high_lift matches 'High-lift' through the underscore",
                            {.profile_type_filters = {"high_lift"}},
                            {"clark z"}},
                           {"hydro through the reason tag, minimum ignored",
                            {.profile_type_filters = {"hydro"}, .hydro_min_score = 99},
                            {"NACA 0012"}},
                           {"minimums ignored", {.high_lift_min_score = 140, .famous_min_score = 100}, LISTED},
                           {"autostable has no matching application", {.profile_type_filters = {"autostable"}}, {}},
                       });

    // The choice between score and text match is made for each kind, not for the whole summary
    // table. Here rotating and hydro fall back while high lift still compares scores. The rotating
    // minimum of 90 shows the difference: with the column present it finds no airfoil, without it
    // the token alone finds clark z.
    const AirfoilDb partial(testing::make_full_db(dir.path() / "partial.db",
                                                  "ALTER TABLE airfoil_usage_summary DROP COLUMN rotating_score; "
                                                  "ALTER TABLE airfoil_usage_summary DROP COLUMN hydro_score;"));
    const auto rows = partial.list_profiles_with_ratings();
    ASSERT_EQ(rows.size(), LISTED.size());
    for (const auto& r : rows) EXPECT_TRUE(r.rotating_score.is_null() && r.hydro_score.is_null()) << r.name.text();
    // The remaining summary columns are still read when the two optional ones are gone.
    EXPECT_EQ(rows[0].famous_score, DbValue(95.0));
    expect_cases(partial, {
                              {"rotating by application section",
                               {.profile_type_filters = {"rotating"}, .rotating_min_score = 90},
                               {"clark z"}},
                              {"hydro by reason tag", {.profile_type_filters = {"Hydro"}}, {"NACA 0012"}},
                              {"hydro minimum ignored", {.hydro_min_score = 100}, LISTED},
                              {"high lift still a score",
                               {.profile_type_filters = {"high_lift"}, .high_lift_min_score = 50},
                               {"Clark Y", "clark z"}},
                          });
}

}  // namespace
}  // namespace fw
