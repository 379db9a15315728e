// The main window's secondary windows: the advanced options window and the licences window. Each
// exists at most once; its references are cleared however it closes.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "foilwright/gui/licences.hpp"
#include "foilwright/gui/secondary_window.hpp"
#include "tk/controls.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

struct AuxWindows {
    // Each hook drops the main window's references into that window's widgets.
    explicit AuxWindows(std::function<void()> forget_advanced) : advanced(std::move(forget_advanced)) {}

    SecondaryWindow advanced;
    tk::Combobox advanced_mode_combo;
    std::optional<LicencesWindow> licences;  // made at the first request
    tk::Widget licences_link;                // the main window's "Licenses & Credits" link
};

}  // namespace fw::gui
