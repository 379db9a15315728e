/*
 * Ranks the plotted profiles by their distance from a radar click and words the hint line below
 * the radar. The hints take the output of filter_labels, so presets that filter nothing are not
 * mentioned.
 */
#include "foilwright/gui/rules/library_focus.hpp"

#include "foilwright/gui/rules/library_chips.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fw::gui {
namespace {

// The labels as their chips show them.
std::string joined(const std::vector<std::string>& labels) {
    std::string out;
    for (const auto& label : labels) {
        if (!out.empty()) out += ", ";
        out += chip_text(label);
    }
    return out;
}

}  // namespace

RadarFocus rank_radar_points(const std::vector<RadarPoint>& points, double x, double y) {
    RadarFocus focus;
    std::vector<std::pair<double, std::size_t>> ranking;
    ranking.reserve(points.size());
    for (const auto& p : points) {
        const double distance = std::hypot(p.px - x, p.py - y);
        ranking.emplace_back(distance, p.row);
        // Points that share a name keep one distance here but each keep a row in the ranking: at
        // distances 5 and 8, the map holds 8 and both rows are listed.
        focus.distance_by_name.insert_or_assign(p.name, distance);
    }
    // Compares the distance alone; comparing whole pairs would settle ties by row number instead
    // of plotted order.
    std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    focus.ranked_rows.reserve(ranking.size());
    for (const auto& [distance, row] : ranking) focus.ranked_rows.push_back(row);
    return focus;
}

std::vector<std::string> filter_labels(const UsagePresets& presets, const ActivePresetLabels& active) {
    std::vector<std::string> labels;
    for (const UsagePreset* record : active_presets(presets, active)) {
        // A preset with both filters empty, such as the built-in "All", narrows nothing, so with
        // it alone active the list is empty and usage_filter_hint shows the idle text.
        if (!record->profile_type_filter.empty() || !record->usage_filter.empty()) labels.push_back(record->label);
    }
    return labels;
}

std::string radar_focus_hint(int x, int y, const std::vector<std::string>& filter_labels) {
    const std::string note = filter_labels.empty() ? std::string() : " | filter=" + joined(filter_labels);
    return "Radar focus at x=" + std::to_string(x) + ", y=" + std::to_string(y) + ". Previewing nearest profile" +
           note + ".";
}

std::string usage_filter_hint(const std::vector<std::string>& filter_labels) {
    if (filter_labels.empty()) return std::string(kRadarIdleHint);
    return "Active filter: " + joined(filter_labels) + ".";
}

}  // namespace fw::gui
