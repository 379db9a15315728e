// The form's variables with their initial values.
#include "foilwright/gui/main_window/form_state.hpp"

#include <string>

#include "core/defaults.hpp"

namespace fw::gui {

// Gives each form variable its starting value, mostly from GUI_DEFAULTS, and creates it in the
// given interpreter. The form starts on the NACA source with no library profile chosen. Each of
// the three NACA digits is set twice from the same default, once as a number and once as text, so
// the number and its text agree before any synchronisation between them is set up.
FormVars::FormVars(const tk::Interp& interp)
    : code(interp, GUI_DEFAULTS.code),
      source_kind(interp, "NACA"),
      library_profile(interp, ""),
      chord(interp, GUI_DEFAULTS.chord_mm),
      n_side(interp, GUI_DEFAULTS.points_side),
      mode(interp, GUI_DEFAULTS.mode),
      radius(interp, GUI_DEFAULTS.radius_mm),
      curvature_dir(interp, GUI_DEFAULTS.curvature_dir),
      angle(interp, GUI_DEFAULTS.angle_deg),
      decimals(interp, GUI_DEFAULTS.decimals),
      mirror_x(interp, GUI_DEFAULTS.mirror_x),
      mirror_y(interp, GUI_DEFAULTS.mirror_y),
      dxf_mode(interp, GUI_DEFAULTS.dxf_mode),
      pts_format(interp, GUI_DEFAULTS.pts_format),
      csv_format(interp, GUI_DEFAULTS.csv_format),
      span(interp, GUI_DEFAULTS.span_mm),
      naca_camber(interp, GUI_DEFAULTS.naca_camber),
      naca_pos(interp, GUI_DEFAULTS.naca_pos),
      naca_thickness(interp, GUI_DEFAULTS.naca_thickness),
      naca_camber_text(interp, std::to_string(GUI_DEFAULTS.naca_camber)),
      naca_pos_text(interp, std::to_string(GUI_DEFAULTS.naca_pos)),
      naca_thickness_text(interp, std::to_string(GUI_DEFAULTS.naca_thickness)) {}

}  // namespace fw::gui
