/*
 * Records drawing calls in data coordinates and turns them into pixel scene items at repaint. The
 * setters and drawing calls check their input and store it; append_scene then works out the data
 * box, the transform and the ticks once and passes them to its helpers as a Layout. Ticks,
 * transform and clipping share the limits in lims_, so a change of limits needs no change to the
 * stored artists. Items are appended from the background through grid, artists, frame, ticks and
 * axis labels to the title, and that order has to be kept. The tick step also yields the widest y
 * label, which the axis label step needs.
 */
#include "plot/axes.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "plot/axes_style.hpp"
#include "plot/color.hpp"
#include "plot/scene_build.hpp"
#include "plot/ticks.hpp"

namespace fw::plot {
namespace {

// Converts the pixel length to points and divides it by the room one label takes. An axis
// kFigureDpi pixels long is 72 points, so 10-point labels with a factor of 3 give 72 / 30 = 2.4 as
// the room for intervals.
int tick_intervals(double length_px, double label_pt, double room_factor) {
    const double length_pt = length_px * 72.0 / kFigureDpi;
    return tick_interval_count(length_pt / (label_pt * room_factor), 9);
}

// Ticks along a horizontal axis `length_px` long whose labels fit side by side with a gap of one
// character height: fewer intervals while the widest label would reach its neighbour (long labels
// of a deep zoom), but two ticks at least where there were.
std::vector<double> side_by_side_ticks(const Limits& lim, double length_px, double label_pt) {
    const int font = font_pixels(label_pt);
    // A first guess from the font size alone; the loop below checks it against the label texts.
    std::vector<double> ticks = nice_ticks(lim.first, lim.second, tick_intervals(length_px, label_pt, 3.0));
    while (ticks.size() > 2) {
        double widest = 0.0;
        for (const std::string& label : tick_text(ticks).labels)
            widest = std::max(widest, estimated_text_width(label, font));
        // Pixels between neighbouring ticks: on a 400-pixel axis from 0 to 1, ticks at 0 and 0.2
        // stand 80 pixels apart. The absolute values allow for limits that run downwards.
        const double spacing = length_px * std::fabs(ticks[1] - ticks[0]) / std::fabs(lim.second - lim.first);
        if (widest + font <= spacing) break;
        // n ticks span n - 1 intervals, so n - 2 asks for one fewer: six ticks lead to a request
        // for four intervals. The texts are measured again on the next pass, because tick_text
        // works on the whole set.
        std::vector<double> fewer = nice_ticks(lim.first, lim.second, static_cast<int>(ticks.size()) - 2);
        // Keeps the previous ticks, even if their labels are tight, rather than leave the axis
        // with one tick or none.
        if (fewer.size() < 2) break;
        ticks = std::move(fewer);
    }
    return ticks;
}

// The longest line that keeps a text anchored at x (Tk anchor) inside a figure `width` wide.
double wrap_room(double width, double x, const std::string& anchor) {
    // The last letter tells the side: "w", "nw" and "sw" end in w, "e", "ne" and "se" in e. "n",
    // "s" and "center" end in neither and count as centred, as does an empty anchor.
    const char side = anchor.empty() ? 'c' : anchor.back();
    // In a figure 600 wide with x at 100, a text anchored west has 500, one anchored east 100, and
    // a centred one 200, twice the distance to the nearer edge.
    const double room = side == 'w' ? width - x : side == 'e' ? x : 2.0 * std::min(x, width - x);
    // Tk reads a width of 0 as "never wrap".
    return std::max(std::floor(room), 1.0);
}

// The (x, y) pairs of a drawing call.
std::vector<Point> paired_points(const std::vector<double>& xs, const std::vector<double>& ys) {
    if (xs.size() != ys.size()) throw std::invalid_argument("x and y must have the same length.");
    std::vector<Point> points;
    points.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) points.push_back(Point{xs[i], ys[i]});
    return points;
}

}  // namespace

// Dash and gap grow with the line: 2 points give {7.4, 3.2}. The floor of 0.1 keeps both lengths
// above zero for a line of width 0.
std::vector<double> dashed_pattern(double line_width_pt) {
    const double w = std::max(line_width_pt, 0.1);
    return {3.7 * w, 1.6 * w};
}

// Resets what belongs to one drawing: limits, title, labels and axis visibility. The box, the
// colours, the tick sizes and the distances stay as they were set.
void Axes::clear() {
    lims_ = {Limits{0.0, 1.0}, Limits{0.0, 1.0}, Limits{0.0, 1.0}};
    title_.clear();
    title_name_bytes_ = 0;
    labels_ = {};
    axis_visible_ = true;
}

// The checks come before the assignment, so a rejected box leaves the old one in place. A size of
// zero is accepted, and so is a box that reaches outside the figure.
void Axes::set_position(const BoxFractions& box) {
    for (double v : {box.left, box.bottom, box.width, box.height}) {
        if (!std::isfinite(v)) throw std::invalid_argument("The axes box must be given by finite numbers.");
    }
    if (box.width < 0.0 || box.height < 0.0) throw std::invalid_argument("The axes box cannot have a negative size.");
    position_ = box;
}

void Axes::set_background(const std::string& color) {
    background_ = checked_color(color);
}
void Axes::set_title_color(const std::string& color) {
    title_color_ = checked_color(color);
}

void Axes::set_label(int axis, const std::string& text) {
    // at() throws std::out_of_range for an axis without a label; a negative axis becomes a huge
    // index and ends the same way.
    labels_.at(static_cast<std::size_t>(axis)) = text;
}
void Axes::set_label_color(int axis, const std::string& color) {
    label_colors_.at(static_cast<std::size_t>(axis)) = checked_color(color);
}
const std::string& Axes::label(int axis) const {
    return labels_.at(static_cast<std::size_t>(axis));
}
const std::string& Axes::label_color(int axis) const {
    return label_colors_.at(static_cast<std::size_t>(axis));
}
void Axes::set_tick_color(const std::string& color) {
    tick_color_ = checked_color(color);
}
void Axes::set_tick_label_size(double points) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // rejected too.
    if (!(points > 0.0) || !std::isfinite(points)) throw std::invalid_argument("Tick label size must be positive.");
    tick_label_pt_ = points;
}
void Axes::set_tick_pad(double points) {
    if (!(points >= 0.0) || !std::isfinite(points))
        throw std::invalid_argument("Tick label distance must be zero or more.");
    tick_pad_pt_ = points;
}
void Axes::set_label_pad(double points) {
    if (!(points >= 0.0) || !std::isfinite(points))
        throw std::invalid_argument("Axis label distance must be zero or more.");
    label_pad_pt_ = points;
}
void Axes::set_grid(const GridStyle& style) {
    // The colour is checked on a copy, so a bad one leaves the current grid style whole.
    GridStyle checked = style;
    checked.color = checked_color(style.color);
    grid_ = std::move(checked);
}

void Axes::set_xlim(double lo, double hi) {
    set_limits(0, lo, hi);
}
void Axes::set_ylim(double lo, double hi) {
    set_limits(1, lo, hi);
}

// Limits with lo above hi are stored as given and make a reversed axis; code that needs an ordered
// range sorts them itself. The axis must be a valid index of lims_.
void Axes::set_limits(int axis, double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) throw std::invalid_argument("Axis limits must be finite numbers.");
    // Equal limits would make a range of zero, by which the tick spacing is divided. They are
    // moved apart by 5 percent on both sides: 2 becomes 1.9 to 2.1, and 0 becomes -0.05 to 0.05.
    if (lo == hi) {
        double widen = 0.05 * std::fabs(lo);
        // Zero, or a denormal whose share is too small to move it.
        if (lo - widen == lo) widen = 0.05;
        lo -= widen;
        hi += widen;
        // Widening the largest doubles overflows.
        if (!std::isfinite(lo) || !std::isfinite(hi))
            throw std::invalid_argument("Axis limits must be finite numbers.");
    }
    lims_[static_cast<std::size_t>(axis)] = Limits{lo, hi};
}

void Axes::append_title(const PixelRect& box, double figure_width, Scene& scene) const {
    if (title_.empty()) return;
    const int font_px = font_pixels(kTitleSizePt);
    const double pad = points_to_pixels(kTitlePadPt);
    // Uses the measuring function when one is set and the estimate otherwise.
    const auto width_of = [&](const std::string& text) {
        return text_width_ ? text_width_(text, font_px) : estimated_text_width(text, font_px);
    };
    // A long name gives way, so that the title stays within the figure with a pad at both ends.
    const FittedText title = fit_title(title_, title_name_bytes_, figure_width - 2.0 * pad, width_of);
    // The anchors used below put the bottom of the text here, one pad above the box.
    const double y = box.top - pad;
    const double centre = box.left + 0.5 * box.width;
    // A title wider than its room would lose both ends; it then starts at the figure's left edge.
    // Centred are the titles that the estimate of their width has always centred, when they truly fit.
    const double half_width = 0.5 * std::max(title.width, estimated_text_width(title.text, font_px));
    // The centre is that of the box, not of the figure. With a figure 600 wide and a title 500
    // wide, a centre of 300 gives 50 to 550 and fits, while a centre of 200 would start at -50 and
    // takes the other branch.
    if (centre - half_width >= 0.0 && centre + half_width <= figure_width) {
        scene.push_back(text_item(Point{centre, y}, title.text, title_color_, kTitleSizePt, "s", "title"));
    } else {
        scene.push_back(text_item(Point{pad, y}, title.text, title_color_, kTitleSizePt, "sw", "title"));
    }
}

PixelRect Axes::area(const FigureFrame& frame) const {
    return place_box(position_, frame.width, frame.height);
}

// ---------------------------------------------------------------------------------------------
// 2-D axes

void Axes2d::clear() {
    Axes::clear();
    artists_.clear();
    // Hides the grid but keeps its colour, width and dash. The frame colour stays too.
    grid_.visible = false;
    equal_aspect_ = false;
}

// The artist joins the list as the last step, so a length mismatch or a bad colour leaves the list
// unchanged. Empty marker colours are stored empty and resolved when the line is drawn. The other
// drawing calls follow the same order.
void Axes2d::plot(const std::vector<double>& xs, const std::vector<double>& ys, const LineStyle& style) {
    Artist a;
    a.type = Artist::Type::line;
    a.points = paired_points(xs, ys);
    a.line = style;
    a.line.color = checked_color(style.color);
    // Checked here, so a bad colour fails the drawing call and not the later repaint.
    if (!style.marker_face.empty()) a.line.marker_face = checked_color(style.marker_face);
    if (!style.marker_edge.empty()) a.line.marker_edge = checked_color(style.marker_edge);
    a.zorder = style.zorder;
    artists_.push_back(std::move(a));
}

void Axes2d::fill(const std::vector<double>& xs, const std::vector<double>& ys, const PolygonStyle& style) {
    Artist a;
    a.type = Artist::Type::polygon;
    a.points = paired_points(xs, ys);
    a.polygon = style;
    a.polygon.face = checked_color(style.face);
    // An empty edge colour means no outline, so it must not go through the colour check.
    if (!style.edge.empty()) a.polygon.edge = checked_color(style.edge);
    a.zorder = style.zorder;
    artists_.push_back(std::move(a));
}

void Axes2d::arrow(double x0, double y0, double x1, double y1, const ArrowStyle& style) {
    Artist a;
    a.type = Artist::Type::arrow;
    // The order counts: the head is drawn at the second point.
    a.points = {Point{x0, y0}, Point{x1, y1}};
    a.arrow = style;
    a.arrow.color = checked_color(style.color);
    a.zorder = style.zorder;
    artists_.push_back(std::move(a));
}

void Axes2d::text(double x, double y, const std::string& text, const TextOptions& options) {
    Artist a;
    a.type = Artist::Type::text;
    a.points = {Point{x, y}};
    a.text = text;
    a.text_options = options;
    a.text_options.color = checked_color(options.color);
    a.zorder = options.zorder;
    artists_.push_back(std::move(a));
}

void Axes2d::set_frame_color(const std::string& color) {
    frame_color_ = checked_color(color);
}

// Drawing and pixel_to_data both take the box from here, so a pointer position maps back through
// the same box that was painted, also with equal aspect.
PixelRect Axes2d::data_box(const FigureFrame& frame) const {
    const PixelRect box = area(frame);
    return equal_aspect_ ? equal_aspect_box(box, lims_[0], lims_[1]) : box;
}

Transform2d Axes2d::transform(const FigureFrame& frame) const {
    return Transform2d(data_box(frame), lims_[0], lims_[1]);
}

// Gives no point when either coordinate is not finite. It does not test whether the pixel lies
// inside the data box; a caller that cares must do so.
std::optional<Point> Axes2d::pixel_to_data(const FigureFrame& frame, double px, double py) const {
    const Point p = transform(frame).to_data(px, py);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return p;
}

void Axes2d::append_artist(const Artist& a, const FigureFrame& frame, const Transform2d& t, const PixelRect& box,
                           Scene& scene) const {
    // Sorted here because reversed limits would otherwise make an empty clip range.
    const ClipRect data_clip{std::min(lims_[0].first, lims_[0].second), std::min(lims_[1].first, lims_[1].second),
                             std::max(lims_[0].first, lims_[0].second), std::max(lims_[1].first, lims_[1].second)};
    // Arrows are clipped in pixels, since their heads are sized in points on the page; lines and
    // polygons are clipped in data units before the transform.
    const ClipRect pixel_clip = clip_rect_of(box);
    const auto to_pixels = [&t](const std::vector<Point>& pts) {
        std::vector<Point> out;
        out.reserve(pts.size());
        for (const Point& p : pts) out.push_back(t.to_pixel(p.x, p.y));
        return out;
    };

    switch (a.type) {
    case Artist::Type::line: {
        const LineStyle& s = a.line;
        const double line_px = points_to_pixels(s.width);
        // Without a line the markers below are still drawn.
        if (s.draw_line && s.width > 0.0) {
            const StrokeLook stroke = stroke_look(s.color, s.width, s.alpha, background_);
            // Clipping can cut one line into several runs, as when it leaves the box and comes
            // back; separate items keep the runs from being joined across the gap.
            for (const auto& run : clip_polyline(a.points, data_clip)) {
                scene.push_back(line_item(to_pixels(run), stroke, "line"));
            }
        }
        if (s.marker == Marker::none) break;
        // The face falls back to the line's colour and the edge to the face, so a marker without
        // colours of its own matches its line.
        const std::string& face = s.marker_face.empty() ? s.color : s.marker_face;
        const std::string& edge = s.marker_edge.empty() ? face : s.marker_edge;
        // Marker::point has half the given size: 6 points give a dot 3 points across.
        const double diameter = points_to_pixels(s.marker == Marker::point ? 0.5 * s.marker_size : s.marker_size);
        // A marker no wider than its line and of the line's colour disappears under the line.
        if (s.draw_line && s.width > 0.0 && diameter <= line_px && face == s.color && edge == s.color) break;
        const StrokeLook edge_look = stroke_look(edge, s.marker_edge_width, s.alpha, background_);
        const std::string face_look = blend_over(face, s.alpha, background_);
        for (const Point& p : a.points) {
            // A marker is kept or dropped whole by its centre, so one at the edge may reach over
            // the frame. Put as a negated test, the condition also drops points with a NaN
            // coordinate.
            if (!(p.x >= data_clip.xmin && p.x <= data_clip.xmax && p.y >= data_clip.ymin && p.y <= data_clip.ymax)) {
                continue;
            }
            const Point c = t.to_pixel(p.x, p.y);
            const double r = 0.5 * diameter;
            SceneItem item;
            item.kind = ItemKind::oval;
            // An oval is given by its bounding box: a centre at 100 with a diameter of 6 runs from
            // 97 to 103.
            item.coords = {c.x - r, c.y - r, c.x + r, c.y + r};
            item.fill = face_look;
            // An empty outline together with a width of 0 stands for a marker without an edge.
            item.outline = s.marker_edge_width > 0.0 ? edge_look.color : std::string();
            item.width = s.marker_edge_width > 0.0 ? edge_look.width : 0.0;
            item.role = "marker";
            scene.push_back(std::move(item));
        }
        break;
    }
    case Artist::Type::polygon: {
        const PolygonStyle& s = a.polygon;
        const std::vector<Point> clipped = clip_polygon(a.points, data_clip);
        if (clipped.empty()) break;
        const std::string face = blend_over(s.face, s.alpha, background_);
        if (s.edge.empty() || s.edge_width <= 0.0) {
            scene.push_back(polygon_item(to_pixels(clipped), face, nullptr, "polygon"));
        } else {
            // The edge lies over the fill, so its alpha is worked out against the blended face and
            // not against the background.
            const StrokeLook edge = stroke_look(s.edge, s.edge_width, s.alpha, face);
            scene.push_back(polygon_item(to_pixels(clipped), face, &edge, "polygon"));
        }
        break;
    }
    case Artist::Type::arrow: {
        const ArrowStyle& s = a.arrow;
        // The ends are transformed unclipped, so the arrow keeps its direction and its tip when an
        // end lies outside the box.
        const Point p0 = t.to_pixel(a.points[0].x, a.points[0].y);
        const Point p1 = t.to_pixel(a.points[1].x, a.points[1].y);
        const double len = std::hypot(p1.x - p0.x, p1.y - p0.y);
        // Equal ends have no direction and would divide by zero below; ends that are not finite
        // are skipped as well.
        if (!std::isfinite(len) || len <= 0.0) break;
        const StrokeLook stroke = stroke_look(s.color, s.width, s.alpha, background_);
        const double ux = (p1.x - p0.x) / len;
        const double uy = (p1.y - p0.y) / len;
        // The head is as wide as it is long: a head_scale of 10 gives 4 points of length and 2
        // points to either side of the shaft.
        const double head_len = points_to_pixels(0.4 * s.head_scale);
        const double half_w = points_to_pixels(0.2 * s.head_scale);
        // The shaft stops at the head's base so its end does not show through the tip.
        const Point base{p1.x - ux * head_len, p1.y - uy * head_len};
        // An arrow no longer than its head is drawn as the head alone, whose base may then lie
        // behind the start point.
        if (len > head_len) {
            for (const auto& run : clip_polyline({p0, base}, pixel_clip)) {
                scene.push_back(line_item(run, stroke, "arrow"));
            }
        }
        // (-uy, ux) is the direction turned by a right angle. For an arrow pointing right, (ux,
        // uy) is (1, 0) and the two base corners lie half_w below and above the base point.
        const std::vector<Point> head = clip_polygon(
            {p1, Point{base.x - uy * half_w, base.y + ux * half_w}, Point{base.x + uy * half_w, base.y - ux * half_w}},
            pixel_clip);
        if (!head.empty()) scene.push_back(polygon_item(head, stroke.color, &stroke, "arrowhead"));
        break;
    }
    case Artist::Type::text: {
        const Point at = t.to_pixel(a.points[0].x, a.points[0].y);
        // The anchor point alone decides: a text anchored inside may run past the box, and one
        // anchored outside is left out whole.
        if (!box.contains(at.x, at.y)) break;
        SceneItem item =
            text_item(at, a.text, a.text_options.color, a.text_options.size, a.text_options.anchor, "text");
        // The room is measured to the figure's edges, not to those of the box.
        if (a.text_options.wrap) item.text.wrap_width = wrap_room(frame.width, at.x, a.text_options.anchor);
        scene.push_back(std::move(item));
        break;
    }
    }
}

// The data box with its transform and the ticks along both axes, as one repaint sees them.
struct Axes2d::Layout {
    // Has to be the box that t was built from, since grid lines and ticks take one coordinate from
    // t and the other from the box.
    PixelRect box;
    Transform2d t;
    std::vector<double> xticks;
    std::vector<double> yticks;
};

void Axes2d::append_scene(const FigureFrame& frame, Scene& scene) const {
    const PixelRect box = data_box(frame);
    // The x ticks are thinned by label width. The y labels are stacked, so their height decides,
    // and a factor of 2 without a check of the texts serves there.
    const Layout layout{box, Transform2d(box, lims_[0], lims_[1]),
                        side_by_side_ticks(lims_[0], box.width, tick_label_pt_),
                        nice_ticks(lims_[1].first, lims_[1].second, tick_intervals(box.height, tick_label_pt_, 2.0))};
    scene.push_back(rectangle_item(box, background_, "background"));
    if (axis_visible_ && grid_.visible) append_grid_lines(layout, scene);
    // Comes before the frame and the ticks, which are appended on top of the data.
    append_artists(frame, layout, scene);
    if (axis_visible_) {
        append_frame(box, scene);
        // Ticks go first because the y label is placed to the left of the widest tick label.
        const double widest = append_ticks(layout, scene);
        append_axis_labels(box, widest, scene);
    }
    // Outside the visibility test, so hidden axes still carry their title.
    append_title(box, frame.width, scene);
}

void Axes2d::append_grid_lines(const Layout& layout, Scene& scene) const {
    const PixelRect& box = layout.box;
    const StrokeLook stroke = stroke_look(grid_.color, grid_.width, grid_.alpha, background_);
    const std::vector<int> dash = dash_pixels(grid_.dash);
    for (double v : layout.xticks) {
        // Just x is used here, so the 0.0 is a filler; the horizontal lines below do the same with
        // y.
        const double px = layout.t.to_pixel(v, 0.0).x;
        scene.push_back(line_item({Point{px, box.top}, Point{px, box.bottom()}}, stroke, "grid"));
        // Must directly follow the push, as it changes the last item of the scene.
        scene.back().dash = dash;
    }
    for (double v : layout.yticks) {
        const double py = layout.t.to_pixel(0.0, v).y;
        scene.push_back(line_item({Point{box.left, py}, Point{box.right(), py}}, stroke, "grid"));
        scene.back().dash = dash;
    }
}

void Axes2d::append_artists(const FigureFrame& frame, const Layout& layout, Scene& scene) const {
    // Sorts pointers, so the stored artists keep the order of their drawing calls and are not
    // copied.
    std::vector<const Artist*> order;
    order.reserve(artists_.size());
    for (const Artist& a : artists_) order.push_back(&a);
    // Stable, so equal zorders keep call order: artists with zorders 2, 1, 2 are drawn as second,
    // first, third.
    std::stable_sort(order.begin(), order.end(),
                     [](const Artist* a, const Artist* b) { return a->zorder < b->zorder; });
    for (const Artist* a : order) append_artist(*a, frame, layout.t, layout.box, scene);
}

void Axes2d::append_frame(const PixelRect& box, Scene& scene) const {
    const StrokeLook frame_stroke = stroke_look(frame_color_, kFrameWidthPt, 1.0, background_);
    const Point tl{box.left, box.top};
    const Point tr{box.right(), box.top};
    const Point bl{box.left, box.bottom()};
    const Point br{box.right(), box.bottom()};
    for (const auto& side : {std::vector<Point>{bl, tl}, std::vector<Point>{br, tr}, std::vector<Point>{bl, br},
                             std::vector<Point>{tl, tr}}) {
        scene.push_back(line_item(side, frame_stroke, "frame"));
    }
}

// Distance from the box's edge to its tick labels, in pixels.
double Axes2d::tick_label_gap() const {
    // The tick's length counts in, so the pad is measured from the tick's outer end.
    return points_to_pixels(kTickLengthPt) + points_to_pixels(tick_pad_pt_);
}

// Appends ticks, tick labels and offsets for both axes and returns the widest y label in pixels,
// or 0 when there are no y ticks.
double Axes2d::append_ticks(const Layout& layout, Scene& scene) const {
    const PixelRect& box = layout.box;
    const StrokeLook tick_stroke = stroke_look(tick_color_, kTickWidthPt, 1.0, background_);
    const double tick_len = points_to_pixels(kTickLengthPt);
    const double label_gap = tick_label_gap();
    const TickText xtext = tick_text(layout.xticks);
    const TickText ytext = tick_text(layout.yticks);
    const int tick_font = font_pixels(tick_label_pt_);
    for (std::size_t i = 0; i < layout.xticks.size(); ++i) {
        const double px = layout.t.to_pixel(layout.xticks[i], 0.0).x;
        // The ticks point outwards, away from the data, on both axes.
        scene.push_back(line_item({Point{px, box.bottom()}, Point{px, box.bottom() + tick_len}}, tick_stroke, "tick"));
        scene.push_back(text_item(Point{px, box.bottom() + label_gap}, xtext.labels[i], tick_color_, tick_label_pt_,
                                  "n", "ticklabel"));
    }
    // An offset stands at the end of its axis: below the x labels' right end, above the y axis.
    if (!xtext.offset.empty()) {
        // One font height further down than the labels, so the offset gets a row of its own.
        scene.push_back(text_item(Point{box.right(), box.bottom() + label_gap + tick_font}, xtext.offset, tick_color_,
                                  tick_label_pt_, "ne", "tickoffset"));
    }
    if (!ytext.offset.empty()) {
        scene.push_back(text_item(Point{box.left, box.top - 0.5 * tick_font}, ytext.offset, tick_color_, tick_label_pt_,
                                  "sw", "tickoffset"));
    }
    double widest = 0.0;
    for (std::size_t i = 0; i < layout.yticks.size(); ++i) {
        const double py = layout.t.to_pixel(0.0, layout.yticks[i]).y;
        scene.push_back(line_item({Point{box.left - tick_len, py}, Point{box.left, py}}, tick_stroke, "tick"));
        scene.push_back(
            text_item(Point{box.left - label_gap, py}, ytext.labels[i], tick_color_, tick_label_pt_, "e", "ticklabel"));
        // An estimate in the tick font, not a measured width; the y label's position rests on it.
        widest = std::max(widest, estimated_text_width(ytext.labels[i], tick_font));
    }
    return widest;
}

// The gap must be the one append_ticks used, which is why both take it from tick_label_gap.
void Axes2d::append_axis_labels(const PixelRect& box, double widest_ytick, Scene& scene) const {
    const double label_gap = tick_label_gap();
    const double label_pad = points_to_pixels(label_pad_pt_);
    if (!labels_[0].empty()) {
        // Leaves one row for the tick labels: a box bottom at 400, a gap of 7, a font of 13 and a
        // pad of 5 put the top of the label at 425.
        scene.push_back(text_item(
            Point{box.left + 0.5 * box.width, box.bottom() + label_gap + font_pixels(tick_label_pt_) + label_pad},
            labels_[0], label_colors_[0], kLabelSizePt, "n", "xlabel"));
    }
    if (!labels_[1].empty()) {
        // Rotated a quarter turn: the text's bottom faces right, so anchor "s" keeps it left of the point.
        // Kept within the figure when the tick labels leave it no room.
        const double x = std::max(box.left - label_gap - widest_ytick - label_pad, font_pixels(kLabelSizePt) + 2.0);
        // With the box at 60, a gap of 7, tick labels 30 wide and a pad of 5, x is 18. Labels 40
        // wide would give 8, and a 13-pixel font then holds x at 15.
        scene.push_back(
            text_item(Point{x, box.top + 0.5 * box.height}, labels_[1], label_colors_[1], kLabelSizePt, "s", "ylabel"));
        scene.back().text.angle = 90.0;
    }
}

}  // namespace fw::plot
