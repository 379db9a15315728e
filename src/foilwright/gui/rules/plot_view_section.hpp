// The 2-D section view without the window: the outline in millimetres with its title, the lift,
// drag and flow arrows, the centre-of-pressure marker and the view limits, computed from plain
// inputs and then drawn onto 2-D axes. The oncoming flow runs in +X: the lift arrow is always
// vertical, the drag and flow arrows horizontal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/evaluation.hpp"
#include "core/geometry.hpp"
#include "foilwright/gui/rules/themes.hpp"
#include "plot/axes.hpp"

namespace fw::gui {

// The centre of pressure is drawn only within this band of chord fractions; farther out (a near
// zero lift puts it anywhere) the arrows start at the centre of the outline's bounds instead.
inline constexpr double kCpBandLow = -0.5;
inline constexpr double kCpBandHigh = 1.5;

// The speed fields as typed: a blank or unreadable speed is 50 in the selected unit, a blank
// unit km/h. Returns km/h.
double flow_speed_kmh(std::string_view velocity_text, std::string_view speed_unit_text);

struct Arrow2d {
    plot::Point from;
    plot::Point to;
};

// Everything the view draws, in millimetres.
struct SectionScene {
    std::vector<double> x_mm;
    std::vector<double> y_mm;
    std::string title;
    std::size_t title_name_bytes = 0;  // the library name it starts with (title_name_bytes)
    std::optional<Arrow2d> lift_arrow;
    std::optional<Arrow2d> drag_arrow;
    // Present whenever the outline has points.
    std::optional<Arrow2d> flow_arrow;
    std::optional<plot::Point> cp_marker;
    // None for an outline without points: the axes keep the limits of empty axes.
    std::optional<plot::Limits> xlim;
    std::optional<plot::Limits> ylim;
};

// `outline` in metres as the preview built it; `aero` the estimate or none (an estimate whose
// forces are not finite counts as none: no force arrows, no marker); `references` the force
// references, or none when they could not be computed or are not finite (the arrows then scale by
// the result's own larger force); `speed_kmh` sizes the flow arrow when there is no estimate.
// Fails with "Chord is too large to draw." when the limits would leave the doubles.
SectionScene compute_section_scene(const ProfileXy& outline, const FormValues& values,
                                   const std::optional<AeroResult>& aero,
                                   const std::optional<ForceReferences>& references, double speed_kmh);

// Clears the axes and draws the scene: outline, lift arrow, flow arrow, drag arrow, marker.
void draw_section_scene(plot::Axes2d& ax, const SectionScene& scene, const ThemeColors& colors);

}  // namespace fw::gui
