// The advanced options window: a second view on the main window's section inputs, and the only
// place for the export formats, points per side, decimals, theme, display units and the two
// interpolation guards. It owns no variable: every field is bound to the main window's.
#pragma once

#include <filesystem>
#include <functional>

#include "core/geometry.hpp"
#include "foilwright/gui/main_window/form_state.hpp"
#include "foilwright/gui/rules/advanced_options.hpp"
#include "foilwright/gui/theme/theme_state.hpp"
#include "foilwright/gui/widgets/secondary_window.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// What the window reaches of the main window: the variables both windows edit, and the handlers
// an edit runs there.
struct AdvancedOptionsLinks {
    FormVars& form;
    const ThemeState& theme;  // the theme selector's variable and the colours in force
    tk::StringVar& unit_preset;
    tk::StringVar& speed_unit;
    tk::StringVar& force_unit;
    tk::StringVar& nd_re_limit;
    tk::StringVar& nd_alpha_steps;
    std::function<SectionMode()> mode;
    std::function<void()> schedule_update;
    std::function<void()> on_geometry_link_changed;
    std::function<void()> on_mode_changed;
    std::function<void()> on_digit_spinbox_changed;
    std::function<void()> sync_digit_spinboxes;
    std::function<void()> on_theme_changed;
    std::function<void()> on_unit_preset_changed;
    std::function<void()> on_speed_unit_changed;
    std::function<void()> on_force_unit_changed;
    std::function<void(LimitEdit)> on_nd_limits_changed;
};

class AdvancedOptionsWindow {
public:
    // Builds the window under `parent`. A build that fails destroys the half-built window and the
    // error reaches the caller.
    AdvancedOptionsWindow(const tk::Widget& parent, const std::filesystem::path& icon, AdvancedOptionsLinks links);
    AdvancedOptionsWindow(const AdvancedOptionsWindow&) = delete;
    AdvancedOptionsWindow& operator=(const AdvancedOptionsWindow&) = delete;

    // Raises and focuses the window and says so; false once it is gone, so the owner builds anew.
    bool raise() { return window_.raise(); }
    // The radius and curvature fields take the mode's state; nothing once the window is gone.
    void update_mode_fields(SectionMode mode) const;
    // The window's own background in the theme's colours; nothing once it is gone.
    void recolour(const ThemeColors& colors) const;

    // The window, or no window once it is gone.
    const tk::Widget& window() const { return window_.window(); }

private:
    void build(const tk::Widget& window);
    void build_custom_profile_section(const tk::Widget& outer);
    void build_settings_sections(const tk::Widget& outer);

    AdvancedOptionsLinks links_;
    // The fields that follow the mode; dropped when the window goes.
    tk::Widget advanced_radius_entry_;
    tk::Widget advanced_curv_dir_combo_;
    // Last, so it goes first: the window with the callbacks into this object.
    SecondaryWindow window_{[this] {
        advanced_radius_entry_ = {};
        advanced_curv_dir_combo_ = {};
    }};
};

}  // namespace fw::gui
