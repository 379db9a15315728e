// The theme: the active theme's state, a theme applied to the styles and the window, and the
// theme selector's choice.
#include <algorithm>
#include <string>
#include <utility>

#include "core/defaults.hpp"
#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/gui/rules/theme_selection.hpp"
#include "foilwright/gui/theme/theme_styles.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"

namespace fw::gui {
namespace {

std::string default_theme_label() {
    const auto it = std::ranges::find(THEME_KEY_TO_LABEL, std::string(GUI_DEFAULTS.theme),
                                      &std::pair<std::string, std::string>::first);
    return it != THEME_KEY_TO_LABEL.end() ? it->second : THEME_OPTION_LABELS.front();
}

}  // namespace

ThemeState::ThemeState(const tk::Interp& interp) : style(interp), theme_var(interp, default_theme_label()) {}

void App::apply_theme(const std::string& key) {
    const std::string theme_key = resolve_theme_key(key, theme_.theme_var.get());
    theme_.colors = theme_colors(theme_key);
    theme_.theme_var.set(theme_label(theme_key));
    apply_theme_styles(root_.interp(), theme_.style, theme_.colors);
    root_.configure({"-bg", theme_.colors.bg});
    theme_.changes.notify(theme_.colors);
}

void App::on_theme_changed() {
    apply_theme(theme_.theme_var.get());
    // The preview is built again whether it drew an outline or failed: both the picture and an
    // error text in its place are drawn in the theme's colours.
    update_preview();
}

void App::choose_theme(const std::string& label) {
    theme_.theme_var.set(label);
    on_theme_changed();
}

void App::recolour(const ThemeColors& c) const {
    page_.canvas().configure({"-bg", c.bg, "-highlightbackground", c.bg});
    licences_link_.configure({"-bg", c.bg, "-fg", c.accent});
}

}  // namespace fw::gui
