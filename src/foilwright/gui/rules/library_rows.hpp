// The library browser's result list: row labels, the map back to profile names, the known-usage
// rule and the cached usage lines of a profile.
#pragma once

#include "core/airfoil_db_sqlite.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::gui {

// Row label, exactly as shown, to profile name.
using DisplayToName = std::map<std::string, std::string>;
// Profile name to its distance from a radar click, in canvas pixels.
using DistanceMap = std::map<std::string, double, std::less<>>;

// True unless the text, trimmed and lower-cased, is empty, "unknown", "unknown role" or "-", or
// contains "unknown usage".
bool is_known_usage_text(std::string_view text);

// One line of the result list: the name, the five scores, the autostable score, the main known use
// and, with a distance map, the distance from the radar click. The name, use and aircraft are each
// cut for display (shorten_for_display).
std::string library_row_label(const RatedProfileRow& row, const DistanceMap* distance_by_name = nullptr);

struct ResultList {
    std::vector<std::string> labels;  // in list order
    DisplayToName display_to_name;    // of equal labels, the later row's name
};

// The list's lines for rows in this order (indices into rows); rows without a name are left out.
ResultList build_result_list(const std::vector<RatedProfileRow>& rows, const std::vector<std::size_t>& order,
                             const DistanceMap* distance_by_name = nullptr);
// The same in row order, without distances.
ResultList build_result_list(const std::vector<RatedProfileRow>& rows);

// Lines of the new list inserted as one block at their own place: lines[first, first + count).
struct InsertedLines {
    std::size_t first = 0;
    std::size_t count = 0;
    friend bool operator==(const InsertedLines&, const InsertedLines&) = default;
};

// The blocks that turn the shown lines into the new ones by insertion alone, in list order (each at
// its final place once the earlier ones are in); none when a shown line is gone or out of order.
std::optional<std::vector<InsertedLines>> insertions_between(const std::vector<std::string>& shown,
                                                             const std::vector<std::string>& lines);

// Whether inserting the blocks into the shown list costs Tk less than filling it with all `line_count`
// lines: Tk measures every line it is given, and each insertion walks every line after it.
bool insertions_pay(const std::vector<InsertedLines>& blocks, std::size_t line_count);

// Usage lines of a profile ("role @ aircraft" or the role alone), read once per profile name and
// kept until clear(); a failed read counts as no usage.
class UsageOverlayCache {
public:
    // Usage rows read per profile at most.
    static constexpr std::int64_t kReadLimit = 60;

    // Reads a profile's usage rows, at most a given number, as AirfoilDb::list_profile_usage does.
    using Reader = std::function<std::vector<UsageRow>(const std::string& profile_name, std::int64_t limit)>;

    // The first max(1, max_items) lines of the profile (trimmed name); none for a blank name.
    std::vector<std::string> lines(const Reader& read, std::string_view profile_name, int max_items = 6);
    void clear() { entries_.clear(); }
    bool contains(std::string_view profile_name) const { return entries_.find(profile_name) != entries_.end(); }

private:
    std::map<std::string, std::vector<std::string>, std::less<>> entries_;
};

// The distinct known usage lines of usage rows, in row order.
std::vector<std::string> usage_lines(const std::vector<UsageRow>& rows);

}  // namespace fw::gui
