// The main window's secondary windows: the advanced options window and the licences window. Each
// exists at most once; its references are cleared however it closes.
#pragma once

#include <optional>

#include "foilwright/gui/advanced_options/advanced_options_window.hpp"
#include "foilwright/gui/licences/licences.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

struct AuxWindows {
    std::optional<AdvancedOptionsWindow> advanced;  // made at each request while none is open
    std::optional<LicencesWindow> licences;         // made at the first request
    tk::Widget licences_link;                       // the main window's "Licenses & Credits" link
};

}  // namespace fw::gui
