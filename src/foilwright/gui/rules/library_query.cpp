/*
 * Turns the browser's filter state into one database query, runs it and words its outcome. Active
 * presets and the typed usage text supply the filters, and the type tokens of the presets decide
 * which score thresholds are read at all. A refresh yields either sorted rows or an error message,
 * while the total count is held by the caller between refreshes.
 */
#include "foilwright/gui/rules/library_query.hpp"

#include "core/airfoil_db_text.hpp"
#include "core/text.hpp"
#include "foilwright/gui/rules/library_values.hpp"

#include <algorithm>
#include <exception>

namespace fw::gui {
namespace {

// Returning a pointer to member lets the query builder set every kind's minimum in one loop. Hydro
// leaves the switch by break, so the function ends in a return on every path.
std::optional<double> RatedProfileQuery::*minimum_slot(UsageKind kind) {
    switch (kind) {
    case UsageKind::autostable:
        return &RatedProfileQuery::autostable_min_score;
    case UsageKind::high_lift:
        return &RatedProfileQuery::high_lift_min_score;
    case UsageKind::rotating:
        return &RatedProfileQuery::rotating_min_score;
    case UsageKind::famous:
        return &RatedProfileQuery::famous_min_score;
    case UsageKind::hydro:
        break;
    }
    return &RatedProfileQuery::hydro_min_score;
}

}  // namespace

BrowserQuery build_browser_query(const UsagePresets& presets, const ActivePresetLabels& active,
                                 const LibraryFilterInputs& inputs) {
    BrowserQuery out;
    RatedProfileQuery& q = out.query;
    std::vector<std::string> type_tokens;
    for (const UsagePreset* record : active_presets(presets, active)) {
        if (!record->profile_type_filter.empty()) type_tokens.push_back(record->profile_type_filter);
        if (!record->usage_filter.empty()) q.usage_filters.push_back(record->usage_filter);
    }
    const std::string_view typed_usage = trim_space(inputs.usage_search);
    if (!typed_usage.empty()) q.usage_filters.emplace_back(typed_usage);

    for (const UsageKind kind : kQueryKindOrder) {
        const std::string_view token = usage_kind_info(kind).token;
        const bool applies = std::any_of(type_tokens.begin(), type_tokens.end(),
                                         [&](const std::string& t) { return ascii_lower(t) == token; });
        // For a kind that no active preset names, the minimum stays untouched and the slider is
        // neither read nor written back.
        if (!applies) continue;
        const auto read = inputs.read_threshold ? inputs.read_threshold(kind) : std::nullopt;
        // A reading of 130 becomes 100; a missing reader or a missing reading becomes 20.
        const double minimum = std::clamp(read.value_or(kDefaultMinimumScore), 0.0, 100.0);
        q.*minimum_slot(kind) = minimum;
        out.threshold_writes.push_back({kind, minimum});
    }
    q.search = std::string(trim_space(inputs.search));
    // Moved only here, because the loop above still searches the tokens.
    q.profile_type_filters = std::move(type_tokens);
    q.limit = kLibraryQueryLimit;
    return out;
}

BrowserRowsResult query_browser_rows(const AirfoilDb& db, RatedQuerySession& session, const RatedProfileQuery& query,
                                     std::optional<std::int64_t>& total_count) {
    try {
        // The count is stored before the query runs, so it survives a failing query and the next
        // refresh need not count again.
        if (!total_count) total_count = db.count_profiles({.only_named = true});
        auto rows = session.list_profiles_with_ratings(query);
        sort_by_lower_name(rows);
        return {std::move(rows), {}};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
}

std::string library_count_text(std::size_t shown, const std::optional<std::int64_t>& total) {
    return "Profiles shown: " + std::to_string(shown) + " / " + std::to_string(total.value_or(0));
}

std::string library_failed_count_text(std::string_view reason) {
    return "Profiles shown: \u2013 (query failed: " + shorten_for_display(reason, kFailureReasonChars) + ")";
}

std::optional<std::size_t> line_of_profile(const std::vector<std::string>& lines, const DisplayToName& display_to_name,
                                           std::string_view current_name) {
    if (current_name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines that the map does not know are passed over.
        const auto it = display_to_name.find(lines[i]);
        if (it != display_to_name.end() && it->second == current_name) return i;
    }
    return std::nullopt;
}

}  // namespace fw::gui
