// The library browser's capability radar on its canvas, the click that focuses the profiles around
// a spot, the hint line under it and the link to the rating documentation.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/library_browser/library_browser_window.hpp"
#include "foilwright/gui/library_browser/library_radar_canvas.hpp"
#include "foilwright/gui/rules/library_focus.hpp"
#include "foilwright/gui/rules/library_values.hpp"

namespace fw::gui {
namespace {

std::vector<std::string> active_filter_labels(const LibraryState& library, const BrowserState& browser) {
    return filter_labels(make_usage_presets(library.usage_presets), browser.filter.active());
}

// The size to draw the radar at: the canvas's own, or its configured size before it is laid out
// (it then reads 1 x 1).
std::pair<int, int> radar_canvas_size(const tk::Canvas& canvas) {
    const int width = canvas.winfo_int("width"), height = canvas.winfo_int("height");
    if (width <= 1 && height <= 1) return {canvas.cget("-width").as_int(), canvas.cget("-height").as_int()};
    return {width, height};
}

}  // namespace

void LibraryBrowserWindow::refresh_library_radar() {
    if (!state_.window || !state_.window->radar) return;
    BrowserWindow& window = *state_.window;
    const tk::Canvas& canvas = window.radar;
    const auto [width, height] = radar_canvas_size(canvas);
    const std::string selected = host_.current_profile_name();
    // On the window's kept connection: the lines are read again after every query.
    const auto read_usage = [&window](const std::string& name, std::int64_t limit) {
        return window.session.list_profile_usage(name, limit);
    };
    const std::vector<std::string> usage_lines =
        state_.usage_overlay_cache.lines(read_usage, selected, kRadarUsageLines);
    RadarScene scene =
        build_radar_scene(state_.rows, selected, usage_lines, radar_geometry(width, height), host_.colors);
    redraw_radar_scene(canvas, scene, window.radar_items);
    window.radar_points = std::move(scene.placement.points);
    window.radar_size = {width, height};
}

void LibraryBrowserWindow::refresh_library_radar_size() {
    if (!state_.window || !state_.window->radar) return;
    if (radar_canvas_size(state_.window->radar) != state_.window->radar_size) refresh_library_radar();
}

void LibraryBrowserWindow::on_library_radar_click(int x, int y) {
    if (!state_.window) return;
    BrowserWindow& window = *state_.window;
    // The link's own binding opens the documentation.
    const std::vector<std::string> tags = window.radar.gettags("current");
    if (std::find(tags.begin(), tags.end(), kRatingsDocLinkTag) != tags.end()) return;
    if (window.radar_points.empty()) return;

    const RadarFocus focus = rank_radar_points(window.radar_points, x, y);
    populate_library_results_list(build_result_list(state_.rows, focus.ranked_rows, &focus.distance_by_name));
    if (!focus.ranked_rows.empty()) {
        const tk::Listbox& results = window.results;
        results.selection_clear();
        results.selection_set(0);
        results.call({"activate", 0});
        results.call({"see", 0});
        // Selecting by command raises no selection event: the profile is previewed once, here.
        preview_library_profile_name(value_text(state_.rows.at(focus.ranked_rows.front()).name));
    }
    state_.radar_hint.set(radar_focus_hint(x, y, active_filter_labels(host_.library, state_)));
}

void LibraryBrowserWindow::refresh_usage_filter_hint() {
    state_.radar_hint.set(usage_filter_hint(active_filter_labels(host_.library, state_)));
}

void LibraryBrowserWindow::on_ratings_doc_link_click() {
    host_.open_external_url(ratings_doc_url(host_.program_folder));
}

}  // namespace fw::gui
