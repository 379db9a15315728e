// Section source (NACA code or library profile), flat or curved mode, and the mirrors.
#include <algorithm>

#include "foilwright/gui/main_window/section_panel.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/widgets/layout_widgets.hpp"

namespace fw::gui {

SectionMode SectionPanel::mode_internal_value() const {
    return parse_section_mode(form_.mode.get());
}

SectionSource SectionPanel::source_internal_value() const {
    return parse_section_source(form_.source_kind.get());
}

void SectionPanel::set_source_naca() {
    if (source_internal_value() != SectionSource::naca) form_.source_kind.set("NACA");
    on_source_changed();
}

void SectionPanel::set_source_library() {
    if (source_internal_value() != SectionSource::library) form_.source_kind.set("Library");
    on_source_changed();
    links_.open_library_browser();
}

void SectionPanel::on_source_changed() {
    links_.clear_xfoil_override();
    update_source_fields();
    links_.form.update_preview();
}

void SectionPanel::on_mode_changed() {
    links_.clear_xfoil_override();
    update_mode_fields();
    links_.form.update_preview();
}

void SectionPanel::on_transform_toggle_changed() {
    links_.clear_xfoil_override();
    links_.form.update_preview();
}

void SectionPanel::update_source_fields() {
    const bool is_naca = source_internal_value() == SectionSource::naca;
    refresh_source_entry_buttons();
    set_naca_controls_visible(is_naca);
    const char* naca_state = normal_or_disabled(is_naca);
    code_entry_.configure({"-state", naca_state});
    mode_combo_.configure({"-state", "readonly"});
    thickness_scale_.configure({"-state", naca_state});
    for (const tk::Widget& scale : naca_digit_scales_) {
        // A slider that cannot be configured is skipped.
        scale.interp().try_call({scale.path(), "configure", "-state", naca_state});
    }
    update_mode_fields();
    library_profile_combo_.configure({"-state", is_naca ? "disabled" : "readonly"});
}

void SectionPanel::update_mode_fields() {
    const bool is_curved = mode_internal_value() == SectionMode::curved;
    radius_entry_.configure({"-state", normal_or_disabled(is_curved)});
    curv_dir_combo_.configure({"-state", readonly_or_disabled(is_curved)});
    links_.update_advanced_mode_fields(mode_internal_value());
}

void SectionPanel::refresh_source_entry_buttons() {
    const SectionSource active = source_internal_value();
    for (const auto& [kind, button] : source_entry_buttons_) {
        button.configure(source_button_colors(colors_, kind == active));
    }
}

void SectionPanel::set_naca_controls_visible(bool visible) {
    for (const tk::Widget& widget : naca_only_widgets_) {
        if (!visible) {
            widget.grid_remove();
            continue;
        }
        const auto placed = std::ranges::find(naca_widget_grid_, widget, &std::pair<tk::Widget, tk::GridInfo>::first);
        if (placed != naca_widget_grid_.end()) widget.grid(placed->second);
    }
}

}  // namespace fw::gui
