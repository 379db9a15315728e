// Which items of a scene a repaint may leave unpainted because later items paint over every pixel
// they could touch: the back faces of a closed wing behind its front faces, for instance. The
// picture stays the same pixel for pixel, so the X server is spared their painting.
#pragma once

#include <vector>

#include "plot/scene.hpp"

namespace fw::plot {

// Per item of `scene` (stacking order, first at the bottom), whether the later items' fills cover
// every pixel the item could paint in a canvas of width x height pixels. Only fills are trusted as
// covers, and only where X11 paints them exactly: a polygon's corners rounded to whole pixels the
// way Tk rounds them, then the pixels whose centres (at whole coordinates) lie inside by the even-odd
// rule, a centre on a left edge inside and on a right edge outside, the top row in and the bottom
// row out. An item's own pixels are bounded generously: its corners may round either way, and its
// outline reaches as far as the longest mitred corner X11 draws. Lines and polygons can be covered;
// texts, ovals and rectangles are always painted, and nothing reaching outside the canvas is covered.
std::vector<bool> covered_items(const Scene& scene, int width, int height);

}  // namespace fw::plot
