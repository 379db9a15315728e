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

    std::vector<std::unique_ptr<LinkedSlider>> linked_sliders;  // speed

    // "Flight Estimate".
    tk::Widget aero_frame;
    tk::Combobox fluid_combo;
    tk::Widget temperature_label;
    tk::Widget temperature_entry;
    tk::Widget aero_chord_entry;
    LinkedSlider* velocity_slider = nullptr;
    tk::Widget density_entry;
    tk::Widget viscosity_entry;
    // The custom fluid's row, hidden with the expert rows and shown while that fluid is chosen.
    std::vector<std::pair<tk::Widget, tk::GridInfo>> custom_fluid_row;

    // "Point Preview".
    tk::Text text;
};

}  // namespace fw::gui
