// The flight estimate following the section's chord, and the estimate's essential rows.
#include "foilwright/gui/app.hpp"

namespace fw::gui {

void App::setup_variable_sync() {
    flight_->sync_aero_inputs_from_geometry();
    flight_->update_expert_visibility();
}

void App::on_geometry_link_changed() {
    flight_->sync_aero_inputs_from_geometry();
    schedule_update();
}

}  // namespace fw::gui
