// Section source (NACA code or library profile), flat or curved mode, and the mirrors.
#include <algorithm>

#include "foilwright/gui/app.hpp"
#include "foilwright/gui/layout_widgets.hpp"

namespace fw::gui {

// The variable is written only when the source differs, but the refresh runs either way, so
// choosing the active source again still clears the override and redraws.
void App::set_source_naca() {
    if (source_internal_value() != SectionSource::naca) form->source_kind.set("NACA");
    on_source_changed();
}

void App::set_source_library() {
    if (source_internal_value() != SectionSource::library) form->source_kind.set("Library");
    on_source_changed();
    // The browser opens last, once the fields and the preview already reflect the library source.
    open_library_browser();
}

void App::on_source_changed() {
    // The override goes first, so that the preview update at the end runs after it has been
    // cleared.
    flight_->clear_xfoil_override();
    update_source_fields();
    update_preview();
}

void App::on_mode_changed() {
    flight_->clear_xfoil_override();
    update_mode_fields();
    update_preview();
}

void App::on_transform_toggle_changed() {
    flight_->clear_xfoil_override();
    update_preview();
}

void App::update_source_fields() {
    const bool is_naca = source_internal_value() == SectionSource::naca;
    refresh_source_entry_buttons();
    set_naca_controls_visible(is_naca);
    const char* naca_state = normal_or_disabled(is_naca);
    layout.code_entry.configure({"-state", naca_state});
    // The mode can be chosen for either source, so this state does not depend on is_naca.
    layout.mode_combo.configure({"-state", "readonly"});
    layout.thickness_scale.configure({"-state", naca_state});
    for (const tk::Widget& scale : layout.naca_digit_scales) {
        // A slider that cannot be configured is skipped.
        scale.interp().try_call({scale.path(), "configure", "-state", naca_state});
    }
    // The radius and direction fields depend on the mode, not the source, and are brought into
    // line here as well.
    update_mode_fields();
    layout.library_profile_combo.configure({"-state", is_naca ? "disabled" : "readonly"});
}

void App::update_mode_fields() {
    const bool is_curved = mode_internal_value() == SectionMode::curved;
    layout.radius_entry.configure({"-state", normal_or_disabled(is_curved)});
    // A combobox is enabled as "readonly", which allows a choice from its list but no typing; the
    // radius entry takes "normal" instead.
    layout.curv_dir_combo.configure({"-state", readonly_or_disabled(is_curved)});
    if (aux.advanced) aux.advanced->update_mode_fields(mode_internal_value());
}

void App::refresh_source_entry_buttons() {
    const SectionSource active = source_internal_value();
    for (const auto& [kind, button] : layout.source_entry_buttons) {
        button.configure(source_button_colors(theme.colors, kind == active));
    }
}

void App::set_naca_controls_visible(bool visible) {
    for (const tk::Widget& widget : layout.naca_only_widgets) {
        if (!visible) {
            widget.grid_remove();
            continue;
        }
        // Showing a widget again uses the placement saved for it in naca_widget_grid. One without
        // a saved entry is left as it is, so a new NACA-only widget needs an entry in both lists.
        const auto placed =
            std::ranges::find(layout.naca_widget_grid, widget, &std::pair<tk::Widget, tk::GridInfo>::first);
        if (placed != layout.naca_widget_grid.end()) widget.grid(placed->second);
    }
}

}  // namespace fw::gui
