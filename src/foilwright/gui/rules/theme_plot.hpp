// The plot's colours of a theme: the figure and its current axes, 2-D or 3-D. Sets colours only;
// drawing and repainting are the plot views' affair.
#pragma once

#include "foilwright/gui/rules/themes.hpp"
#include "plot/figure.hpp"

namespace fw::gui {

// Figure and axes background plot_bg; ticks, title and axis labels fg; the 2-D frame muted; for
// 3-D axes also the z label, panes (face panel_alt, edge muted) and grid lines (grid). A pane or
// grid colour the axes refuse is skipped; any other refusal reaches the caller.
void configure_plot_theme(plot::Figure& figure, const ThemeColors& colors);

}  // namespace fw::gui
