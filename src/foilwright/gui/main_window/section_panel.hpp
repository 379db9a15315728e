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
#include "foilwright/gui/theme/theme_state.hpp"
#include "foilwright/gui/widgets/linked_slider.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"
#include "tk/controls.hpp"
#include "tk/timer.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// What the panel asks of the rest of the main window on its own.
struct SectionLinks {
    FormLinks form;
    // The chord or the angle changed: what follows them elsewhere, and the preview.
    std::function<void()> on_geometry_link_changed;
    // The "Library Wing" request.
    std::function<void()> open_library_browser;
};

class SectionPanel {
public:
    // Builds both groups at the end of `parent`, with the digits in step with the code, each field
    // in the state the source and the mode give it, and the library's profiles listed. The form, the library and the
    // theme must outlive the panel, which recolours itself at each change of theme.
    SectionPanel(const tk::Widget& parent, FormVars& form, AirfoilLibrary& library, ThemeState& theme,
                 SectionLinks links);

    SectionPanel(const SectionPanel&) = delete;
    SectionPanel& operator=(const SectionPanel&) = delete;

    SectionSource source() const;
    // The "Library Wing" button's action: the library source, and the library browser asked for.
    void set_source_library();

    // The advanced options window's "Custom profile" group, built at the end of `outer`: a second
    // view on the panel's inputs that acts as the panel's own fields do. Its radius and curvature
    // fields follow the mode while they exist. The panel must outlive the group.
    void build_advanced_group(const tk::Widget& outer);

    std::string get_selected_library_profile_name() const;
    // Makes `name` the library selection, offering it in the list when it is not there yet, and
    // schedules the preview.
    void preview_library_profile_name(const std::string& name);

private:
    void build_geometry_panel(const tk::Widget& parent);
    void build_transform_panel(const tk::Widget& parent);
    // The library profile list read from the database, the selection kept when the list offers it.
    void refresh_library_profiles();
    // One plain slider bound to an entry's text variable.
    void add_linked_slider(const tk::Widget& parent, tk::StringVar& text, double from, double to, const tk::Args& grid);
    // The code entry, the sliders and then the source buttons in the theme's colours, which the
    // ttk styles do not reach.
    void recolour(const ThemeColors& colors) const;

    // NACA code and digits.
    void sync_digit_vars_from_code();
    void on_code_var_changed();
    void on_digit_slider_changed();
    void on_digit_spinbox_changed();
    void sync_digit_spinboxes();

    // Source, mode and mirrors.
    SectionMode mode() const;
    void set_source_naca();
    void on_source_changed();
    void on_mode_changed();
    void on_transform_toggle_changed();
    void update_source_fields();
    void update_mode_fields();
    void refresh_source_entry_buttons() const;

    FormVars& form_;
    AirfoilLibrary& library_;
    const ThemeColors& colors_;  // the colours in force
    SectionLinks links_;
    bool syncing_code_ = false;  // set while the code and digit handlers write the other side

    tk::OwnedWidget geometry_;
    tk::OwnedWidget transform_;
    std::vector<std::pair<SectionSource, tk::Widget>> source_entry_buttons_;
    tk::Combobox library_profile_combo_;
    tk::Widget code_entry_;
    tk::Combobox mode_combo_;
    GridGroup naca_only_widgets_;
    tk::Widget radius_entry_;
    tk::Combobox curv_dir_combo_;
    std::vector<tk::Widget> digit_sliders_;                      // camber, position, thickness
    std::vector<std::unique_ptr<LinkedSlider>> linked_sliders_;  // chord, span, rotation
    // The advanced options window's fields that follow the mode; gone with that window.
    tk::Widget advanced_radius_entry_;
    tk::Widget advanced_curv_dir_combo_;
    // Last, so they go first: the theme's call, the traces and the pending read that call into the
    // panel; then the sliders, then the groups with every widget, command and binding of the panel.
    ThemeChanges::Subscription theme_changes_;
    tk::VariableTraces traces_;
    tk::Timer spinbox_sync_;  // the spin boxes' texts read once the typing has landed
};

}  // namespace fw::gui
