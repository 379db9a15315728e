// The main window's plot frame without the window: the view modes, the placement of the single
// axes in the figure for each mode, the error display and the titles of both views. The window
// glue adds the plot theme and the repaint request.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/geometry.hpp"
#include "foilwright/gui/rules/themes.hpp"
#include "plot/figure.hpp"

namespace fw::gui {

enum class ViewMode { two_d, three_d };

// The view selector's text: "3D" after trimming and upper-casing is the 3-D view, anything else 2-D.
ViewMode parse_view_mode(std::string_view selector_text);

// Where the axes sit in the figure in one view mode, as fractions of the figure.
struct FrameLayout {
    double left, right, bottom, top;  // subplot margins
    plot::BoxFractions box;           // the explicit axes box
};
FrameLayout frame_layout(ViewMode mode);

// Sets the subplot margins of the mode (failures reach the caller), then places the axes box;
// a box the axes refuse leaves them where the margins put them.
void configure_figure_layout(plot::Figure& figure, ViewMode mode);

// Makes the figure's axes of the mode's kind (a new, empty axes only when the kind differs), then
// lays it out. Returns whether the axes were replaced.
bool ensure_axes_kind(plot::Figure& figure, ViewMode mode);

// Replaces the picture by the message on 2-D axes in the 2-D layout: centred, wrapped within the
// figure, in `fg` on `plot_bg`, without axis lines, ticks or frame.
void show_plot_message(plot::Figure& figure, const std::string& message, const ThemeColors& colors);

// Limits the plot can draw, both ends and their span finite; otherwise the input that outgrew the
// doubles: "<input> is too large to draw.".
plot::Limits drawable_limits(double lo, double hi, std::string_view input);

// Titles: "<label> | chord=<mm> mm | span=<mm> mm | <mode text>", the 2-D one followed by the bend
// radius of a curved section and the rotation when the angle is not zero. The label is "NACA "
// and the code, or the library profile's name cut for display.
std::string section_title(const FormValues& values);
std::string wing_title(const FormValues& values);
// The bytes the titles' library name takes at their start (0 for a NACA section): the name gives
// way first when a title is wider than the plot.
std::size_t title_name_bytes(const FormValues& values);

}  // namespace fw::gui
