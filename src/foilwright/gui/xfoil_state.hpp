// The XFOIL row of the plot area: its texts and widgets.
#pragma once

#include "tk/interp.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

struct XfoilRowState {
    explicit XfoilRowState(const tk::Interp& interp);

    tk::StringVar aero_source;  // the coefficient-source badge
    tk::StringVar status;       // the status line
    tk::Widget button;
    tk::Widget source_label;
    tk::Widget source_value_label;
    tk::Widget status_label;
    tk::Widget progress;
};

}  // namespace fw::gui
