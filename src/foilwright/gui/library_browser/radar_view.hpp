// The library browser's capability radar: the "Radar Selection" group with its canvas and the hint
// line under it. It draws the profiles it is given at the canvas's size, again whenever the canvas
// takes another size, and ranks the profiles around a click.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/airfoil_db_sqlite.hpp"
#include "foilwright/gui/library_browser/library_radar_canvas.hpp"
#include "foilwright/gui/rules/library_focus.hpp"
#include "foilwright/gui/rules/themes.hpp"
#include "tk/canvas.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// What one drawing of the radar shows.
struct RadarContent {
    const std::vector<RatedProfileRow>& rows;  // a dot for each row with a name
    std::string selected;                      // the chosen profile, whose bars and uses are shown
    std::vector<std::string> usage_lines;      // of the chosen profile
};

struct RadarLinks {
    // Read at each drawing.
    std::function<RadarContent()> content;
    // A click beside the link while dots are drawn, with the profiles ranked by their distance to it.
    std::function<void(const RadarFocus& focus, int x, int y)> focus;
    std::function<void()> open_ratings_doc;
};

class RadarView {
public:
    // Builds the group at the end of `parent`, the hint line bound to `hint`. `colors` is read at
    // each drawing, so it follows the theme.
    RadarView(const tk::Widget& parent, const tk::StringVar& hint, const ThemeColors& colors, RadarLinks links);
    RadarView(const RadarView&) = delete;
    RadarView& operator=(const RadarView&) = delete;

    // Draws the content at the canvas's size, changing the items drawn before in place where it can.
    void draw();
    // The canvas in the theme's colours, and the radar drawn in them.
    void recolour(const ThemeColors& colors);

private:
    void on_click(int x, int y);
    void on_resize();

    const ThemeColors& colors_;
    RadarLinks links_;
    std::vector<RadarPoint> points_;     // of the last drawing
    std::vector<DrawnRadarItem> items_;  // what the canvas shows
    std::pair<int, int> size_;           // the canvas size of the last drawing
    tk::Canvas canvas_;
    // Last, so the group goes first, with every binding into this object.
    tk::OwnedWidget panel_;
};

}  // namespace fw::gui
