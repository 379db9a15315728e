// The aero chord following the chord, and the flight estimate's essential rows.
#include <algorithm>
#include <string>
#include <vector>

#include "foilwright/gui/app.hpp"

namespace fw::gui {
namespace {

// The flight estimate keeps row 0, the right half of row 1 and rows from 19 on; rows 2 to 18 go.
constexpr int kFirstHiddenRow = 2;
constexpr int kLastHiddenRow = 18;

}  // namespace

void App::setup_variable_sync() {
    sync_aero_inputs_from_geometry();
    update_expert_visibility();
}

void App::on_geometry_link_changed() {
    sync_aero_inputs_from_geometry();
    schedule_update();
}

void App::update_expert_visibility() {
    const std::vector<tk::Widget> persistent{layout.temperature_label, layout.temperature_entry, layout.velocity_slider->scale()};
    for (const tk::Widget& widget : layout.aero_frame.grid_slaves()) {
        std::string image;
        try {
            image = widget.cget("-image").str();
        } catch (const tk::TclError&) {
            // A widget without an image option counts as showing none.
        }
        if (!image.empty()) {
            widget.grid_remove();
            continue;
        }
        const auto info = widget.grid_info();
        const int row = info ? info->row : -1;
        const int column = info ? info->column : -1;
        const bool keep = std::ranges::find(persistent, widget) != persistent.end();
        if (keep) continue;
        if ((row == 1 && column < 2) || (row >= kFirstHiddenRow && row <= kLastHiddenRow)) widget.grid_remove();
    }
}

}  // namespace fw::gui
