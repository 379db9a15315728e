// The window's variables with their initial values.
#include <algorithm>
#include <string>

#include "core/defaults.hpp"
#include "core/text.hpp"
#include "foilwright/gui/main_window/form_state.hpp"
#include "foilwright/gui/main_window/preview_state.hpp"
#include "foilwright/gui/theme/theme_state.hpp"

namespace fw::gui {
namespace {

// Sets the starting values of the theme, preview and form variables, so the window has something
// to show before the first preview. The values come from this compile-time copy of the defaults,
// except for a few fixed texts. Each constructor creates its variables in the interpreter it is
// given, which must therefore exist first.
constexpr GuiDefaults kDefaults = GUI_DEFAULTS;

// The defaults store the theme's key while the selector shows labels, so the key is looked up by
// the first half of each pair. A key that is not in the table gives the first label in the list,
// which must not be empty.
std::string default_theme_label() {
    const auto it = std::ranges::find(THEME_KEY_TO_LABEL, std::string(kDefaults.theme),
                                      &std::pair<std::string, std::string>::first);
    return it != THEME_KEY_TO_LABEL.end() ? it->second : THEME_OPTION_LABELS.front();
}

}  // namespace

ThemeState::ThemeState(const tk::Interp& interp) : style(interp), theme_var(interp, default_theme_label()) {}

// The two header texts are fixed and not built from the defaults, so a changed default chord or
// span has to be carried over here by hand. Only the format follows its default, in capitals.
PreviewState::PreviewState(const tk::Interp& interp)
    : header_profile(interp, "NACA 2412"),
      header_status(interp, "Flat profile | chord 100 mm | span 200 mm"),
      mode(interp, "Flat"),
      points(interp, "-"),
      format(interp, ascii_upper(kDefaults.pts_format)),
      update_job(interp) {}

// Members are initialised in the order the struct declares them, whatever the order of this list,
// so the two are kept alike.
FormVars::FormVars(const tk::Interp& interp)
    : code(interp, kDefaults.code),
      source_kind(interp, "NACA"),
      library_profile(interp, ""),
      chord(interp, kDefaults.chord_mm),
      n_side(interp, kDefaults.points_side),
      mode(interp, kDefaults.mode),
      radius(interp, kDefaults.radius_mm),
      curvature_dir(interp, kDefaults.curvature_dir),
      angle(interp, kDefaults.angle_deg),
      decimals(interp, kDefaults.decimals),
      mirror_x(interp, kDefaults.mirror_x),
      mirror_y(interp, kDefaults.mirror_y),
      dxf_mode(interp, kDefaults.dxf_mode),
      pts_format(interp, kDefaults.pts_format),
      csv_format(interp, kDefaults.csv_format),
      span(interp, kDefaults.span_mm),
      naca_camber(interp, kDefaults.naca_camber),
      naca_pos(interp, kDefaults.naca_pos),
      naca_thickness(interp, kDefaults.naca_thickness),
      naca_camber_text(interp, std::to_string(kDefaults.naca_camber)),
      naca_pos_text(interp, std::to_string(kDefaults.naca_pos)),
      naca_thickness_text(interp, std::to_string(kDefaults.naca_thickness)) {}

}  // namespace fw::gui
