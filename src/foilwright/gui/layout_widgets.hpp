// Small builders shared by the layout's files.
#pragma once

#include <string>
#include <string_view>

#include "foilwright/gui/themes.hpp"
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

// The options plus the look of the plain text fields (the code entry, the point text): a flat
// field with a one-pixel ring that takes the accent colour with the focus.
inline tk::Args with_text_field_look(tk::Args options, const ThemeColors& c) {
    options.insert(options.end(), {"-relief", "flat", "-borderwidth", 1, "-highlightthickness", 1});
    options.insert(options.end(), {"-bg", c.entry, "-fg", c.text, "-insertbackground", c.text});
    options.insert(options.end(), {"-highlightbackground", c.border, "-highlightcolor", c.accent});
    return options;
}

// The colours of a source button; the active source's button takes the accent.
inline tk::Args source_button_colors(const ThemeColors& c, bool active) {
    return {"-bg",
            active ? c.accent : c.button,
            "-fg",
            active ? c.button_text_active : c.text,
            "-activebackground",
            active ? c.accent_alt : c.button_hover,
            "-activeforeground",
            active ? c.button_text_active : c.text,
            "-highlightbackground",
            active ? c.accent : c.border,
            "-highlightcolor",
            c.accent};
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
