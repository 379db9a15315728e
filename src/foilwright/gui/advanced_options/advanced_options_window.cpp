/*
 * Builds a secondary window whose fields write straight into state owned elsewhere, and keeps its
 * plain Tk backgrounds in step with the theme. The constructor hands build to the window as a
 * callback and then subscribes to theme changes. build fills a scrolling page from top to bottom,
 * alternating its own groups with those of the section and flight panels, and sizes the window
 * last. recolour relies on the canvas handle that build stored.
 */
#include "foilwright/gui/advanced_options/advanced_options_window.hpp"

#include <utility>

#include "foilwright/gui/advanced_options/advanced_fields.hpp"
#include "foilwright/gui/rules/advanced_options.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"
#include "tk/scrolling_page.hpp"

namespace fw::gui {
namespace {

void build_advanced_header(const tk::Widget& outer) {
    secondary_window_header(outer)
        .create("ttk::label", {"-text", "Advanced Options", "-style", styles::kHeroValue})
        .grid({"-row", 0, "-column", 1, "-sticky", "e"});
}

// Opens the window at its content's size, or as tall as the screen allows, the rest scrolled to.
void fit_to_screen(const tk::Widget& window, const tk::ScrollingPage& body) {
    // Tk works out requested sizes when idle, so the pending layout has to run before the page's
    // reqwidth and reqheight mean anything.
    window.update_idletasks();
    const int content_height = body.page().winfo_int("reqheight");
    body.canvas().configure({"-width", body.page().winfo_int("reqwidth"), "-height",
                             window_height_on_screen(content_height, window.winfo_int("screenheight"))});
    // A second pass carries the canvas's new size up to the window, whose reqwidth the next call
    // reads.
    window.update_idletasks();
    // Taller than its content the window would only show empty canvas.
    window.wm("maxsize", {window.winfo_int("reqwidth"), content_height});
}

}  // namespace

AdvancedOptionsWindow::AdvancedOptionsWindow(const tk::Widget& parent, const std::filesystem::path& icon,
                                             AdvancedOptionsLinks links)
    : links_(std::move(links)) {
    // links_ is already filled here because build reads the theme, the panels and the form through
    // it.
    window_.create(parent, {.title = "Advanced options", .background = links_.theme.colors.bg, .icon = icon},
                   [this](const tk::Widget& window) { build(window); });
    // Subscribing comes after create, so an exception there leaves no theme callback pointing at
    // an unfinished object.
    theme_changes_ = links_.theme.changes.subscribe([this](const ThemeColors& colors) { recolour(colors); });
}

void AdvancedOptionsWindow::build(const tk::Widget& window) {
    // The width is fixed and only the height can be dragged, up to the maximum that fit_to_screen
    // sets.
    window.resizable(false, true);
    // The body scrolls, so every group stays reachable on a screen shorter than the window.
    const tk::ScrollingPage body(window, links_.theme.colors.bg, {"-padding", 10});
    // body is local to this call, so the canvas handle is kept for recolour; the callback given to
    // window_ empties it again.
    page_canvas_ = body.canvas();
    const tk::Widget& outer = body.page();
    build_advanced_header(outer);
    // The order of these three calls is the order of the groups on the page.
    links_.section.build_advanced_group(outer);
    build_settings_groups(outer);
    links_.flight.build_advanced_groups(outer);
    // No field has a view of its own to keep the wheel for.
    body.claim_wheel_and_traversal({});
    // This must follow the last group, since the height is measured from the page's whole content.
    fit_to_screen(window, body);
}

// The export lists pass no callback and just change their variable, while the two geometry entries
// also pass schedule_update, as their values affect the preview.
void AdvancedOptionsWindow::build_settings_groups(const tk::Widget& outer) {
    FormVars& form = links_.form;

    const tk::Widget export_group = advanced_group(outer, "Export formats", {1});
    const tk::Obj export_pady = 4;
    field_label(export_group, "DXF entity", 0, 0, export_pady);
    grid_combo(export_group, form.dxf_mode, value_texts(kDxfEntityValues), 14, cell(0, 1, "ew", 0, export_pady));
    field_label(export_group, "PTS format", 1, 0, export_pady);
    grid_combo(export_group, form.pts_format, value_texts(kColumnFormatValues), 14, cell(1, 1, "ew", 0, export_pady));
    field_label(export_group, "CSV format", 2, 0, export_pady);
    grid_combo(export_group, form.csv_format, value_texts(kColumnFormatValues), 14, cell(2, 1, "ew", 0, export_pady));

    const tk::Obj pady = 2;
    const tk::Widget geom = advanced_group(outer, "Geometry (advanced)", {1});
    field_label(geom, "Points/side", 0, 0, pady);
    grid_entry(geom, form.n_side, cell(0, 1, "ew", 0, pady), links_.schedule_update);
    field_label(geom, "Decimals", 1, 0, pady);
    grid_entry(geom, form.decimals, cell(1, 1, "ew", 0, pady), links_.schedule_update);

    const tk::Widget appearance = advanced_group(outer, "Appearance", {1});
    field_label(appearance, "Theme", 0, 0, pady, styles::kPanelLabel);
    // Tk sends this event when the user picks an entry, not when code writes theme_var, so setting
    // the variable elsewhere does not call the handler.
    grid_combo(appearance, links_.theme.theme_var, THEME_OPTION_LABELS, 18, cell(0, 1, "ew", 0, pady))
        .bind("<<ComboboxSelected>>", [this](tk::Event&) { links_.on_theme_changed(); });
    field_note(appearance, "Choose the interface tone that feels more comfortable for long editing sessions.", 1, 0,
               pad(4, 0));
}

void AdvancedOptionsWindow::recolour(const ThemeColors& colors) const {
    // The object and its subscription can outlast the window, and by then page_canvas_ is empty
    // too.
    if (!window()) return;
    window().configure({"-bg", colors.bg});
    page_canvas_.configure({"-bg", colors.bg});
}

}  // namespace fw::gui
