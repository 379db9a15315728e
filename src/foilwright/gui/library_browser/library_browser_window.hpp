// The library browser window: its widgets, its filter variables and the state of its last query.
// The state outlives the window, so a browser opened again shows the filters it was left with; the
// widgets and the query connection live only while the window is open.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foilwright/gui/library_browser/browser_state.hpp"
#include "foilwright/gui/main_window/library_state.hpp"
#include "foilwright/gui/rules/themes.hpp"
#include "foilwright/gui/widgets/secondary_window.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// What the browser needs of the main window.
struct LibraryBrowserHost {
    tk::Widget root;
    std::filesystem::path program_folder;  // the window's icon and the rating documentation
    LibraryState& library;                 // the reader, the presets and the list's names
    const ThemeColors& colors;             // the current theme's
    // The main window's library profile, by its name.
    std::function<std::string()> current_profile_name;
    // Makes `name` the main window's library profile and previews it.
    std::function<void(const std::string&)> preview_profile;
    std::function<void(const std::string&)> open_external_url;
};

class LibraryBrowserWindow {
public:
    // `all_preset_label` is the label of the preset that resets the filters, the one active first.
    LibraryBrowserWindow(LibraryBrowserHost host, const std::string& all_preset_label);
    LibraryBrowserWindow(const LibraryBrowserWindow&) = delete;
    LibraryBrowserWindow& operator=(const LibraryBrowserWindow&) = delete;

    // Opens the window, or raises the open one; either way its results are queried afresh.
    void open_library_browser();
    void close_library_browser();
    void schedule_library_browser_refresh();
    void refresh_library_browser_results();
    void refresh_library_radar();
    void on_library_radar_click(int x, int y);
    void refresh_usage_filter_hint();
    void on_library_usage_preset_clicked(const std::string& label);
    void on_library_slider_changed(UsageKind kind);
    void refresh_library_usage_preset_buttons();
    void preview_library_profile_name(const std::string& name);
    void preview_selected_library_profile();
    // The open window's lists, radar, sliders and chips in the current theme's colours.
    void recolor_library_browser();

    // The rows of the last query, in list order (none after a failed one); the benchmark swaps them
    // to time the radar alone.
    std::vector<RatedProfileRow>& rows() { return state_.rows; }

private:
    void build_library_browser(const tk::Widget& top);
    void build_browser_header(const tk::Widget& outer);
    void build_browser_filters(const tk::Widget& outer);
    void build_browser_chips(const tk::Widget& chips);
    void build_browser_radar(const tk::Widget& outer);
    void build_browser_results(const tk::Widget& outer);
    void populate_library_results_list(ResultList list);
    void sync_preset_slider_widths();
    void refresh_library_radar_size();
    void on_ratings_doc_link_click();

    LibraryBrowserHost host_;
    BrowserState state_;
    // Last, so the window and its callbacks go before the state they use.
    SecondaryWindow window_{[this] { state_.window.reset(); }};
};

}  // namespace fw::gui
