// Screenshots of a canvas for a person to look at, written as PNG into the build folder.
#pragma once

#include <filesystem>
#include <string>

#include "tk/canvas.hpp"

namespace fw::plot::testing {

// Whether the tools are installed (xwd and ImageMagick's convert); the tests skip without them.
bool screenshot_tools_available();

// The canvas's window as the X server shows it, as an xwd dump (header and pixels).
std::string window_dump(const tk::Canvas& canvas);

// Writes the canvas's window to FW_BINARY_DIR/<folder>/<name>.png and checks that the file has
// some content.
void save_screenshot(const tk::Canvas& canvas, const std::string& folder, const std::string& name);

}  // namespace fw::plot::testing
