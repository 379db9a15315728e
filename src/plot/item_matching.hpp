// Which items of the picture on the canvas a new picture keeps. Changing an item in place costs Tk
// less than deleting it and creating another, so a repaint keeps as many as the stacking order
// allows.
#pragma once

#include <cstddef>
#include <vector>

#include "plot/scene.hpp"

namespace fw::plot {

// The items at the start and at the end of an old and a new sequence of items that pair off in
// place: same(i, j) tells whether old item i can become new item j, and pair(i, j) is called for
// each pair. The end never reaches into the start. Gives the lengths of the two.
struct CommonEnds {
    std::size_t head = 0;
    std::size_t tail = 0;
};
template <typename Same, typename Pair>
CommonEnds pair_common_ends(std::size_t was_size, std::size_t now_size, Same same, Pair pair) {
    CommonEnds ends;
    std::size_t& head = ends.head;
    while (head < was_size && head < now_size && same(head, head)) {
        pair(head, head);
        ++head;
    }
    std::size_t& tail = ends.tail;
    while (tail < was_size - head && tail < now_size - head && same(was_size - 1 - tail, now_size - 1 - tail)) {
        pair(was_size - 1 - tail, now_size - 1 - tail);
        ++tail;
    }
    return ends;
}

// No item of the old picture: a new one is created.
inline constexpr std::size_t kNewItem = static_cast<std::size_t>(-1);

// For each item of `now`, the index of the item of `was` that shows it from now on, or kNewItem.
// Only items of the same kind pair up (Tk cannot change an item's kind), and paired items keep
// their order: the pairs form a longest common subsequence of the two pictures' kinds, so kept
// items need no restacking among themselves. Past the common head and tail the search keeps a
// table of both middles' lengths multiplied; middles both longer than 65535 items pair none.
std::vector<std::size_t> match_items(const Scene& was, const Scene& now);

}  // namespace fw::plot
