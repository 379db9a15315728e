#include "plot/item_matching.hpp"

#include <algorithm>
#include <cstdint>

namespace fw::plot {

std::vector<std::size_t> match_items(const Scene& was, const Scene& now) {
    std::vector<std::size_t> match(now.size(), kNewItem);
    const auto same = [&](std::size_t i, std::size_t j) { return was[i].kind == now[j].kind; };
    // The common head and tail pair up directly; a redraw mostly changes the middle only.
    std::size_t head = 0;
    while (head < was.size() && head < now.size() && same(head, head)) {
        match[head] = head;
        ++head;
    }
    std::size_t tail = 0;
    while (tail < was.size() - head && tail < now.size() - head && same(was.size() - 1 - tail, now.size() - 1 - tail)) {
        match[now.size() - 1 - tail] = was.size() - 1 - tail;
        ++tail;
    }
    // The middle: lcs[i][j] is the longest common subsequence of old items i.. and new items j..
    const std::size_t rows = was.size() - head - tail;
    const std::size_t cols = now.size() - head - tail;
    if (rows == 0 || cols == 0) return match;
    std::vector<std::uint32_t> lcs((rows + 1) * (cols + 1), 0);
    const auto at = [cols](std::size_t i, std::size_t j) { return i * (cols + 1) + j; };
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = cols; j-- > 0;) {
            lcs[at(i, j)] =
                same(head + i, head + j) ? lcs[at(i + 1, j + 1)] + 1 : std::max(lcs[at(i + 1, j)], lcs[at(i, j + 1)]);
        }
    }
    for (std::size_t i = 0, j = 0; i < rows && j < cols;) {
        if (same(head + i, head + j)) {
            match[head + j] = head + i;
            ++i;
            ++j;
        } else if (lcs[at(i + 1, j)] >= lcs[at(i, j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

}  // namespace fw::plot
