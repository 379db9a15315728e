/*
 * Turns 3-D polygons and lines, and the box they stand in, into the flat items of a Scene.
 * append_scene builds one Projector3d from the current limits, box proportions, zoom and camera;
 * box and data both go through it, so they line up. Data points pass from data to box to camera
 * space, are cut at the near distance, projected to pixels and cut again to the axes' area. Later
 * items paint over earlier ones, so the order of appending matters: background, box, data from far
 * to near, title. Drags change just the limits or the camera, which the next scene picks up.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "plot/axes.hpp"
#include "plot/axes_style.hpp"
#include "plot/color.hpp"
#include "plot/scene_build.hpp"
#include "plot/ticks.hpp"

namespace fw::plot {
namespace {

// Segments per separately ordered piece of a 3-D line.
constexpr std::size_t kLinePieceSegments = 8;

// The conditional picks a member of the local copy to assign to, so the caller's vector stays as
// it was. An axis other than 0 or 1 means z.
Vec3 with_component(Vec3 v, int axis, double value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    return v;
}

// Takes a point already in box space. Data values need p.to_box first, as append_data does, or
// box_coord for a single axis.
Point box_pixel(const Projector3d& p, const Vec3& box_point) {
    return p.to_pixel(p.to_camera(box_point));
}

// Unit vector in pixels from the box's centre toward the middle of an axis edge: the way its
// ticks and labels point.
Point outward(const Point& centre, const Point& mid) {
    const double dx = mid.x - centre.x;
    const double dy = mid.y - centre.y;
    const double len = std::hypot(dx, dy);
    // A middle that falls on the centre gives no direction and would divide by zero, so the marks
    // then point straight down the canvas.
    return len > 1e-9 ? Point{dx / len, dy / len} : Point{0.0, 1.0};
}

// Where the axes meet, labels of two axes can land on each other: a label claims its place only
// when no earlier one holds any of it.
bool claim(std::vector<PixelRect>& taken, const PixelRect& r) {
    for (const PixelRect& t : taken) {
        // The comparisons are strict: a label ending at x = 50 and one starting at 50 merely
        // touch, and both are kept.
        if (r.left < t.right() && t.left < r.right() && r.top < t.bottom() && t.top < r.bottom()) return false;
    }
    taken.push_back(r);
    return true;
}

// Brings an angle into the turn that starts at -180: 190 gives fmod(370, 360) - 180 = -170, and
// 180 itself becomes -180. fmod keeps the sign of its first argument, so -190 leaves -10, which
// needs the extra 360 to end at 170.
double wrap_degrees(double angle) {
    const double wrapped = std::fmod(angle + 180.0, 360.0);
    return (wrapped < 0.0 ? wrapped + 360.0 : wrapped) - 180.0;
}

// The part of a camera-space polygon at least `near` from the eye.
std::vector<Vec3> clip_near_polygon(const std::vector<Vec3>& pts, double near) {
    std::vector<Vec3> out;
    out.reserve(pts.size() + 2);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The corner before the first is the last one, so the closing edge is cut too. An empty
        // polygon skips the loop and with it the modulo by zero.
        const Vec3& a = pts[(i + pts.size() - 1) % pts.size()];
        const Vec3& b = pts[i];
        const bool a_in = a.z >= near;
        const bool b_in = b.z >= near;
        if (a_in != b_in) {
            // The ends lie on different sides, so b.z - a.z is not zero. With near = 1, a.z = 0.5
            // and b.z = 3, t is 0.5 / 2.5 = 0.2. The new corner gets z = near itself rather than
            // an interpolated value that rounding could leave just short of it.
            const double t = (near - a.z) / (b.z - a.z);
            out.push_back(Vec3{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), near});
        }
        // The crossing goes in before b, which keeps the corners in order around the polygon.
        if (b_in) out.push_back(b);
    }
    return out;
}

// The runs of a camera-space polyline at least `near` from the eye.
std::vector<std::vector<Vec3>> clip_near_polyline(const std::vector<Vec3>& pts, double near) {
    std::vector<std::vector<Vec3>> runs;
    std::vector<Vec3> run;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec3& b = pts[i];
        const bool b_in = b.z >= near;
        if (i > 0) {
            const Vec3& a = pts[i - 1];
            // A crossing point opens a run when the line comes into view and closes it when the
            // line leaves. In the second case the run is handed over just below, as b itself is
            // out.
            if ((a.z >= near) != b_in) {
                const double t = (near - a.z) / (b.z - a.z);
                run.push_back(Vec3{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), near});
            }
        }
        if (b_in) {
            run.push_back(b);
        } else if (!run.empty()) {
            if (run.size() >= 2) runs.push_back(std::move(run));
            // A moved-from vector has no promised content, so it is cleared before the next run is
            // gathered in it.
            run.clear();
        }
    }
    // A line that ends in view has no leaving point to close its last run.
    if (run.size() >= 2) runs.push_back(std::move(run));
    return runs;
}

}  // namespace

Axes3d::Axes3d() {
    // The grid starts switched on here, and clear() returns to the same state.
    grid_.visible = true;
}

void Axes3d::clear() {
    // The base class goes first, so the values set below are the ones that stand.
    Axes::clear();
    polygons_.clear();
    lines_.clear();
    grid_.visible = true;
    box_aspect_ = {4.0, 4.0, 3.0};
    zoom_ = 1.0;
    camera_ = Camera{};
}

// Colours are checked before polygons_ is touched, so a wrong count or an unreadable colour throws
// with the axes unchanged.
void Axes3d::add_polygons(std::vector<std::vector<Vec3>> polygons, const PolygonCollectionStyle& style) {
    if (style.faces.empty() || (style.faces.size() != 1 && style.faces.size() != polygons.size())) {
        throw std::invalid_argument("Give one face colour, or one for each polygon.");
    }
    std::vector<std::string> faces;
    for (const std::string& f : style.faces) faces.push_back(checked_color(f));
    const std::string edge = style.edge.empty() ? std::string() : checked_color(style.edge);
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        // Polygons without an area are dropped, but i still counts them, so the later ones keep
        // their own colours: with three polygons and an empty second, the third still takes
        // faces[2].
        if (polygons[i].size() < 3) continue;
        polygons_.push_back(
            Polygon3d{std::move(polygons[i]), faces[faces.size() == 1 ? 0 : i], edge, style.edge_width, style.alpha});
    }
}

void Axes3d::plot(std::vector<Vec3> points, const Line3dStyle& style) {
    // Too short to draw, and left before the colour is looked at, so such a call does not throw
    // for a bad colour.
    if (points.size() < 2) return;
    lines_.push_back(Polyline3d{std::move(points), checked_color(style.color), style.width, style.alpha});
}

void Axes3d::set_zlim(double lo, double hi) {
    set_limits(2, lo, hi);
}

void Axes3d::set_box_aspect(const std::array<double, 3>& aspect, double zoom) {
    for (double a : aspect) {
        // Written as !(a > 0.0) so that NaN, which fails every ordered comparison, is refused too.
        // Both members are assigned after the last check, so a refused call changes neither.
        if (!(a > 0.0) || !std::isfinite(a)) throw std::invalid_argument("Box proportions must be positive numbers.");
    }
    if (!(zoom > 0.0) || !std::isfinite(zoom)) throw std::invalid_argument("Box zoom must be a positive number.");
    box_aspect_ = aspect;
    zoom_ = zoom;
}

void Axes3d::set_camera(double elev, double azim) {
    if (!std::isfinite(elev) || !std::isfinite(azim))
        throw std::invalid_argument("Camera angles must be finite numbers.");
    camera_ = Camera{elev, azim};
}

// A drag across the full width or height of the area turns the camera by 180 degrees: 100 pixels
// to the right in an area 400 wide lower azim by 45. The angles are wrapped so that repeated drags
// do not let them grow. An area without size is ignored, as it would divide by zero.
void Axes3d::rotate_by_drag(const FigureFrame& frame, double dx, double dy) {
    const PixelRect a = area(frame);
    if (!(a.width > 0.0) || !(a.height > 0.0)) return;
    camera_.azim = wrap_degrees(camera_.azim - dx / a.width * 180.0);
    camera_.elev = wrap_degrees(camera_.elev - dy / a.height * 180.0);
}

// All or nothing: the three axes are tested before lims_ is written, so a refused drag cannot
// leave the box with a mix of old and new limits.
bool Axes3d::set_limits_from(const std::array<Limits, 3>& from, const std::array<Limits, 3>& to) {
    for (std::size_t k = 0; k < 3; ++k) {
        if (!acceptable_limits(from[k], to[k])) return false;
    }
    lims_ = to;
    return true;
}

bool Axes3d::pan_by_drag(const FigureFrame& frame, const std::array<Limits, 3>& from, double dx, double dy) {
    // The view is built with the limits in `from`, not with lims_, so the result depends on the
    // given offset alone and repeated calls with the same `from` do not add up.
    const Projector3d p(View3d{from[0], from[1], from[2], box_aspect_, zoom_, camera_, projection_}, area(frame));
    const Vec3 move = p.box_offset(dx, dy);
    const Vec3& half = p.half_box();
    // Dividing by the full edge length gives the move as a fraction of the box. With half.x = 2
    // and move.x = 1 that is 0.25, so limits of 0 to 10 shift by 2.5 and become -2.5 to 7.5.
    const std::array<double, 3> box_move{move.x / (2.0 * half.x), move.y / (2.0 * half.y), move.z / (2.0 * half.z)};
    std::array<Limits, 3> to{};
    for (std::size_t k = 0; k < 3; ++k) {
        // The drawing follows the pointer, so the limits go the other way.
        const double shift = box_move[k] * (from[k].second - from[k].first);
        to[k] = Limits{from[k].first - shift, from[k].second - shift};
    }
    return set_limits_from(from, to);
}

bool Axes3d::zoom_by_drag(const FigureFrame& frame, const std::array<Limits, 3>& from, double dy) {
    const PixelRect a = area(frame);
    if (!(a.height > 0.0)) return false;
    // Half the area's height doubles or halves: at a height of 400, dy = 200 gives a scale of 0.5
    // and dy = -200 gives 2. Being exponential, the scale stays positive for a finite dy, and
    // equal drags in opposite directions cancel out.
    const double scale = std::exp2(-dy / (0.5 * a.height));
    std::array<Limits, 3> to{};
    for (std::size_t k = 0; k < 3; ++k) {
        // The middle of each axis is the fixed point, so the centre of the box keeps its data
        // values.
        to[k] = scaled_limits_about(from[k], 0.5 * (from[k].first + from[k].second), scale);
    }
    return set_limits_from(from, to);
}

void Axes3d::set_pane_colors(const std::string& face, const std::string& edge) {
    pane_face_ = checked_color(face);
    pane_edge_ = checked_color(edge);
}

void Axes3d::set_grid_color(const std::string& color) {
    grid_.color = checked_color(color);
}

View3d Axes3d::view() const {
    return View3d{lims_[0], lims_[1], lims_[2], box_aspect_, zoom_, camera_, projection_};
}

Projector3d Axes3d::projector(const FigureFrame& frame) const {
    return Projector3d(view(), area(frame));
}

// Worked out once for a projector and then shared by panes, grid and ticks, which therefore agree
// on the far sides and tick values. Edges are in box space, with the origin at the centre; ticks
// are in data units.
struct Axes3d::BoxLayout {
    std::array<double, 3> far{};   // per axis, -1 or 1: the side of the box away from the eye
    std::array<double, 3> half{};  // half edge lengths of the box
    // The box edge each axis is marked along, and its ticks.
    std::array<Vec3, 3> edge_start{};
    std::array<Vec3, 3> edge_end{};
    std::array<std::vector<double>, 3> ticks{};
};

Axes3d::BoxLayout Axes3d::box_layout(const Projector3d& p) const {
    const Vec3 h = p.half_box();
    const Vec3 f = p.eye_direction();
    BoxLayout box;
    // The far side has the opposite sign to the eye's direction: an eye toward (1, -1, 0.5) gives
    // far = (-1, 1, -1). A component of zero counts as far = 1, so a side is chosen even when the
    // box is seen square on.
    box.far = {f.x > 0.0 ? -1.0 : 1.0, f.y > 0.0 ? -1.0 : 1.0, f.z > 0.0 ? -1.0 : 1.0};
    box.half = {h.x, h.y, h.z};
    const std::array<double, 3>& far = box.far;
    // x and y are marked along the floor's near edges, z along the left one of the two side edges.
    box.edge_start[0] = Vec3{-h.x, -far[1] * h.y, far[2] * h.z};
    box.edge_end[0] = Vec3{h.x, -far[1] * h.y, far[2] * h.z};
    box.edge_start[1] = Vec3{-far[0] * h.x, -h.y, far[2] * h.z};
    box.edge_end[1] = Vec3{-far[0] * h.x, h.y, far[2] * h.z};
    // Both candidates join a far side with a near one, so they stand at the ends of the far panes
    // and not in front of them. Which one is on the left changes with the camera, hence the
    // comparison in pixels.
    const Vec3 side_a{far[0] * h.x, -far[1] * h.y, 0.0};
    const Vec3 side_b{-far[0] * h.x, far[1] * h.y, 0.0};
    const Vec3 side = box_pixel(p, side_a).x <= box_pixel(p, side_b).x ? side_a : side_b;
    box.edge_start[2] = Vec3{side.x, side.y, -h.z};
    box.edge_end[2] = Vec3{side.x, side.y, h.z};

    for (int axis = 0; axis < 3; ++axis) {
        const Point a = box_pixel(p, box.edge_start[axis]);
        const Point b = box_pixel(p, box.edge_end[axis]);
        // The wish for intervals follows the edge's length on screen, not its data range: 270
        // pixels ask for 270 / 45 = 6. An edge seen almost end on asks for few, which keeps its
        // labels apart.
        const int intervals = tick_interval_count(std::hypot(b.x - a.x, b.y - a.y) / 45.0, 6);
        box.ticks[axis] = nice_ticks(lims_[axis].first, lims_[axis].second, intervals);
    }
    return box;
}

// Maps the lower limit to -half and the upper one to +half. A value a quarter of the way up an
// axis with half = 2 lands at (0.25 - 0.5) * 2 * 2 = -1.
double Axes3d::box_coord(const BoxLayout& box, int axis, double value) const {
    return (limit_fraction(value, lims_[axis]) - 0.5) * 2.0 * box.half[axis];
}

void Axes3d::append_box(const Projector3d& p, const PixelRect& area, const PixelRect& figure, Scene& scene) const {
    const BoxLayout box = box_layout(p);
    const ClipRect clip = clip_rect_of(area);
    append_panes(p, box, clip, scene);
    if (grid_.visible) append_grid(p, box, clip, scene);
    const Point centre = box_pixel(p, Vec3{});
    // Shared by the three axes, so where tick labels collide the axis handled first keeps its
    // label: x before y before z.
    std::vector<PixelRect> taken;
    for (int axis = 0; axis < 3; ++axis) {
        const Point a = box_pixel(p, box.edge_start[axis]);
        const Point b = box_pixel(p, box.edge_end[axis]);
        const Point mid{0.5 * (a.x + b.x), 0.5 * (a.y + b.y)};
        const Point out = outward(centre, mid);
        // The widest tick label is handed on so that the axis label can be placed beyond it.
        const double widest = append_ticks(p, box, axis, out, clip, figure, taken, scene);
        append_axis_label(axis, mid, out, widest, figure, scene);
    }
}

void Axes3d::append_panes(const Projector3d& p, const BoxLayout& box, const ClipRect& clip, Scene& scene) const {
    // The panes are the box faces on the far side from the eye.
    const StrokeLook pane_stroke = stroke_look(pane_edge_, kPaneEdgeWidthPt, 1.0, pane_face_);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        std::vector<Point> corners;
        for (const auto& [su, sv] :
             {std::pair{-1.0, -1.0}, std::pair{1.0, -1.0}, std::pair{1.0, 1.0}, std::pair{-1.0, 1.0}}) {
            Vec3 b = with_component(Vec3{}, axis, box.far[axis] * box.half[axis]);
            b = with_component(b, u, su * box.half[u]);
            b = with_component(b, v, sv * box.half[v]);
            corners.push_back(box_pixel(p, b));
        }
        const std::vector<Point> clipped = clip_polygon(corners, clip);
        if (!clipped.empty()) scene.push_back(polygon_item(clipped, pane_face_, &pane_stroke, "pane"));
    }
}

void Axes3d::append_grid(const Projector3d& p, const BoxLayout& box, const ClipRect& clip, Scene& scene) const {
    const StrokeLook grid_stroke = stroke_look(grid_.color, grid_.width, grid_.alpha, pane_face_);
    const std::vector<int> dash = dash_pixels(grid_.dash);
    for (int axis = 0; axis < 3; ++axis) {
        for (double value : box.ticks[axis]) {
            const double c = box_coord(box, axis, value);
            // One line on each of the two panes that run along this axis.
            for (int pane = 0; pane < 3; ++pane) {
                if (pane == axis) continue;
                // The axis numbers 0, 1 and 2 add up to 3, so this is the remaining one: a tick on
                // axis 0 drawn on pane 2 runs along axis 1.
                const int run = 3 - axis - pane;
                Vec3 a = with_component(Vec3{}, axis, c);
                a = with_component(a, pane, box.far[pane] * box.half[pane]);
                const Vec3 b = with_component(a, run, box.half[run]);
                a = with_component(a, run, -box.half[run]);
                for (const auto& piece : clip_polyline({box_pixel(p, a), box_pixel(p, b)}, clip)) {
                    scene.push_back(line_item(piece, grid_stroke, "grid"));
                    scene.back().dash = dash;
                }
            }
        }
    }
}

double Axes3d::append_ticks(const Projector3d& p, const BoxLayout& box, int axis, const Point& out,
                            const ClipRect& clip, const PixelRect& figure, std::vector<PixelRect>& taken,
                            Scene& scene) const {
    const StrokeLook tick_stroke = stroke_look(tick_color_, kTickWidthPt, 1.0, background_);
    const int tick_font = font_pixels(tick_label_pt_);
    const double tick_pad = points_to_pixels(tick_pad_pt_);
    const std::vector<double>& ticks = box.ticks[axis];
    const std::vector<std::string> labels = tick_labels(ticks);
    double widest = 0.0;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // The marked edge runs parallel to its axis, so replacing that one component slides the
        // point along the edge to the tick.
        const Point at = box_pixel(p, with_component(box.edge_start[axis], axis, box_coord(box, axis, ticks[i])));
        const Point tip{at.x + out.x * kTickLength3dPx, at.y + out.y * kTickLength3dPx};
        for (const auto& piece : clip_polyline({at, tip}, clip)) scene.push_back(line_item(piece, tick_stroke, "tick"));
        const double width = estimated_text_width(labels[i], tick_font);
        widest = std::max(widest, width);
        // Distance from the edge to the label's centre. Half the text width counts as far as the
        // label points sideways. With a pad of 3, a font of 12 and a width of 30, the offset is 4
        // + 3 + 6 + 15 = 28 straight sideways and 13 straight down.
        const double offset = kTickLength3dPx + tick_pad + 0.5 * tick_font + 0.5 * width * std::fabs(out.x);
        const Point label_at{at.x + out.x * offset, at.y + out.y * offset};
        // Labels may stand outside the axes' area, so they are tested against the whole figure.
        // This test comes before claim, so a label that is not drawn takes no place from others.
        // The tick mark stays even when its label is dropped.
        if (figure.contains(label_at.x, label_at.y) &&
            claim(taken, PixelRect{label_at.x - 0.5 * width, label_at.y - 0.5 * tick_font, width, 1.0 * tick_font})) {
            scene.push_back(text_item(label_at, labels[i], tick_color_, tick_label_pt_, "center", "ticklabel"));
        }
    }
    return widest;
}

void Axes3d::append_axis_label(int axis, const Point& mid, const Point& out, double widest, const PixelRect& figure,
                               Scene& scene) const {
    if (labels_[axis].empty()) return;
    const int tick_font = font_pixels(tick_label_pt_);
    const int label_font = font_pixels(kLabelSizePt);
    // Tick labels are centred on their own offset, so clearing them takes their full height and
    // width, while the axis label adds half of its own. With pads of 3 and 4, fonts of 12 and 14,
    // and widths of 30 and 40, that makes 30 straight down and 80 straight sideways.
    const double offset = kTickLength3dPx + points_to_pixels(tick_pad_pt_) + tick_font + widest * std::fabs(out.x) +
                          points_to_pixels(label_pad_pt_) + 0.5 * label_font +
                          0.5 * estimated_text_width(labels_[axis], label_font) * std::fabs(out.x);
    const Point at{mid.x + out.x * offset, mid.y + out.y * offset};
    if (!figure.contains(at.x, at.y)) return;
    static const char* const roles[] = {"xlabel", "ylabel", "zlabel"};
    scene.push_back(text_item(at, labels_[axis], label_colors_[axis], kLabelSizePt, "center", roles[axis]));
}

void Axes3d::append_data(const Projector3d& p, const PixelRect& area, Scene& scene) const {
    // A part of the drawing ready to be sorted. `source` indexes polygons_ or lines_, depending on
    // `polygon`, and gives the style once the order is known.
    struct Piece {
        double depth;
        bool polygon;
        std::size_t source;
        std::vector<Point> points;
    };
    std::vector<Piece> pieces;
    pieces.reserve(polygons_.size() + lines_.size());
    const double near = p.near_distance();
    const ClipRect clip = clip_rect_of(area);
    const auto project_all = [&p](const std::vector<Vec3>& camera_points) {
        std::vector<Point> out;
        out.reserve(camera_points.size());
        for (const Vec3& c : camera_points) out.push_back(p.to_pixel(c));
        return out;
    };
    // Faces are ordered by their farthest corner, lines in short pieces by their nearest point:
    // a line along a face's edge then lies over that face instead of being half covered by it.
    std::vector<Vec3> camera;
    for (std::size_t i = 0; i < polygons_.size(); ++i) {
        camera.clear();
        double depth = -std::numeric_limits<double>::infinity();
        for (const Vec3& v : polygons_[i].points) {
            camera.push_back(p.to_camera(p.to_box(v)));
            // Taken over the uncut corners. Cutting at the near distance removes just the closer
            // part, so the farthest corner of a visible face is the same before and after.
            depth = std::max(depth, camera.back().z);
        }
        // This cut needs camera depth, which pixels no longer carry, so it comes before the
        // projection; the cut to the area follows in pixels.
        const std::vector<Vec3> visible = clip_near_polygon(camera, near);
        if (visible.size() < 3) continue;
        std::vector<Point> clipped = clip_polygon(project_all(visible), clip);
        if (clipped.empty()) continue;
        pieces.push_back(Piece{depth, true, i, std::move(clipped)});
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        camera.clear();
        for (const Vec3& v : lines_[i].points) camera.push_back(p.to_camera(p.to_box(v)));
        for (const auto& run : clip_near_polyline(camera, near)) {
            for (std::size_t start = 0; start + 1 < run.size(); start += kLinePieceSegments) {
                // Neighbouring pieces share a point, so no gap opens between them. A run of 20
                // points gives the pieces 0 to 8, 8 to 16 and 16 to 19.
                const std::size_t end = std::min(run.size(), start + kLinePieceSegments + 1);
                const std::vector<Vec3> chunk(run.begin() + static_cast<std::ptrdiff_t>(start),
                                              run.begin() + static_cast<std::ptrdiff_t>(end));
                double depth = std::numeric_limits<double>::infinity();
                for (const Vec3& c : chunk) depth = std::min(depth, c.z);
                for (auto& piece : clip_polyline(project_all(chunk), clip)) {
                    pieces.push_back(Piece{depth, false, i, std::move(piece)});
                }
            }
        }
    }
    // Painter's order: the farthest piece first; ties keep the order of adding.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.depth > b.depth; });
    for (Piece& piece : pieces) {
        if (piece.polygon) {
            const Polygon3d& poly = polygons_[piece.source];
            // The opacity mixes the face with background_, not with the pieces behind it, and the
            // result is an opaque colour. The edge below is given that mixed face as its backdrop.
            const std::string face = blend_over(poly.face, poly.alpha, background_);
            if (poly.edge.empty() || poly.edge_width <= 0.0) {
                scene.push_back(polygon_item(piece.points, face, nullptr, "face"));
            } else {
                const StrokeLook edge = stroke_look(poly.edge, poly.edge_width, poly.alpha, face);
                scene.push_back(polygon_item(piece.points, face, &edge, "face"));
            }
        } else {
            const Polyline3d& line = lines_[piece.source];
            scene.push_back(
                line_item(piece.points, stroke_look(line.color, line.width, line.alpha, background_), "line3d"));
        }
    }
}

void Axes3d::append_scene(const FigureFrame& frame, Scene& scene) const {
    const PixelRect a = area(frame);
    scene.push_back(rectangle_item(a, background_, "background"));
    const Projector3d p = projector(frame);
    // With the axis hidden, the background, data and title remain. The figure's rectangle starts
    // at the origin and bounds the labels, while `a` bounds the data.
    if (axis_visible_) append_box(p, a, PixelRect{0.0, 0.0, frame.width, frame.height}, scene);
    append_data(p, a, scene);
    append_title(a, frame.width, scene);
}

}  // namespace fw::plot
