// Read-only reader of the airfoil database (a SQLite file).
// Every operation opens its own read-only connection, runs its statements with every caller value
// bound as a parameter, fetches all rows and closes the connection again; the reader keeps only the
// path. Rows carry the stored values as the engine returns them; callers convert where they need to.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace fw {

// A missing database file, a missing profile or an unusable outline; what() is the user's sentence.
class AirfoilDbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An error of the database engine itself (no such table, not a database, ...); what() is SQLite's
// own message. Deliberately not an AirfoilDbError.
class DbEngineError : public std::runtime_error {
public:
    DbEngineError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    // SQLite's result code (SQLITE_ERROR, SQLITE_NOTADB, ...).
    int code() const noexcept { return code_; }

private:
    int code_;
};

// One stored value as the engine hands it out: none (NULL), integer, real or text.
// A blob (outside the file contract) is handed out as text holding its bytes.
struct DbValue {
    std::variant<std::monostate, std::int64_t, double, std::string> value;

    DbValue() = default;
    DbValue(std::int64_t v) : value(v) {}
    DbValue(int v) : value(static_cast<std::int64_t>(v)) {}
    DbValue(double v) : value(v) {}
    DbValue(std::string v) : value(std::move(v)) {}
    DbValue(const char* v) : value(std::string(v)) {}

    bool is_null() const { return std::holds_alternative<std::monostate>(value); }
    bool is_integer() const { return std::holds_alternative<std::int64_t>(value); }
    bool is_real() const { return std::holds_alternative<double>(value); }
    bool is_text() const { return std::holds_alternative<std::string>(value); }
    // Precondition: the matching is_...() is true.
    std::int64_t integer() const { return std::get<std::int64_t>(value); }
    double real() const { return std::get<double>(value); }
    const std::string& text() const { return std::get<std::string>(value); }

    // The number the value reads as: an integer or a real as itself, a text through read_double
    // (so unreadable or non-finite text gives none); none for NULL.
    std::optional<double> as_double() const;

    friend bool operator==(const DbValue&, const DbValue&) = default;
};

// One profile of the table airfoils (list_profiles).
struct ProfileRow {
    DbValue name, title, family, source, source_url, n_points, max_thickness, max_thickness_x, max_camber, max_camber_x,
        is_valid_geometry, is_xfoil_compatible, exclude_from_final;
};

// A profile with its latest rating, usage digest and usage-kind scores (list_profiles_with_ratings).
struct RatedProfileRow : ProfileRow {
    DbValue performance_score, docility_score, robustness_score, confidence_score;
    DbValue versatility_score;  // the real 0.0 for every row when the ratings table lacks the column
    DbValue rating_version, rating_notes;
    DbValue top_usage, top_aircraft, top_usages, usage_count;
    DbValue autostable_score, high_lift_score, famous_score, rotating_score, hydro_score;
};

// The latest rating row of one profile (get_profile_rating).
struct RatingRow {
    DbValue airfoil_name, performance_score, docility_score, robustness_score, confidence_score, rating_version,
        rating_notes, created_at;
};

// One known use of a profile (list_profile_usage).
struct UsageRow {
    DbValue matched_profile_name, aircraft_name, aircraft_section, role_code, role_label, confidence, source,
        source_url;
};

// One enabled row of airfoil_filter_presets (list_filter_presets).
struct FilterPresetRow {
    DbValue label, profile_type_filter, usage_filter, display_order, enabled;
};

// A profile's decoded outline: the stored points in stored order, at least 3, all finite.
struct ProfileGeometry {
    std::string name;
    DbValue title, family, n_points;
    std::vector<double> x, y;
    std::string source;  // "json" or "raw_dat"
};

// One (mach, ncrit) group of a profile's stored polars (list_polar_sets).
struct PolarSet {
    DbValue mach, ncrit;
    std::int64_t rows_count = 0;
    std::int64_t converged_rows = 0;
};

// One stored polar line, unconverted (get_polar_rows).
struct StoredPolarRow {
    DbValue reynolds, mach, ncrit, alpha_deg, cl, cd, cm, converged;
};

struct ProfileListOptions {
    bool include_excluded = false;
    bool only_valid_geometry = true;
    bool only_xfoil_compatible = false;
    // Only profiles whose name is neither NULL nor empty: those a list of names can show.
    bool only_named = false;
    // Empty: no search. Otherwise name, title or family must contain the trimmed text (LIKE, so "%"
    // and "_" act as wildcards); white space alone matches every non-NULL name, title or family.
    std::string search;
    // None, zero or negative: no bound.
    std::optional<std::int64_t> limit;
};

struct RatedProfileQuery {
    bool include_excluded = false;
    bool only_valid_geometry = true;
    bool only_xfoil_compatible = false;
    std::string search;  // as in ProfileListOptions
    // Usage texts: each non-blank one (trimmed) must be found in some application of the profile.
    std::string usage_filter;
    std::vector<std::string> usage_filters;
    // Profile type tokens, trimmed, blank ones dropped, repeats (ignoring case) dropped.
    std::string profile_type_filter;
    std::vector<std::string> profile_type_filters;
    // Minimum usage-kind scores. The autostable one applies only while its token is given (unclamped);
    // the others are clamped to 0..100 and apply whenever the summary table has their column.
    std::optional<double> autostable_min_score;
    std::optional<double> high_lift_min_score;
    std::optional<double> famous_min_score;
    std::optional<double> rotating_min_score;
    std::optional<double> hydro_min_score;
    std::optional<std::int64_t> limit;  // none, zero or negative: no bound
};

// Restrictions of list_reynolds and get_polar_rows; values are compared exactly.
struct PolarFilter {
    std::optional<double> mach;
    std::optional<double> ncrit;
    bool converged_only = true;  // only rows whose converged is 1 (NULL counts as 0)
};

// The program folder's database/airfoil.db, computed once.
const std::filesystem::path& default_db_path();

// How long the reader waits, so a hostile file (a view over an endless query) or a writer that
// holds its lock ends in an AirfoilDbError instead of a hang.
struct DbTimeLimits {
    std::chrono::milliseconds statement{5000};  // one statement, from preparing it to its last row
    std::chrono::milliseconds busy{2000};       // waiting for a lock another connection holds
};

class DbConnection;

class AirfoilDb {
public:
    // Uses default_db_path(). Construction never touches the file.
    AirfoilDb();
    // Keeps the path as given; a relative path is resolved again at every operation.
    explicit AirfoilDb(std::filesystem::path db_path, DbTimeLimits limits = {});

    const std::filesystem::path& db_path() const noexcept { return db_path_; }
    DbTimeLimits limits() const noexcept { return limits_; }

    // Profiles of airfoils ordered by name.
    std::vector<ProfileRow> list_profiles(const ProfileListOptions& options = {}) const;
    // How many profiles list_profiles gives with these options and no bound (the limit is ignored).
    std::int64_t count_profiles(const ProfileListOptions& options = {}) const;
    // Enabled presets by display_order then label; empty when the table does not exist.
    std::vector<FilterPresetRow> list_filter_presets() const;
    // Profiles with latest rating and usage digest, ordered by name.
    std::vector<RatedProfileRow> list_profiles_with_ratings(const RatedProfileQuery& query = {}) const;
    // The decoded outline of one profile (name trimmed first). An outline of more points than the
    // longest NACA outline is refused, naming the profile and the limit.
    ProfileGeometry get_profile_geometry(std::string_view profile_name) const;
    // (mach, ncrit) groups of a profile, most rows first.
    std::vector<PolarSet> list_polar_sets(const std::string& profile_name) const;
    // Distinct stored Reynolds numbers, ascending. Throws StoredValueError when one of them is NULL
    // or text that reads as no number.
    std::vector<double> list_reynolds(const std::string& profile_name, const PolarFilter& filter = {}) const;
    // Stored rows at exactly this Reynolds number, by ascending alpha_deg.
    std::vector<StoredPolarRow> get_polar_rows(const std::string& profile_name, double reynolds,
                                               const PolarFilter& filter = {}) const;
    // The rating row with the highest id, or none.
    std::optional<RatingRow> get_profile_rating(const std::string& profile_name) const;
    // Known uses, best confidence first (NULL last), then aircraft name; at most max(1, limit) rows.
    std::vector<UsageRow> list_profile_usage(const std::string& profile_name, std::int64_t limit = 30) const;

private:
    DbConnection connect() const;

    std::filesystem::path db_path_;
    DbTimeLimits limits_;
};

// Checks that a database file is one the reader can use: it opens read-only, PRAGMA quick_check
// passes and the table airfoils has every column the reader reads. Throws AirfoilDbError with the
// reason otherwise. The file is opened as immutable, so nothing is created beside it.
void check_airfoil_db_file(const std::filesystem::path& file, DbTimeLimits limits = {});

// Points of coordinate-file text: every line whose first two fields are numbers, in file order.
// Throws AirfoilDbError when such a line holds a non-finite value, and CoordinateCountError when
// there are more than `max_points`, of which it keeps no more than that many in memory.
std::pair<std::vector<double>, std::vector<double>> parse_raw_dat_points(std::string_view raw_dat,
                                                                         std::size_t max_points = SIZE_MAX);

// Checks equal length, at least 3 points, all finite; throws AirfoilDbError otherwise.
void ensure_geometry(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace fw
