// The advanced options window: a second view on the main window's section inputs, and the only
// place for the export formats, points per side, decimals, theme, display units and the two
// interpolation guards. It owns no variable: every field is bound to the main window's, and the
// section and flight panels build their own groups into it.
#pragma once

#include <filesystem>
#include <functional>

#include "foilwright/gui/main_window/flight_panel.hpp"
#include "foilwright/gui/main_window/form_state.hpp"
#include "foilwright/gui/main_window/section_panel.hpp"
#include "foilwright/gui/theme/theme_state.hpp"
#include "foilwright/gui/widgets/secondary_window.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// What the window reaches of the main window.
struct AdvancedOptionsLinks {
    FormVars& form;                          // the export formats, points per side and decimals
    ThemeState& theme;                       // the theme selector's variable, the colours in force and their changes
    SectionPanel& section;                   // builds the "Custom profile" group
    FlightPanel& flight;                     // builds the "Units" and "Interpolation guards" groups
    std::function<void()> schedule_update;   // points per side or decimals typed
    std::function<void()> on_theme_changed;  // a theme chosen
};

class AdvancedOptionsWindow {
public:
    // Builds the window under `parent`; it recolours itself at each change of theme. A build that
    // fails destroys the half-built window and the error reaches the caller. The panels and the
    // theme must outlive the object.
    AdvancedOptionsWindow(const tk::Widget& parent, const std::filesystem::path& icon, AdvancedOptionsLinks links);
    AdvancedOptionsWindow(const AdvancedOptionsWindow&) = delete;
    AdvancedOptionsWindow& operator=(const AdvancedOptionsWindow&) = delete;

    // Raises and focuses the window and says so; false once it is gone, so the owner builds anew.
    bool raise() { return window_.raise(); }

    // The window, or no window once it is gone.
    const tk::Widget& window() const { return window_.window(); }

private:
    void build(const tk::Widget& window);
    void build_settings_groups(const tk::Widget& outer);
    // The window's own background and its page's canvas, which the ttk styles do not reach;
    // nothing once the window is gone.
    void recolour(const ThemeColors& colors) const;

    AdvancedOptionsLinks links_;
    tk::Widget page_canvas_;  // dropped when the window goes
    // Last, so they go first: the theme's call into the window, then the window with the
    // callbacks into this object.
    SecondaryWindow window_{[this] { page_canvas_ = {}; }};
    ThemeChanges::Subscription theme_changes_;
};

}  // namespace fw::gui
