// The 3-D wing view without the window: the section extruded over the span, in millimetres, with
// translucent side faces, two end caps, root and tip outlines and a few span-wise ribs, seen in
// perspective from a fixed camera.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/geometry.hpp"
#include "foilwright/gui/rules/themes.hpp"
#include "plot/axes.hpp"

namespace fw::gui {

// The camera every redraw returns to, in degrees.
inline constexpr plot::Camera kDefaultWingCamera{.elev = 10.0, .azim = -102.0};

// The box drawn this many times its fitted size, with the display extents stretched by these shares.
inline constexpr double kWingBoxZoom = 1.18;
inline constexpr std::array<double, 3> kWingBoxShares{1.45, 0.62, 0.44};

// Everything the view draws, in millimetres.
struct WingScene {
    std::vector<std::vector<plot::Vec3>> side_quads;
    // The root cap, then the tip cap.
    std::vector<std::vector<plot::Vec3>> caps;
    // The contour at the root and at the tip, each closed by its first vertex again.
    std::vector<plot::Vec3> root_outline;
    std::vector<plot::Vec3> tip_outline;
    // Contour vertices that get a span-wise rib: every step-th, step = max(1, N / 24).
    std::vector<std::size_t> rib_vertices;
    std::string title;
    std::size_t title_name_bytes = 0;  // the library name it starts with (title_name_bytes)
    DisplayLimits3d limits;
};

// The 3-D view draws at most this many intervals on each side of the outline, which keeps a
// redraw quick at any point count; the exports and the 2-D view keep every point.
inline constexpr std::size_t kWingIntervalsPerSide = 400;

// The outline thinned for the 3-D view: the trailing edge (the first point) and the leading edge
// (the point farthest from it) stay, and each side between them keeps at most `per_side`
// intervals, spread evenly over its points. A closed outline stays closed; one that needs no
// thinning comes back as it is.
ProfileXy thin_outline(const ProfileXy& outline, std::size_t per_side = kWingIntervalsPerSide);

// `outline` in metres as the preview built it; the span comes from the form. The wing is drawn
// from the thinned outline and framed by the whole one. Fails with the mesh's value errors ("Span
// must be greater than zero.", ...), or with "Chord is too large to draw." or "Span is too large
// to draw." when the limits would leave the doubles.
WingScene compute_wing_scene(const ProfileXy& outline, const FormValues& values);

// Clears the axes and draws the scene with its labels, ticks, limits, box proportions and camera.
void draw_wing_scene(plot::Axes3d& ax, const WingScene& scene, const ThemeColors& colors,
                     const plot::Camera& camera = kDefaultWingCamera);

}  // namespace fw::gui
