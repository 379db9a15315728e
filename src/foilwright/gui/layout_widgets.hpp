// Small builders shared by the layout's files.
#pragma once

#include <string>
#include <string_view>

#include "tk/obj.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// The maker's web domain of the brand line and the footer, under the reserved ".example".
inline constexpr std::string_view kMakerDomain = "brenlow.example";

// A (before, after) padding pair.
inline tk::Obj pad(int before, int after) {
    return tk::Obj::list(tk::Args{before, after});
}

// A script prefix calling a widget's subcommand, for -command and -xscrollcommand options.
inline tk::Obj command_prefix(const tk::Widget& widget, std::string_view subcommand) {
    return tk::Obj::list(tk::Args{widget.path(), subcommand});
}

// A themed label placed with grid.
inline tk::Widget grid_label(const tk::Widget& parent, const std::string& text, const tk::Args& grid,
                             std::string_view style = "Panel.TLabel") {
    tk::Args options{"-text", text};
    if (!style.empty()) options.insert(options.end(), {"-style", style});
    const tk::Widget label = parent.create("ttk::label", options);
    label.grid(grid);
    return label;
}

}  // namespace fw::gui
