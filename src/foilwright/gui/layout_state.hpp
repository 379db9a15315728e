// The main window's widgets that the controller, the theme and the tests reach after the build.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry.hpp"
#include "foilwright/gui/linked_slider.hpp"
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

    // "Section Geometry" and "Transform".
    std::vector<std::pair<SectionSource, tk::Widget>> source_entry_buttons;
    tk::Combobox library_profile_combo;
    tk::Widget code_entry;
    tk::Combobox mode_combo;
    tk::Widget thickness_scale;
    std::vector<tk::Widget> naca_digit_scales;  // camber, position
    std::vector<tk::Widget> naca_only_widgets;
    std::vector<std::pair<tk::Widget, tk::GridInfo>> naca_widget_grid;
    tk::Widget radius_entry;
    tk::Combobox curv_dir_combo;
    std::vector<tk::Widget> tk_scale_widgets;                   // the digit sliders
    std::vector<std::unique_ptr<LinkedSlider>> linked_sliders;  // chord, span, rotation

    // "Point Preview".
    tk::Text text;
};

}  // namespace fw::gui
