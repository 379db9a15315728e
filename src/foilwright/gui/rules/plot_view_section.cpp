/*
 * Works out the picture of a wing section, then draws it. compute_section_scene converts the
 * outline from metres to millimetres, adds force arrows, the centre of pressure and a flow arrow,
 * and widens the bounds step by step until they yield the axis limits. draw_section_scene puts
 * that scene on the axes with the theme's colours and computes no geometry. Optional parts of the
 * scene left unset are skipped when drawing, so a section without a usable estimate still shows
 * its outline and flow arrow.
 */
#include "foilwright/gui/rules/plot_view_section.hpp"

#include <algorithm>
#include <cmath>

#include "core/aero.hpp"
#include "core/defaults.hpp"
#include "core/evaluation_inputs.hpp"
#include "core/text.hpp"
#include "core/units.hpp"
#include "foilwright/gui/rules/plot_view.hpp"

namespace fw::gui {
namespace {

// Margins and arrow sizes, as shares of the outline's bounds and of its reference size.
constexpr double kMinMarginShareOfChord = 0.02;
// In millimetres. Keeps the padding above zero even when the chord and the outline's extent are
// zero.
constexpr double kMinMargin = 1e-06;
constexpr double kPadShareX = 0.08;
constexpr double kPadShareY = 0.12;
// The shares scale arrows with the section, while the minimum lengths, in millimetres, keep them
// visible on a small one.
constexpr double kArrowRefShare = 0.28;
constexpr double kArrowRefMin = 12.0;
constexpr double kMinForceArrowShare = 0.06;
constexpr double kMinForceArrowMin = 6.0;
// Divisor floor for the force lengths: with zero lift and drag the division stays defined and both
// arrows get the minimum length.
constexpr double kMinForceScale = 1e-09;
constexpr double kFlowRiseShareOfPadY = 0.45;
constexpr double kFlowLeadShareOfPadX = 0.25;
// In degrees. Angles up to this size, of either sign, skip the turn.
constexpr double kNoRotation = 1e-12;

// Drawing styles, in points.
constexpr double kOutlineWidth = 1.3;
constexpr double kOutlineMarkerSize = 2.0;
constexpr double kGridAlpha = 0.7;
constexpr double kGridWidth = 0.6;
constexpr double kArrowWidth = 1.6;
constexpr double kArrowHeadScale = 11.0;
constexpr double kFlowArrowAlpha = 0.85;
constexpr double kMarkerSize = 6.0;
constexpr double kMarkerEdgeWidth = 0.9;
constexpr double kMarkerZorder = 6.0;

// The centre of pressure on the chord line, mirrored and rotated as the outline; none when the
// result has none or it lies outside the band.
std::optional<plot::Point> centre_of_pressure(const AeroResult& aero, const FormValues& values, double chord_mm) {
    // x_cm is a share of the chord, as the multiplication by chord_mm shows. Both ends of the band
    // are accepted.
    if (!aero.x_cm || !std::isfinite(*aero.x_cm)) return std::nullopt;
    if (*aero.x_cm < kCpBandLow || *aero.x_cm > kCpBandHigh) return std::nullopt;
    double px = *aero.x_cm * chord_mm;
    double py = 0.0;
    // Mirroring comes before the turn; the other order would put the point elsewhere whenever the
    // angle is not zero. The point starts on the chord line with y at zero, so mirror_x does not
    // move it.
    if (values.mirror_y) px = -px;
    if (values.mirror_x) py = -py;
    if (std::fabs(values.angle_deg) > kNoRotation) {
        // Turned as the outline is, so a huge angle lands where the outline's did.
        const auto [c, s] = clockwise_turn(values.angle_deg);
        // The new x waits in rx because the next line still needs the old px.
        const double rx = px * c - py * s;
        py = px * s + py * c;
        px = rx;
    }
    return plot::Point{px, py};
}

bool finite_forces(double lift, double drag) {
    return std::isfinite(lift) && std::isfinite(drag);
}

// The force arrows of an estimate, scaled by the references when they are usable and else by
// the result's own larger force; none when the estimate or the arrows would not be finite, as
// for a failed evaluation.
struct ForceArrows {
    // Lengths in millimetres of the plot, without a sign; the direction is chosen where the arrows
    // are placed.
    double lift_len;
    double drag_len;
};
std::optional<ForceArrows> force_arrows(const AeroResult& aero, const std::optional<ForceReferences>& references,
                                        double span_ref) {
    if (!finite_forces(aero.lift, aero.drag)) return std::nullopt;
    const bool by_references = references && finite_forces(references->lift, references->drag);
    // References give successive estimates a common scale, so their arrows can be compared, and a
    // force above the reference gets an arrow longer than arrow_ref. Without them the larger force
    // of this result has the full length.
    const double force_scale = by_references ? std::max({references->lift, references->drag, kMinForceScale})
                                             : std::max({std::fabs(aero.lift), std::fabs(aero.drag), kMinForceScale});
    // For a span_ref of 200 the full length is 56 and the minimum 12. Scaled by its own forces, a
    // lift of 50 with a drag of 5 gives 56 for the lift, while the drag's 5.6 is raised to 12.
    const double arrow_ref = std::max(span_ref * kArrowRefShare, kArrowRefMin);
    const double min_arrow = std::max(span_ref * kMinForceArrowShare, kMinForceArrowMin);
    const ForceArrows arrows{std::max(std::fabs(aero.lift) / force_scale * arrow_ref, min_arrow),
                             std::max(std::fabs(aero.drag) / force_scale * arrow_ref, min_arrow)};
    // The sum is tested because the flow arrow takes it as its length, and two finite lengths can
    // still add up to infinity.
    if (!std::isfinite(arrows.lift_len + arrows.drag_len)) return std::nullopt;
    return arrows;
}

plot::ArrowStyle arrow_style(const std::string& color, double alpha) {
    return plot::ArrowStyle{.color = color, .width = kArrowWidth, .head_scale = kArrowHeadScale, .alpha = alpha};
}

void draw_arrow(plot::Axes2d& ax, const Arrow2d& arrow, const plot::ArrowStyle& style) {
    ax.arrow(arrow.from.x, arrow.from.y, arrow.to.x, arrow.to.y, style);
}

}  // namespace

// Text that cannot be read as a number falls back to the default speed, and a blank unit counts as
// km/h. The value passes through metres per second, so any unit speed_to_ms handles ends up in
// km/h.
double flow_speed_kmh(std::string_view velocity_text, std::string_view speed_unit_text) {
    const double speed = parse_float_or_default(velocity_text, GUI_DEFAULTS.velocity_kmh);
    const std::string_view unit = trim(speed_unit_text);
    return ms_to_speed(speed_to_ms(speed, unit.empty() ? "km/h" : unit), "km/h");
}

SectionScene compute_section_scene(const ProfileXy& outline, const FormValues& values,
                                   const std::optional<AeroResult>& aero,
                                   const std::optional<ForceReferences>& references, double speed_kmh) {
    SectionScene scene;
    // The title comes first, so a missing span or radius throws before any geometry is worked out.
    scene.title = section_title(values);
    scene.title_name_bytes = title_name_bytes(values);
    for (double v : outline.x) scene.x_mm.push_back(v * kMillimetresPerMetre);
    for (double v : outline.y) scene.y_mm.push_back(v * kMillimetresPerMetre);
    // An empty outline has no smallest or largest element to read below. The scene then carries
    // its title alone, without arrows or limits.
    if (scene.x_mm.empty()) return scene;

    const auto [xlo, xhi] = std::minmax_element(scene.x_mm.begin(), scene.x_mm.end());
    const auto [ylo, yhi] = std::minmax_element(scene.y_mm.begin(), scene.y_mm.end());
    double xmin = *xlo;
    double xmax = *xhi;
    double ymin = *ylo;
    double ymax = *yhi;
    // Taken from the outline before arrows widen the bounds, so the padding and arrow sizes do not
    // depend on the arrows themselves.
    const double dx = xmax - xmin;
    const double dy = ymax - ymin;
    const double chord_mm = values.chord * kMillimetresPerMetre;
    // A chord of 200 with an outline 200 by 24 gives a base of 4, a pad_x of 16, and a pad_y of 4
    // because 12% of 24 is only 2.88.
    const double base = std::max(chord_mm * kMinMarginShareOfChord, kMinMargin);
    const double span_ref = std::max({dx, dy, chord_mm});
    const double pad_x = std::max(dx * kPadShareX, base);
    const double pad_y = std::max(dy * kPadShareY, base);
    std::optional<double> flow_len;

    // Without usable force arrows the centre of pressure is left out too, as it is set inside the
    // branch below.
    const std::optional<ForceArrows> arrows = aero ? force_arrows(*aero, references, span_ref) : std::nullopt;
    if (arrows) {
        scene.cp_marker = centre_of_pressure(*aero, values, chord_mm);
        // The forces start at the centre of pressure, or at the middle of the outline's bounds
        // when there is none.
        const plot::Point origin = scene.cp_marker.value_or(plot::Point{0.5 * (xmin + xmax), 0.5 * (ymin + ymax)});
        const auto [lift_len, drag_len] = *arrows;
        flow_len = lift_len + drag_len;
        // Negative lift points down; zero lift still gets its minimum arrow, pointing up.
        const double lift_tip_y = aero->lift >= 0.0 ? origin.y + lift_len : origin.y - lift_len;
        scene.lift_arrow = Arrow2d{origin, plot::Point{origin.x, lift_tip_y}};
        xmin = std::min(xmin, origin.x);
        xmax = std::max(xmax, origin.x);
        // The lift tip must enter the bounds before flow_y is derived from ymax, or the flow arrow
        // could cross the lift arrow.
        ymin = std::min({ymin, origin.y, lift_tip_y});
        ymax = std::max({ymax, origin.y, lift_tip_y});
        // Always toward +X, whatever the sign of the drag.
        scene.drag_arrow = Arrow2d{origin, plot::Point{origin.x + drag_len, origin.y}};
    }

    // Placed above what stands so far: the outline and the lift arrow.
    const double flow_y = ymax + pad_y * kFlowRiseShareOfPadY;
    const double flow_x0 = xmin - pad_x * kFlowLeadShareOfPadX;
    // With forces shown, the flow arrow is as long as both force arrows together; otherwise its
    // length follows from the section's size and the speed.
    const double flow_x1 = flow_x0 + (flow_len ? *flow_len : compute_flow_arrow_length(span_ref, speed_kmh));
    scene.flow_arrow = Arrow2d{plot::Point{flow_x0, flow_y}, plot::Point{flow_x1, flow_y}};

    if (scene.drag_arrow) {
        const Arrow2d& d = *scene.drag_arrow;
        // The drag arrow is horizontal, so its tip can push the bounds to the right while its
        // height is already covered by the origin.
        xmin = std::min({xmin, d.from.x, d.to.x});
        xmax = std::max(xmax, d.to.x);
        ymin = std::min(ymin, d.from.y);
        ymax = std::max(ymax, d.from.y);
    }
    if (scene.cp_marker) {
        xmin = std::min(xmin, scene.cp_marker->x);
        xmax = std::max(xmax, scene.cp_marker->x);
        ymin = std::min(ymin, scene.cp_marker->y);
        ymax = std::max(ymax, scene.cp_marker->y);
    }
    // The tail needs no such step: it lies a quarter of pad_x left of the outline and arrows,
    // inside the full pad_x taken off below.
    xmax = std::max(xmax, flow_x1);
    ymax = std::max(ymax, flow_y);
    // Only the chord sizes the outline and the arrows.
    scene.xlim = drawable_limits(xmin - pad_x, xmax + pad_x, "Chord");
    // Drawable limits are needed for both axes; a chord that overflows them ends in an InputError
    // instead of a scene.
    scene.ylim = drawable_limits(ymin - pad_y, ymax + pad_y, "Chord");
    return scene;
}

void draw_section_scene(plot::Axes2d& ax, const SectionScene& scene, const ThemeColors& colors) {
    ax.clear();
    ax.set_background(colors.plot_bg);
    ax.plot(scene.x_mm, scene.y_mm,
            plot::LineStyle{.color = colors.accent,
                            .width = kOutlineWidth,
                            .marker = plot::Marker::point,
                            .marker_size = kOutlineMarkerSize});
    // The byte count tells the axes how much of the title's start is the library name, the part
    // that may be shortened.
    ax.set_title(scene.title, scene.title_name_bytes);
    ax.set_label(0, "X [mm]");
    ax.set_label(1, "Y [mm]");
    ax.set_grid(plot::GridStyle{.visible = true,
                                .color = colors.grid,
                                .alpha = kGridAlpha,
                                .dash = plot::dashed_pattern(kGridWidth),
                                .width = kGridWidth});
    // One millimetre has the same length on both axes, so the section keeps its true shape.
    ax.set_equal_aspect(true);
    ax.set_tick_color(colors.fg);
    ax.set_label_color(0, colors.fg);
    ax.set_label_color(1, colors.fg);
    ax.set_title_color(colors.fg);
    ax.set_frame_color(colors.muted);

    if (scene.lift_arrow) draw_arrow(ax, *scene.lift_arrow, arrow_style(colors.lift, 1.0));
    if (scene.flow_arrow) draw_arrow(ax, *scene.flow_arrow, arrow_style(colors.muted, kFlowArrowAlpha));
    if (scene.drag_arrow) draw_arrow(ax, *scene.drag_arrow, arrow_style(colors.drag, 1.0));
    if (scene.cp_marker) {
        // A series of one point with its line switched off, so just the marker appears.
        ax.plot({scene.cp_marker->x}, {scene.cp_marker->y},
                plot::LineStyle{.draw_line = false,
                                .marker = plot::Marker::circle,
                                .marker_size = kMarkerSize,
                                .marker_face = colors.drag,
                                .marker_edge = colors.fg,
                                .marker_edge_width = kMarkerEdgeWidth,
                                .zorder = kMarkerZorder});
    }
    // Set after all plotting so that the scene's limits have the last word. An empty outline has
    // none, and the axes keep their own.
    if (scene.xlim) ax.set_xlim(scene.xlim->first, scene.xlim->second);
    if (scene.ylim) ax.set_ylim(scene.ylim->first, scene.ylim->second);
}

}  // namespace fw::gui
