/*
 * Builds the text lines of the browser's result list and of the usage overlay. Each named row
 * becomes one label, and a map leads from the label back to the profile name. When the list
 * changes, two helpers find out whether the new lines can be reached by insertions alone and
 * whether that costs less than a full refill. Usage lines are made from database rows once per
 * profile and then served from a cache.
 */
#include "foilwright/gui/rules/library_rows.hpp"

#include "core/airfoil_db_text.hpp"
#include "core/number_text.hpp"
#include "core/text.hpp"
#include "foilwright/gui/rules/library_values.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <numeric>

namespace fw::gui {
namespace {

std::string trimmed_text(const DbValue& value) {
    return std::string(trim_space(value_text(value)));
}

// " AS=+58": the autostable score with its sign and no decimals; empty without a readable score.
std::string autostable_piece(const DbValue& value) {
    const auto score = score_value(value);
    if (!score) return {};
    std::string text = format_fixed(*score, 0);
    if (text.front() != '-') text.insert(text.begin(), '+');
    return " AS=" + text;
}

}  // namespace

// The comparison ignores case and outer blanks; "unknown usage" is rejected anywhere in the text,
// the other placeholders only as the whole text.
bool is_known_usage_text(std::string_view text) {
    const std::string t = ascii_lower(trim_space(text));
    return !(t.empty() || t == "unknown" || t == "unknown role" || t == "-" ||
             t.find("unknown usage") != std::string::npos);
}

// A full label reads like "N1 | P=71.3 D=60.0 R=55.2 C=80.0 V=0.0 AS=+58 | use=wing @ A1 (+2) |
// d=4.5". The five scores are always present, unreadable ones as 0.0; the other parts depend on
// the row and on a distance map being given.
std::string library_row_label(const RatedProfileRow& row, const DistanceMap* distance_by_name) {
    const std::string name = value_text(row.name);
    const std::string usage =
        row.top_usage.is_null() || value_text(row.top_usage).empty() ? std::string("-") : trimmed_text(row.top_usage);

    // Database texts are cut: the line stays readable and within what X can draw.
    std::string label = shorten_for_display(name);
    static constexpr std::array<std::string_view, 5> kScorePrefixes{" | P=", " D=", " R=", " C=", " V="};
    const std::array<const DbValue*, 5> scores{&row.performance_score, &row.docility_score, &row.robustness_score,
                                               &row.confidence_score, &row.versatility_score};
    for (std::size_t i = 0; i < scores.size(); ++i) {
        label += kScorePrefixes[i];
        label += format_fixed(score_or_zero(*scores[i]), 1);
    }
    label += autostable_piece(row.autostable_score);
    if (is_known_usage_text(usage)) {
        label += " | use=";
        label += shorten_for_display(usage);
        const std::string aircraft = trimmed_text(row.top_aircraft);
        if (is_known_usage_text(aircraft)) {
            label += " @ ";
            label += shorten_for_display(aircraft);
        }
        // The label already names one usage, so a count of 3 adds "(+2)"; counts of 0 and 1 add
        // nothing.
        const std::int64_t usage_count = count_value(row.usage_count);
        if (usage_count > 1) label += " (+" + std::to_string(usage_count - 1) + ")";
    }
    if (distance_by_name) {
        // Looked up by the full name, not the shortened one in the label; a name without a
        // distance shows 0.0.
        const auto it = distance_by_name->find(name);
        label += " | d=";
        label += format_fixed(it == distance_by_name->end() ? 0.0 : it->second, 1);
    }
    return label;
}

ResultList build_result_list(const std::vector<RatedProfileRow>& rows, const std::vector<std::size_t>& order,
                             const DistanceMap* distance_by_name) {
    ResultList list;
    list.labels.reserve(order.size());
    for (const std::size_t index : order) {
        // Checked access: an index outside the rows throws instead of reading past the end.
        const RatedProfileRow& row = rows.at(index);
        std::string name = value_text(row.name);
        if (name.empty()) continue;
        std::string label = library_row_label(row, distance_by_name);
        list.labels.push_back(label);
        // Rows with equal labels each keep their line, but the label then maps to the name of the
        // last of them.
        list.display_to_name.insert_or_assign(std::move(label), std::move(name));
    }
    return list;
}

ResultList build_result_list(const std::vector<RatedProfileRow>& rows) {
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    return build_result_list(rows, order);
}

// Positions count in the new list, so the blocks must be inserted from first to last. Going from
// {a, d} to {a, b, c, d, e} gives {1, 2} and {4, 1}. No result means a shown line was removed or
// moved; equal lists give an empty set of blocks.
std::optional<std::vector<InsertedLines>> insertions_between(const std::vector<std::string>& shown,
                                                             const std::vector<std::string>& lines) {
    // The shown lines must be a subsequence of the new ones; any embedding of it will do.
    std::vector<InsertedLines> blocks;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (kept < shown.size() && lines[i] == shown[kept]) {
            ++kept;
        } else if (!blocks.empty() && blocks.back().first + blocks.back().count == i) {
            ++blocks.back().count;
        } else {
            blocks.push_back({i, 1});
        }
    }
    if (kept < shown.size()) return std::nullopt;
    return blocks;
}

// Ten lines put at the top of 3000 cost 10 + 2990 / 350 = 18, well below 3000, so inserting pays.
// If every line is new the cost equals the line count and the answer is false.
bool insertions_pay(const std::vector<InsertedLines>& blocks, std::size_t line_count) {
    // Counted on Tk 8.6 with callgrind: an insertion costs about as much as measuring one line per 350
    // lines after it.
    constexpr std::size_t kLinesWalkedPerLineMeasured = 350;
    std::size_t inserted = 0, walked = 0;
    for (const InsertedLines& block : blocks) {
        inserted += block.count;
        // Each block must lie within line_count, or this unsigned subtraction wraps around.
        walked += line_count - block.first - block.count;
    }
    return inserted + walked / kLinesWalkedPerLineMeasured < line_count;
}

std::vector<std::string> usage_lines(const std::vector<UsageRow>& rows) {
    std::vector<std::string> lines;
    for (const auto& row : rows) {
        const std::string role = trimmed_text(row.role_label);
        if (!is_known_usage_text(role)) continue;
        const std::string aircraft = trimmed_text(row.aircraft_name);
        std::string line = is_known_usage_text(aircraft) ? role + " @ " + aircraft : role;
        // The linear search drops repeated lines while keeping the order of first appearance.
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
    }
    return lines;
}

// The whole list is cached and cut only on return, so calls with different max_items share one
// entry.
std::vector<std::string> UsageOverlayCache::lines(const Reader& read, std::string_view profile_name, int max_items) {
    const std::string name(trim_space(profile_name));
    if (name.empty()) return {};
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        std::vector<UsageRow> rows;
        try {
            rows = read(name, kReadLimit);
        } catch (const std::exception&) {
            // No usage table, no database: the profile shows no usage lines.
        }
        // A failed read is stored too, as an empty list, so it is not repeated while the entry
        // exists.
        it = entries_.emplace(name, usage_lines(rows)).first;
    }
    const auto& all = it->second;
    // A max_items of zero or less counts as 1, which also keeps the cast to an unsigned type from
    // wrapping.
    const std::size_t n = std::min(all.size(), static_cast<std::size_t>(std::max(1, max_items)));
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n)};
}

}  // namespace fw::gui
