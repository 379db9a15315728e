// How the library browser reads the stored values of a result row: every value may be missing,
// none, or text that is not a number, and none of these may stop the window.
#pragma once

#include "core/airfoil_db_sqlite.hpp"

#include "core/text.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fw::gui {

// The value as text: none gives "", a number its shortest text.
std::string value_text(const DbValue& value);

// A score: none, unreadable text and non-finite numbers give none.
std::optional<double> score_value(const DbValue& value);

// A score where none counts as 0.0 (so does an unreadable one).
double score_or_zero(const DbValue& value);

// A count: a real number cut toward zero, a text holding a whole number; anything else gives 0.
std::int64_t count_value(const DbValue& value);

// Sorts rows by lower-cased name (a missing name counts as ""), keeping the order among equal names.
template <typename Row>
void sort_by_lower_name(std::vector<Row>& rows) {
    std::vector<std::pair<std::string, Row*>> keyed;
    keyed.reserve(rows.size());
    for (auto& row : rows) keyed.emplace_back(ascii_lower(value_text(row.name)), &row);
    const auto by_key = [](const auto& a, const auto& b) { return a.first < b.first; };
    // The query's own order is mostly this one already: the rows then stay where they are.
    if (std::is_sorted(keyed.begin(), keyed.end(), by_key)) return;
    std::stable_sort(keyed.begin(), keyed.end(), by_key);
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (auto& entry : keyed) sorted.push_back(std::move(*entry.second));
    rows = std::move(sorted);
}

}  // namespace fw::gui
