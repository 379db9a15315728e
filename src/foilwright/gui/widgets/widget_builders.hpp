// Small builders of the groups, entries, combo boxes and rows the windows share.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foilwright/gui/rules/themes.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "tk/controls.hpp"
#include "tk/obj.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// The maker's web domain of the brand line and the footer, under the reserved ".example".
inline constexpr std::string_view kMakerDomain = "brenlow.example";

// The brand signature beside or under the product name in the windows' headers.
inline std::string brand_signature() {
    return "Brand: Brenlow | Ilmar Vask | " + std::string(kMakerDomain);
}

// The state of a field that only some settings enable: an entry, or a read-only combo box.
inline const char* normal_or_disabled(bool enabled) {
    return enabled ? "normal" : "disabled";
}
inline const char* readonly_or_disabled(bool enabled) {
    return enabled ? "readonly" : "disabled";
}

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
inline tk::Args source_button_colours(const ThemeColors& c, bool active) {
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

// The header band of a secondary window, packed into its body frame: the product name over the
// brand signature at the left; the caller puts the window's own name into column 1.
inline tk::Widget secondary_window_header(const tk::Widget& outer) {
    const tk::Widget header = outer.create("ttk::frame", {"-style", styles::kHeroFrame, "-padding", pad(10, 6)});
    header.pack({"-fill", "x", "-pady", pad(0, 8)});
    header.grid_columnconfigure(0, {"-weight", 1});
    header.grid_columnconfigure(1, {"-weight", 0});
    const tk::Widget left = header.create("ttk::frame", {"-style", styles::kHeroFrame});
    left.grid({"-row", 0, "-column", 0, "-sticky", "w"});
    const tk::Widget title_row = left.create("ttk::frame", {"-style", styles::kHeroFrame});
    title_row.pack({"-anchor", "w"});
    title_row.create("ttk::label", {"-text", "Foilwright", "-style", styles::kHeroTitle}).pack({"-side", "left"});
    left.create("ttk::label", {"-text", brand_signature(), "-style", styles::kHeroSignature})
        .pack({"-anchor", "w", "-pady", pad(2, 0)});
    return header;
}

// The theme's colours on a plain slider.
inline tk::Args slider_colours(const ThemeColors& c) {
    return {"-bg", c.panel, "-fg", c.fg, "-troughcolor", c.entry, "-activebackground", c.accent};
}

// The options every plain slider of the main window shares: its variable and range, whole steps,
// the theme's colours.
inline tk::Args slider_options(const tk::Variable& var, double from, double to, bool show_value, const ThemeColors& c) {
    tk::Args options{"-variable", var.name(), "-from", from, "-to", to, "-resolution", 1};
    options.insert(options.end(), {"-orient", "horizontal", "-showvalue", show_value, "-highlightthickness", 0});
    const tk::Args colours = slider_colours(c);
    options.insert(options.end(), colours.begin(), colours.end());
    return options;
}

// A plain slider in the theme's colours again, after a theme change.
inline void recolour_slider(const tk::Widget& slider, const ThemeColors& c) {
    tk::Args options = slider_colours(c);
    options.insert(options.end(),
                   {"-highlightthickness", 0, "-highlightbackground", c.panel, "-highlightcolor", c.accent});
    slider.configure(options);
}

// A themed label placed with grid.
inline tk::Widget grid_label(const tk::Widget& parent, const std::string& text, const tk::Args& grid,
                             std::string_view style = styles::kPanelLabel) {
    tk::Args options{"-text", text};
    if (!style.empty()) options.insert(options.end(), {"-style", style});
    const tk::Widget label = parent.create("ttk::label", options);
    label.grid(grid);
    return label;
}

// A labelled group with the four-column scheme: label, input, label, input.
inline tk::Widget input_group(const tk::Widget& parent, const std::string& text, const tk::Args& pack_options,
                              std::initializer_list<int> wide_columns, int padding = 8) {
    const tk::Widget group = parent.create("ttk::labelframe", {"-text", text, "-padding", padding});
    group.pack(pack_options);
    for (int column : wide_columns) group.grid_columnconfigure(column, {"-weight", 1});
    return group;
}

// A themed entry bound to a variable, placed with grid; key releases run `on_key`, when given.
inline tk::Widget grid_entry(const tk::Widget& parent, const tk::Variable& var, const tk::Args& grid,
                             std::function<void()> on_key = {}) {
    const tk::Widget entry = parent.create("ttk::entry", {"-textvariable", var.name(), "-width", 10});
    entry.grid(grid);
    if (on_key) entry.bind("<KeyRelease>", [on_key = std::move(on_key)](tk::Event&) { on_key(); });
    return entry;
}

// A read-only combo box bound to a variable and offering `values`, placed with grid.
inline tk::Combobox grid_combo(const tk::Widget& parent, const tk::Variable& var,
                               const std::vector<std::string>& values, int width, const tk::Args& grid) {
    const tk::Combobox box =
        tk::Combobox::create(parent, {"-textvariable", var.name(), "-state", "readonly", "-width", width});
    box.values(values);
    box.grid(grid);
    return box;
}

// Widgets hidden and shown again together, each back in the grid cell it had when the group was made.
class GridGroup {
public:
    GridGroup() = default;
    explicit GridGroup(const std::vector<tk::Widget>& widgets) {
        for (const tk::Widget& widget : widgets) placed_.emplace_back(widget, widget.grid_info().value());
    }

    void show(bool visible) const {
        for (const auto& [widget, info] : placed_) {
            if (visible) {
                widget.grid(info);
            } else {
                widget.grid_remove();
            }
        }
    }

private:
    std::vector<std::pair<tk::Widget, tk::GridInfo>> placed_;
};

// The grid options of one cell of a group.
inline tk::Args cell(int row, int column, const char* sticky, const tk::Obj& padx, const tk::Obj& pady,
                     int columnspan = 1) {
    return {"-row", row, "-column", column, "-columnspan", columnspan, "-sticky", sticky, "-padx", padx, "-pady", pady};
}

}  // namespace fw::gui
