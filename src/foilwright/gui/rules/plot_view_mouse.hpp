// Zoom with the wheel and pan with a left-button drag, on the figure's current axes. They change
// only the axis limits; the caller asks the canvas for a repaint when told to. Every redraw sets
// the limits anew, so zoom and pan last until the next one.
#pragma once

#include <optional>
#include <variant>

#include "plot/figure.hpp"
#include "plot/plot_event.hpp"

namespace fw::gui {

// One factor per wheel event, whatever the size of its step.
inline constexpr double kZoomOutFactor = 1.15;
inline constexpr double kZoomInFactor = 1.0 / kZoomOutFactor;
// Smallest half-width of a 3-D axis after a zoom step, in millimetres.
inline constexpr double kMinHalfWidth3d = 0.5;
// Share of the z span that a vertical 3-D pan moves, against the whole y span.
inline constexpr double kZShareOfVerticalPan = 0.35;
// Smallest divisor of a 3-D pan, in pixels.
inline constexpr double kMinPixelRef = 1.0;

// Zoom in when the wheel turned up (or its step is positive), out otherwise.
double wheel_scale(const plot::PlotEvent& event);

// Each returns false, leaving the limits as they were, when the new limits would not be finite or
// would come closer than plot::kMinZoomSpanInSteps doubles (extreme zoom or pan). Zooming out
// moves each end by at least one double.
// About the data point (x_center, y_center); a centre that is none is the middle of the limits.
bool zoom_2d_axes(plot::Axes& ax, double scale, std::optional<double> x_center, std::optional<double> y_center);
// About the centre of each axis, no axis narrower than twice kMinHalfWidth3d.
bool zoom_3d_axes(plot::Axes3d& ax, double scale);

// The wheel and drag handlers of the plot. The drag state records the axes' kind at the press;
// a drag that outlives a change of that kind moves nothing.
class PlotMouse {
public:
    // Each returns whether the canvas should repaint.
    bool on_scroll(plot::Figure& figure, const plot::PlotEvent& event);
    void on_button_press(plot::Figure& figure, const plot::PlotEvent& event);
    void on_button_release(const plot::PlotEvent& event);
    // `widget_width` and `widget_height`: the canvas widget's current size in pixels.
    bool on_mouse_move(plot::Figure& figure, const plot::PlotEvent& event, double widget_width, double widget_height);

    bool dragging() const { return drag_.has_value(); }

private:
    // 2-D: the pointer keeps the data under it, by its pixel travel at the press-time scale.
    struct Pan2d {
        plot::Limits xlim, ylim;
        double x_per_pixel, y_per_pixel;
    };
    // 3-D: pixel travel relative to the widget's size shifts the limits by their spans.
    struct Pan3d {
        plot::Limits xlim, ylim, zlim;
    };
    struct Drag {
        double x, y;  // pointer pixels at the press, y upward
        std::variant<Pan2d, Pan3d> pan;
    };
    std::optional<Drag> drag_;
};

}  // namespace fw::gui
