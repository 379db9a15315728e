// Puts a capability radar scene on a Tk canvas.
#pragma once

#include "foilwright/gui/rules/library_radar.hpp"
#include "tk/canvas.hpp"

#include <vector>

namespace fw::gui {

// Deletes every item of the canvas, then creates the scene's items in order. Texts are passed as
// values, never as script, so a profile name or a usage line is shown as it is.
void draw_radar_scene(const tk::Canvas& canvas, const RadarScene& scene);

// An item on the canvas and what it shows.
struct DrawnRadarItem {
    tk::Obj id;  // kept as the word the canvas read, so that it parses the id once
    RadarItem item;
};

// Brings a canvas that holds drawn (and nothing else) to the scene, changing items in place where
// only their place differs; drawn then holds the scene's items.
void redraw_radar_scene(const tk::Canvas& canvas, const RadarScene& scene, std::vector<DrawnRadarItem>& drawn);

}  // namespace fw::gui
