// The library browser's capability radar on its canvas, the click that focuses the profiles around
// a spot, the hint line under it and the link to the rating documentation.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/app.hpp"
#include "foilwright/gui/library_focus.hpp"
#include "foilwright/gui/library_radar_canvas.hpp"
#include "foilwright/gui/library_values.hpp"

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

void App::refresh_library_radar() {
    if (!browser->window || !browser->window->radar) return;
    BrowserWindow& window = *browser->window;
    const tk::Canvas& canvas = window.radar;
    const auto [width, height] = radar_canvas_size(canvas);
    const std::string selected = get_selected_library_profile_name();
    // On the window's kept connection: the lines are read again after every query.
    const auto read_usage = [&window](const std::string& name, std::int64_t limit) {
        return window.session.list_profile_usage(name, limit);
    };
    const std::vector<std::string> usage_lines =
        browser->usage_overlay_cache.lines(read_usage, selected, kRadarUsageLines);
    RadarScene scene =
        build_radar_scene(browser->rows, selected, usage_lines, radar_geometry(width, height), theme.colors);
    redraw_radar_scene(canvas, scene, window.radar_items);
    window.radar_points = std::move(scene.placement.points);
    window.radar_size = {width, height};
}

void App::refresh_library_radar_size() {
    if (!browser->window || !browser->window->radar) return;
    if (radar_canvas_size(browser->window->radar) != browser->window->radar_size) refresh_library_radar();
}

void App::on_library_radar_click(int x, int y) {
    if (!browser->window) return;
    BrowserWindow& window = *browser->window;
    // The link's own binding opens the documentation.
    const std::vector<std::string> tags = window.radar.gettags("current");
    if (std::find(tags.begin(), tags.end(), kRatingsDocLinkTag) != tags.end()) return;
    if (window.radar_points.empty()) return;

    const RadarFocus focus = rank_radar_points(window.radar_points, x, y);
    populate_library_results_list(build_result_list(browser->rows, focus.ranked_rows, &focus.distance_by_name));
    if (!focus.ranked_rows.empty()) {
        const tk::Listbox& results = window.results;
        results.selection_clear();
        results.selection_set(0);
        results.call({"activate", 0});
        results.call({"see", 0});
        // Selecting by command raises no selection event: the profile is previewed once, here.
        preview_library_profile_name(value_text(browser->rows.at(focus.ranked_rows.front()).name));
    }
    browser->radar_hint.set(radar_focus_hint(x, y, active_filter_labels(library, *browser)));
}

void App::refresh_usage_filter_hint() {
    browser->radar_hint.set(usage_filter_hint(active_filter_labels(library, *browser)));
}

void App::on_ratings_doc_link_click() {
    open_external_url(ratings_doc_url(context.program_folder));
}

}  // namespace fw::gui
