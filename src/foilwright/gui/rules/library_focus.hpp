// The radar click's ranking of profiles by distance, and the hint line under the radar.
#pragma once

#include "foilwright/gui/rules/library_presets.hpp"
#include "foilwright/gui/rules/library_radar.hpp"
#include "foilwright/gui/rules/library_rows.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace fw::gui {

inline constexpr std::string_view kRadarIdleHint = "Click in the radar to focus matching profiles.";

struct RadarFocus {
    std::vector<std::size_t> ranked_rows;  // every plotted row, nearest first (ties in plotted order)
    DistanceMap distance_by_name;          // of equal names, the later point's distance
};

// Ranks the plotted profiles by the distance of their dot centre from the click (x, y).
RadarFocus rank_radar_points(const std::vector<RadarPoint>& points, double x, double y);

// Labels of the active presets that filter something (a type token or a usage text), in preset order.
std::vector<std::string> filter_labels(const UsagePresets& presets, const ActivePresetLabels& active);

// The two hints name each preset as its chip shows it (chip_text).
// "Radar focus at x=412, y=188. Previewing nearest profile | filter=Autostable."
std::string radar_focus_hint(int x, int y, const std::vector<std::string>& filter_labels);

// "Active filter: Autostable, High Lift.", or the idle hint when nothing filters.
std::string usage_filter_hint(const std::vector<std::string>& filter_labels);

}  // namespace fw::gui
