#include "plot/item_matching.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace fw::plot {
namespace {

// Pairs items i of one sequence with items j of another along a longest common subsequence of
// `same`: lcs[i][j] is its length for the items from i and from j on.
template <typename Same, typename Pair>
void match_middle(std::size_t rows, std::size_t cols, Same same, Pair pair) {
    std::vector<std::uint16_t> lcs((rows + 1) * (cols + 1), 0);
    const auto at = [cols](std::size_t i, std::size_t j) { return i * (cols + 1) + j; };
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = cols; j-- > 0;) {
            lcs[at(i, j)] = same(i, j) ? static_cast<std::uint16_t>(lcs[at(i + 1, j + 1)] + 1)
                                       : std::max(lcs[at(i + 1, j)], lcs[at(i, j + 1)]);
        }
    }
    for (std::size_t i = 0, j = 0; i < rows && j < cols;) {
        if (same(i, j)) {
            pair(i, j);
            ++i;
            ++j;
        } else if (lcs[at(i + 1, j)] >= lcs[at(i, j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
}

}  // namespace

std::vector<std::size_t> match_items(const Scene& was, const Scene& now) {
    std::vector<std::size_t> match(now.size(), kNewItem);
    // The common head and tail pair up directly; a redraw mostly changes the middle only.
    const auto [head, tail] = pair_common_ends(
        was.size(), now.size(), [&](std::size_t i, std::size_t j) { return was[i].kind == now[j].kind; },
        [&](std::size_t i, std::size_t j) { match[j] = i; });
    // The middle: lengths of longest common subsequences.
    const std::size_t rows = was.size() - head - tail;
    const std::size_t cols = now.size() - head - tail;
    // A middle too long for 16-bit lengths would need a table of gigabytes: it is drawn anew.
    if (rows == 0 || cols == 0 || std::min(rows, cols) > std::numeric_limits<std::uint16_t>::max()) return match;
    const auto pair = [&](std::size_t i, std::size_t j) { match[head + j] = head + i; };
    // Kinds side by side, so the table's loop does not walk the items themselves.
    std::vector<ItemKind> old_kinds(rows);
    std::vector<ItemKind> new_kinds(cols);
    for (std::size_t i = 0; i < rows; ++i) old_kinds[i] = was[head + i].kind;
    for (std::size_t j = 0; j < cols; ++j) new_kinds[j] = now[head + j].kind;
    const auto middle_same = [&](std::size_t i, std::size_t j) { return old_kinds[i] == new_kinds[j]; };
    match_middle(rows, cols, middle_same, pair);
    return match;
}

}  // namespace fw::plot
