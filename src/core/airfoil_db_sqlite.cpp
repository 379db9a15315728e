/*
 * Builds the SQL that lists, rates and looks up airfoil profiles, runs it and turns the result
 * rows into plain structs. Column tables pair a column name with a struct member and drive both
 * the SELECT list and the filling of the row, which keeps the two in the same order. Conditions
 * collects SQL fragments together with the values to bind, and the order of adding fixes the order
 * of the placeholders. The reading methods of AirfoilDb open their own connection on each call,
 * while the free functions for the rated query and the usage lookup work on one the caller holds.
 * The rated statement is shaped by the optional tables and columns a database has, so those schema
 * facts are read before it is built.
 */
#include "core/airfoil_db_sqlite.hpp"

#include "core/airfoil_db_connection.hpp"
#include "core/airfoil_db_geometry.hpp"
#include "core/airfoil_db_rated.hpp"
#include "core/airfoil_db_text.hpp"
#include "core/errors.hpp"
#include "core/geometry.hpp"
#include "core/number_text.hpp"
#include "core/program_folder.hpp"
#include "core/text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <map>
#include <set>

namespace fw {
namespace {

// Conditions joined into a WHERE part, with the values bound to their placeholders in order.
struct Conditions {
    std::vector<std::string> parts;
    std::vector<DbValue> params;

    // The values must match the placeholders in sql in number and order, because params is bound
    // by position: after "mach = ?" and "ncrit = ?" the first value goes to mach and the second to
    // ncrit.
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

    // Empty without parts, so it can be pasted into any statement. A caller that writes WHERE
    // itself and uses joined() must have added at least one part.
    std::string where_clause() const { return parts.empty() ? std::string() : "WHERE " + joined(); }
};

// Matches the text anywhere in a column: "clark" becomes "%clark%". An empty text becomes "%%",
// which matches every value but NULL.
std::string like_pattern(std::string_view text) {
    return "%" + std::string(text) + "%";
}

// A missing, zero or negative limit means no bound.
bool has_limit(const std::optional<std::int64_t>& limit) {
    return limit && *limit > 0;
}

// Appends " LIMIT ?" to sql and the limit to params when a bound applies.
void apply_limit(std::string& sql, std::vector<DbValue>& params, const std::optional<std::int64_t>& limit) {
    if (!has_limit(limit)) return;
    // The limit becomes the last placeholder, so this must run once the statement is otherwise
    // complete and the values of its conditions are in params.
    sql += " LIMIT ?";
    params.emplace_back(*limit);
}

// COALESCE settles what a NULL flag means: an unset exclusion keeps the profile, while an unset
// validity or compatibility flag drops it. The prefix goes into the SQL as it is: "a." for the
// joined statement, empty for a plain one.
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
    // A search of spaces alone ends as "%%", which drops only the rows where name, title and
    // family are all NULL.
    const std::string pattern = like_pattern(trim_space(search));
    where.add("(" + p + "name LIKE ? OR " + p + "title LIKE ? OR " + p + "family LIKE ?)", {pattern, pattern, pattern});
}

// Shared by list_profiles and count_profiles, so that the count covers the same rows as the list
// before its limit.
Conditions profile_list_conditions(const ProfileListOptions& options) {
    Conditions where;
    add_profile_flags(where, options.include_excluded, options.only_valid_geometry, options.only_xfoil_compatible, "");
    // LENGTH is NULL for NULL and 0 for an empty text or blob.
    if (options.only_named) where.add("LENGTH(name) > 0");
    add_search(where, options.search, "");
    return where;
}

// One column of a result, by its name in the statement, and the member of the row it fills.
template <typename Row>
struct ResultColumn {
    std::string_view name;
    DbValue Row::*member;
};

// The length is part of the type, so fill_row gets the number of columns from the table itself and
// needs no separate count.
template <typename Row, std::size_t N>
using ResultColumns = std::array<ResultColumn<Row>, N>;

// The column names joined for a SELECT list, each after the prefix ("a." for a table alias).
template <typename Row, std::size_t N>
std::string select_list(const ResultColumns<Row, N>& columns, std::string_view prefix = "") {
    // With the prefix "a." the columns name and title give "a.name, a.title".
    std::string out;
    for (const auto& column : columns) {
        if (!out.empty()) out += ", ";
        out += std::string(prefix) + std::string(column.name);
    }
    return out;
}

// Fills the members of `row` from the current row's columns starting at `first`.
template <typename Row, typename Target, std::size_t N>
void fill_row(Target& row, const ResultColumns<Row, N>& columns, const DbStatement& stmt, int first = 0) {
    // Values are taken by position and no name is compared, so the statement must select the same
    // column table in the same order. Target may be a type derived from Row: RatedProfileRow is
    // filled through members of ProfileRow. With `first` one result row can be shared between two
    // column tables.
    for (std::size_t i = 0; i < N; ++i) row.*columns[i].member = stmt.column(first + static_cast<int>(i));
}

// The statement's rows, or its first max_rows.
template <typename Row, std::size_t N>
std::vector<Row> read_rows(const ResultColumns<Row, N>& columns, DbStatement stmt, std::size_t max_rows = SIZE_MAX) {
    // The statement is taken over by value and finalized with the parameter. The size is tested
    // before next(), so the engine is not stepped again once max_rows is reached.
    std::vector<Row> out;
    while (out.size() < max_rows && stmt.next()) fill_row(out.emplace_back(), columns, stmt);
    return out;
}

// Both the list queries and the column check of check_airfoil_db_file use this table: an entry
// added here makes every file without that column fail the check.
constexpr ResultColumns<ProfileRow, 13> kProfileColumns{{
    {"name", &ProfileRow::name},
    {"title", &ProfileRow::title},
    {"family", &ProfileRow::family},
    {"source", &ProfileRow::source},
    {"source_url", &ProfileRow::source_url},
    {"n_points", &ProfileRow::n_points},
    {"max_thickness", &ProfileRow::max_thickness},
    {"max_thickness_x", &ProfileRow::max_thickness_x},
    {"max_camber", &ProfileRow::max_camber},
    {"max_camber_x", &ProfileRow::max_camber_x},
    {"is_valid_geometry", &ProfileRow::is_valid_geometry},
    {"is_xfoil_compatible", &ProfileRow::is_xfoil_compatible},
    {"exclude_from_final", &ProfileRow::exclude_from_final},
}};

// The rated query's columns after the profile columns.
constexpr ResultColumns<RatedProfileRow, 16> kRatingColumns{{
    {"performance_score", &RatedProfileRow::performance_score},
    {"docility_score", &RatedProfileRow::docility_score},
    {"robustness_score", &RatedProfileRow::robustness_score},
    {"confidence_score", &RatedProfileRow::confidence_score},
    {"versatility_score", &RatedProfileRow::versatility_score},
    {"rating_version", &RatedProfileRow::rating_version},
    {"rating_notes", &RatedProfileRow::rating_notes},
    {"top_usage", &RatedProfileRow::top_usage},
    {"top_aircraft", &RatedProfileRow::top_aircraft},
    {"top_usages", &RatedProfileRow::top_usages},
    {"usage_count", &RatedProfileRow::usage_count},
    {"autostable_score", &RatedProfileRow::autostable_score},
    {"high_lift_score", &RatedProfileRow::high_lift_score},
    {"famous_score", &RatedProfileRow::famous_score},
    {"rotating_score", &RatedProfileRow::rotating_score},
    {"hydro_score", &RatedProfileRow::hydro_score},
}};

constexpr ResultColumns<FilterPresetRow, 5> kFilterPresetColumns{{
    {"label", &FilterPresetRow::label},
    {"profile_type_filter", &FilterPresetRow::profile_type_filter},
    {"usage_filter", &FilterPresetRow::usage_filter},
    {"display_order", &FilterPresetRow::display_order},
    {"enabled", &FilterPresetRow::enabled},
}};

constexpr ResultColumns<StoredPolarRow, 8> kPolarRowColumns{{
    {"reynolds", &StoredPolarRow::reynolds},
    {"mach", &StoredPolarRow::mach},
    {"ncrit", &StoredPolarRow::ncrit},
    {"alpha_deg", &StoredPolarRow::alpha_deg},
    {"cl", &StoredPolarRow::cl},
    {"cd", &StoredPolarRow::cd},
    {"cm", &StoredPolarRow::cm},
    {"converged", &StoredPolarRow::converged},
}};

constexpr ResultColumns<RatingRow, 8> kRatingRowColumns{{
    {"airfoil_name", &RatingRow::airfoil_name},
    {"performance_score", &RatingRow::performance_score},
    {"docility_score", &RatingRow::docility_score},
    {"robustness_score", &RatingRow::robustness_score},
    {"confidence_score", &RatingRow::confidence_score},
    {"rating_version", &RatingRow::rating_version},
    {"rating_notes", &RatingRow::rating_notes},
    {"created_at", &RatingRow::created_at},
}};

// A profile's stored outline columns, as read.
struct StoredOutline {
    DbValue name, title, family, n_points, x_json, y_json, raw_dat;
};

constexpr ResultColumns<StoredOutline, 7> kStoredOutlineColumns{{
    {"name", &StoredOutline::name},
    {"title", &StoredOutline::title},
    {"family", &StoredOutline::family},
    {"n_points", &StoredOutline::n_points},
    {"x_json", &StoredOutline::x_json},
    {"y_json", &StoredOutline::y_json},
    {"raw_dat", &StoredOutline::raw_dat},
}};

constexpr ResultColumns<UsageRow, 8> kUsageRowColumns{{
    {"matched_profile_name", &UsageRow::matched_profile_name},
    {"aircraft_name", &UsageRow::aircraft_name},
    {"aircraft_section", &UsageRow::aircraft_section},
    {"role_code", &UsageRow::role_code},
    {"role_label", &UsageRow::role_label},
    {"confidence", &UsageRow::confidence},
    {"source", &UsageRow::source},
    {"source_url", &UsageRow::source_url},
}};

// A column value counts as present unless NULL, empty text, or a numeric zero.
bool is_present(const DbValue& v) {
    // Tells a filled outline column from an unfilled one for decode_stored_points.
    if (v.is_null()) return false;
    if (v.is_text()) return !v.text().empty();
    if (v.is_integer()) return v.integer() != 0;
    return v.real() != 0.0;
}

// Coordinate columns hold text; a number is read as the text it prints as.
std::string as_text(const DbValue& v) {
    // Expects a value that is not NULL, since the last line takes anything but text and integers
    // as a real. The callers see to that: the name has matched an equality test and raw_dat has
    // passed is_present.
    if (v.is_text()) return v.text();
    if (v.is_integer()) return std::to_string(v.integer());
    return repr(v.real());
}

// The most points of a stored outline: as many as the longest NACA outline, whose surfaces of
// MAX_POINTS_PER_SIDE intervals share the leading edge. Larger ones would only exhaust memory.
constexpr std::size_t kMaxStoredOutlinePoints = 2 * MAX_POINTS_PER_SIDE + 1;

std::vector<double> decode_json_column(const DbValue& v) {
    // A number is refused with the same exception as malformed JSON, so decode_stored_points
    // reports both in the same way.
    if (!v.is_text()) throw JsonCoordinatesError("the JSON column does not hold text");
    return decode_json_coordinates(v.text(), kMaxStoredOutlinePoints);
}

// The points of the representation in use, and its name; CoordinateCountError for too many.
void decode_stored_points(const StoredOutline& stored, const std::string& name, ProfileGeometry& geometry) {
    // JSON wins when both of its columns are filled. With x_json filled and y_json empty the row
    // falls back to raw_dat.
    if (is_present(stored.x_json) && is_present(stored.y_json)) {
        try {
            geometry.x = decode_json_column(stored.x_json);
            geometry.y = decode_json_column(stored.y_json);
        } catch (const JsonCoordinatesError&) {
            // Broken JSON is an error even where raw_dat is filled. The decoder's own message
            // stays nested inside for a caller that unwraps it. A CoordinateCountError is not
            // caught here and goes on to get_profile_geometry.
            std::throw_with_nested(AirfoilDbError("Invalid x_json/y_json for profile: " + name));
        }
        geometry.source = "json";
    } else if (is_present(stored.raw_dat)) {
        std::tie(geometry.x, geometry.y) = parse_raw_dat_points(as_text(stored.raw_dat), kMaxStoredOutlinePoints);
        geometry.source = "raw_dat";
    } else {
        throw AirfoilDbError("No geometry data for profile: " + name);
    }
}

// --- the rated query -------------------------------------------------------------------------------

// Trimmed, blank ones dropped, first the single value then the list.
std::vector<std::string> collect_tokens(const std::string& single, const std::vector<std::string>& list) {
    // " wing " with the list {"", "tail"} gives {"wing", "tail"}. Duplicates stay in.
    std::vector<std::string> tokens;
    auto take = [&](const std::string& value) {
        const std::string_view trimmed = trim_space(value);
        if (!trimmed.empty()) tokens.emplace_back(trimmed);
    };
    take(single);
    for (const auto& value : list) take(value);
    return tokens;
}

// Keeps the first spelling and the given order: {"Hydro", "hydro", "tail"} gives {"Hydro",
// "tail"}. The spelling that is kept is the one bound to the tag comparisons later.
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
    // Points to the query field with the caller's minimum, so that one loop can serve all the
    // kinds.
    const std::optional<double> RatedProfileQuery::*min_score;
    double default_min;    // while active without a given minimum
    bool optional_column;  // may be missing from the summary table
    // A given minimum is clamped to 0..100 and applies even while the kind is not active;
    // otherwise it is used unclamped, and only while the kind is active.
    bool clamped_minimum;
};

// Asking for "hydro" without a minimum demands a score of 20; a given minimum of 150 is cut to 100
// and applies even when "hydro" is not asked for. A minimum given for autostable counts only while
// "autostable" is among the profile types.
constexpr std::array<UsageKind, 5> kUsageKinds{{
    {"autostable", "autostable_score", &RatedProfileQuery::autostable_min_score, 20.0, false, false},
    {"high_lift", "high_lift_score", &RatedProfileQuery::high_lift_min_score, 0.0, false, true},
    {"famous", "famous_score", &RatedProfileQuery::famous_min_score, 0.0, false, true},
    {"rotating", "rotating_score", &RatedProfileQuery::rotating_min_score, 20.0, true, true},
    {"hydro", "hydro_score", &RatedProfileQuery::hydro_min_score, 20.0, true, true},
}};

// A profile without a summary row or score counts as -1000 and so fails even a minimum of 0. The
// alias aus exists only when the summary table is joined, so callers test has_score_column first.
std::string score_condition(const UsageKind& kind) {
    return "COALESCE(aus." + std::string(kind.column) + ", -1000.0) >= ?";
}

bool has_score_column(const RatedSchema& schema, const UsageKind& kind) {
    // Naming a column the table does not have would make preparing the whole statement fail.
    return schema.has_usage_summary && schema.usage_summary_cols.count(std::string(kind.column)) > 0;
}

// The best applications of a profile: highest confidence (NULL as 0), then highest id.
constexpr std::string_view kBestApplicationOrder = " ORDER BY COALESCE(ap.confidence, 0) DESC, ap.id DESC";

// Item N (from 0) of the top-usages list: "role @ aircraft", or the role alone without an aircraft.
std::string top_usage_item(int offset) {
    // OFFSET skips the better applications: 0 takes the best and 2 the third. When a profile has
    // too few applications with a role, the subquery yields NULL, which the joining in
    // usage_expressions relies on.
    return "(SELECT CASE WHEN ap.aircraft_name IS NOT NULL AND TRIM(ap.aircraft_name) <> '' "
           "THEN TRIM(ap.role_label) || ' @ ' || TRIM(ap.aircraft_name) ELSE TRIM(ap.role_label) END "
           "FROM airfoil_applications ap WHERE ap.matched_profile_name = a.name AND ap.role_label IS NOT NULL "
           "AND TRIM(ap.role_label) <> ''" +
           std::string(kBestApplicationOrder) + " LIMIT 1 OFFSET " + std::to_string(offset) + ")";
}

// The expressions of the rated columns that do not come from the latest rating, by column name.
std::map<std::string_view, std::string> usage_expressions(const RatedSchema& schema) {
    std::map<std::string_view, std::string> e;
    // The constant applies to unrated profiles too, where an existing column would give NULL.
    if (!schema.has_versatility) e["versatility_score"] = "0.0";
    if (schema.has_usage_summary) {
        for (std::string_view column : {"top_usage", "top_aircraft", "top_usages", "usage_count"})
            e[column] = "aus." + std::string(column);
        for (const auto& kind : kUsageKinds) {
            // Only the kinds marked optional are looked up; the others are taken to be in any
            // summary table.
            const bool present = !kind.optional_column || has_score_column(schema, kind);
            e[kind.column] = present ? "aus." + std::string(kind.column) : "NULL";
        }
        return e;
    }
    const std::string order(kBestApplicationOrder);
    e["top_usage"] =
        "(SELECT ap.role_label FROM airfoil_applications ap WHERE ap.matched_profile_name = a.name "
        "AND ap.role_label IS NOT NULL" +
        order + " LIMIT 1)";
    e["top_aircraft"] =
        "(SELECT ap.aircraft_name FROM airfoil_applications ap WHERE ap.matched_profile_name = a.name "
        "AND ap.aircraft_name IS NOT NULL AND TRIM(ap.aircraft_name) <> ''" +
        order + " LIMIT 1)";
    // Three ordered lookups joined by hand: GROUP_CONCAT does not promise to keep a subquery's order.
    // A missing first item leaves the whole list NULL; a missing later one adds nothing.
    e["top_usages"] = top_usage_item(0) + " || COALESCE(' | ' || " + top_usage_item(1) + ", '') || COALESCE(' | ' || " +
                      top_usage_item(2) + ", '')";
    e["usage_count"] = "(SELECT COUNT(*) FROM airfoil_applications ap WHERE ap.matched_profile_name = a.name)";
    // Scores exist only in the summary table. The columns are still selected, as NULL, to keep the
    // positions that fill_rated_row reads.
    for (const auto& kind : kUsageKinds) e[kind.column] = "NULL";
    return e;
}

void add_usage_conditions(Conditions& where, const std::vector<std::string>& usage_tokens) {
    // Each token adds an EXISTS of its own and the parts are joined with AND, so a profile must
    // match every token. Different applications may do so: "glider" can match one row and "tip"
    // another.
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
    for (const auto& kind : kUsageKinds) {
        const auto& given = q.*kind.min_score;
        // A given -5 ends as 0 and 150 as 100. Without the score column the minimum is ignored
        // rather than failing the query.
        if (!kind.clamped_minimum || !given || !has_score_column(schema, kind)) continue;
        // Upper bound first, so that NaN ends as 100.
        const double upper = std::isless(*given, 100.0) ? *given : 100.0;
        where.add(score_condition(kind), {std::max(0.0, upper)});
    }
    // Active kinds whose minimum was not added above: the given one or the default.
    for (const auto& kind : kUsageKinds) {
        // Tokens keep the caller's spelling, so they are lowered to compare with the lower-case
        // word.
        const bool active = std::any_of(profile_tokens.begin(), profile_tokens.end(),
                                        [&](const std::string& t) { return ascii_lower(t) == kind.word; });
        if (!active || !has_score_column(schema, kind)) continue;
        const auto& given = q.*kind.min_score;
        // The first loop has added this condition already, so a kind gets at most one.
        if (kind.clamped_minimum && given) continue;
        where.add(score_condition(kind), {given.value_or(kind.default_min)});
    }
}

void add_profile_type_conditions(Conditions& where, const RatedSchema& schema,
                                 const std::vector<std::string>& profile_tokens) {
    for (const auto& token : profile_tokens) {
        const std::string lower = ascii_lower(token);
        const bool scored = std::any_of(kUsageKinds.begin(), kUsageKinds.end(), [&](const UsageKind& kind) {
            return kind.word == lower && has_score_column(schema, kind);
        });
        // add_score_conditions filters these tokens by score. Where the score column is missing,
        // the same word falls through to the text search below: without the summary table "hydro"
        // looks for matching tags, labels and sections instead.
        if (scored) continue;
        // The tags are compared whole and without regard to case, so they take the token as given.
        // The label and section are searched for a part and are lowered in SQL, so their pattern
        // is made from the lowered token.
        const std::string pattern = like_pattern(lower);
        where.add(
            "EXISTS (SELECT 1 FROM airfoil_applications ap WHERE ap.matched_profile_name = a.name AND "
            "(COALESCE(ap.profile_type_tag, '') = ? COLLATE NOCASE OR COALESCE(ap.reason_tag, '') = ? "
            "COLLATE NOCASE OR LOWER(COALESCE(ap.role_label, '')) LIKE ? OR "
            "LOWER(COALESCE(ap.aircraft_section, '')) LIKE ?))",
            {token, token, pattern, pattern});
    }
}

// With the latest ratings kept, the connection holds them in the temporary table latest_ratings.
std::string rated_statement(const RatedSchema& schema, const std::string& where_sql, bool latest_ratings_kept) {
    // The placeholders all lie in where_sql, so the values of the conditions can be bound just as
    // they were collected, with a limit after them.
    const auto expressions = usage_expressions(schema);
    // Profile columns first, rating columns after them: fill_rated_row depends on this order.
    std::string columns = select_list(kProfileColumns, "a.");
    for (const auto& column : kRatingColumns) {
        const auto it = expressions.find(column.name);
        // The fallback reads the latest rating, which is NULL for an unrated profile because of
        // the LEFT JOIN.
        const std::string expression = it != expressions.end() ? it->second : "ar." + std::string(column.name);
        columns += ", " + expression + " AS " + std::string(column.name);
    }
    // The expressions and score conditions that use aus depend on the same schema fact, so the
    // alias is present whenever they name it.
    const std::string join =
        schema.has_usage_summary ? "LEFT JOIN airfoil_usage_summary aus ON aus.airfoil_name = a.name " : "";
    // Either way the main SELECT reads from the name latest_ratings, be it this common table
    // expression or the connection's temporary table, so the rest of the text is the same.
    const std::string latest =
        latest_ratings_kept ? std::string() : "WITH latest_ratings AS (" + std::string(kLatestRatingsSelect) + ") ";
    return latest + "SELECT " + columns + " FROM airfoils a LEFT JOIN latest_ratings ar ON ar.airfoil_name = a.name " +
           join + where_sql + " ORDER BY a.name ASC";
}

void fill_rated_row(RatedProfileRow& row, const DbStatement& stmt) {
    fill_row(row, kProfileColumns, stmt);
    // The 13 profile columns take positions 0 to 12, so performance_score is read from position
    // 13.
    fill_row(row, kRatingColumns, stmt, static_cast<int>(kProfileColumns.size()));
}

// --- polars ----------------------------------------------------------------------------------------

Conditions polar_conditions(const std::string& profile_name, const std::optional<double>& reynolds,
                            const PolarFilter& filter) {
    // The profile name is always added, so joined() is never empty and the callers can write WHERE
    // themselves.
    Conditions where;
    where.add("airfoil_name = ?", {profile_name});
    // These comparisons are exact, without a tolerance: a value rounded for display may find no
    // rows.
    if (reynolds) where.add("reynolds = ?", {*reynolds});
    if (filter.mach) where.add("mach = ?", {*filter.mach});
    if (filter.ncrit) where.add("ncrit = ?", {*filter.ncrit});
    if (filter.converged_only) where.add("COALESCE(converged, 0) = 1");
    return where;
}

// Reads numbers stored as text too, but raises on NULL and on text that is no number instead of
// making up a value.
double stored_reynolds(const DbValue& v) {
    if (v.is_null()) throw StoredValueError("A stored Reynolds number is empty.");
    if (v.is_text()) {
        const auto number = read_double(v.text());
        if (!number) throw StoredValueError("A stored Reynolds number is not a number: '" + v.text() + "'");
        return *number;
    }
    return v.is_integer() ? static_cast<double>(v.integer()) : v.real();
}

}  // namespace

// NULL and text that is no number both give nullopt; is_null tells them apart. Integers beyond
// 2^53 may be rounded.
std::optional<double> DbValue::as_double() const {
    if (is_integer()) return static_cast<double>(integer());
    if (is_real()) return real();
    if (is_text()) return read_double(text());
    return std::nullopt;
}

const std::filesystem::path& default_db_path() {
    // Worked out at the first call and kept until the program ends, so the returned reference
    // stays valid.
    static const std::filesystem::path path = program_folder() / "database" / "airfoil.db";
    return path;
}

AirfoilDb::AirfoilDb() : db_path_(default_db_path()) {}

AirfoilDb::AirfoilDb(std::filesystem::path db_path, DbTimeLimits limits)
    : db_path_(std::move(db_path)), limits_(limits) {}

DbConnection AirfoilDb::connect() const {
    // Must stay a direct return of a new object: the connection cannot be copied, and it has
    // registered its own address with the engine's progress handler. Guaranteed elision builds it
    // in the caller's place, so that address holds.
    return DbConnection(db_path_, limits_);
}

// Goes from the whole to the detail and raises at the first failure: the engine's own check, then
// the table airfoils, then its columns. Returning normally means that all three passed.
void check_airfoil_db_file(const std::filesystem::path& file, DbTimeLimits limits) {
    try {
        // Immutable access takes no locks, so nothing may write to the file while the check runs.
        DbConnection con(file, limits, DbAccess::immutable);
        // "ok", or lines of findings below a "*** in database main ***" heading; the first says enough.
        const auto check = con.query("PRAGMA quick_check", {}, 1);
        // An empty or non-text result counts as a failure, by way of "no answer".
        std::string finding = !check.empty() && check[0][0].is_text() ? check[0][0].text() : "no answer";
        if (finding != "ok") {
            // Drops the heading line, so "*** in database main ***" followed by a line "Page 5 is
            // never used" is reported as "Page 5 is never used". A heading with nothing below it
            // is kept.
            if (finding.rfind("*** ", 0) == 0 && finding.find('\n') != std::string::npos) {
                finding.erase(0, finding.find('\n') + 1);
            }
            throw AirfoilDbError("Database integrity check failed: " + finding.substr(0, finding.find('\n')));
        }
        // Tested before the columns, because table_columns gives an empty set for a missing table
        // and every column would then be reported as missing.
        if (!con.table_exists("airfoils")) throw AirfoilDbError("Database has no table airfoils.");
        // Every column of airfoils that the profile lists and the outline read, each named once.
        const auto present = con.table_columns("airfoils");
        std::set<std::string> noted;
        std::string missing;
        // A generic lambda, because the two column tables have different types.
        const auto note_missing = [&](const auto& columns) {
            for (const auto& column : columns) {
                const std::string name(column.name);
                // insert reports false for a name noted before. name, title, family and n_points
                // stand in both tables and would otherwise be listed twice.
                if (present.contains(name) || !noted.insert(name).second) continue;
                missing += (missing.empty() ? "" : ", ") + name;
            }
        };
        note_missing(kProfileColumns);
        note_missing(kStoredOutlineColumns);
        if (!missing.empty()) throw AirfoilDbError("Table airfoils lacks the columns: " + missing + ".");
    } catch (const DbEngineError& e) {
        throw AirfoilDbError("Database cannot be read: " + std::string(e.what()));
    }
}

std::vector<ProfileRow> AirfoilDb::list_profiles(const ProfileListOptions& options) const {
    const Conditions where = profile_list_conditions(options);
    std::string sql =
        "SELECT " + select_list(kProfileColumns) + " FROM airfoils " + where.where_clause() + " ORDER BY name ASC";
    // A copy, so that the limit can be added after the values of the conditions.
    std::vector<DbValue> params = where.params;
    apply_limit(sql, params, options.limit);
    // The temporary connection lives until the end of this full expression and so outlasts the
    // statement read from it. Storing the prepared statement in a variable would need a named
    // connection as well.
    return read_rows(kProfileColumns, connect().prepare(sql, params));
}

std::int64_t AirfoilDb::count_profiles(const ProfileListOptions& options) const {
    // options.limit plays no part here: the count is of all matching profiles.
    const Conditions where = profile_list_conditions(options);
    const auto rows = connect().query("SELECT COUNT(*) FROM airfoils " + where.where_clause(), where.params);
    // COUNT(*) without GROUP BY yields exactly one row, even for an empty table.
    return rows.front().front().integer();
}

std::vector<FilterPresetRow> AirfoilDb::list_filter_presets() const {
    DbConnection con = connect();
    // The table is optional: without it there are no presets rather than an error.
    if (!con.table_exists("airfoil_filter_presets")) return {};
    // A preset whose enabled is NULL counts as enabled.
    return read_rows(kFilterPresetColumns, con.prepare("SELECT " + select_list(kFilterPresetColumns) +
                                                       " FROM airfoil_filter_presets WHERE COALESCE(enabled, 1) = 1 "
                                                       "ORDER BY display_order ASC, label ASC"));
}

std::vector<RatedProfileRow> AirfoilDb::list_profiles_with_ratings(const RatedProfileQuery& q) const {
    DbConnection con = connect();
    // This connection is new and has no temporary table of latest ratings, hence false; the
    // statement works them out itself.
    return run_rated_query(con, q, read_rated_schema(con), false);
}

RatedSchema read_rated_schema(DbConnection& con) {
    RatedSchema schema;
    // A missing table gives an empty set of columns, so this reads as false and does not raise.
    schema.has_versatility = con.table_columns("airfoil_ratings").count("versatility_score") > 0;
    schema.has_usage_summary = con.table_exists("airfoil_usage_summary");
    if (schema.has_usage_summary) schema.usage_summary_cols = con.table_columns("airfoil_usage_summary");
    return schema;
}

// With latest_ratings_kept the temporary table must already exist on this very connection, since
// other connections do not see it. The schema facts must describe the same database, or the
// statement may name columns that are not there.
std::vector<RatedProfileRow> run_rated_query(DbConnection& con, const RatedProfileQuery& q, const RatedSchema& schema,
                                             bool latest_ratings_kept) {
    // Repeated usage tokens may stay: a second identical condition does not change the result.
    const auto usage_tokens = collect_tokens(q.usage_filter, q.usage_filters);
    const auto profile_tokens = dedupe_ignoring_case(collect_tokens(q.profile_type_filter, q.profile_type_filters));

    Conditions where;
    add_profile_flags(where, q.include_excluded, q.only_valid_geometry, q.only_xfoil_compatible, "a.");
    add_search(where, q.search, "a.");
    add_usage_conditions(where, usage_tokens);

    // The next two calls share out the profile type tokens between them, both deciding by
    // has_score_column, so each token ends in a score condition or a text search but not in both.
    add_score_conditions(where, q, schema, profile_tokens);
    add_profile_type_conditions(where, schema, profile_tokens);

    std::string sql = rated_statement(schema, where.where_clause(), latest_ratings_kept);
    std::vector<DbValue> params = where.params;
    apply_limit(sql, params, q.limit);
    DbStatement stmt = con.prepare(sql, params);
    std::vector<RatedProfileRow> profiles;
    while (stmt.next()) fill_rated_row(profiles.emplace_back(), stmt);
    return profiles;
}

ProfileGeometry AirfoilDb::get_profile_geometry(std::string_view profile_name) const {
    const std::string name(trim_space(profile_name));
    if (name.empty()) throw AirfoilDbError("profile_name is required.");
    // The row holds its own copies of the values, so the connection can close at the end of this
    // statement, before the decoding starts.
    const auto rows = read_rows(
        kStoredOutlineColumns,
        connect().prepare("SELECT " + select_list(kStoredOutlineColumns) + " FROM airfoils WHERE name = ?", {name}), 1);
    if (rows.empty()) throw AirfoilDbError("Profile not found: " + name);
    const StoredOutline& stored = rows.front();

    // The points and their source are filled in below. n_points is passed on as stored and is not
    // compared with the number of points decoded.
    ProfileGeometry geometry{
        .name = as_text(stored.name), .title = stored.title, .family = stored.family, .n_points = stored.n_points};
    try {
        decode_stored_points(stored, name, geometry);
    } catch (const CoordinateCountError& e) {
        // The decoders go on counting beyond the bound, so the message can give the real number of
        // points.
        throw AirfoilDbError("The stored profile '" + name + "' has " + std::to_string(e.count()) +
                             " points; at most " + std::to_string(kMaxStoredOutlinePoints) + " are supported.");
    }
    // Needed for both representations: x_json and y_json are decoded separately and may differ in
    // length or hold NaN, and raw_dat may give fewer than 3 points.
    ensure_geometry(geometry.x, geometry.y);
    return geometry;
}

std::vector<PolarSet> AirfoilDb::list_polar_sets(const std::string& profile_name) const {
    // Each pair of mach and ncrit forms one set. GROUP BY treats NULLs as equal, so rows without a
    // mach or ncrit are grouped too. An unknown profile gives no groups and thus an empty list.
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
    // No Reynolds number is passed, since that is the value being listed.
    const Conditions where = polar_conditions(profile_name, std::nullopt, filter);
    const auto rows = connect().query(
        "SELECT DISTINCT reynolds FROM airfoil_polars_xfoil WHERE " + where.joined() + " ORDER BY reynolds ASC",
        where.params);
    std::vector<double> values;
    values.reserve(rows.size());
    // One NULL or unreadable value raises, and then no list is returned at all.
    for (const auto& r : rows) values.push_back(stored_reynolds(r[0]));
    return values;
}

std::vector<StoredPolarRow> AirfoilDb::get_polar_rows(const std::string& profile_name, double reynolds,
                                                      const PolarFilter& filter) const {
    const Conditions where = polar_conditions(profile_name, reynolds, filter);
    return read_rows(kPolarRowColumns,
                     connect().prepare("SELECT " + select_list(kPolarRowColumns) + " FROM airfoil_polars_xfoil WHERE " +
                                           where.joined() + " ORDER BY alpha_deg ASC",
                                       where.params));
}

std::optional<RatingRow> AirfoilDb::get_profile_rating(const std::string& profile_name) const {
    // The highest id counts as the latest rating, the same rule as in kLatestRatingsSelect.
    auto rows = read_rows(kRatingRowColumns,
                          connect().prepare("SELECT " + select_list(kRatingRowColumns) +
                                                " FROM airfoil_ratings WHERE airfoil_name = ? ORDER BY id DESC LIMIT 1",
                                            {profile_name}),
                          1);
    if (rows.empty()) return std::nullopt;
    // Moves the row out of the vector, which is why rows is not const.
    return std::move(rows.front());
}

std::vector<UsageRow> AirfoilDb::list_profile_usage(const std::string& profile_name, std::int64_t limit) const {
    DbConnection con = connect();
    return run_profile_usage_query(con, profile_name, limit);
}

std::vector<UsageRow> run_profile_usage_query(DbConnection& con, const std::string& profile_name, std::int64_t limit) {
    // SQLite takes a negative LIMIT as no bound and 0 as no rows; here 0 and -5 both become 1.
    const std::int64_t cap = std::max<std::int64_t>(1, limit);
    // SQLite sorts NULL below every number, so in descending order the applications without a
    // confidence come last.
    return read_rows(kUsageRowColumns, con.prepare("SELECT " + select_list(kUsageRowColumns) +
                                                       " FROM airfoil_applications WHERE matched_profile_name = ? "
                                                       "ORDER BY confidence DESC, aircraft_name ASC LIMIT ?",
                                                   {profile_name, cap}));
}

}  // namespace fw
