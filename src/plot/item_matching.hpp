// Which items of the picture on the canvas a new picture keeps. Changing an item in place costs Tk
// less than deleting it and creating another, so a repaint keeps as many as the stacking order
// allows.
#pragma once

#include <cstddef>
#include <vector>

#include "plot/scene.hpp"

namespace fw::plot {

// No item of the old picture: a new one is created.
inline constexpr std::size_t kNewItem = static_cast<std::size_t>(-1);

// For each item of `now`, the index of the item of `was` that shows it from now on, or kNewItem.
// Only items of the same kind pair up (Tk cannot change an item's kind), and paired items keep
// their order: the pairs form a longest common subsequence of the two pictures' kinds, so kept
// items need no restacking among themselves. Past the common head and tail the search keeps a
// table of both middles' lengths multiplied; middles both longer than 65535 items pair none.
std::vector<std::size_t> match_items(const Scene& was, const Scene& now);

}  // namespace fw::plot
