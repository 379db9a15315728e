// docs/DATABASE.md against the program, so the page cannot drift from the reader: the SQL the page
// gives builds a database that the program's queries read as the page says, the page's tables
// list exactly the columns that SQL creates, and the file served through the address variable is
// the one `setup` installs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../../foilwright/e2e_support.hpp"
#include "../setup/setup_test_support.hpp"
#include "core/airfoil_db_connection.hpp"
#include "core/airfoil_db_session.hpp"
#include "core/airfoil_db_sqlite.hpp"
#include "core/evaluation_interpolation.hpp"
#include "core/setup.hpp"

namespace fw::testing {
namespace {

namespace fs = std::filesystem;

const std::string& database_page() {
    static const std::string page = read_file(fs::path(FW_SOURCE_DIR) / "docs" / "DATABASE.md");
    return page;
}

// The contents of the page's SQL blocks, in page order: the required tables, then the optional ones.
std::vector<std::string> sql_blocks() {
    const std::string_view page = database_page();
    const std::string_view open = "\n```sql\n";
    std::vector<std::string> blocks;
    for (std::size_t at = page.find(open); at != std::string_view::npos; at = page.find(open, at)) {
        const std::size_t start = at + open.size();
        const std::size_t end = page.find("\n```\n", start);
        if (end == std::string_view::npos) break;
        blocks.emplace_back(page.substr(start, end + 1 - start));
        at = end;
    }
    return blocks;
}

using Columns = std::map<std::string, std::set<std::string>>;

// The tables the page describes (its "### `table`" headings) with the names in the first cell of
// their tables' rows.
Columns documented_columns() {
    Columns tables;
    std::string table;
    std::istringstream lines(database_page());
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("#")) {
            table = line.starts_with("### `") ? line.substr(5, line.find('`', 5) - 5) : "";
            if (!table.empty()) tables[table];
        } else if (!table.empty() && line.starts_with("| `")) {
            tables[table].insert(line.substr(3, line.find('`', 3) - 3));
        }
    }
    return tables;
}

Columns columns_of(const fs::path& db) {
    DbConnection con(db);
    Columns tables;
    for (const DbRow& row : con.query("SELECT name FROM sqlite_master WHERE type = 'table'"))
        tables[row[0].text()] = con.table_columns(row[0].text());
    return tables;
}

// A database made of the page's first `blocks` SQL blocks.
fs::path page_database(const fs::path& file, std::size_t blocks) {
    const std::vector<std::string> sql = sql_blocks();
    std::string script;
    for (std::size_t i = 0; i < blocks && i < sql.size(); ++i) script += sql[i];
    write_sqlite_file(file, script);
    return file;
}

std::vector<std::string> names_of(const auto& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.name.text());
    return names;
}

// What the page promises of its example, through every query of the program.
void expect_read_as_described(const AirfoilDb& db, bool with_optional_tables) {
    EXPECT_NO_THROW(check_airfoil_db_file(db.db_path()));  // what a download must pass
    const std::vector<std::string> listed{"NACA 0012", "NACA 2412"};
    EXPECT_EQ(names_of(db.list_profiles({.limit = 3000})), listed);
    EXPECT_EQ(db.count_profiles(), 2);

    // One outline as JSON, one as coordinate-file text; 13 points each, in stored order.
    const ProfileGeometry json = db.get_profile_geometry("NACA 0012");
    EXPECT_EQ(json.source, "json");
    EXPECT_EQ(json.x.size(), 13u);
    EXPECT_DOUBLE_EQ(json.y[3], 0.05941);
    const ProfileGeometry raw = db.get_profile_geometry("NACA 2412");
    EXPECT_EQ(raw.source, "raw_dat");
    EXPECT_EQ(raw.x.size(), 13u);
    EXPECT_DOUBLE_EQ(raw.x.front(), 1.00008);
    EXPECT_DOUBLE_EQ(raw.y.back(), -0.00126);

    // The estimate between the two stored Reynolds numbers, inside the stored angles.
    AirfoilDbPolarSource source(db);
    LibraryPolarCache polars(source);
    const LibraryCoeffs coeffs =
        interpolate_library_coeffs(polars, "NACA 0012", 300000.0, 3.0, default_extrapolation_limits());
    EXPECT_FALSE(coeffs.force_nd);
    EXPECT_FALSE(coeffs.re_clamped);
    EXPECT_FALSE(coeffs.alpha_clamped);
    EXPECT_EQ(coeffs.re_low, 200000.0);
    EXPECT_EQ(coeffs.re_high, 500000.0);
    EXPECT_EQ(coeffs.mach, 0.0);
    EXPECT_EQ(coeffs.ncrit, 9.0);
    EXPECT_GT(coeffs.cl, (0.2081 + 0.4804) / 2);  // between the two polars at 3 degrees
    EXPECT_LT(coeffs.cl, (0.3091 + 0.5353) / 2);
    EXPECT_TRUE(db.list_polar_sets("NACA 2412").empty());  // no polars: no estimate

    // The browser: ratings, the use digest, a profile type, the usage lines, the presets.
    RatedQuerySession session(db);
    const std::vector<RatedProfileRow> rated = session.list_profiles_with_ratings({.limit = 3000});
    ASSERT_EQ(names_of(rated), listed);
    const RatedProfileRow& naca0012 = rated.front();
    EXPECT_EQ(naca0012.performance_score, DbValue(55.0));
    EXPECT_EQ(naca0012.versatility_score, DbValue(80.0));
    EXPECT_EQ(naca0012.top_usage, DbValue("Tailplane"));
    EXPECT_EQ(naca0012.top_aircraft, DbValue("Example Trainer"));
    EXPECT_EQ(naca0012.usage_count, DbValue(2));
    EXPECT_EQ(naca0012.rotating_score, with_optional_tables ? DbValue(70.0) : DbValue());
    EXPECT_TRUE(rated.back().performance_score.is_null());  // unrated: listed all the same
    EXPECT_EQ(names_of(session.list_profiles_with_ratings({.profile_type_filters = {"symmetric"}})),
              std::vector<std::string>{"NACA 0012"});
    // "Rotating": by its score with the digest, by the uses' tags without it; NACA 0012 either way.
    EXPECT_EQ(names_of(session.list_profiles_with_ratings(
                  {.profile_type_filters = {"rotating"}, .rotating_min_score = 50.0})),
              std::vector<std::string>{"NACA 0012"});
    const std::vector<UsageRow> uses = session.list_profile_usage("NACA 0012", 60);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].role_label, DbValue("Tailplane"));
    EXPECT_EQ(uses[1].aircraft_name, DbValue("Example Gyro"));
    EXPECT_EQ(db.list_filter_presets().size(), with_optional_tables ? 4u : 0u);
}

TEST(DatabasePage, ItsTablesListExactlyTheColumnsItsSqlCreates) {
    const ScopedTempDir dir("fw_database_page_columns");
    ASSERT_EQ(sql_blocks().size(), 2u);
    const Columns documented = documented_columns();
    EXPECT_EQ(documented.size(), 6u);
    EXPECT_EQ(columns_of(page_database(dir / "airfoil.db", 2)), documented);
}

TEST(DatabasePage, ItsRequiredTablesAloneAreReadAsDescribed) {
    const ScopedTempDir dir("fw_database_page_required");
    expect_read_as_described(AirfoilDb(page_database(dir / "airfoil.db", 1)), false);
}

TEST(DatabasePage, ItsWholeDatabaseIsReadAsDescribed) {
    const ScopedTempDir dir("fw_database_page_whole");
    expect_read_as_described(AirfoilDb(page_database(dir / "airfoil.db", 2)), true);
}

TEST(DatabasePage, ServedThroughTheAddressVariableItIsWhatSetupInstalls) {
    ProgramFolder folder("database_page_served");
    const std::string file = read_file(page_database(folder.root() / "served.db", 2));
    LocalHttpServer server;
    server.route("/airfoil.db", {.body = file});
    const RunResult run = folder.run({"setup", "--yes", "--skip-packages", "--skip-xfoil"}, "",
                                     {{kAirfoilDbUrlVariable, server.url("/airfoil.db")}});
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path installed = folder.prog() / "database" / "airfoil.db";
    EXPECT_EQ(read_file(installed), file);
    expect_read_as_described(AirfoilDb(installed), true);
}

TEST(DatabasePage, NamesTheProgramsOwnAddressVariableAndPlace) {
    const std::string& page = database_page();
    EXPECT_NE(page.find("`" + std::string(AIRFOIL_DB_URL) + "`"), std::string::npos);
    EXPECT_NE(page.find("`" + std::string(kAirfoilDbUrlVariable) + "`"), std::string::npos);
    EXPECT_NE(page.find("`database/airfoil.db`"), std::string::npos);
    EXPECT_EQ(SetupSettings{}.airfoil_db_path().lexically_relative(SetupSettings{}.repo_root), "database/airfoil.db");
    const std::string readme = read_file(fs::path(FW_SOURCE_DIR) / "README.md");
    EXPECT_NE(readme.find("docs/DATABASE.md"), std::string::npos);
    EXPECT_NE(readme.find("does not ship or publish an airfoil database"), std::string::npos);
}

}  // namespace
}  // namespace fw::testing
