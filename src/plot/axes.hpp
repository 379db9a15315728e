// Plot axes held in memory: what is drawn, limits, labels and colours. Building a scene from them
// needs no display; the canvas renderer only turns the scene into canvas items.
// Colours are "#rrggbb" or "#rgb" texts; any other text is a std::invalid_argument. Sizes and
// widths are in points (1/72 inch at the figure's 100 dots per inch).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plot/geometry2d.hpp"
#include "plot/projection.hpp"
#include "plot/scene.hpp"
#include "plot/scene_build.hpp"

namespace fw::plot {

enum class AxesKind { two_d, three_d };

// Grid lines at the major ticks. Width in points, dash pattern in points (empty: solid).
struct GridStyle {
    bool visible = false;
    std::string color = "#b0b0b0";
    double alpha = 1.0;
    std::vector<double> dash;
    double width = 0.8;
};
// Dash pattern of the "--" line style, in multiples of the line width.
std::vector<double> dashed_pattern(double line_width_pt);

// Sizes of the figure that an axes needs to lay itself out.
struct FigureFrame {
    double width = 700.0;
    double height = 355.0;
};

class Axes {
public:
    virtual ~Axes() = default;
    virtual AxesKind kind() const = 0;
    // "2d" or "3d".
    const char* kind_name() const { return kind() == AxesKind::three_d ? "3d" : "2d"; }

    // Removes everything drawn, the title and the axis labels, sets the limits back to 0..1, shows
    // the axis again and returns the grid to the kind's default (off in 2-D, on in 3-D). 2-D axes
    // drop equal aspect; 3-D axes get their default camera and box back. Colours, the grid's
    // style and the placement stay.
    virtual void clear();

    // Places the axes box explicitly; a box with a size below zero or a part that is not a
    // finite number is refused.
    void set_position(const BoxFractions& box);
    const BoxFractions& position() const { return position_; }

    void set_background(const std::string& color);
    const std::string& background() const { return background_; }
    // A title whose first `name_bytes` bytes are a name, which gives way (cut short with "…") when
    // the whole title is wider than the figure.
    void set_title(const std::string& text, std::size_t name_bytes = 0) {
        title_ = text;
        title_name_bytes_ = name_bytes;
    }
    void set_title_color(const std::string& color);
    const std::string& title() const { return title_; }
    const std::string& title_color() const { return title_color_; }
    // Axis 0, 1, 2 = x, y, z.
    void set_label(int axis, const std::string& text);
    void set_label_color(int axis, const std::string& color);
    const std::string& label(int axis) const;
    const std::string& label_color(int axis) const;
    void set_tick_color(const std::string& color);
    const std::string& tick_color() const { return tick_color_; }
    void set_tick_label_size(double points);
    double tick_label_size() const { return tick_label_pt_; }
    // Distance from the tick marks to their labels, and from the tick labels to the axis labels,
    // in points, for every axis.
    void set_tick_pad(double points);
    double tick_pad() const { return tick_pad_pt_; }
    void set_label_pad(double points);
    double label_pad() const { return label_pad_pt_; }
    void set_grid(const GridStyle& style);
    const GridStyle& grid() const { return grid_; }
    // Shows or hides axis lines, ticks, tick labels, axis labels and frame.
    void set_axis_visible(bool visible) { axis_visible_ = visible; }
    bool axis_visible() const { return axis_visible_; }

    // Limits as (low, high). Non-finite values are refused; equal values are widened a little.
    void set_xlim(double lo, double hi);
    void set_ylim(double lo, double hi);
    const Limits& xlim() const { return lims_[0]; }
    const Limits& ylim() const { return lims_[1]; }

    // The axes' whole area in canvas pixels.
    PixelRect area(const FigureFrame& frame) const;
    // Where the axes take pointer events: for 2-D axes the data box, for 3-D axes their area.
    virtual PixelRect event_box(const FigureFrame& frame) const = 0;
    // The data position under a canvas pixel, when the axes have one.
    virtual std::optional<Point> pixel_to_data(const FigureFrame& frame, double px, double py) const = 0;

    virtual void append_scene(const FigureFrame& frame, Scene& scene) const = 0;
    // How wide texts are drawn; none: an estimate from their length (without a display).
    void set_text_width(TextWidth measure) { text_width_ = std::move(measure); }

protected:
    Axes() = default;
    void set_limits(int axis, double lo, double hi);
    // The title centred above `box`, or from the figure's left edge when it is wider than that allows.
    void append_title(const PixelRect& box, double figure_width, Scene& scene) const;

    std::array<Limits, 3> lims_{Limits{0.0, 1.0}, Limits{0.0, 1.0}, Limits{0.0, 1.0}};
    BoxFractions position_{};
    std::string background_ = "#ffffff";
    std::string title_;
    std::size_t title_name_bytes_ = 0;
    std::string title_color_ = "#000000";
    std::array<std::string, 3> labels_{};
    std::array<std::string, 3> label_colors_{"#000000", "#000000", "#000000"};
    std::string tick_color_ = "#000000";
    double tick_label_pt_ = 10.0;
    double tick_pad_pt_ = 3.5;
    double label_pad_pt_ = 4.0;
    GridStyle grid_{};
    bool axis_visible_ = true;
    TextWidth text_width_;
};

enum class Marker { none, point, circle };

// A polyline. Widths and sizes in points; an empty marker colour takes the line colour.
struct LineStyle {
    std::string color = "#1f77b4";
    double width = 1.5;
    double alpha = 1.0;
    bool draw_line = true;
    Marker marker = Marker::none;
    double marker_size = 6.0;
    std::string marker_face;
    std::string marker_edge;
    double marker_edge_width = 1.0;
    // Items with a higher z-order lie above; equal ones stack in drawing order.
    double zorder = 2.0;
};

struct PolygonStyle {
    std::string face = "#1f77b4";
    std::string edge;
    double edge_width = 1.0;
    double alpha = 1.0;
    double zorder = 1.0;
};

// A straight arrow with a filled triangular head at its end ("-|>"), neither end shortened.
// Head length 0.4 and half width 0.2 of head_scale, in points.
struct ArrowStyle {
    std::string color = "#000000";
    double width = 1.0;
    double head_scale = 10.0;
    double alpha = 1.0;
    double zorder = 2.0;
};

struct TextOptions {
    std::string color = "#000000";
    double size = 10.0;
    // Wrap so that the text stays within the figure's width.
    bool wrap = false;
    std::string anchor = "center";
    double zorder = 3.0;
};

class Axes2d final : public Axes {
public:
    AxesKind kind() const override { return AxesKind::two_d; }
    void clear() override;

    void plot(const std::vector<double>& xs, const std::vector<double>& ys, const LineStyle& style);
    void fill(const std::vector<double>& xs, const std::vector<double>& ys, const PolygonStyle& style);
    void arrow(double x0, double y0, double x1, double y1, const ArrowStyle& style);
    void text(double x, double y, const std::string& text, const TextOptions& options);

    void set_frame_color(const std::string& color);
    const std::string& frame_color() const { return frame_color_; }
    // One data unit gets the same length on both axes, by reshaping the box, not the limits.
    void set_equal_aspect(bool equal) { equal_aspect_ = equal; }
    bool equal_aspect() const { return equal_aspect_; }

    // The data box in canvas pixels (the area, reshaped for equal aspect) and its transform.
    PixelRect data_box(const FigureFrame& frame) const;
    Transform2d transform(const FigureFrame& frame) const;

    PixelRect event_box(const FigureFrame& frame) const override { return data_box(frame); }
    std::optional<Point> pixel_to_data(const FigureFrame& frame, double px, double py) const override;
    void append_scene(const FigureFrame& frame, Scene& scene) const override;

    std::size_t artist_count() const { return artists_.size(); }

private:
    struct Artist {
        enum class Type { line, polygon, arrow, text } type = Type::line;
        std::vector<Point> points;
        LineStyle line;
        PolygonStyle polygon;
        ArrowStyle arrow;
        std::string text;
        TextOptions text_options;
        double zorder = 2.0;
    };
    void append_artist(const Artist& artist, const FigureFrame& frame, const Transform2d& t, const PixelRect& box,
                       Scene& scene) const;
    struct Layout;
    void append_grid_lines(const Layout& layout, Scene& scene) const;
    void append_artists(const FigureFrame& frame, const Layout& layout, Scene& scene) const;  // in z order
    void append_frame(const PixelRect& box, Scene& scene) const;
    double tick_label_gap() const;
    // Tick marks and labels of both axes; returns the widest y tick label's width.
    double append_ticks(const Layout& layout, Scene& scene) const;
    void append_axis_labels(const PixelRect& box, double widest_ytick, Scene& scene) const;

    std::vector<Artist> artists_;
    std::string frame_color_ = "#000000";
    bool equal_aspect_ = false;
};

struct PolygonCollectionStyle {
    // One colour for every polygon, or one per polygon.
    std::vector<std::string> faces{"#1f77b4"};
    std::string edge;
    double edge_width = 1.0;
    double alpha = 1.0;
};

struct Line3dStyle {
    std::string color = "#1f77b4";
    double width = 1.5;
    double alpha = 1.0;
};

class Axes3d final : public Axes {
public:
    Axes3d();
    AxesKind kind() const override { return AxesKind::three_d; }
    void clear() override;

    void add_polygons(std::vector<std::vector<Vec3>> polygons, const PolygonCollectionStyle& style);
    void plot(std::vector<Vec3> points, const Line3dStyle& style);

    void set_zlim(double lo, double hi);
    const Limits& zlim() const { return lims_[2]; }
    void set_box_aspect(const std::array<double, 3>& aspect, double zoom = 1.0);
    void set_projection(Projection projection) { projection_ = projection; }
    Projection projection() const { return projection_; }
    void set_camera(double elev, double azim);
    const Camera& camera() const { return camera_; }
    // Turns the camera for a pointer drag of (dx, dy) pixels (dy upward) over the axes: a drag
    // across the whole width turns the azimuth by -180 degrees, up the whole height the elevation
    // by -180 degrees.
    void rotate_by_drag(const FigureFrame& frame, double dx, double dy);
    // Middle- and right-button drags of (dx, dy) pixels (dy upward), worked out from the limits
    // `from` that the axes had at the press. The pan moves the drawing with the pointer in the
    // screen's plane; the zoom scales every axis about its centre, a drag up half the axes'
    // height halving the spans and a drag down as far doubling them. Limits that would not be
    // acceptable_limits are not taken; each returns whether the limits were set.
    bool pan_by_drag(const FigureFrame& frame, const std::array<Limits, 3>& from, double dx, double dy);
    bool zoom_by_drag(const FigureFrame& frame, const std::array<Limits, 3>& from, double dy);
    const std::array<Limits, 3>& limits() const { return lims_; }

    void set_pane_colors(const std::string& face, const std::string& edge);
    const std::string& pane_face() const { return pane_face_; }
    const std::string& pane_edge() const { return pane_edge_; }
    void set_grid_color(const std::string& color);

    View3d view() const;
    Projector3d projector(const FigureFrame& frame) const;

    PixelRect event_box(const FigureFrame& frame) const override { return area(frame); }
    std::optional<Point> pixel_to_data(const FigureFrame&, double, double) const override { return std::nullopt; }
    void append_scene(const FigureFrame& frame, Scene& scene) const override;

private:
    struct Polygon3d {
        std::vector<Vec3> points;
        std::string face;
        std::string edge;
        double edge_width;
        double alpha;
    };
    struct Polyline3d {
        std::vector<Vec3> points;
        std::string color;
        double width;
        double alpha;
    };
    struct BoxLayout;
    BoxLayout box_layout(const Projector3d& p) const;
    // The box coordinate of a data value on an axis.
    double box_coord(const BoxLayout& box, int axis, double value) const;
    // Panes, grid, ticks and labels; texts are kept only where they fall inside the figure.
    void append_box(const Projector3d& p, const PixelRect& area, const PixelRect& figure, Scene& scene) const;
    void append_panes(const Projector3d& p, const BoxLayout& box, const ClipRect& clip, Scene& scene) const;
    void append_grid(const Projector3d& p, const BoxLayout& box, const ClipRect& clip, Scene& scene) const;
    // Tick marks and the tick labels that find room, pointing `out`; returns the widest label's width.
    double append_ticks(const Projector3d& p, const BoxLayout& box, int axis, const Point& out, const ClipRect& clip,
                        const PixelRect& figure, std::vector<PixelRect>& taken, Scene& scene) const;
    void append_axis_label(int axis, const Point& mid, const Point& out, double widest, const PixelRect& figure,
                           Scene& scene) const;
    void append_data(const Projector3d& p, const PixelRect& area, Scene& scene) const;
    // Sets all three limits, or none when one of them is not acceptable against `from`.
    bool set_limits_from(const std::array<Limits, 3>& from, const std::array<Limits, 3>& to);

    std::vector<Polygon3d> polygons_;
    std::vector<Polyline3d> lines_;
    std::array<double, 3> box_aspect_{4.0, 4.0, 3.0};
    double zoom_ = 1.0;
    Projection projection_ = Projection::perspective;
    Camera camera_{};
    std::string pane_face_ = "#f2f2f2";
    std::string pane_edge_ = "#f2f2f2";
};

}  // namespace fw::plot
