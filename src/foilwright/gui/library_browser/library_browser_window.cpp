// The library browser window: one at most, its widgets and their wiring, the chips and sliders that
// filter its query, the result list and the preview of a chosen profile in the main window.
#include <cstddef>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/library_browser/library_browser_window.hpp"
#include "foilwright/gui/main_window/app_context.hpp"
#include "foilwright/gui/rules/library_focus.hpp"
#include "foilwright/gui/rules/library_query.hpp"
#include "foilwright/gui/rules/library_values.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"
#include "tk/fonts.hpp"

namespace fw::gui {
namespace {

// The colours of a chip that stay whether it is active or not.
tk::Args chip_fixed_colors(const ThemeColors& colors) {
    // Both chip_options, when a chip is made, and recolour, when the theme changes, take these
    // from here, so the two cannot drift apart. The colours that depend on the filter are set by
    // refresh_usage_preset_buttons instead.
    return {"-activebackground", colors.button_hover, "-activeforeground",
            colors.text,         "-highlightcolor",   colors.accent};
}

// A preset chip, made with the inactive colours. Its label is cut: a very long one would take the
// other chips' room and pass X's width limit.
tk::Args chip_options(const std::string& label, const ThemeColors& colors) {
    const ChipColors inactive = chip_colors(false, colors);
    tk::Args options{"-text", chip_text(label), "-relief", "flat", "-borderwidth", 1, "-padx", 10, "-pady", 4};
    options.insert(options.end(), {"-background", inactive.background, "-foreground", inactive.foreground});
    // Tk draws the highlight ring in -highlightbackground while the chip lacks the keyboard focus
    // and in -highlightcolor while it has it, so this one-pixel ring serves as the chip's border.
    options.insert(options.end(), {"-highlightthickness", 1, "-highlightbackground", inactive.highlight_background});
    const tk::Args fixed = chip_fixed_colors(colors);
    options.insert(options.end(), fixed.begin(), fixed.end());
    return options;
}

// A minimum-score slider, 0 to 100 in whole steps.
tk::Args slider_options(const tk::DoubleVar& threshold, const ThemeColors& colors) {
    tk::Args options{"-from", 0, "-to", 100, "-resolution", 1, "-orient", "horizontal", "-showvalue", false};
    // The shared variable ties the slider to the filter both ways: a drag writes the threshold,
    // and a threshold set by refresh_results moves the slider. The length of 80 is a starting
    // value that sync_preset_slider_widths fits to the chip above.
    options.insert(options.end(), {"-length", 80, "-variable", threshold.name(), "-highlightthickness", 0});
    options.insert(options.end(), {"-borderwidth", 0});
    const tk::Args colours = slider_colours(colors);
    options.insert(options.end(), colours.begin(), colours.end());
    return options;
}

// The text keeps one colour whether its line is selected or not; only the background marks the
// selection. build_results and recolour both use this set.
tk::Args results_colors(const ThemeColors& colors) {
    return {"-background",          colors.entry,     "-foreground",       colors.text,
            "-selectbackground",    colors.selection, "-selectforeground", colors.text,
            "-highlightbackground", colors.border,    "-highlightcolor",   colors.accent};
}

// Sets only the options whose text differs: a widget given its own values again still lays itself
// out and redraws, and a chip click would do that for every chip and slider.
void configure_changed(const tk::Widget& widget, const std::vector<std::pair<std::string, std::string>>& options) {
    // The comparison is between texts, so a value must be spelled as Tk reports it. A slider whose
    // -length reads "80" and is given "80" adds nothing here.
    tk::Args changed;
    for (const auto& [option, value] : options) {
        if (widget.cget(option).str() != value) changed.insert(changed.end(), {option, value});
    }
    // In Tk, configure without options is a query that lists every option, so the call is made
    // only when there is something to set.
    if (!changed.empty()) widget.configure(changed);
}

// Shows `lines` in place of `shown` as filling the list afresh leaves it: those lines, none selected,
// the first on top and the last active. Tk measures every line it is given, so lines already shown
// stay when the new list only adds lines and inserting them costs less.
void show_result_lines(const tk::Listbox& list, const std::vector<std::string>& shown,
                       const std::vector<std::string>& lines) {
    // `shown` must be exactly what the listbox holds, since the insertions are worked out from it
    // and not from the widget. Equal lists skip to the resets at the end, and no line is measured
    // again.
    if (lines != shown) {
        const auto blocks = insertions_between(shown, lines);
        if (!blocks || !insertions_pay(*blocks, lines.size())) {
            // A full refill needs none of the resets below, so it returns at once.
            list.set_items(lines);
            return;
        }
        // block.first is both the place in `lines` and the place in the listbox, which holds only
        // if the blocks come in ascending order. From {B, D} to {A, B, C, D}, A goes in at 0 and
        // gives {A, B, D}, then C goes in at 2. Inserting C first would put it after D.
        for (const InsertedLines& block : *blocks) {
            list.insert(static_cast<int>(block.first), std::span(lines).subspan(block.first, block.count));
        }
    }
    // Lines that stayed also kept their selection, scroll position and active line, so all three
    // are put back to what a refill gives.
    list.selection_clear();
    list.yview_moveto(0);
    list.activate_last();
}

}  // namespace

// state_ is built from host_, not from the parameter, which has been moved from by then. This
// relies on host_ being declared before state_ in the class.
LibraryBrowserWindow::LibraryBrowserWindow(LibraryBrowserHost host)
    : host_(std::move(host)), state_(host_.root.interp(), host_.library.presets().all_label) {}

// An open window is only raised and queried again; its widgets are not rebuilt.
void LibraryBrowserWindow::open() {
    if (window_.raise()) {
        refresh_results();
        return;
    }
    const ThemeColors& colors = host_.theme.colors;
    window_.create(
        host_.root,
        {.title = "Library Browser", .background = colors.bg, .icon = window_icon_path(host_.program_folder)},
        [this](const tk::Widget& top) {
            top.geometry("1280x960");
            // This must come before build, which stores the chips, sliders, radar and result list
            // in state_.window as it makes them.
            state_.window = std::make_unique<BrowserWindow>(top, host_.library.db(), [this] { refresh_results(); });
            build(top);
            // Subscribed after build, so a theme change finds the widgets that recolour uses. The
            // subscription is kept in the window's own state and not in this object, which
            // outlives the window.
            state_.window->recolouring =
                host_.theme.changes.subscribe([this](const ThemeColors& colors) { recolour(colors); });
            // Laid out first, so that the first radar fits its canvas.
            host_.root.update_idletasks();
            // build makes an empty list and a radar without content; this first query fills both.
            refresh_results();
        });
}

void LibraryBrowserWindow::recolour(const ThemeColors& colors) {
    if (!state_.window) return;
    BrowserWindow& window = *state_.window;
    window.toplevel.configure({"-background", colors.bg});
    window.results.configure(results_colors(colors));
    // A usage kind that has no chip has no slider either, so its entry is empty and is passed
    // over.
    for (const tk::Widget& slider : window.sliders) {
        if (slider) slider.configure(slider_colours(colors));
    }
    for (const auto& [label, chip] : window.usage_buttons) chip.configure(chip_fixed_colors(colors));
    // This reads host_.theme.colors and not the `colors` argument, so the theme state must already
    // hold the new colours when it notifies.
    refresh_usage_preset_buttons();
    // The radar needs no check here: build creates it before open subscribes to theme changes.
    window.radar->recolour(colors);
}

// state_.window is reset by the callback given to window_ in the class, not here. The search
// texts, thresholds and active presets stay in state_ for the next opening.
void LibraryBrowserWindow::close() {
    window_.close();
}

void LibraryBrowserWindow::build(const tk::Widget& top) {
    const tk::Widget outer = top.create("ttk::frame", {"-padding", 10});
    outer.pack({"-fill", "both", "-expand", true});
    build_browser_header(outer);
    build_filters(outer);
    // The filter may still hold presets from an earlier opening, while chips are made in the
    // inactive colours, so the active ones are coloured here. The sliders exist by now too and get
    // their widths in the same call.
    refresh_usage_preset_buttons();
    refresh_usage_filter_hint();
    // The radar is handed callbacks instead of data: it asks for its content through radar_content
    // and reports a focus through on_radar_focus. It shares radar_hint, so a hint set anywhere in
    // this class reaches it.
    state_.window->radar.emplace(
        outer, state_.radar_hint, host_.theme.colors,
        RadarLinks{.content = [this] { return radar_content(); },
                   .focus = [this](const RadarFocus& focus, int x, int y) { on_radar_focus(focus, x, y); },
                   .open_ratings_doc = [this] { host_.open_external_url(ratings_doc_url(host_.program_folder)); }});
    // Packed before the list that takes the rest of the height, so the buttons always keep theirs.
    const tk::Widget actions = outer.create("ttk::frame");
    actions.pack({"-side", "bottom", "-fill", "x", "-pady", pad(8, 0)});
    actions
        .create("ttk::button",
                {"-text", "Apply profile", "-command", actions.command([this] { preview_selected_profile(); })})
        .pack({"-side", "left"});
    actions.create("ttk::button", {"-text", "Close", "-command", actions.command([this] { close(); })})
        .pack({"-side", "right"});
    // Packed last because it expands: it gets the height that the filters, the radar and the
    // buttons leave.
    build_results(outer);
}

void LibraryBrowserWindow::build_browser_header(const tk::Widget& outer) {
    const tk::Widget header = secondary_window_header(outer);
    const tk::Widget right = header.create("ttk::frame", {"-style", styles::kHeroFrame});
    right.grid({"-row", 0, "-column", 1, "-sticky", "e"});
    right.create("ttk::label", {"-text", "Library Browser", "-style", styles::kHeroValue}).pack({"-anchor", "e"});
}

// The grid holds the two search rows at 0 and 1, the chips with their sliders at 2, the help text
// at 4 and the count line at 5. Row 3 is empty and takes no height.
void LibraryBrowserWindow::build_filters(const tk::Widget& outer) {
    const tk::Widget filters = outer.create("ttk::labelframe", {"-text", "Usage Presets", "-padding", 8});
    filters.pack({"-fill", "x"});
    // Only the column of the entries has a weight, so they widen with the window while the
    // captions keep their width.
    filters.grid_columnconfigure(1, {"-weight", 1});
    const auto add_search_row = [&](int row, const std::string& caption, const tk::StringVar& var) {
        grid_label(filters, caption, {"-row", row, "-column", 0, "-sticky", "w", "-pady", pad(0, 4)});
        const tk::Widget entry = filters.create("ttk::entry", {"-textvariable", var.name(), "-width", 28});
        entry.grid({"-row", row, "-column", 1, "-sticky", "ew", "-padx", pad(8, 0), "-pady", pad(0, 4)});
        // By the time the key is released the entry has taken it, so the variable already holds
        // the new text. Text set from code raises no key event and needs its own refresh.
        entry.bind("<KeyRelease>", [this](tk::Event&) { schedule_refresh(); });
    };
    add_search_row(0, "Search / Filter profile", state_.search);
    add_search_row(1, "Usage filter", state_.usage_search);

    const tk::Widget chips = filters.create("ttk::frame");
    chips.grid({"-row", 2, "-column", 0, "-columnspan", 2, "-sticky", "w"});
    build_chips(chips);

    grid_label(filters, "Click presets to toggle filters. All = reset filters.",
               {"-row", 4, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady", pad(6, 0)}, styles::kMutedLabel);
    filters.create("ttk::label", {"-textvariable", state_.count.name(), "-style", styles::kMutedLabel})
        .grid({"-row", 5, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady", pad(4, 0)});
}

// Preset i gets its chip at row 0, column i, and a slider goes at row 1 in the column of its
// kind's chip. Both share one grid so that they line up.
void LibraryBrowserWindow::build_chips(const tk::Widget& chips) {
    const ThemeColors& colors = host_.theme.colors;
    BrowserWindow& window = *state_.window;
    const std::vector<UsagePreset>& presets = host_.library.presets().list;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const std::string& label = presets[i].label;
        const tk::Widget chip = chips.create("button", chip_options(label, colors));
        // Set after creation because the command is registered on the chip itself. The label is
        // captured as a copy, so the callback does not depend on the preset list staying in place.
        chip.configure({"-command", chip.command([this, label] { on_usage_preset_clicked(label); })});
        chip.grid({"-row", 0, "-column", i, "-padx", pad(0, 6), "-pady", 2, "-sticky", "w"});
        window.usage_buttons.insert_or_assign(label, chip);
    }

    // There is one optional column for each usage kind, indexed by the kind's number, as
    // window.sliders is.
    const auto columns = slider_columns(host_.library.presets());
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
        // Tk appends the new value to a scale's command, hence the form that takes arguments. The
        // value is ignored because the shared variable already holds it.
        slider.configure({"-command", slider.command_args(
                                          [this, kind](const std::vector<std::string>&) { on_slider_changed(kind); })});
        slider.pack({"-fill", "x"});
        window.sliders[k] = slider;
    }
}

void LibraryBrowserWindow::build_results(const tk::Widget& outer) {
    const ThemeColors& colors = host_.theme.colors;
    const tk::Widget panel = outer.create("ttk::labelframe", {"-text", "Profiles", "-padding", 8});
    panel.pack({"-fill", "both", "-expand", true, "-pady", pad(8, 0)});
    // Without an active style the active line has no mark of its own. Otherwise the last line,
    // which show_result_lines leaves active, would stand out for no reason.
    tk::Args options{"-activestyle", "none", "-font", tk::font(host_.root.interp(), "Segoe UI", 11), "-borderwidth", 0};
    options.insert(options.end(), {"-highlightthickness", 1});
    const tk::Args colored = results_colors(colors);
    options.insert(options.end(), colored.begin(), colored.end());
    const tk::Listbox list = tk::Listbox::create(panel, options);
    list.pack({"-side", "left", "-fill", "both", "-expand", true});
    const tk::Widget scroll =
        panel.create("ttk::scrollbar", {"-orient", "vertical", "-command", command_prefix(list, "yview")});
    scroll.pack({"-side", "right", "-fill", "y"});
    // The second half of a two-way link: the scrollbar moves the list through yview, and the list
    // reports its visible part back through set. It is made here because the scrollbar needs the
    // list to exist first.
    list.configure({"-yscrollcommand", command_prefix(scroll, "set")});
    list.bind("<<ListboxSelect>>", [this](tk::Event&) { preview_selected_profile(); });
    list.bind("<Double-Button-1>", [this](tk::Event&) { preview_selected_profile(); });
    // The handle is empty until this point, so nothing that fills or reads the list may run
    // earlier in build.
    state_.window->results = list;
}

// The click changes the filter first; the chips, the hint and the query then all read the new
// state from it. An ignored click changed nothing, so it costs no query.
void LibraryBrowserWindow::on_usage_preset_clicked(const std::string& label) {
    const ChipClick click = state_.filter.click(label);
    if (click == ChipClick::ignored) return;
    // A reset also empties both search fields. The query further down runs after this, so it sees
    // them empty.
    if (click == ChipClick::reset) {
        state_.search.set("");
        state_.usage_search.set("");
    }
    refresh_usage_preset_buttons();
    refresh_usage_filter_hint();
    refresh_results();
}

void LibraryBrowserWindow::on_slider_changed(UsageKind kind) {
    // A move switches its preset on, never off; the query follows the last move of a drag.
    if (state_.filter.activate_for_slider(host_.library.presets().kind_label(kind))) {
        // Skipped when the filter reports no change, so the later steps of a drag do not redo the
        // chips and the hint.
        refresh_usage_preset_buttons();
        refresh_usage_filter_hint();
    }
    // Needed even when the preset was already active, since the threshold itself has moved.
    schedule_refresh();
}

void LibraryBrowserWindow::refresh_usage_preset_buttons() {
    if (!state_.window) return;
    for (const auto& [label, chip] : state_.window->usage_buttons) {
        const ChipColors colors = chip_colors(state_.filter.is_active(label), host_.theme.colors);
        configure_changed(chip, {{"-background", colors.background},
                                 {"-foreground", colors.foreground},
                                 {"-highlightbackground", colors.highlight_background}});
    }
    // Done after the colours, so each call leaves both the chips and the sliders under them up to
    // date.
    sync_preset_slider_widths();
}

void LibraryBrowserWindow::sync_preset_slider_widths() {
    if (!state_.window) return;
    const BrowserWindow& window = *state_.window;
    const UsagePresets& presets = host_.library.presets();
    for (const UsageKindInfo& info : kUsageKinds) {
        const tk::Widget& slider = window.sliders[static_cast<std::size_t>(info.kind)];
        const auto chip = window.usage_buttons.find(presets.kind_label(info.kind));
        // A kind needs both its slider and its chip to be matched; with either one missing there
        // is nothing to fit.
        if (!slider || chip == window.usage_buttons.end()) continue;
        try {
            // Tk works out sizes when idle, and a chip not yet laid out reports a width of 1.
            // Running the pending layout first gives the real width, also after the previous
            // slider's length was changed.
            host_.root.update_idletasks();
            // No value means that this chip's width gives no usable length, and the slider stays
            // as it is.
            if (const auto length = slider_length_for_chip(chip->second.winfo_int("width"))) {
                configure_changed(slider, {{"-length", std::to_string(*length)}});
            }
        } catch (const std::exception&) {
            // This slider keeps its length; the others are still matched.
        }
    }
}

std::vector<std::string> LibraryBrowserWindow::active_filter_labels() const {
    return filter_labels(host_.library.presets(), state_.filter.active());
}

void LibraryBrowserWindow::refresh_usage_filter_hint() {
    // The hint line is shared with on_radar_focus, and the last writer wins: a chip click replaces
    // the text of an earlier radar focus.
    state_.radar_hint.set(usage_filter_hint(active_filter_labels()));
}

void LibraryBrowserWindow::refresh_radar() {
    // Does nothing while the window is closed or its radar is not built yet, so callers need no
    // check of their own.
    if (state_.window && state_.window->radar) state_.window->radar->draw();
}

RadarContent LibraryBrowserWindow::radar_content() {
    // Not checked for null: the radar that asks for this content belongs to the open window.
    BrowserWindow& window = *state_.window;
    std::string selected = host_.current_profile_name();
    // On the window's kept connection: the lines are read again after every query.
    const auto read_usage = [&window](const std::string& name, std::int64_t limit) {
        return window.session.list_profile_usage(name, limit);
    };
    // The cache is emptied by refresh_results after each query. `selected` is still needed here
    // and is moved from only in the return below.
    std::vector<std::string> usage_lines = state_.usage_overlay_cache.lines(read_usage, selected, kRadarUsageLines);
    return {.rows = state_.rows, .selected = std::move(selected), .usage_lines = std::move(usage_lines)};
}

void LibraryBrowserWindow::on_radar_focus(const RadarFocus& focus, int x, int y) {
    // No query is run: the rows of the last one are listed again in the order of the ranking.
    // ranked_rows holds indexes into state_.rows, so the rows must not change between the ranking
    // and this call.
    populate_results_list(build_result_list(state_.rows, focus.ranked_rows, &focus.distance_by_name));
    // An empty ranking leaves the list empty and the preview untouched, but the hint is still
    // updated.
    if (!focus.ranked_rows.empty()) {
        const tk::Listbox& results = state_.window->results;
        results.selection_clear();
        results.selection_set(0);
        // Refilling leaves the last line active, so the first is activated for the keyboard to
        // continue from the selected line.
        results.activate(0);
        results.see(0);
        // Selecting by command raises no selection event: the profile is previewed once, here.
        preview_profile_name(value_text(state_.rows.at(focus.ranked_rows.front()).name));
    }
    state_.radar_hint.set(radar_focus_hint(x, y, active_filter_labels()));
}

void LibraryBrowserWindow::schedule_refresh() {
    // Used for typing and slider moves, which come in bursts; chip clicks call refresh_results
    // directly.
    if (state_.window) state_.window->refresh_job.trigger();
}

void LibraryBrowserWindow::refresh_results() {
    if (!state_.window) return;
    BrowserWindow& window = *state_.window;
    const std::string search = state_.search.get();
    const std::string usage_search = state_.usage_search.get();
    const LibraryFilterInputs inputs{search, usage_search, [this](UsageKind kind) -> std::optional<double> {
                                         try {
                                             // Reading the variable throws when its text is not a
                                             // number, and the handler turns that into an empty
                                             // value instead of failing the whole query.
                                             return state_.threshold(kind).get();
                                         } catch (const std::exception&) {
                                             return std::nullopt;  // unreadable: the default minimum
                                         }
                                     }};
    const BrowserQuery built = build_browser_query(host_.library.presets(), state_.filter.active(), inputs);
    // The values go back into the variables that the sliders share, so the sliders show them too.
    for (const ThresholdWrite& write : built.threshold_writes) state_.threshold(write.kind).set(write.value);

    BrowserRowsResult result =
        query_browser_rows(host_.library.db(), window.session, built.query, state_.total_rated_count);
    if (result.rows) {
        // Only the vector is moved out. The optional still counts as filled, so the test of
        // result.rows for the count line below still tells success from failure.
        state_.rows = std::move(*result.rows);
    } else {
        // The list and the radar show the same empty set, and the count line says why.
        state_.rows.clear();
        host_.library.note_query_failure(result.error);
    }
    ResultList list = build_result_list(state_.rows);
    // Rows without a name are not listed, so they are not counted either.
    state_.count.set(result.rows ? library_count_text(list.labels.size(), state_.total_rated_count)
                                 : library_failed_count_text(result.error));
    // Must come before refresh_radar, which would otherwise draw usage lines kept from before this
    // query.
    state_.usage_overlay_cache.clear();
    // The list is moved away here, so the count above has to be taken first. The search for the
    // current profile below needs the labels that this call stores.
    populate_results_list(std::move(list));
    refresh_radar();
    // Refilling cleared the selection, so the main window's profile is selected again if it is
    // still listed. If the filter has removed it, nothing is selected. The profile itself has not
    // changed, so no preview is run.
    if (const auto line = host_.library.line_of_name(window.result_labels, host_.current_profile_name())) {
        const int index = static_cast<int>(*line);
        window.results.selection_set(index);
        window.results.see(index);
    }
}

void LibraryBrowserWindow::populate_results_list(ResultList list) {
    if (!state_.window) return;
    BrowserWindow& window = *state_.window;
    // Called while result_labels still holds the old lines, which are what the listbox shows.
    // Storing the new ones first would make both lists look equal, and the widget would keep its
    // old text.
    show_result_lines(window.results, window.result_labels, list.labels);
    window.result_labels = std::move(list.labels);
    // name_of_line looks up a chosen line in this map, so it has to be replaced together with the
    // labels.
    host_.library.show_lines(std::move(list.display_to_name));
}

void LibraryBrowserWindow::preview_profile_name(const std::string& name) {
    if (name.empty()) return;
    // Must come before the radar is drawn, because radar_content asks the host for the current
    // profile's name.
    host_.preview_profile(name);
    // The radar's bars and usage lines follow the choice.
    refresh_radar();
}

void LibraryBrowserWindow::preview_selected_profile() {
    if (!state_.window) return;
    const tk::Listbox& results = state_.window->results;
    const std::vector<int> selection = results.curselection();
    // Apply profile can be pressed with no line selected, for instance when the filter leaves the
    // list empty.
    if (selection.empty()) return;
    // The listbox gives back the displayed text, which can differ from the profile's name, so it
    // is translated first. An empty name ends in preview_profile_name without any effect.
    preview_profile_name(host_.library.name_of_line(results.get(selection.front())));
}

}  // namespace fw::gui
