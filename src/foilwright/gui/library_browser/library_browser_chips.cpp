// The library browser's preset chips and minimum-score sliders: what a click or a move changes,
// the chips' colours and the sliders' lengths.
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/library_browser/library_browser_window.hpp"

namespace fw::gui {
namespace {

// Sets only the options whose text differs: a widget given its own values again still lays itself
// out and redraws, and a chip click would do that for every chip and slider.
void configure_changed(const tk::Widget& widget, const std::vector<std::pair<std::string, std::string>>& options) {
    tk::Args changed;
    for (const auto& [option, value] : options) {
        if (widget.cget(option).str() != value) changed.insert(changed.end(), {option, value});
    }
    if (!changed.empty()) widget.configure(changed);
}

}  // namespace

void LibraryBrowserWindow::on_library_usage_preset_clicked(const std::string& label) {
    const ChipClick click = state_.filter.click(label);
    if (click == ChipClick::ignored) return;
    if (click == ChipClick::reset) {
        state_.search.set("");
        state_.usage_search.set("");
    }
    refresh_library_usage_preset_buttons();
    refresh_usage_filter_hint();
    refresh_library_browser_results();
}

void LibraryBrowserWindow::on_library_slider_changed(UsageKind kind) {
    // A move switches its preset on, never off; the query follows the last move of a drag.
    if (state_.filter.activate_for_slider(make_usage_presets(host_.library.usage_presets).kind_label(kind))) {
        refresh_library_usage_preset_buttons();
        refresh_usage_filter_hint();
    }
    schedule_library_browser_refresh();
}

void LibraryBrowserWindow::refresh_library_usage_preset_buttons() {
    if (!state_.window) return;
    for (const auto& [label, chip] : state_.window->usage_buttons) {
        const ChipColors colors = chip_colors(state_.filter.is_active(label), host_.colors);
        configure_changed(chip, {{"-background", colors.background},
                                 {"-foreground", colors.foreground},
                                 {"-highlightbackground", colors.highlight_background}});
    }
    sync_preset_slider_widths();
}

void LibraryBrowserWindow::sync_preset_slider_widths() {
    if (!state_.window) return;
    const BrowserWindow& window = *state_.window;
    const UsagePresets presets = make_usage_presets(host_.library.usage_presets);
    for (const UsageKindInfo& info : kUsageKinds) {
        const tk::Widget& slider = window.sliders[static_cast<std::size_t>(info.kind)];
        const auto chip = window.usage_buttons.find(presets.kind_label(info.kind));
        if (!slider || chip == window.usage_buttons.end()) continue;
        try {
            host_.root.update_idletasks();
            if (const auto length = slider_length_for_chip(chip->second.winfo_int("width"))) {
                configure_changed(slider, {{"-length", std::to_string(*length)}});
            }
        } catch (const std::exception&) {
            // This slider keeps its length; the others are still matched.
        }
    }
}

}  // namespace fw::gui
