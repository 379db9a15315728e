// The main window's widgets that the controller, the theme and the tests reach after the build.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry.hpp"
#include "tk/controls.hpp"
#include "tk/scrolling_page.hpp"
#include "tk/timer.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

struct LayoutState {
    tk::ScrollingPage page;  // carries the whole window
    tk::Widget main_panes;
    tk::Widget left;
    tk::Widget right;
    tk::Widget right_panes;
    tk::Timer pane_layout_job;  // the first placement of the pane dividers, at the first idle moment
    // The input column's share of the two columns' width, from the first placement of the divider
    // and the user's drags; a resized window keeps it. None before the first placement.
    std::optional<double> input_share;
    int columns_width = 0;  // the width the share was last taken from or given to

    // "Point Preview".
    tk::Text text;
};

}  // namespace fw::gui
