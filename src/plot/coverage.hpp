// Which items of a scene a repaint may leave unpainted because later items paint over every pixel
// they could touch: the back faces of a closed wing behind its front faces, for instance. The
// picture stays the same pixel for pixel, so the X server is spared their painting.
#pragma once

#include <vector>

#include "plot/scene.hpp"

namespace fw::plot {

// Per item of `scene` (stacking order, first at the bottom), whether later items cover every
// pixel the item could paint in a canvas of width x height pixels. The items are drawn as the
// figure canvas draws them: polygons with mitred outlines, lines with butt caps and round joins,
// everything opaque. Covers are trusted only where X11's pixels are known exactly: a polygon's
// fill, its corners rounded to whole pixels the way Tk rounds them, then the pixels whose centres
// (at whole coordinates) lie inside by the even-odd rule, a centre on a left edge in and on a right
// edge out, the top row in and the bottom row out; and the pixels clearly inside a solid line's
// width. An item's own pixels are bounded from above: corners that may round either way, line
// width, and joins. Lines and polygons can be covered; texts, ovals and rectangles are always
// painted, and nothing reaching outside the canvas is covered.
std::vector<bool> covered_items(const Scene& scene, int width, int height);

}  // namespace fw::plot
