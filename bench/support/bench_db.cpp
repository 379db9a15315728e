/*
 * Fills an SQLite file with synthetic airfoil data derived by plain arithmetic from the profile
 * index, so repeated builds hold the same rows. build_bench_db creates the schema first, then
 * opens one transaction, prepares its insert statements, rebinds them for each profile and
 * finalizes them before the commit. Db owns the connection and turns SQLite error codes into
 * exceptions. BenchFile ties such a file to the life of a static object, and the two accessors at
 * the end hand out its path.
 */
#include "support/bench_db.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace fw::bench {
namespace {

class Db {
public:
    explicit Db(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("cannot create " + file.string());
    }
    // sqlite3_close refuses to close while prepared statements are open, so statements from
    // prepare() have to be finalized before the Db goes out of scope.
    ~Db() { sqlite3_close(db_); }
    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The text belongs to SQLite, so it is copied before it is freed; the throw then uses
            // the copy.
            const std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }
    // The caller owns the returned statement and must finalize it. On failure the exception
    // carries the SQL text, not SQLite's own message.
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) throw std::runtime_error(sql);
        return stmt;
    }

private:
    sqlite3* db_ = nullptr;
};

void step(sqlite3_stmt* stmt) {
    if (sqlite3_step(stmt) != SQLITE_DONE) throw std::runtime_error("insert failed");
    // Reset makes the statement ready for the next row but keeps its bound values, so a parameter
    // that is not bound again repeats the previous row's value.
    sqlite3_reset(stmt);
}

// A closed outline of a symmetric section, as a JSON array pair and as coordinate-file text.
void outline(int i, std::string& x_json, std::string& y_json, std::string& raw_dat) {
    // Assignment, not appending: the caller passes the same three strings for all profiles.
    x_json = "[";
    y_json = "[";
    raw_dat = profile_name(i) + "\n";
    // Thickness runs from 0.06 to 0.0699 and repeats after 100 profiles; i = 150 gives 0.065.
    const double t = 0.06 + 0.0001 * (i % 100);
    for (int k = 0; k < kOutlinePoints; ++k) {
        // Dividing by the point count less one brings the last point back to x = 1: k = 0 and k =
        // 160 both lie there, and k = 80 is the nose at x = 0.
        const double beta = 2.0 * std::numbers::pi * k / (kOutlinePoints - 1);
        const double x = 0.5 * (1.0 + std::cos(beta));
        // The NACA four-digit thickness polynomial. Its coefficients sum to 0.0021 at x = 1, so
        // with t = 0.06 the outline starts at y = 0.00063 and ends at -0.00063.
        const double half_thickness =
            5.0 * t *
            (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1015 * x * x * x * x);
        // The first half turn walks the upper side from tail to nose, the second returns along the
        // lower side.
        const double y = beta <= std::numbers::pi ? half_thickness : -half_thickness;
        const std::string xs = std::to_string(x);
        const std::string ys = std::to_string(y);
        x_json += (k ? ", " : "") + xs;
        y_json += (k ? ", " : "") + ys;
        raw_dat += "  " + xs + "  " + ys + "\n";
    }
    x_json += "]";
    y_json += "]";
}

}  // namespace

std::string profile_name(int i) {
    return "BENCH " + std::to_string(1000 + i);
}

// The file must not hold these tables yet, because CREATE TABLE fails on an existing one and exec
// throws. The tables also have to exist before the inserts are prepared, since SQLite resolves
// table and column names at that point.
void build_bench_db(const std::filesystem::path& file, bool with_summary) {
    Db db(file);
    db.exec(R"(
      CREATE TABLE airfoils (name TEXT NOT NULL UNIQUE, title TEXT, family TEXT, source TEXT, source_url TEXT,
        n_points INTEGER, max_thickness REAL, max_thickness_x REAL, max_camber REAL, max_camber_x REAL,
        is_valid_geometry INTEGER, is_xfoil_compatible INTEGER, exclude_from_final INTEGER,
        x_json TEXT, y_json TEXT, raw_dat TEXT);
      CREATE TABLE airfoil_ratings (id INTEGER PRIMARY KEY, airfoil_name TEXT, performance_score REAL,
        docility_score REAL, robustness_score REAL, confidence_score REAL, versatility_score REAL,
        rating_version TEXT, rating_notes TEXT, created_at TEXT);
      CREATE TABLE airfoil_applications (id INTEGER PRIMARY KEY, matched_profile_name TEXT, aircraft_name TEXT,
        aircraft_section TEXT, role_code TEXT, role_label TEXT, confidence REAL, source TEXT, source_url TEXT,
        profile_type_tag TEXT, reason_tag TEXT);
      CREATE TABLE airfoil_polars_xfoil (airfoil_name TEXT, reynolds REAL, mach REAL, ncrit REAL, alpha_deg REAL,
        cl REAL, cd REAL, cm REAL, converged INTEGER);
      CREATE INDEX idx_ratings_name ON airfoil_ratings (airfoil_name);
      CREATE INDEX idx_applications_name ON airfoil_applications (matched_profile_name);
      CREATE INDEX idx_polars_name ON airfoil_polars_xfoil (airfoil_name, reynolds);
    )");
    if (with_summary) {
        db.exec(
            "CREATE TABLE airfoil_usage_summary (airfoil_name TEXT PRIMARY KEY, top_usage TEXT, top_aircraft TEXT, "
            "top_usages TEXT, usage_count INTEGER, autostable_score REAL, high_lift_score REAL, famous_score REAL, "
            "rotating_score REAL, hydro_score REAL);");
    }
    // One transaction for about 612000 rows; without it SQLite would commit each insert
    // separately, which is far slower.
    db.exec("BEGIN");
    // There is no column list, so the values must follow the column order of CREATE TABLE.
    // Thickness and camber are constants here and are not computed from the outline.
    sqlite3_stmt* airfoil =
        db.prepare("INSERT INTO airfoils VALUES (?, ?, ?, 'bench', NULL, ?, 0.12, 0.3, 0.02, 0.4, 1, 1, 0, ?, ?, ?)");
    sqlite3_stmt* rating = db.prepare(
        "INSERT INTO airfoil_ratings (airfoil_name, performance_score, docility_score, robustness_score, "
        "confidence_score, versatility_score, rating_version) VALUES (?, ?, 50, 60, 70, 40, 'v2')");
    sqlite3_stmt* application = db.prepare(
        "INSERT INTO airfoil_applications (matched_profile_name, aircraft_name, aircraft_section, role_label, "
        "confidence, profile_type_tag) VALUES (?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* polar = db.prepare("INSERT INTO airfoil_polars_xfoil VALUES (?, ?, 0.0, 9.0, ?, ?, ?, ?, 1)");
    // Prepared only when its table exists, as preparing would fail otherwise. The null pointer
    // later tells the loop to skip the summary row.
    sqlite3_stmt* summary = with_summary ? db.prepare(
                                               "INSERT INTO airfoil_usage_summary VALUES (?, 'Main wing', 'Plane', "
                                               "'Main wing @ Plane', 3, ?, ?, ?, ?, ?)")
                                         : nullptr;
    const char* sections[] = {"main wing", "tail", "rotor blade", "keel"};
    std::string x_json, y_json, raw_dat;
    for (int i = 0; i < kProfiles; ++i) {
        const std::string name = profile_name(i);
        outline(i, x_json, y_json, raw_dat);
        const bool json = i % 4 != 0;  // every fourth profile keeps only its coordinate-file text
        sqlite3_bind_text(airfoil, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        // The bound string is a temporary that dies at the end of this statement, so
        // SQLITE_TRANSIENT has SQLite take its own copy. String literals outlive the statement and
        // can use SQLITE_STATIC.
        sqlite3_bind_text(airfoil, 2, ("Section " + std::to_string(i % 97)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(airfoil, 3, i % 3 ? "NACA 4-digit" : "Eppler", -1, SQLITE_STATIC);
        sqlite3_bind_int(airfoil, 4, kOutlinePoints);
        if (json) {
            sqlite3_bind_text(airfoil, 5, x_json.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(airfoil, 6, y_json.c_str(), -1, SQLITE_TRANSIENT);
        } else {
            // Needed because the previous profile's JSON is still bound after the reset.
            sqlite3_bind_null(airfoil, 5);
            sqlite3_bind_null(airfoil, 6);
        }
        sqlite3_bind_text(airfoil, 7, raw_dat.c_str(), -1, SQLITE_TRANSIENT);
        step(airfoil);
        for (int r = 0; r < 2; ++r) {
            sqlite3_bind_text(rating, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            // Scores stay within 0 to 99; i = 5 gives 85 and 96 for its two rows, which share the
            // same version.
            sqlite3_bind_double(rating, 2, (i * 37 + r * 11) % 100);
            step(rating);
        }
        for (int a = 0; a < 3; ++a) {
            sqlite3_bind_text(application, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(application, 2, ("Plane " + std::to_string((i + a) % 50)).c_str(), -1, SQLITE_TRANSIENT);
            // Sections and aircraft shift with both indices: i = 3 gives keel, main wing and tail
            // on planes 3, 4 and 5, with confidences 0, 0.3 and 0.6.
            sqlite3_bind_text(application, 3, sections[(i + a) % 4], -1, SQLITE_STATIC);
            sqlite3_bind_text(application, 4, a ? "Wing tip" : "Main wing", -1, SQLITE_STATIC);
            sqlite3_bind_double(application, 5, 0.3 * a);
            sqlite3_bind_text(application, 6, (i + a) % 5 ? "" : "symmetric", -1, SQLITE_STATIC);
            step(application);
        }
        for (int p = 0; p < kPolarRowsPerProfile; ++p) {
            const double alpha = -10.0 + (p % 60) * 0.5;
            sqlite3_bind_text(polar, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            // Integer division groups the rows into blocks of 60 angles per Reynolds number: p =
            // 125 gives 150000 and alpha = -7.5, hence cl = -0.75 and cd = 0.015625.
            sqlite3_bind_double(polar, 2, 50000.0 * (1 + p / 60));
            sqlite3_bind_double(polar, 3, alpha);
            sqlite3_bind_double(polar, 4, 0.1 * alpha);
            sqlite3_bind_double(polar, 5, 0.01 + 0.0001 * alpha * alpha);
            sqlite3_bind_double(polar, 6, -0.05);
            step(polar);
        }
        if (summary) {
            sqlite3_bind_text(summary, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            // Fills parameters 2 to 6 with multipliers 13, 20, 27, 34 and 41; i = 10 gives 29, 99,
            // 68, 37 and 6.
            for (int k = 0; k < 5; ++k) sqlite3_bind_double(summary, 2 + k, (i * (13 + 7 * k)) % 101);
            step(summary);
        }
    }
    // summary may be null here, which sqlite3_finalize accepts as a no-op.
    for (sqlite3_stmt* stmt : {airfoil, rating, application, polar, summary}) sqlite3_finalize(stmt);
    db.exec("COMMIT");
}

namespace {

// A file built on first use in a folder of the process, removed at exit.
class BenchFile {
public:
    explicit BenchFile(bool with_summary) {
        // Process ids are reused, so a folder left by an earlier process could have the same name;
        // its tables would make the build fail.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        build_bench_db(path_, with_summary);
    }
    ~BenchFile() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int count_ = 0;
    // The counter gives each object in the process its own folder. This member must stay declared
    // before path_, whose initializer reads it.
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                 ("fw_bench_db_" + std::to_string(::getpid()) + "_" + std::to_string(count_++));
    std::filesystem::path path_ = dir_ / "airfoil.db";
};

}  // namespace

// The local static is built by the first call, and the returned reference stays valid until static
// objects are destroyed at exit. If the build throws, the next call tries again.
const std::filesystem::path& bench_db_with_summary() {
    static const BenchFile file(true);
    return file.path();
}

// A separate static, so a run that needs one variant does not pay for building the other.
const std::filesystem::path& bench_db_without_summary() {
    static const BenchFile file(false);
    return file.path();
}

}  // namespace fw::bench
