// The main window's widgets that the controller, the theme and the tests reach after the build.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry.hpp"
#include "tk/controls.hpp"
#include "tk/timer.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

struct LayoutState {
    tk::Widget page_canvas;
    int page_canvas_window = 0;
    tk::Widget main_panes;
    tk::Widget left;
    tk::Widget right;
    tk::Widget right_panes;
    tk::Timer pane_layout_job;  // the first placement of the pane dividers, at the first idle moment

    // "Point Preview".
    tk::Text text;
};

}  // namespace fw::gui
