// The 3-D wing view without the window: the section extruded over the span, in millimetres, with
// translucent side faces, two end caps, root and tip outlines and a few span-wise ribs, seen in
// perspective from a fixed camera.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/geometry.hpp"
#include "foilwright/gui/themes.hpp"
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
    DisplayLimits3d limits;
};

// `outline` in metres as the preview built it; the span comes from the form. Fails with the
// mesh's value errors ("Span must be greater than zero.", ...).
WingScene compute_wing_scene(const ProfileXy& outline, const FormValues& values);

// Clears the axes and draws the scene with its labels, ticks, limits, box proportions and camera.
void draw_wing_scene(plot::Axes3d& ax, const WingScene& scene, const ThemeColors& colors,
                     const plot::Camera& camera = kDefaultWingCamera);

}  // namespace fw::gui
