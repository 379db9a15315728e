// The library browser window: one at most, its widgets and their wiring, and closing it.
#include <string>
#include <utility>

#include "foilwright/gui/library_browser/library_browser_window.hpp"
#include "foilwright/gui/main_window/app_context.hpp"
#include "foilwright/gui/rules/library_focus.hpp"
#include "foilwright/gui/rules/library_query.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/layout_widgets.hpp"
#include "tk/fonts.hpp"

namespace fw::gui {
namespace {

// The colours of a chip that stay whether it is active or not.
tk::Args chip_fixed_colors(const ThemeColors& colors) {
    return {"-activebackground", colors.button_hover, "-activeforeground",
            colors.text,         "-highlightcolor",   colors.accent};
}

// A preset chip, made with the inactive colours. Its label is cut: a very long one would take the
// other chips' room and pass X's width limit.
tk::Args chip_options(const std::string& label, const ThemeColors& colors) {
    const ChipColors inactive = chip_colors(false, colors);
    tk::Args options{"-text", chip_text(label), "-relief", "flat", "-borderwidth", 1, "-padx", 10, "-pady", 4};
    options.insert(options.end(), {"-background", inactive.background, "-foreground", inactive.foreground});
    options.insert(options.end(), {"-highlightthickness", 1, "-highlightbackground", inactive.highlight_background});
    const tk::Args fixed = chip_fixed_colors(colors);
    options.insert(options.end(), fixed.begin(), fixed.end());
    return options;
}

tk::Args slider_colors(const ThemeColors& colors) {
    return {"-background",  colors.panel, "-foreground",       colors.text,
            "-troughcolor", colors.entry, "-activebackground", colors.accent};
}

// A minimum-score slider, 0 to 100 in whole steps.
tk::Args slider_options(const tk::DoubleVar& threshold, const ThemeColors& colors) {
    tk::Args options{"-from", 0, "-to", 100, "-resolution", 1, "-orient", "horizontal", "-showvalue", false};
    options.insert(options.end(), {"-length", 80, "-variable", threshold.name(), "-highlightthickness", 0});
    options.insert(options.end(), {"-borderwidth", 0});
    const tk::Args colored = slider_colors(colors);
    options.insert(options.end(), colored.begin(), colored.end());
    return options;
}

tk::Args radar_canvas_colors(const ThemeColors& colors) {
    return {"-background", colors.entry, "-highlightbackground", colors.border, "-highlightcolor", colors.accent};
}

tk::Args results_colors(const ThemeColors& colors) {
    return {"-background",          colors.entry,     "-foreground",       colors.text,
            "-selectbackground",    colors.selection, "-selectforeground", colors.text,
            "-highlightbackground", colors.border,    "-highlightcolor",   colors.accent};
}

}  // namespace

BrowserWindow::BrowserWindow(tk::Widget toplevel_widget, const AirfoilDb& db, std::function<void()> refresh)
    : toplevel(std::move(toplevel_widget)),
      refresh_job(toplevel.interp(), kLibraryRefreshDelayMs, std::move(refresh)),
      session(db) {}

void LibraryBrowserWindow::open_library_browser() {
    if (window_.raise()) {
        refresh_library_browser_results();
        return;
    }
    window_.create(
        host_.root,
        {.title = "Library Browser", .background = host_.colors.bg, .icon = window_icon_path(host_.program_folder)},
        [this](const tk::Widget& top) {
            top.geometry("1280x960");
            state_.window =
                std::make_unique<BrowserWindow>(top, host_.library.db, [this] { refresh_library_browser_results(); });
            build_library_browser(top);
            // Laid out first, so that the first radar fits its canvas.
            host_.root.update_idletasks();
            refresh_library_browser_results();
        });
}

void LibraryBrowserWindow::recolor_library_browser() {
    if (!state_.window) return;
    const ThemeColors& colors = host_.colors;
    const BrowserWindow& window = *state_.window;
    window.toplevel.configure({"-background", colors.bg});
    window.results.configure(results_colors(colors));
    window.radar.configure(radar_canvas_colors(colors));
    for (const tk::Widget& slider : window.sliders) {
        if (slider) slider.configure(slider_colors(colors));
    }
    for (const auto& [label, chip] : window.usage_buttons) chip.configure(chip_fixed_colors(colors));
    refresh_library_usage_preset_buttons();
    refresh_library_radar();
}

void LibraryBrowserWindow::close_library_browser() {
    window_.close();
}

void LibraryBrowserWindow::build_library_browser(const tk::Widget& top) {
    const tk::Widget outer = top.create("ttk::frame", {"-padding", 10});
    outer.pack({"-fill", "both", "-expand", true});
    build_browser_header(outer);
    build_browser_filters(outer);
    refresh_library_usage_preset_buttons();
    refresh_usage_filter_hint();
    build_browser_radar(outer);
    // Packed before the list that takes the rest of the height, so the buttons always keep theirs.
    const tk::Widget actions = outer.create("ttk::frame");
    actions.pack({"-side", "bottom", "-fill", "x", "-pady", pad(8, 0)});
    actions
        .create("ttk::button",
                {"-text", "Apply profile", "-command", actions.command([this] { preview_selected_library_profile(); })})
        .pack({"-side", "left"});
    actions.create("ttk::button", {"-text", "Close", "-command", actions.command([this] { close_library_browser(); })})
        .pack({"-side", "right"});
    build_browser_results(outer);
}

void LibraryBrowserWindow::build_browser_header(const tk::Widget& outer) {
    const tk::Widget header = secondary_window_header(outer);
    const tk::Widget right = header.create("ttk::frame", {"-style", styles::kHeroFrame});
    right.grid({"-row", 0, "-column", 1, "-sticky", "e"});
    right.create("ttk::label", {"-text", "Library Browser", "-style", styles::kHeroValue}).pack({"-anchor", "e"});
}

void LibraryBrowserWindow::build_browser_filters(const tk::Widget& outer) {
    const tk::Widget filters = outer.create("ttk::labelframe", {"-text", "Usage Presets", "-padding", 8});
    filters.pack({"-fill", "x"});
    filters.grid_columnconfigure(1, {"-weight", 1});
    const auto add_search_row = [&](int row, const std::string& caption, const tk::StringVar& var) {
        grid_label(filters, caption, {"-row", row, "-column", 0, "-sticky", "w", "-pady", pad(0, 4)});
        const tk::Widget entry = filters.create("ttk::entry", {"-textvariable", var.name(), "-width", 28});
        entry.grid({"-row", row, "-column", 1, "-sticky", "ew", "-padx", pad(8, 0), "-pady", pad(0, 4)});
        entry.bind("<KeyRelease>", [this](tk::Event&) { schedule_library_browser_refresh(); });
    };
    add_search_row(0, "Search / Filter profile", state_.search);
    add_search_row(1, "Usage filter", state_.usage_search);

    const tk::Widget chips = filters.create("ttk::frame");
    chips.grid({"-row", 2, "-column", 0, "-columnspan", 2, "-sticky", "w"});
    build_browser_chips(chips);

    grid_label(filters, "Click presets to toggle filters. All = reset filters.",
               {"-row", 4, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady", pad(6, 0)}, styles::kMutedLabel);
    filters.create("ttk::label", {"-textvariable", state_.count.name(), "-style", styles::kMutedLabel})
        .grid({"-row", 5, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady", pad(4, 0)});
}

void LibraryBrowserWindow::build_browser_chips(const tk::Widget& chips) {
    const ThemeColors& colors = host_.colors;
    BrowserWindow& window = *state_.window;
    const std::vector<UsagePreset>& presets = host_.library.usage_presets;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const std::string& label = presets[i].label;
        const tk::Widget chip = chips.create("button", chip_options(label, colors));
        chip.configure({"-command", chip.command([this, label] { on_library_usage_preset_clicked(label); })});
        chip.grid({"-row", 0, "-column", i, "-padx", pad(0, 6), "-pady", 2, "-sticky", "w"});
        window.usage_buttons.insert_or_assign(label, chip);
    }

    const auto columns = slider_columns(make_usage_presets(presets));
    for (const auto& column : columns) {
        if (column) chips.grid_columnconfigure(*column, {"-weight", 1});
    }
    for (const UsageKindInfo& info : kUsageKinds) {
        const auto k = static_cast<std::size_t>(info.kind);
        // A kind without a chip of its own has no slider: under another chip it would change the wrong filter.
        if (!columns[k]) continue;
        const tk::Widget frame = chips.create("ttk::frame");
        frame.grid({"-row", 1, "-column", *columns[k], "-sticky", "ew", "-padx", pad(0, 6), "-pady", pad(0, 2)});
        const tk::Widget slider = frame.create("scale", slider_options(state_.threshold(info.kind), colors));
        const UsageKind kind = info.kind;
        slider.configure({"-command", slider.command_args([this, kind](const std::vector<std::string>&) {
                              on_library_slider_changed(kind);
                          })});
        slider.pack({"-fill", "x"});
        window.sliders[k] = slider;
    }
}

void LibraryBrowserWindow::build_browser_radar(const tk::Widget& outer) {
    const ThemeColors& colors = host_.colors;
    const tk::Widget panel = outer.create("ttk::labelframe", {"-text", "Radar Selection", "-padding", 8});
    panel.pack({"-fill", "x", "-pady", pad(8, 0)});
    tk::Args options{"-width", kRadarCanvasWidth, "-height", kRadarCanvasHeight, "-highlightthickness", 1};
    const tk::Args colored = radar_canvas_colors(colors);
    options.insert(options.end(), colored.begin(), colored.end());
    const tk::Canvas canvas = tk::Canvas::create(panel, options);
    canvas.pack({"-fill", "x"});
    canvas.bind("<Button-1>", [this](tk::Event& e) { on_library_radar_click(e.x, e.y); });
    // The radar fills the canvas: drawn again whenever the canvas takes another size, the first time
    // before the window is first shown.
    canvas.bind("<Configure>", [this](tk::Event&) { refresh_library_radar_size(); });
    // The link is redrawn with every radar; its bindings stay on its tag.
    const std::string link(kRatingsDocLinkTag);
    canvas.tag_bind(link, "<Button-1>", [this](tk::Event& e) {
        on_ratings_doc_link_click();
        e.break_chain();
    });
    canvas.tag_bind(link, "<Enter>", [canvas](tk::Event&) { canvas.configure({"-cursor", "hand2"}); });
    canvas.tag_bind(link, "<Leave>", [canvas](tk::Event&) { canvas.configure({"-cursor", ""}); });
    state_.window->radar = canvas;
    panel.create("ttk::label", {"-textvariable", state_.radar_hint.name(), "-style", styles::kMutedLabel})
        .pack({"-anchor", "w", "-pady", pad(6, 0)});
}

void LibraryBrowserWindow::build_browser_results(const tk::Widget& outer) {
    const ThemeColors& colors = host_.colors;
    const tk::Widget panel = outer.create("ttk::labelframe", {"-text", "Profiles", "-padding", 8});
    panel.pack({"-fill", "both", "-expand", true, "-pady", pad(8, 0)});
    tk::Args options{"-activestyle", "none", "-font", tk::font(host_.root.interp(), "Segoe UI", 11), "-borderwidth", 0};
    options.insert(options.end(), {"-highlightthickness", 1});
    const tk::Args colored = results_colors(colors);
    options.insert(options.end(), colored.begin(), colored.end());
    const tk::Listbox list = tk::Listbox::create(panel, options);
    list.pack({"-side", "left", "-fill", "both", "-expand", true});
    const tk::Widget scroll =
        panel.create("ttk::scrollbar", {"-orient", "vertical", "-command", command_prefix(list, "yview")});
    scroll.pack({"-side", "right", "-fill", "y"});
    list.configure({"-yscrollcommand", command_prefix(scroll, "set")});
    list.bind("<<ListboxSelect>>", [this](tk::Event&) { preview_selected_library_profile(); });
    list.bind("<Double-Button-1>", [this](tk::Event&) { preview_selected_library_profile(); });
    state_.window->results = list;
}

LibraryBrowserWindow::LibraryBrowserWindow(LibraryBrowserHost host, const std::string& all_preset_label)
    : host_(std::move(host)), state_(host_.root.interp(), all_preset_label) {}

BrowserState::BrowserState(const tk::Interp& interp, const std::string& all_preset_label)
    : search(interp, ""),
      usage_search(interp, ""),
      autostable_threshold(interp, kDefaultMinimumScore),
      high_lift_threshold(interp, kDefaultMinimumScore),
      rotating_threshold(interp, kDefaultMinimumScore),
      famous_threshold(interp, kDefaultMinimumScore),
      hydro_threshold(interp, kDefaultMinimumScore),
      filter(all_preset_label),
      count(interp, "Profiles: -"),
      radar_hint(interp, std::string(kRadarIdleHint)) {}

tk::DoubleVar& BrowserState::threshold(UsageKind kind) {
    switch (kind) {
    case UsageKind::autostable:
        return autostable_threshold;
    case UsageKind::high_lift:
        return high_lift_threshold;
    case UsageKind::rotating:
        return rotating_threshold;
    case UsageKind::famous:
        return famous_threshold;
    case UsageKind::hydro:
        break;
    }
    return hydro_threshold;
}

}  // namespace fw::gui
