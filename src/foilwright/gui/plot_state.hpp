// The plot area: the view selector, the figure and the canvas that shows it.
#pragma once

#include <memory>

#include "foilwright/gui/plot_view_mouse.hpp"
#include "plot/figure.hpp"
#include "plot/figure_canvas.hpp"
#include "tk/interp.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

struct PlotState {
    explicit PlotState(const tk::Interp& interp);

    tk::StringVar view_mode;  // "2D" or "3D"
    tk::Widget view_mode_combo;
    plot::Figure figure;
    std::unique_ptr<plot::FigureCanvas> canvas;
    PlotMouse mouse;  // wheel zoom and drag pan
};

}  // namespace fw::gui
