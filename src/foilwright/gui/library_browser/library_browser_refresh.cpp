// The library browser's results: the debounced and the immediate query, the result list, and the
// preview of a chosen profile in the main window.
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/library_browser/library_browser_window.hpp"
#include "foilwright/gui/rules/library_query.hpp"
#include "foilwright/gui/rules/library_values.hpp"

namespace fw::gui {

void LibraryBrowserWindow::schedule_library_browser_refresh() {
    if (state_.window) state_.window->refresh_job.trigger();
}

void LibraryBrowserWindow::refresh_library_browser_results() {
    if (!state_.window) return;
    BrowserWindow& window = *state_.window;
    const std::string search = state_.search.get();
    const std::string usage_search = state_.usage_search.get();
    const LibraryFilterInputs inputs{search, usage_search, [this](UsageKind kind) -> std::optional<double> {
                                         try {
                                             return state_.threshold(kind).get();
                                         } catch (const std::exception&) {
                                             return std::nullopt;  // unreadable: the default minimum
                                         }
                                     }};
    const BrowserQuery built =
        build_browser_query(make_usage_presets(host_.library.usage_presets), state_.filter.active(), inputs);
    for (const ThresholdWrite& write : built.threshold_writes) state_.threshold(write.kind).set(write.value);

    BrowserRowsResult result =
        query_browser_rows(host_.library.db, window.session, built.query, state_.total_rated_count);
    if (result.rows) {
        state_.rows = std::move(*result.rows);
    } else {
        // The list and the radar show the same empty set, and the count line says why.
        state_.rows.clear();
        host_.library.load_error = result.error;
    }
    ResultList list = build_result_list(state_.rows);
    // Rows without a name are not listed, so they are not counted either.
    state_.count.set(result.rows ? library_count_text(list.labels.size(), state_.total_rated_count)
                                 : library_failed_count_text(result.error));
    state_.usage_overlay_cache.clear();
    populate_library_results_list(std::move(list));
    refresh_library_radar();
    const auto line =
        line_of_profile(window.result_labels, host_.library.display_to_name, host_.current_profile_name());
    if (line) {
        const int index = static_cast<int>(*line);
        window.results.selection_set(index);
        window.results.call({"see", index});
    }
}

namespace {

// Shows `lines` in place of `shown` as filling the list afresh leaves it: those lines, none selected,
// the first on top and the last active. Tk measures every line it is given, so lines already shown
// stay when the new list only adds lines and inserting them costs less.
void show_result_lines(const tk::Listbox& list, const std::vector<std::string>& shown,
                       const std::vector<std::string>& lines) {
    if (lines != shown) {
        const auto blocks = insertions_between(shown, lines);
        if (!blocks || !insertions_pay(*blocks, lines.size())) {
            list.set_items(lines);
            return;
        }
        for (const InsertedLines& block : *blocks) {
            const auto first = lines.begin() + static_cast<std::ptrdiff_t>(block.first);
            tk::Args words{"insert", block.first};
            words.insert(words.end(), first, first + static_cast<std::ptrdiff_t>(block.count));
            list.call(words);
        }
    }
    list.selection_clear();
    list.call({"yview", "moveto", 0});
    list.call({"activate", "end"});
}

}  // namespace

void LibraryBrowserWindow::populate_library_results_list(ResultList list) {
    if (!state_.window) return;
    BrowserWindow& window = *state_.window;
    show_result_lines(window.results, window.result_labels, list.labels);
    window.result_labels = std::move(list.labels);
    host_.library.display_to_name = std::move(list.display_to_name);
}

void LibraryBrowserWindow::preview_library_profile_name(const std::string& name) {
    if (name.empty()) return;
    host_.preview_profile(name);
    // The radar's bars and usage lines follow the choice.
    if (state_.window) refresh_library_radar();
}

void LibraryBrowserWindow::preview_selected_library_profile() {
    if (!state_.window) return;
    const tk::Listbox& results = state_.window->results;
    const std::vector<int> selection = results.curselection();
    if (selection.empty()) return;
    const auto it = host_.library.display_to_name.find(results.get(selection.front()));
    if (it == host_.library.display_to_name.end() || it->second.empty()) return;
    const std::string name = it->second;
    preview_library_profile_name(name);
}

}  // namespace fw::gui
