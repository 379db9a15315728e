// Section source (NACA code or library profile), flat or curved mode, and the mirrors.
#include "foilwright/gui/main_window/section_panel.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"

namespace fw::gui {

SectionMode SectionPanel::mode() const {
    return parse_section_mode(form_.mode.get());
}

SectionSource SectionPanel::source() const {
    return parse_section_source(form_.source_kind.get());
}

// The variable is written only on a real change, but the fields and the preview are refreshed
// either way, so pressing the active source again is harmless.
void SectionPanel::set_source_naca() {
    if (source() != SectionSource::naca) form_.source_kind.set("NACA");
    on_source_changed();
}

void SectionPanel::set_source_library() {
    if (source() != SectionSource::library) form_.source_kind.set("Library");
    on_source_changed();
    // Opened last, when the fields and the preview already stand on the library source.
    links_.open_library_browser();
}

void SectionPanel::on_source_changed() {
    update_source_fields();
    links_.form.update_preview();
}

void SectionPanel::on_mode_changed() {
    update_mode_fields();
    links_.form.update_preview();
}

void SectionPanel::on_transform_toggle_changed() {
    links_.form.update_preview();
}

// The NACA fields and the library list are enabled in turn, never together. The mode list stays
// usable with both sources, and the radius and curvature fields depend on the mode alone, which is
// why update_mode_fields sets them.
void SectionPanel::update_source_fields() {
    const bool is_naca = source() == SectionSource::naca;
    refresh_source_entry_buttons();
    naca_only_widgets_.show(is_naca);
    const char* naca_state = normal_or_disabled(is_naca);
    code_entry_.configure({"-state", naca_state});
    mode_combo_.configure({"-state", "readonly"});
    for (const tk::Widget& slider : digit_sliders_) slider.configure({"-state", naca_state});
    update_mode_fields();
    library_profile_combo_.configure({"-state", is_naca ? "disabled" : "readonly"});
}

// An enabled radius is "normal" because it is typed, while an enabled curvature is "readonly": its
// list can be opened but takes no free text.
void SectionPanel::update_mode_fields() {
    const bool is_curved = mode() == SectionMode::curved;
    const auto follow_mode = [is_curved](const tk::Widget& radius, const tk::Widget& curvature) {
        radius.configure({"-state", normal_or_disabled(is_curved)});
        curvature.configure({"-state", readonly_or_disabled(is_curved)});
    };
    follow_mode(radius_entry_, curv_dir_combo_);
    // The advanced options window's pair, while that window is open.
    if (advanced_radius_entry_.exists()) follow_mode(advanced_radius_entry_, advanced_curv_dir_combo_);
}

void SectionPanel::refresh_source_entry_buttons() const {
    const SectionSource active = source();
    // Every button is recoloured, not just the chosen one, so the one that was active before loses
    // its highlight.
    for (const auto& [kind, button] : source_entry_buttons_) {
        button.configure(source_button_colours(colors_, kind == active));
    }
}

}  // namespace fw::gui
