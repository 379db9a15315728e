// The main window's secondary windows: the advanced options window and the licences window. Each
// exists at most once; its references are cleared however it closes.
#pragma once

#include <optional>

#include "foilwright/gui/licences.hpp"
#include "tk/controls.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

struct AuxWindows {
    tk::Widget advanced_window;  // none while the advanced options window is closed
    tk::Combobox advanced_mode_combo;
    std::optional<LicencesWindow> licences;  // made at the first request
    tk::Widget licences_link;                // the main window's "Licenses & Credits" link
};

// Raises and focuses a secondary window that is still open and says so. A reference to a window
// that is gone, or that cannot be raised, is dropped, so the caller builds a new one.
bool raise_open_window(tk::Widget& window);

}  // namespace fw::gui
