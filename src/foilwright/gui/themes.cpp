#include "foilwright/gui/themes.hpp"

#include "foilwright/gui/app.hpp"
#include "foilwright/gui/layout_widgets.hpp"
#include "foilwright/gui/theme_selection.hpp"
#include "foilwright/gui/theme_styles.hpp"

namespace fw::gui {

void App::apply_theme(const std::string& key) {
    const std::string theme_key = resolve_theme_key(key, theme.theme_var.get());
    theme.colors = theme_colors(theme_key);
    theme.theme_var.set(theme_label(theme_key));
    root_.configure({"-bg", theme.colors.bg});
    apply_theme_styles(root_.interp(), theme.style, theme.colors);
    refresh_theme_widgets();
}

void App::on_theme_changed() {
    apply_theme(theme.theme_var.get());
}

void App::refresh_theme_widgets() {
    const ThemeColors& c = theme.colors;
    root_.configure({"-bg", c.bg});
    if (aux.advanced) aux.advanced->recolour(c);
    if (aux.licences) aux.licences->recolour(c);
    if (layout.page_canvas) layout.page_canvas.configure({"-bg", c.bg, "-highlightbackground", c.bg});
    if (section_) section_->recolour(c);
    if (layout.text) {
        layout.text.configure({"-bg", c.entry, "-fg", c.text, "-insertbackground", c.text, "-selectbackground",
                               c.selection, "-selectforeground", c.text, "-highlightbackground", c.border,
                               "-highlightcolor", c.accent});
    }
    if (aux.licences_link) aux.licences_link.configure({"-bg", c.bg, "-fg", c.accent});
    if (plot_panel_) plot_panel_->recolour(c);
    if (flight_) flight_->recolour(c);
    // After every slider: a slider gone elsewhere ends the change before the source buttons.
    if (section_) section_->refresh_source_entry_buttons();
    if (browser) browser->recolor_library_browser();
    // The preview is built again whether it drew an outline or failed: both the picture and an
    // error text in its place are drawn in the theme's colours.
    if (plot_panel_) update_preview();
}

}  // namespace fw::gui
