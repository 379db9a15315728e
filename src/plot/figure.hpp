// A figure: a size in pixels, a face colour and exactly one axes at a time, 2-D or 3-D.
#pragma once

#include <memory>
#include <string>

#include "plot/axes.hpp"
#include "plot/scene.hpp"
#include "plot/scene_build.hpp"

namespace fw::plot {

class Figure {
public:
    // Size in inches at kFigureDpi; the figure starts 2-D.
    explicit Figure(double width_in = 7.0, double height_in = 3.55);

    // The size the figure asks of its widget, and the size it is drawn at (the widget's).
    int requested_width() const { return requested_width_; }
    int requested_height() const { return requested_height_; }
    void set_size(double width_px, double height_px);
    FigureFrame frame() const { return frame_; }

    void set_face_color(const std::string& color);
    const std::string& face_color() const { return face_color_; }

    Axes& axes() { return *axes_; }
    const Axes& axes() const { return *axes_; }
    AxesKind axes_kind() const { return axes_->kind(); }
    // The current axes as the one kind, or null when it is of the other.
    Axes2d* axes_2d();
    Axes3d* axes_3d();
    // Discards the current axes with everything on it and puts a new one of `kind` in the
    // figure's single subplot slot.
    Axes& replace_axes(AxesKind kind);

    // Margins of the subplot slot as fractions of the figure (left < right, bottom < top);
    // the axes move to the slot.
    void set_subplot_margins(double left, double right, double bottom, double top);
    const BoxFractions& subplot_box() const { return subplot_; }

    // Replaces the picture by a centred message wrapped within the figure's width, in `color`,
    // on 2-D axes without axis lines, ticks or frame. The axes become 2-D if they were not.
    void show_message(const std::string& text, const std::string& color);

    // How wide texts are drawn, for the axes now and those that replace them; none: an estimate.
    void set_text_width(TextWidth measure);

    Scene build_scene() const;

private:
    int requested_width_;
    int requested_height_;
    FigureFrame frame_;
    std::string face_color_ = "#ffffff";
    BoxFractions subplot_{};
    TextWidth text_width_;
    std::unique_ptr<Axes> axes_;
};

}  // namespace fw::plot
