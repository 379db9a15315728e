// The library browser's query: from the filter state to the database's arguments, and the rows
// of one refresh.
#pragma once

#include "core/airfoil_db_session.hpp"
#include "core/airfoil_db_sqlite.hpp"
#include "foilwright/gui/rules/library_presets.hpp"
#include "foilwright/gui/rules/library_rows.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::gui {

// Rows of one browser query, and of the main window's profile list, at most.
inline constexpr std::int64_t kLibraryQueryLimit = 3000;
// The debounce of typing in the search entries and moving a slider.
inline constexpr int kLibraryRefreshDelayMs = 220;
// A threshold that cannot be read counts as this.
inline constexpr double kDefaultMinimumScore = 20.0;

// The usage kinds in the order the query handles them (the order of its keywords).
inline constexpr std::array<UsageKind, 5> kQueryKindOrder{UsageKind::autostable, UsageKind::high_lift,
                                                          UsageKind::famous, UsageKind::rotating, UsageKind::hydro};

// The filter state as the browser's widgets hold it.
struct LibraryFilterInputs {
    std::string_view search;        // the profile search entry
    std::string_view usage_search;  // the usage filter entry
    // A kind's slider value, none when it cannot be read; asked only for kinds that apply.
    std::function<std::optional<double>(UsageKind)> read_threshold;
};

struct ThresholdWrite {
    UsageKind kind;
    double value;
    friend bool operator==(const ThresholdWrite&, const ThresholdWrite&) = default;
};

struct BrowserQuery {
    RatedProfileQuery query;
    // The normalised minimum of each kind that applies, to be written back to its slider variable.
    std::vector<ThresholdWrite> threshold_writes;
};

// Arguments of the browser's rated query for the active presets, search texts and thresholds.
BrowserQuery build_browser_query(const UsagePresets& presets, const ActivePresetLabels& active,
                                 const LibraryFilterInputs& inputs);

struct BrowserRowsResult {
    std::optional<std::vector<RatedProfileRow>> rows;  // sorted; none when the query failed
    std::string error;                                 // the failure's message
};

// The guarded data step of one refresh: counts the profiles of db that a list can show (those with
// a name) once, into total_count, which stays none until a count succeeds; then runs the query
// through the session and sorts its rows.
BrowserRowsResult query_browser_rows(const AirfoilDb& db, RatedQuerySession& session, const RatedProfileQuery& query,
                                     std::optional<std::int64_t>& total_count);

// "Profiles shown: N / T"; a total not yet known counts as 0.
std::string library_count_text(std::size_t shown, const std::optional<std::int64_t>& total);
// The count line after a failed query, so that it never reads like a query that found nothing:
// "Profiles shown: – (query failed: REASON)", the reason cut to kFailureReasonChars characters.
inline constexpr std::size_t kFailureReasonChars = 120;
std::string library_failed_count_text(std::string_view reason);

// The first line of the result list whose profile is `current_name`; none for an empty name.
std::optional<std::size_t> line_of_profile(const std::vector<std::string>& lines, const DisplayToName& display_to_name,
                                           std::string_view current_name);

}  // namespace fw::gui
