// The main window's secondary windows: the advanced options window, the library browser window
// and the licences window. Each exists at most once; its references are cleared however it closes.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "foilwright/gui/advanced_options_window.hpp"
#include "foilwright/gui/licences.hpp"
#include "foilwright/gui/secondary_window.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

struct AuxWindows {
    // The hook drops the main window's references into the browser's widgets.
    explicit AuxWindows(std::function<void()> forget_browser) : browser(std::move(forget_browser)) {}

    std::optional<AdvancedOptionsWindow> advanced;  // made at each request while none is open
    SecondaryWindow browser;                        // its widgets and query state: `BrowserState::window`
    std::optional<LicencesWindow> licences;         // made at the first request
    tk::Widget licences_link;                       // the main window's "Licenses & Credits" link
};

}  // namespace fw::gui
