// Puts a capability radar scene on a Tk canvas.
#pragma once

#include "foilwright/gui/library_radar.hpp"
#include "tk/canvas.hpp"

namespace fw::gui {

// Deletes every item of the canvas, then creates the scene's items in order. Texts are passed as
// values, never as script, so a profile name or a usage line is shown as it is.
void draw_radar_scene(const tk::Canvas& canvas, const RadarScene& scene);

}  // namespace fw::gui
