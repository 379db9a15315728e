/*
 * Turns wheel and pointer events into new axis limits for a 2-D or 3-D plot. Both zoom and pan
 * first work out the new limits of all axes, have them checked together by usable, and then set
 * them, so a refused axis leaves the others unchanged too. A press stores the limits and the
 * pointer position in drag_; moves read them and the release clears them.
 */
#include "foilwright/gui/rules/plot_view_mouse.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace fw::gui {
namespace {

using plot::Limits;

// The old limits travel with the new ones because acceptable_limits judges a change by both.
struct LimitChange {
    Limits before;
    Limits after;
};

bool usable(std::initializer_list<LimitChange> changes) {
    return std::all_of(changes.begin(), changes.end(),
                       [](const LimitChange& c) { return plot::acceptable_limits(c.before, c.after); });
}

// Limits 10 to 11 zoomed in have a half-width of about 0.43, below the 0.5 floor, so they come
// back as 10 to 11 around the centre 10.5.
Limits scaled_limits(const Limits& lim, double scale) {
    const double center = 0.5 * (lim.first + lim.second);
    const Limits scaled = plot::scaled_limits_about(lim, center, scale);
    if (0.5 * (scaled.second - scaled.first) >= kMinHalfWidth3d) return scaled;
    return Limits{center - kMinHalfWidth3d, center + kMinHalfWidth3d};
}

Limits shifted(const Limits& lim, double shift) {
    return Limits{lim.first + shift, lim.second + shift};
}

}  // namespace

double wheel_scale(const plot::PlotEvent& event) {
    const bool zoom_in = event.direction == plot::WheelDirection::up || event.step > 0.0;
    return zoom_in ? kZoomInFactor : kZoomOutFactor;
}

bool zoom_2d_axes(plot::Axes& ax, double scale, std::optional<double> x_center, std::optional<double> y_center) {
    const Limits x = ax.xlim();
    const Limits y = ax.ylim();
    const Limits nx = plot::scaled_limits_about(x, x_center.value_or(0.5 * (x.first + x.second)), scale);
    const Limits ny = plot::scaled_limits_about(y, y_center.value_or(0.5 * (y.first + y.second)), scale);
    if (!usable({{x, nx}, {y, ny}})) return false;
    ax.set_xlim(nx.first, nx.second);
    ax.set_ylim(ny.first, ny.second);
    return true;
}

bool zoom_3d_axes(plot::Axes3d& ax, double scale) {
    const Limits x = ax.xlim();
    const Limits y = ax.ylim();
    const Limits z = ax.zlim();
    const Limits nx = scaled_limits(x, scale);
    const Limits ny = scaled_limits(y, scale);
    const Limits nz = scaled_limits(z, scale);
    if (!usable({{x, nx}, {y, ny}, {z, nz}})) return false;
    ax.set_xlim(nx.first, nx.second);
    ax.set_ylim(ny.first, ny.second);
    ax.set_zlim(nz.first, nz.second);
    return true;
}

bool PlotMouse::on_scroll(plot::Figure& figure, const plot::PlotEvent& event) {
    if (!event.in_axes) return false;
    const double scale = wheel_scale(event);
    if (plot::Axes3d* ax3 = figure.axes_3d()) {
        // The zoom's own result is not passed on: a wheel event inside the axes asks for a repaint
        // even when the limits were refused.
        zoom_3d_axes(*ax3, scale);
    } else {
        zoom_2d_axes(figure.axes(), scale, event.xdata, event.ydata);
    }
    return true;
}

void PlotMouse::on_button_press(plot::Figure& figure, const plot::PlotEvent& event) {
    if (!event.in_axes || event.button != 1) return;
    if (const plot::Axes3d* ax3 = figure.axes_3d()) {
        // Keeps the limits as they were at the press. Moves are computed from these and not from
        // the current limits, so rounding does not add up and a refused move does not disturb the
        // next.
        drag_ = Drag{event.x, event.y, Pan3d{ax3->xlim(), ax3->ylim(), ax3->zlim()}};
        return;
    }
    const plot::Axes2d* ax2 = figure.axes_2d();
    // Without a data position under the pointer no 2-D drag begins.
    if (ax2 == nullptr || !event.xdata || !event.ydata) return;
    const plot::PixelRect box = ax2->data_box(figure.frame());
    const Limits x = ax2->xlim();
    const Limits y = ax2->ylim();
    // Data units per pixel, fixed for the whole drag: limits 0 to 200 over a box 400 pixels wide
    // give 0.5.
    drag_ = Drag{event.x, event.y, Pan2d{x, y, (x.second - x.first) / box.width, (y.second - y.first) / box.height}};
}

void PlotMouse::on_button_release(const plot::PlotEvent& event) {
    if (event.button == 1) drag_.reset();
}

bool PlotMouse::on_mouse_move(plot::Figure& figure, const plot::PlotEvent& event, double widget_width,
                              double widget_height) {
    // Leaving the axes pauses the drag without ending it. On return the shift is again the full
    // travel since the press.
    if (!drag_ || !event.in_axes) return false;
    const double dx_px = event.x - drag_->x;
    const double dy_px = event.y - drag_->y;
    if (const Pan2d* pan = std::get_if<Pan2d>(&drag_->pan)) {
        if (figure.axes_kind() != plot::AxesKind::two_d) return false;
        // Dragging right shows what lay to the left: the limits move against the pointer.
        const Limits nx = shifted(pan->xlim, -dx_px * pan->x_per_pixel);
        // With 0.5 units per pixel, a drag of 40 pixels upward moves limits of 0 to 100 down to
        // -20 to 80.
        const Limits ny = shifted(pan->ylim, -dy_px * pan->y_per_pixel);
        if (usable({{pan->xlim, nx}, {pan->ylim, ny}})) {
            figure.axes().set_xlim(nx.first, nx.second);
            figure.axes().set_ylim(ny.first, ny.second);
        }
        return true;
    }
    const Pan3d& pan = std::get<Pan3d>(drag_->pan);
    plot::Axes3d* ax3 = figure.axes_3d();
    if (ax3 == nullptr) return false;
    // The larger side of the widget is the reference for all axes, and the floor of one pixel
    // prevents a division by zero while the widget has no size.
    const double pixel_ref = std::max({widget_width, widget_height, kMinPixelRef});
    const Limits nx = shifted(pan.xlim, -(dx_px / pixel_ref) * (pan.xlim.second - pan.xlim.first));
    // Unlike x, the y and z limits move with the pointer's sign. On a widget whose larger side is
    // 800 pixels, 80 pixels upward raise y by 10% of its span and z by 3.5% of its own.
    const Limits ny = shifted(pan.ylim, (dy_px / pixel_ref) * (pan.ylim.second - pan.ylim.first));
    const Limits nz =
        shifted(pan.zlim, (dy_px / pixel_ref) * (pan.zlim.second - pan.zlim.first) * kZShareOfVerticalPan);
    if (usable({{pan.xlim, nx}, {pan.ylim, ny}, {pan.zlim, nz}})) {
        ax3->set_xlim(nx.first, nx.second);
        ax3->set_ylim(ny.first, ny.second);
        ax3->set_zlim(nz.first, nz.second);
    }
    return true;
}

}  // namespace fw::gui
