/*
 * Keeps a figure's size, face colour, subplot slot and text measure apart from its axes, so they
 * survive when the axes are swapped. Changes to the slot or the measure go to the current axes at
 * once and are handed to each later one by replace_axes. build_scene reads this state and leaves
 * it unchanged.
 */
#include "plot/figure.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "plot/color.hpp"
#include "plot/scene_build.hpp"

namespace fw::plot {

Figure::Figure(double width_in, double height_in)
    : requested_width_(static_cast<int>(std::lround(width_in * kFigureDpi))),
      requested_height_(static_cast<int>(std::lround(height_in * kFigureDpi))),
      frame_{static_cast<double>(requested_width_), static_cast<double>(requested_height_)} {
    // Runs in the body because it reads subplot_ and text_width_, which are initialised by then.
    replace_axes(AxesKind::two_d);
}

void Figure::set_size(double width_px, double height_px) {
    if (!std::isfinite(width_px) || !std::isfinite(height_px))
        throw std::invalid_argument("Figure size must be finite.");
    // Each side is at least one pixel: 0 x 50 becomes 1 x 50.
    frame_ = FigureFrame{std::max(width_px, 1.0), std::max(height_px, 1.0)};
}

void Figure::set_face_color(const std::string& color) {
    face_color_ = color_text(parse_color(color));
}

Axes2d* Figure::axes_2d() {
    return dynamic_cast<Axes2d*>(axes_.get());
}
Axes3d* Figure::axes_3d() {
    return dynamic_cast<Axes3d*>(axes_.get());
}

// Destroys the old axes, so pointers and references to it dangle afterwards.
Axes& Figure::replace_axes(AxesKind kind) {
    if (kind == AxesKind::three_d) {
        axes_ = std::make_unique<Axes3d>();
    } else {
        axes_ = std::make_unique<Axes2d>();
    }
    axes_->set_position(subplot_);
    axes_->set_text_width(text_width_);
    return *axes_;
}

void Figure::set_text_width(TextWidth measure) {
    text_width_ = std::move(measure);
    axes_->set_text_width(text_width_);
}

void Figure::set_subplot_margins(double left, double right, double bottom, double top) {
    // The negated test also refuses NaN, which compares false. Margins 0.1 and 0.9 give a box 0.8
    // wide.
    if (!(left < right)) throw std::invalid_argument("left cannot be >= right");
    if (!(bottom < top)) throw std::invalid_argument("bottom cannot be >= top");
    // Kept only once the axes accept it, so a refused slot cannot break a later replace_axes.
    const BoxFractions box{left, bottom, right - left, top - bottom};
    axes_->set_position(box);
    subplot_ = box;
}

void Figure::show_message(const std::string& text, const std::string& color) {
    Axes2d* ax = axes_2d();
    // The static cast holds because replace_axes builds an Axes2d for two_d.
    if (ax == nullptr) ax = static_cast<Axes2d*>(&replace_axes(AxesKind::two_d));
    ax->clear();
    ax->text(0.5, 0.5, text, TextOptions{.color = color, .wrap = true});
    ax->set_axis_visible(false);
}

Scene Figure::build_scene() const {
    Scene scene;
    // Goes first, hence at the bottom of the stacking order, behind whatever the axes append.
    scene.push_back(rectangle_item(PixelRect{0.0, 0.0, frame_.width, frame_.height}, face_color_, "figure"));
    axes_->append_scene(frame_, scene);
    return scene;
}

}  // namespace fw::plot
