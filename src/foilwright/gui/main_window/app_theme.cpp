#include "foilwright/gui/rules/themes.hpp"

#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/gui/rules/theme_selection.hpp"
#include "foilwright/gui/theme/theme_styles.hpp"
#include "foilwright/gui/widgets/layout_widgets.hpp"

namespace fw::gui {

void App::apply_theme(const std::string& key) {
    const std::string theme_key = resolve_theme_key(key, theme_.theme_var.get());
    theme_.colors = theme_colors(theme_key);
    theme_.theme_var.set(theme_label(theme_key));
    apply_theme_styles(root_.interp(), theme_.style, theme_.colors);
    refresh_theme_widgets();
}

void App::on_theme_changed() {
    apply_theme(theme_.theme_var.get());
}

void App::choose_theme(const std::string& label) {
    theme_.theme_var.set(label);
    on_theme_changed();
}

void App::refresh_theme_widgets() {
    const ThemeColors& c = theme_.colors;
    root_.configure({"-bg", c.bg});
    // The constructor applies its theme before it builds the window, whose widgets then take it as
    // they are made; past the build every part below stands.
    if (!shell_.get()) return;
    if (aux_.advanced) aux_.advanced->recolour(c);
    if (aux_.licences) aux_.licences->recolour(c);
    layout_.page.canvas().configure({"-bg", c.bg, "-highlightbackground", c.bg});
    section_->recolour(c);
    layout_.text.configure({"-bg", c.entry, "-fg", c.text, "-insertbackground", c.text, "-selectbackground",
                            c.selection, "-selectforeground", c.text, "-highlightbackground", c.border,
                            "-highlightcolor", c.accent});
    aux_.licences_link.configure({"-bg", c.bg, "-fg", c.accent});
    plot_panel_->recolour(c);
    flight_->recolour(c);
    // After every slider: a slider gone elsewhere ends the change before the source buttons.
    section_->refresh_source_entry_buttons();
    browser_->recolour(c);
    // The preview is built again whether it drew an outline or failed: both the picture and an
    // error text in its place are drawn in the theme's colours.
    update_preview();
}

}  // namespace fw::gui
