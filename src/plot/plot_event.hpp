// A pointer event over a figure, in pixels and in data coordinates: what the canvas reports and
// the zoom and pan rules read, without a display.
#pragma once

#include <optional>

namespace fw::plot {

enum class WheelDirection { up, down };

struct PlotEvent {
    // Pointer position in pixels from the figure's lower-left corner (y grows upward).
    double x = 0.0;
    double y = 0.0;
    // Position in the data coordinates of the axes under the pointer; none outside them and over
    // 3-D axes, where a pixel has no single data point.
    std::optional<double> xdata;
    std::optional<double> ydata;
    bool in_axes = false;
    // Press and release: 1 left, 2 middle, 3 right (4 and 5 arrive as wheel events).
    int button = 0;
    // Wheel only: the direction, and a step that is positive for up.
    std::optional<WheelDirection> direction;
    double step = 0.0;
};

}  // namespace fw::plot
