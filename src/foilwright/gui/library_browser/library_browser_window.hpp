// The library browser window: its widgets, its filter variables and the state of its last query.
// The state outlives the window, so a browser opened again shows the filters it was left with; the
// widgets and the query connection live only while the window is open.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foilwright/gui/library_browser/browser_state.hpp"
#include "foilwright/gui/rules/airfoil_library.hpp"
#include "foilwright/gui/rules/themes.hpp"
#include "foilwright/gui/theme/theme_state.hpp"
#include "foilwright/gui/widgets/secondary_window.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// What the browser needs of the main window.
struct LibraryBrowserHost {
    tk::Widget root;
    std::filesystem::path program_folder;  // the window's icon and the rating documentation
    AirfoilLibrary& library;               // the reader, the presets and the names of the list's lines
    ThemeState& theme;                     // the current colours, and the notification of a change
    // The main window's library profile, by its name.
    std::function<std::string()> current_profile_name;
    // Makes `name` the main window's library profile and previews it.
    std::function<void(const std::string&)> preview_profile;
    std::function<void(const std::string&)> open_external_url;
};

class LibraryBrowserWindow {
public:
    // The library's All preset is the one active first.
    explicit LibraryBrowserWindow(LibraryBrowserHost host);
    LibraryBrowserWindow(const LibraryBrowserWindow&) = delete;
    LibraryBrowserWindow& operator=(const LibraryBrowserWindow&) = delete;

    // Opens the window, or raises the open one; either way its results are queried afresh.
    void open();
    void close();
    // The query run now, the list filled and the radar drawn from its rows.
    void refresh_results();
    void refresh_radar();
    // A click on a preset chip: it toggles the preset, or resets the filters.
    void on_usage_preset_clicked(const std::string& label);
    // The rows of the last query, in list order (none after a failed one); the benchmark swaps them
    // to time the radar alone.
    std::vector<RatedProfileRow>& rows() { return state_.rows; }

private:
    void build(const tk::Widget& top);
    void build_browser_header(const tk::Widget& outer);
    void build_filters(const tk::Widget& outer);
    void build_chips(const tk::Widget& chips);
    void build_results(const tk::Widget& outer);
    // The open window's lists, radar, sliders and chips in the theme's colours, at every theme change
    // while it is open.
    void recolour(const ThemeColors& colors);
    RadarContent radar_content();
    std::vector<std::string> active_filter_labels() const;

    void schedule_refresh();
    void on_slider_changed(UsageKind kind);
    void on_radar_focus(const RadarFocus& focus, int x, int y);
    void refresh_usage_filter_hint();
    void refresh_usage_preset_buttons();
    void sync_preset_slider_widths();
    void populate_results_list(ResultList list);
    void preview_profile_name(const std::string& name);
    void preview_selected_profile();

    LibraryBrowserHost host_;
    BrowserState state_;
    // Last, so the window and its callbacks go before the state they use.
    SecondaryWindow window_{[this] { state_.window.reset(); }};
};

}  // namespace fw::gui
