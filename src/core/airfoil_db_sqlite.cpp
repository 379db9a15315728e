#include "core/airfoil_db_sqlite.hpp"

#include "core/airfoil_db_connection.hpp"
#include "core/airfoil_db_geometry.hpp"
#include "core/airfoil_db_text.hpp"
#include "core/number_text.hpp"
#include "core/program_folder.hpp"
#include "core/text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <set>

namespace fw {
namespace {

// Conditions joined into a WHERE part, with the values bound to their placeholders in order.
struct Conditions {
    std::vector<std::string> parts;
    std::vector<DbValue> params;

    void add(std::string sql, std::initializer_list<DbValue> values = {}) {
        parts.push_back(std::move(sql));
        params.insert(params.end(), values);
    }

    std::string joined() const {
        std::string out;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) out += " AND ";
            out += parts[i];
        }
        return out;
    }

    std::string where_clause() const { return parts.empty() ? std::string() : "WHERE " + joined(); }
};

std::string like_pattern(std::string_view text) {
    return "%" + std::string(text) + "%";
}

bool has_limit(const std::optional<std::int64_t>& limit) {
    return limit && *limit > 0;
}

// Appends " LIMIT ?" to sql and the limit to params when a bound applies.
void apply_limit(std::string& sql, std::vector<DbValue>& params, const std::optional<std::int64_t>& limit) {
    if (!has_limit(limit)) return;
    sql += " LIMIT ?";
    params.emplace_back(*limit);
}

void add_profile_flags(Conditions& where, bool include_excluded, bool only_valid_geometry, bool only_xfoil_compatible,
                       std::string_view column_prefix) {
    const std::string p(column_prefix);
    if (!include_excluded) where.add("COALESCE(" + p + "exclude_from_final, 0) = 0");
    if (only_valid_geometry) where.add("COALESCE(" + p + "is_valid_geometry, 0) = 1");
    if (only_xfoil_compatible) where.add("COALESCE(" + p + "is_xfoil_compatible, 0) = 1");
}

// Emptiness is tested before trimming, so a search of spaces alone still adds the condition.
void add_search(Conditions& where, const std::string& search, std::string_view column_prefix) {
    if (search.empty()) return;
    const std::string p(column_prefix);
    const std::string pattern = like_pattern(trim_space(search));
    where.add("(" + p + "name LIKE ? OR " + p + "title LIKE ? OR " + p + "family LIKE ?)", {pattern, pattern, pattern});
}

void fill_profile(ProfileRow& p, const DbRow& r) {
    p = ProfileRow{r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12]};
}

constexpr std::string_view PROFILE_COLUMNS =
    "name, title, family, source, source_url, n_points, max_thickness, max_thickness_x, max_camber, max_camber_x, "
    "is_valid_geometry, is_xfoil_compatible, exclude_from_final";

// A column value counts as present unless NULL, empty text, or a numeric zero.
bool is_present(const DbValue& v) {
    if (v.is_null()) return false;
    if (v.is_text()) return !v.text().empty();
    if (v.is_integer()) return v.integer() != 0;
    return v.real() != 0.0;
}

// Coordinate columns hold text; a number is read as the text it prints as.
std::string as_text(const DbValue& v) {
    if (v.is_text()) return v.text();
    if (v.is_integer()) return std::to_string(v.integer());
    return repr(v.real());
}

std::vector<double> decode_json_column(const DbValue& v) {
    if (!v.is_text()) throw JsonCoordinatesError("the JSON column does not hold text");
    return decode_json_coordinates(v.text());
}

// --- the rated query -------------------------------------------------------------------------------

// Trimmed, blank ones dropped, first the single value then the list.
std::vector<std::string> collect_tokens(const std::string& single, const std::vector<std::string>& list) {
    std::vector<std::string> tokens;
    auto take = [&](const std::string& value) {
        const std::string_view trimmed = trim_space(value);
        if (!trimmed.empty()) tokens.emplace_back(trimmed);
    };
    take(single);
    for (const auto& value : list) take(value);
    return tokens;
}

std::vector<std::string> dedupe_ignoring_case(const std::vector<std::string>& tokens) {
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (const auto& token : tokens) {
        if (seen.insert(ascii_lower(token)).second) unique.push_back(token);
    }
    return unique;
}

// The five usage kinds with a score column in airfoil_usage_summary.
struct UsageKind {
    std::string_view word;  // the profile type token that activates the kind
    std::string_view column;
    const std::optional<double> RatedProfileQuery::*min_score;
    double default_min;    // while active without a given minimum
    bool optional_column;  // may be missing from the summary table
    // A given minimum is clamped to 0..100 and applies even while the kind is not active;
    // otherwise it is used unclamped, and only while the kind is active.
    bool clamped_minimum;
};

constexpr std::array<UsageKind, 5> USAGE_KINDS{{
    {"autostable", "autostable_score", &RatedProfileQuery::autostable_min_score, 20.0, false, false},
    {"high_lift", "high_lift_score", &RatedProfileQuery::high_lift_min_score, 0.0, false, true},
    {"famous", "famous_score", &RatedProfileQuery::famous_min_score, 0.0, false, true},
    {"rotating", "rotating_score", &RatedProfileQuery::rotating_min_score, 20.0, true, true},
    {"hydro", "hydro_score", &RatedProfileQuery::hydro_min_score, 20.0, true, true},
}};

std::string score_condition(const UsageKind& kind) {
    return "COALESCE(aus." + std::string(kind.column) + ", -1000.0) >= ?";
}

// Schema facts of one database file that shape the rated query.
struct RatedSchema {
    bool has_versatility = false;
    bool has_usage_summary = false;
    std::set<std::string> usage_summary_cols;

    bool has_score_column(const UsageKind& kind) const {
        return has_usage_summary && usage_summary_cols.count(std::string(kind.column)) > 0;
    }
};

// The best applications of a profile: highest confidence (NULL as 0), then highest id.
constexpr std::string_view BEST_APPLICATION_ORDER = " ORDER BY COALESCE(ap.confidence, 0) DESC, ap.id DESC";

// Item N (from 0) of the top-usages list: "role @ aircraft", or the role alone without an aircraft.
std::string top_usage_item(int offset) {
    return "(SELECT CASE WHEN ap.aircraft_name IS NOT NULL AND TRIM(ap.aircraft_name) <> '' "
           "THEN TRIM(ap.role_label) || ' @ ' || TRIM(ap.aircraft_name) ELSE TRIM(ap.role_label) END "
           "FROM airfoil_applications ap WHERE ap.matched_profile_name = a.name AND ap.role_label IS NOT NULL "
           "AND TRIM(ap.role_label) <> ''" +
           std::string(BEST_APPLICATION_ORDER) + " LIMIT 1 OFFSET " + std::to_string(offset) + ")";
}

struct SelectSlots {
    std::string join, top_usage, top_aircraft, top_usages, usage_count;
    std::array<std::string, 5> scores;  // in USAGE_KINDS order
};

SelectSlots select_slots(const RatedSchema& schema) {
    SelectSlots s;
    if (schema.has_usage_summary) {
        s.join = "LEFT JOIN airfoil_usage_summary aus ON aus.airfoil_name = a.name ";
        s.top_usage = "aus.top_usage";
        s.top_aircraft = "aus.top_aircraft";
        s.top_usages = "aus.top_usages";
        s.usage_count = "aus.usage_count";
        for (std::size_t i = 0; i < USAGE_KINDS.size(); ++i) {
            const auto& kind = USAGE_KINDS[i];
            const bool present = !kind.optional_column || schema.has_score_column(kind);
            s.scores[i] = present ? "aus." + std::string(kind.column) : "NULL";
        }
        return s;
    }
    const std::string order(BEST_APPLICATION_ORDER);
    s.top_usage =
        "(SELECT ap.role_label FROM airfoil_applications ap WHERE ap.matched_profile_name = a.name "
        "AND ap.role_label IS NOT NULL" +
        order + " LIMIT 1)";
    s.top_aircraft =
        "(SELECT ap.aircraft_name FROM airfoil_applications ap WHERE ap.matched_profile_name = a.name "
        "AND ap.aircraft_name IS NOT NULL AND TRIM(ap.aircraft_name) <> ''" +
        order + " LIMIT 1)";
    // Three ordered lookups joined by hand: GROUP_CONCAT does not promise to keep a subquery's order.
    // A missing first item leaves the whole list NULL; a missing later one adds nothing.
    s.top_usages = top_usage_item(0) + " || COALESCE(' | ' || " + top_usage_item(1) + ", '') || COALESCE(' | ' || " +
                   top_usage_item(2) + ", '')";
    s.usage_count = "(SELECT COUNT(*) FROM airfoil_applications ap WHERE ap.matched_profile_name = a.name)";
    s.scores.fill("NULL");
    return s;
}

void add_usage_conditions(Conditions& where, const std::vector<std::string>& usage_tokens) {
    for (const auto& token : usage_tokens) {
        const std::string pattern = like_pattern(token);
        where.add(
            "EXISTS (SELECT 1 FROM airfoil_applications ap WHERE ap.matched_profile_name = a.name AND "
            "(ap.role_label LIKE ? OR ap.aircraft_section LIKE ? OR ap.aircraft_name LIKE ?))",
            {pattern, pattern, pattern});
    }
}

void add_score_conditions(Conditions& where, const RatedProfileQuery& q, const RatedSchema& schema,
                          const std::vector<std::string>& profile_tokens) {
    // Given minimums of the clamped kinds apply whether or not the kind is active.
    for (const auto& kind : USAGE_KINDS) {
        const auto& given = q.*kind.min_score;
        if (!kind.clamped_minimum || !given || !schema.has_score_column(kind)) continue;
        // Upper bound first, so that NaN ends as 100.
        const double upper = std::isless(*given, 100.0) ? *given : 100.0;
        where.add(score_condition(kind), {std::max(0.0, upper)});
    }
    // Active kinds whose minimum was not added above: the given one or the default.
    for (const auto& kind : USAGE_KINDS) {
        const bool active = std::any_of(profile_tokens.begin(), profile_tokens.end(),
                                        [&](const std::string& t) { return ascii_lower(t) == kind.word; });
        if (!active || !schema.has_score_column(kind)) continue;
        const auto& given = q.*kind.min_score;
        if (kind.clamped_minimum && given) continue;
        where.add(score_condition(kind), {given.value_or(kind.default_min)});
    }
}

void add_profile_type_conditions(Conditions& where, const RatedSchema& schema,
                                 const std::vector<std::string>& profile_tokens) {
    for (const auto& token : profile_tokens) {
        const std::string lower = ascii_lower(token);
        const bool scored = std::any_of(USAGE_KINDS.begin(), USAGE_KINDS.end(), [&](const UsageKind& kind) {
            return kind.word == lower && schema.has_score_column(kind);
        });
        if (scored) continue;
        const std::string pattern = like_pattern(lower);
        where.add(
            "EXISTS (SELECT 1 FROM airfoil_applications ap WHERE ap.matched_profile_name = a.name AND "
            "(COALESCE(ap.profile_type_tag, '') = ? COLLATE NOCASE OR COALESCE(ap.reason_tag, '') = ? "
            "COLLATE NOCASE OR LOWER(COALESCE(ap.role_label, '')) LIKE ? OR "
            "LOWER(COALESCE(ap.aircraft_section, '')) LIKE ?))",
            {token, token, pattern, pattern});
    }
}

std::string rated_statement(const RatedSchema& schema, const std::string& where_sql) {
    const SelectSlots s = select_slots(schema);
    return "WITH latest_ratings AS (SELECT r.* FROM airfoil_ratings r JOIN (SELECT airfoil_name, MAX(id) AS max_id "
           "FROM airfoil_ratings GROUP BY airfoil_name) x ON x.max_id = r.id) SELECT a.name, a.title, a.family, "
           "a.source, a.source_url, a.n_points, a.max_thickness, a.max_thickness_x, a.max_camber, a.max_camber_x, "
           "a.is_valid_geometry, a.is_xfoil_compatible, a.exclude_from_final, ar.performance_score, "
           "ar.docility_score, ar.robustness_score, ar.confidence_score, " +
           std::string(schema.has_versatility ? "ar.versatility_score" : "0.0") +
           " AS versatility_score, ar.rating_version, ar.rating_notes, " + s.top_usage + " AS top_usage, " +
           s.top_aircraft + " AS top_aircraft, " + s.top_usages + " AS top_usages, " + s.usage_count +
           " AS usage_count, " + s.scores[0] + " AS autostable_score, " + s.scores[1] + " AS high_lift_score, " +
           s.scores[2] + " AS famous_score, " + s.scores[3] + " AS rotating_score, " + s.scores[4] +
           " AS hydro_score FROM airfoils a LEFT JOIN latest_ratings ar ON ar.airfoil_name = a.name " + s.join +
           where_sql + " ORDER BY a.name ASC";
}

RatedProfileRow rated_row(const DbRow& r) {
    RatedProfileRow row;
    fill_profile(row, r);
    DbValue* rest[] = {&row.performance_score, &row.docility_score, &row.robustness_score, &row.confidence_score,
                       &row.versatility_score, &row.rating_version, &row.rating_notes,     &row.top_usage,
                       &row.top_aircraft,      &row.top_usages,     &row.usage_count,      &row.autostable_score,
                       &row.high_lift_score,   &row.famous_score,   &row.rotating_score,   &row.hydro_score};
    for (std::size_t i = 0; i < std::size(rest); ++i) *rest[i] = r[13 + i];
    return row;
}

// --- polars ----------------------------------------------------------------------------------------

Conditions polar_conditions(const std::string& profile_name, const std::optional<double>& reynolds,
                            const PolarFilter& filter) {
    Conditions where;
    where.add("airfoil_name = ?", {profile_name});
    if (reynolds) where.add("reynolds = ?", {*reynolds});
    if (filter.mach) where.add("mach = ?", {*filter.mach});
    if (filter.ncrit) where.add("ncrit = ?", {*filter.ncrit});
    if (filter.converged_only) where.add("COALESCE(converged, 0) = 1");
    return where;
}

double stored_reynolds(const DbValue& v) {
    if (v.is_null()) throw std::invalid_argument("A stored Reynolds number is empty.");
    if (v.is_text()) {
        const auto number = read_double(v.text());
        if (!number) throw std::invalid_argument("A stored Reynolds number is not a number: '" + v.text() + "'");
        return *number;
    }
    return v.is_integer() ? static_cast<double>(v.integer()) : v.real();
}

}  // namespace

std::optional<double> DbValue::as_double() const {
    if (is_integer()) return static_cast<double>(integer());
    if (is_real()) return real();
    if (is_text()) return read_double(text());
    return std::nullopt;
}

const std::filesystem::path& default_db_path() {
    static const std::filesystem::path path = program_folder() / "database" / "airfoil.db";
    return path;
}

AirfoilDb::AirfoilDb() : db_path_(default_db_path()) {}

AirfoilDb::AirfoilDb(std::filesystem::path db_path, DbTimeLimits limits)
    : db_path_(std::move(db_path)), limits_(limits) {}

DbConnection AirfoilDb::connect() const {
    return DbConnection(db_path_, limits_);
}

void check_airfoil_db_file(const std::filesystem::path& file, DbTimeLimits limits) {
    // Every column of airfoils that list_profiles and get_profile_geometry read.
    static constexpr std::array<std::string_view, 16> kAirfoilsColumns = {"name",
                                                                          "title",
                                                                          "family",
                                                                          "source",
                                                                          "source_url",
                                                                          "n_points",
                                                                          "max_thickness",
                                                                          "max_thickness_x",
                                                                          "max_camber",
                                                                          "max_camber_x",
                                                                          "is_valid_geometry",
                                                                          "is_xfoil_compatible",
                                                                          "exclude_from_final",
                                                                          "x_json",
                                                                          "y_json",
                                                                          "raw_dat"};
    try {
        DbConnection con(file, limits, DbAccess::immutable);
        // "ok", or lines of findings below a "*** in database main ***" heading; the first says enough.
        const auto check = con.query("PRAGMA quick_check", {}, 1);
        std::string finding = !check.empty() && check[0][0].is_text() ? check[0][0].text() : "no answer";
        if (finding != "ok") {
            if (finding.rfind("*** ", 0) == 0 && finding.find('\n') != std::string::npos) {
                finding.erase(0, finding.find('\n') + 1);
            }
            throw AirfoilDbError("Database integrity check failed: " + finding.substr(0, finding.find('\n')));
        }
        if (!con.table_exists("airfoils")) throw AirfoilDbError("Database has no table airfoils.");
        const auto present = con.table_columns("airfoils");
        std::string missing;
        for (const auto column : kAirfoilsColumns) {
            if (present.count(std::string(column)) == 0) missing += (missing.empty() ? "" : ", ") + std::string(column);
        }
        if (!missing.empty()) throw AirfoilDbError("Table airfoils lacks the columns: " + missing + ".");
    } catch (const DbEngineError& e) {
        throw AirfoilDbError("Database cannot be read: " + std::string(e.what()));
    }
}

std::vector<ProfileRow> AirfoilDb::list_profiles(const ProfileListOptions& options) const {
    Conditions where;
    add_profile_flags(where, options.include_excluded, options.only_valid_geometry, options.only_xfoil_compatible, "");
    add_search(where, options.search, "");
    std::string sql =
        "SELECT " + std::string(PROFILE_COLUMNS) + " FROM airfoils " + where.where_clause() + " ORDER BY name ASC";
    std::vector<DbValue> params = where.params;
    apply_limit(sql, params, options.limit);

    std::vector<ProfileRow> profiles;
    for (const auto& r : connect().query(sql, params)) {
        fill_profile(profiles.emplace_back(), r);
    }
    return profiles;
}

std::vector<UsagePreset> AirfoilDb::list_filter_presets() const {
    std::vector<DbRow> rows;
    {
        DbConnection con = connect();
        if (!con.table_exists("airfoil_filter_presets")) return {};
        rows = con.query(
            "SELECT label, profile_type_filter, usage_filter, display_order, enabled FROM airfoil_filter_presets "
            "WHERE COALESCE(enabled, 1) = 1 ORDER BY display_order ASC, label ASC");
    }
    std::vector<UsagePreset> presets;
    for (const auto& r : rows) {
        presets.push_back(UsagePreset{r[0], r[1], r[2], r[3], r[4]});
    }
    return presets;
}

std::vector<RatedProfileRow> AirfoilDb::list_profiles_with_ratings(const RatedProfileQuery& q) const {
    const auto usage_tokens = collect_tokens(q.usage_filter, q.usage_filters);
    const auto profile_tokens = dedupe_ignoring_case(collect_tokens(q.profile_type_filter, q.profile_type_filters));

    Conditions where;
    add_profile_flags(where, q.include_excluded, q.only_valid_geometry, q.only_xfoil_compatible, "a.");
    add_search(where, q.search, "a.");
    add_usage_conditions(where, usage_tokens);

    std::vector<DbRow> rows;
    {
        DbConnection con = connect();
        RatedSchema schema;
        schema.has_versatility = con.table_columns("airfoil_ratings").count("versatility_score") > 0;
        schema.has_usage_summary = con.table_exists("airfoil_usage_summary");
        if (schema.has_usage_summary) schema.usage_summary_cols = con.table_columns("airfoil_usage_summary");

        add_score_conditions(where, q, schema, profile_tokens);
        add_profile_type_conditions(where, schema, profile_tokens);

        std::string sql = rated_statement(schema, where.where_clause());
        std::vector<DbValue> params = where.params;
        apply_limit(sql, params, q.limit);
        rows = con.query(sql, params);
    }
    std::vector<RatedProfileRow> profiles;
    profiles.reserve(rows.size());
    for (const auto& r : rows) profiles.push_back(rated_row(r));
    return profiles;
}

ProfileGeometry AirfoilDb::get_profile_geometry(std::string_view profile_name) const {
    const std::string name(trim_space(profile_name));
    if (name.empty()) throw AirfoilDbError("profile_name is required.");
    const auto rows = connect().query(
        "SELECT name, title, family, n_points, x_json, y_json, raw_dat FROM airfoils WHERE name = ?", {name}, 1);
    if (rows.empty()) throw AirfoilDbError("Profile not found: " + name);
    const DbRow& r = rows.front();

    ProfileGeometry geometry{.name = as_text(r[0]), .title = r[1], .family = r[2], .n_points = r[3]};
    if (is_present(r[4]) && is_present(r[5])) {
        try {
            geometry.x = decode_json_column(r[4]);
            geometry.y = decode_json_column(r[5]);
        } catch (const JsonCoordinatesError&) {
            std::throw_with_nested(AirfoilDbError("Invalid x_json/y_json for profile: " + name));
        }
        geometry.source = "json";
    } else if (is_present(r[6])) {
        std::tie(geometry.x, geometry.y) = parse_raw_dat_points(as_text(r[6]));
        geometry.source = "raw_dat";
    } else {
        throw AirfoilDbError("No geometry data for profile: " + name);
    }
    ensure_geometry(geometry.x, geometry.y);
    return geometry;
}

std::vector<PolarSet> AirfoilDb::list_polar_sets(const std::string& profile_name) const {
    const auto rows = connect().query(
        "SELECT mach, ncrit, COUNT(*) AS rows_count, SUM(CASE WHEN COALESCE(converged, 0) = 1 THEN 1 ELSE 0 END) "
        "AS converged_rows FROM airfoil_polars_xfoil WHERE airfoil_name = ? GROUP BY mach, ncrit "
        "ORDER BY rows_count DESC, mach ASC, ncrit ASC",
        {profile_name});
    std::vector<PolarSet> sets;
    for (const auto& r : rows) {
        // COUNT and SUM over integer terms always come back as integers.
        sets.push_back(PolarSet{r[0], r[1], r[2].integer(), r[3].integer()});
    }
    return sets;
}

std::vector<double> AirfoilDb::list_reynolds(const std::string& profile_name, const PolarFilter& filter) const {
    const Conditions where = polar_conditions(profile_name, std::nullopt, filter);
    const auto rows = connect().query(
        "SELECT DISTINCT reynolds FROM airfoil_polars_xfoil WHERE " + where.joined() + " ORDER BY reynolds ASC",
        where.params);
    std::vector<double> values;
    values.reserve(rows.size());
    for (const auto& r : rows) values.push_back(stored_reynolds(r[0]));
    return values;
}

std::vector<StoredPolarRow> AirfoilDb::get_polar_rows(const std::string& profile_name, double reynolds,
                                                      const PolarFilter& filter) const {
    const Conditions where = polar_conditions(profile_name, reynolds, filter);
    const auto rows = connect().query(
        "SELECT reynolds, mach, ncrit, alpha_deg, cl, cd, cm, converged FROM airfoil_polars_xfoil WHERE " +
            where.joined() + " ORDER BY alpha_deg ASC",
        where.params);
    std::vector<StoredPolarRow> out;
    out.reserve(rows.size());
    for (const auto& r : rows) {
        out.push_back(StoredPolarRow{r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]});
    }
    return out;
}

std::optional<RatingRow> AirfoilDb::get_profile_rating(const std::string& profile_name) const {
    const auto rows = connect().query(
        "SELECT airfoil_name, performance_score, docility_score, robustness_score, confidence_score, rating_version, "
        "rating_notes, created_at FROM airfoil_ratings WHERE airfoil_name = ? ORDER BY id DESC LIMIT 1",
        {profile_name}, 1);
    if (rows.empty()) return std::nullopt;
    const DbRow& r = rows.front();
    return RatingRow{r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]};
}

std::vector<UsageRow> AirfoilDb::list_profile_usage(const std::string& profile_name, std::int64_t limit) const {
    const std::int64_t cap = std::max<std::int64_t>(1, limit);
    const auto rows = connect().query(
        "SELECT matched_profile_name, aircraft_name, aircraft_section, role_code, role_label, confidence, source, "
        "source_url FROM airfoil_applications WHERE matched_profile_name = ? ORDER BY confidence DESC, "
        "aircraft_name ASC LIMIT ?",
        {profile_name, cap});
    std::vector<UsageRow> out;
    out.reserve(rows.size());
    for (const auto& r : rows) {
        out.push_back(UsageRow{r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]});
    }
    return out;
}

}  // namespace fw
