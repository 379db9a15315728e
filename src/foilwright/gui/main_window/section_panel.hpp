// The "Section Geometry" and "Transform" groups of the main window's input column: the section's
// source, NACA code and digits, mode, chord, span, bend and mirrors. The groups edit the form's
// variables, which the advanced options window edits too, so the panel works on them but does not
// own them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry.hpp"
#include "foilwright/gui/main_window/form_state.hpp"
#include "foilwright/gui/main_window/panel_links.hpp"
#include "foilwright/gui/rules/airfoil_library.hpp"
#include "foilwright/gui/rules/themes.hpp"
#include "foilwright/gui/widgets/linked_slider.hpp"
#include "tk/controls.hpp"
#include "tk/timer.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// What the panel asks of the rest of the main window on its own.
struct SectionLinks {
    FormLinks form;
    // A section input changed: a held XFOIL result no longer applies.
    std::function<void()> clear_xfoil_override;
    // The chord or the angle changed: what follows them elsewhere, and the preview.
    std::function<void()> on_geometry_link_changed;
    // The "Library Wing" request.
    std::function<void()> open_library_browser;
    // The advanced options window's radius and curvature fields take the mode's state.
    std::function<void(SectionMode)> update_advanced_mode_fields;
};

class SectionPanel {
public:
    // Builds both groups at the end of `parent` and brings the digits in step with the code. The
    // form, the library and the colours must outlive the panel; `colors` is read at each use, so
    // it follows the theme.
    SectionPanel(const tk::Widget& parent, FormVars& form, AirfoilLibrary& library, const ThemeColors& colors,
                 SectionLinks links);

    SectionPanel(const SectionPanel&) = delete;
    SectionPanel& operator=(const SectionPanel&) = delete;

    SectionMode mode_internal_value() const;
    SectionSource source_internal_value() const;

    // NACA code and digits (section_panel_naca.cpp).
    void sync_digit_vars_from_code();
    void on_code_var_changed();
    void on_digit_slider_changed();
    void on_digit_spinbox_changed();
    void sync_digit_spinboxes();

    // Source, mode and mirrors (section_panel_source.cpp).
    void set_source_naca();
    void set_source_library();
    void on_source_changed();
    void on_mode_changed();
    void on_transform_toggle_changed();
    void update_source_fields();
    void update_mode_fields();
    void refresh_source_entry_buttons();
    void set_naca_controls_visible(bool visible);

    // The library profile list (section_panel_library.cpp).
    void refresh_library_profiles();
    std::string get_selected_library_profile_name() const;
    // Makes `name` the library selection, offering it in the list when it is not there yet, and
    // schedules the preview.
    void preview_library_profile_name(const std::string& name);

    // The code entry and the sliders in the theme's colours, which the ttk styles do not reach;
    // the source buttons take theirs from refresh_source_entry_buttons.
    void recolour(const ThemeColors& colors) const;

private:
    void build_geometry_panel(const tk::Widget& parent);
    void build_transform_panel(const tk::Widget& parent);
    // One plain slider bound to an entry's text variable.
    void add_linked_slider(const tk::Widget& parent, tk::StringVar& text, double from, double to, const tk::Args& grid);

    FormVars& form_;
    AirfoilLibrary& library_;
    const ThemeColors& colors_;
    SectionLinks links_;
    bool syncing_code_ = false;  // set while the code and digit handlers write the other side

    tk::OwnedWidget geometry_;
    tk::OwnedWidget transform_;
    std::vector<std::pair<SectionSource, tk::Widget>> source_entry_buttons_;
    tk::Combobox library_profile_combo_;
    tk::Widget code_entry_;
    tk::Combobox mode_combo_;
    tk::Widget thickness_scale_;
    std::vector<tk::Widget> naca_digit_scales_;  // camber, position
    std::vector<tk::Widget> naca_only_widgets_;
    std::vector<std::pair<tk::Widget, tk::GridInfo>> naca_widget_grid_;
    tk::Widget radius_entry_;
    tk::Combobox curv_dir_combo_;
    std::vector<tk::Widget> digit_sliders_;
    std::vector<std::unique_ptr<LinkedSlider>> linked_sliders_;  // chord, span, rotation
    // Last, so they go first: the traces and the pending read that call into the panel; then the
    // sliders, then the groups with every widget, command and binding of the panel.
    tk::VariableTraces traces_;
    tk::Timer spinbox_sync_;  // the spin boxes' texts read once the typing has landed
};

}  // namespace fw::gui
