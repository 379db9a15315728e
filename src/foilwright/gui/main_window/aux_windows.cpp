// The secondary windows' entries and the web links of every window.
#include "foilwright/gui/main_window/app.hpp"

namespace fw::gui {

// Secondary windows open on demand here, and link requests go to the shared opener. A request for
// the advanced options first tries to raise the window already there; only when that gives false
// is the holder emptied and a new window built, with callbacks leading back to the section and
// flight panels. The licences window takes another path: its object is made if absent, then opened
// at each request.
void App::open_advanced_options() {
    if (aux_.advanced && aux_.advanced->raise()) return;
    aux_.advanced.reset();  // a window that is gone goes with its object
    const FlightSettingsVars flight = flight_->settings_vars();
    // The callbacks capture this and look up section_ and flight_ when they are called, so the
    // window must not call back once this App or those panels are gone.
    aux_.advanced.emplace(root_, window_icon_path(context_.program_folder),
                          AdvancedOptionsLinks{
                              .form = form_,
                              .theme = theme_,
                              .unit_preset = flight.unit_preset,
                              .speed_unit = flight.speed_unit,
                              .force_unit = flight.force_unit,
                              .nd_re_limit = flight.nd_re_limit,
                              .nd_alpha_steps = flight.nd_alpha_steps,
                              .mode = [this] { return section_->mode_internal_value(); },
                              .schedule_update = [this] { schedule_update(); },
                              .on_geometry_link_changed = [this] { on_geometry_link_changed(); },
                              .on_mode_changed = [this] { section_->on_mode_changed(); },
                              .on_digit_spinbox_changed = [this] { section_->on_digit_spinbox_changed(); },
                              .sync_digit_spinboxes = [this] { section_->sync_digit_spinboxes(); },
                              .on_theme_changed = [this] { on_theme_changed(); },
                              .on_unit_preset_changed = [this] { flight_->on_unit_preset_changed(); },
                              .on_speed_unit_changed = [this] { flight_->on_speed_unit_changed(); },
                              .on_force_unit_changed = [this] { flight_->on_force_unit_changed(); },
                              .on_nd_limits_changed = [this](LimitEdit edit) { flight_->on_nd_limits_changed(edit); },
                          });
}

void App::open_licenses_window() {
    if (!aux_.licences) aux_.licences.emplace(root_, context_.program_folder);
    // The colours are handed over at each opening, so a theme changed since the object was made is
    // followed.
    aux_.licences->open(theme_.colors);
}

void App::open_external_url(const std::string& url) {
    // The gui:: qualifier is needed: an unqualified name would find this one-argument member,
    // which hides the free function.
    gui::open_external_url(context_.dialogs, url);
}

}  // namespace fw::gui
