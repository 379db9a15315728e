// Screenshots of a canvas for a person to look at, written as PNG into the build folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "plot/figure_canvas.hpp"
#include "tk/canvas.hpp"
#include "tk/interp.hpp"

namespace fw::plot::testing {

// Whether the tools are installed (xwd and ImageMagick's convert); the tests skip without them.
bool screenshot_tools_available();

// The canvas's window as the X server shows it, as an xwd dump (header and pixels).
std::string window_dump(const tk::Canvas& canvas);

// Writes the canvas's window to FW_BINARY_DIR/<folder>/<name>.png and checks that the file has
// some content.
void save_screenshot(const tk::Canvas& canvas, const std::string& folder, const std::string& name);

// Paints the figure with the items later ones cover hidden, then with every item, and expects the
// two window dumps to be the same byte for byte. The number of items that were hidden.
std::size_t expect_same_picture_with_every_item(FigureCanvas& canvas, tk::Interp& interp);

}  // namespace fw::plot::testing
