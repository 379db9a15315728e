// The library browser's filters, kept on the main window so they outlive the browser window.
#pragma once

#include <set>
#include <string>

#include "tk/interp.hpp"
#include "tk/variables.hpp"

namespace fw::gui {

struct BrowserState {
    BrowserState(const tk::Interp& interp, const std::string& default_preset_label);

    tk::StringVar search;
    tk::StringVar usage_search;
    tk::DoubleVar autostable_threshold;
    tk::DoubleVar high_lift_threshold;
    tk::DoubleVar rotating_threshold;
    tk::DoubleVar famous_threshold;
    tk::DoubleVar hydro_threshold;
    std::set<std::string> active_preset_labels;
    tk::StringVar count;
    tk::StringVar radar_hint;
};

}  // namespace fw::gui
