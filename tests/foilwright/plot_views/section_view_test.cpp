// The 2-D section view's scene: arrows, centre-of-pressure marker, flow arrow and limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "foilwright/gui/rules/plot_view_section.hpp"
#include "naca2412_views.hpp"
#include "support/test_support.hpp"

namespace fw::gui {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A 100 x 10 mm box: bounds x 0..100, y -5..5; margins 8 mm in x and 2 mm (2 % of the chord) in y.
const ProfileXy kBox{{0.0, 0.1, 0.1, 0.0, 0.0}, {-0.005, -0.005, 0.005, 0.005, -0.005}};

FormValues form() {
    return testing::naca2412_values(100, 0.0);
}

AeroResult result(std::optional<double> x_cm, double lift, double drag) {
    AeroResult r;
    r.x_cm = x_cm;
    r.lift = lift;
    r.drag = drag;
    return r;
}

void expect_arrow(const std::optional<Arrow2d>& arrow, plot::Point from, plot::Point to) {
    ASSERT_TRUE(arrow.has_value());
    EXPECT_NEAR(arrow->from.x, from.x, 1e-12);
    EXPECT_NEAR(arrow->from.y, from.y, 1e-12);
    EXPECT_NEAR(arrow->to.x, to.x, 1e-12);
    EXPECT_NEAR(arrow->to.y, to.y, 1e-12);
}

void expect_limits(const std::optional<plot::Limits>& lim, double lo, double hi) {
    ASSERT_TRUE(lim.has_value());
    EXPECT_NEAR(lim->first, lo, 1e-12);
    EXPECT_NEAR(lim->second, hi, 1e-12);
}

TEST(SectionView, SpeedFieldsAsTypedGiveKilometresPerHour) {
    EXPECT_DOUBLE_EQ(flow_speed_kmh("36", "m/s"), 129.6);
    EXPECT_DOUBLE_EQ(flow_speed_kmh(" 1,5 ", " m/s "), 5.4);
    EXPECT_DOUBLE_EQ(flow_speed_kmh("", "km/h"), 50.0);
    EXPECT_DOUBLE_EQ(flow_speed_kmh("fast", "mph"), 80.4672);  // the default, in the selected unit
    EXPECT_DOUBLE_EQ(flow_speed_kmh("72", "  "), 72.0);        // a blank unit is km/h
    EXPECT_DOUBLE_EQ(flow_speed_kmh("72", "furlongs"), 72.0);  // so is an unlisted one
}

TEST(SectionView, WithoutEstimateOnlyTheFlowArrowSizedBySpeed) {
    const SectionScene s = compute_section_scene(kBox, form(), std::nullopt, std::nullopt, 50.0);
    EXPECT_EQ(s.x_mm.front(), 0.0);
    EXPECT_EQ(s.x_mm[1], 100.0);
    EXPECT_EQ(s.title, "NACA 2412 | chord=100.0 mm | span=200.0 mm | Flat profile");
    EXPECT_FALSE(s.lift_arrow || s.drag_arrow || s.cp_marker);
    // 48 mm at rest scaled by 0.65 + 50 / 300 * 1.1; 0.45 of the y margin above the outline.
    expect_arrow(s.flow_arrow, {-2.0, 5.9}, {-2.0 + 40.0, 5.9});
    expect_limits(s.xlim, -8.0, 108.0);
    expect_limits(s.ylim, -7.0, 7.9);

    const SectionScene fast = compute_section_scene(kBox, form(), std::nullopt, std::nullopt, 400.0);
    EXPECT_NEAR(fast.flow_arrow->to.x - fast.flow_arrow->from.x, 48.0 * 1.75, 1e-12);
}

TEST(SectionView, ForceArrowsFromTheCentreOfPressureOnOneScale) {
    const SectionScene s =
        compute_section_scene(kBox, form(), result(0.25, 10.0, 1.0), ForceReferences{20.0, 4.0}, 50.0);
    // Reference 28 mm for the larger reference force; no arrow below 6 mm.
    expect_arrow(s.lift_arrow, {25.0, 0.0}, {25.0, 14.0});
    expect_arrow(s.drag_arrow, {25.0, 0.0}, {31.0, 0.0});
    ASSERT_TRUE(s.cp_marker);
    EXPECT_EQ(*s.cp_marker, (plot::Point{25.0, 0.0}));
    // As long as both force arrows together, above the lift arrow; the speed plays no part.
    expect_arrow(s.flow_arrow, {-2.0, 14.9}, {18.0, 14.9});
    expect_limits(s.xlim, -8.0, 108.0);
    expect_limits(s.ylim, -7.0, 16.9);
}

TEST(SectionView, ArrowLengthsAndDirections) {
    struct Case {
        const char* name;
        double lift, drag;
        std::optional<ForceReferences> refs;
        double lift_tip_y, drag_len;
    };
    const Case cases[] = {
        {"zero forces get the shortest arrows", 0.0, 0.0, ForceReferences{20.0, 4.0}, 6.0, 6.0},
        {"negative lift points down", -10.0, 1.0, ForceReferences{20.0, 4.0}, -14.0, 6.0},
        {"negative drag still points to +X", 10.0, -4.0, ForceReferences{20.0, 4.0}, 14.0, 6.0},
        {"drag scaled like lift", 2.0, 10.0, ForceReferences{4.0, 20.0}, 6.0, 14.0},
        {"references below 1e-09 N", 1e-09, 0.0, ForceReferences{1e-12, 1e-12}, 28.0, 6.0},
        // A live result without computable references: its own larger force sets the scale.
        {"no references", 10.0, 1.0, std::nullopt, 28.0, 6.0},
        {"no references, zero forces", 0.0, 0.0, std::nullopt, 6.0, 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SectionScene s = compute_section_scene(kBox, form(), result(0.25, c.lift, c.drag), c.refs, 300.0);
        expect_arrow(s.lift_arrow, {25.0, 0.0}, {25.0, c.lift_tip_y});
        expect_arrow(s.drag_arrow, {25.0, 0.0}, {25.0 + c.drag_len, 0.0});
        EXPECT_NEAR(s.flow_arrow->to.x - s.flow_arrow->from.x, std::fabs(c.lift_tip_y) + c.drag_len, 1e-12);
    }
}

TEST(SectionView, UnusableCentreOfPressureDrawsFromTheBoundsCentre) {
    for (std::optional<double> x_cm : {std::optional<double>{}, std::optional(kNan), std::optional(kInf),
                                       std::optional(-kInf), std::optional(5.0), std::optional(-0.6)}) {
        const SectionScene s =
            compute_section_scene(kBox, form(), result(x_cm, 10.0, 1.0), ForceReferences{20.0, 4.0}, 50.0);
        EXPECT_FALSE(s.cp_marker.has_value());
        expect_arrow(s.lift_arrow, {50.0, 0.0}, {50.0, 14.0});
    }
    // The band's ends still count.
    for (double x_cm : {-0.5, 1.5}) {
        const SectionScene s =
            compute_section_scene(kBox, form(), result(x_cm, 10.0, 1.0), ForceReferences{20.0, 4.0}, 50.0);
        ASSERT_TRUE(s.cp_marker);
        EXPECT_EQ(s.cp_marker->x, x_cm * 100.0);
        // The marker widens the limits.
        EXPECT_LE(s.xlim->first, std::min(0.0, x_cm * 100.0) - 8.0);
        EXPECT_GE(s.xlim->second, std::max(100.0, x_cm * 100.0 + 6.0) + 8.0);
    }
}

TEST(SectionView, CentreOfPressureFollowsMirrorsAndRotation) {
    struct Case {
        const char* name;
        bool mirror_x, mirror_y;
        double angle;
        plot::Point at;
    };
    const Case cases[] = {
        {"plain", false, false, 0.0, {25.0, 0.0}},
        {"mirrored about Y", false, true, 0.0, {-25.0, 0.0}},
        {"mirrored about X stays on the chord", true, false, 0.0, {25.0, 0.0}},
        {"90 degrees clockwise", false, false, 90.0, {0.0, -25.0}},
        {"-30 degrees", false, false, -30.0, {25.0 * std::cos(M_PI / 6), 12.5}},
        {"1e-12 degrees is not turned", false, false, 1e-12, {25.0, 0.0}},
        // Turned where the outline's chord point turns to, however large the angle.
        {"1e308 degrees",
         false,
         false,
         1e308,
         {transform_points(std::vector{0.025}, std::vector{0.0}, {.angle_deg = 1e308}).x[0] * 1000.0,
          transform_points(std::vector{0.025}, std::vector{0.0}, {.angle_deg = 1e308}).y[0] * 1000.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormValues v = form();
        v.mirror_x = c.mirror_x;
        v.mirror_y = c.mirror_y;
        v.angle_deg = c.angle;
        const SectionScene s = compute_section_scene(kBox, v, result(0.25, 1.0, 1.0), ForceReferences{1.0, 1.0}, 50.0);
        ASSERT_TRUE(s.cp_marker);
        EXPECT_NEAR(s.cp_marker->x, c.at.x, 1e-12);
        EXPECT_NEAR(s.cp_marker->y, c.at.y, 1e-12);
        EXPECT_EQ(s.lift_arrow->from, *s.cp_marker);
    }
}

// An estimate whose forces, or whose arrows, are not finite counts as a failed evaluation: the
// section is drawn with the flow arrow of the speed, and no force arrows or marker.
TEST(SectionView, NonFiniteEstimateDrawsAsWithoutOne) {
    const SectionScene none = compute_section_scene(kBox, form(), std::nullopt, std::nullopt, 50.0);
    struct Case {
        const char* name;
        double lift, drag;
        std::optional<ForceReferences> refs;
    };
    const Case cases[] = {
        {"infinite lift", kInf, 1.0, ForceReferences{20.0, 4.0}},
        {"drag not a number", 10.0, kNan, ForceReferences{20.0, 4.0}},
        {"infinite forces, infinite references", kInf, kInf, ForceReferences{kInf, kInf}},
        {"arrow lengths beyond the doubles", 1e300, 1.0, ForceReferences{1e-300, 1e-300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SectionScene s = compute_section_scene(kBox, form(), result(0.25, c.lift, c.drag), c.refs, 50.0);
        EXPECT_FALSE(s.lift_arrow || s.drag_arrow || s.cp_marker);
        EXPECT_EQ(s.flow_arrow->to, none.flow_arrow->to);
        EXPECT_EQ(s.xlim, none.xlim);
        EXPECT_EQ(s.ylim, none.ylim);
    }
    // References that are not finite leave the result's own larger force as the scale.
    for (const ForceReferences refs : {ForceReferences{kInf, 4.0}, ForceReferences{20.0, kNan}}) {
        const SectionScene s = compute_section_scene(kBox, form(), result(0.25, 10.0, 1.0), refs, 50.0);
        expect_arrow(s.lift_arrow, {25.0, 0.0}, {25.0, 28.0});
    }
}

TEST(SectionView, RotationOf1e308WithAnEstimateDraws) {
    // The NACA model gives no estimate at such an angle; a library profile's stored polars still do.
    FormValues values = form();
    values.angle_deg = 1e308;
    const ProfileXy outline = generate_airfoil_xy(values);
    const SectionScene s =
        compute_section_scene(outline, values, result(0.25, 40.0, 2.0), ForceReferences{50.0, 3.0}, 50.0);
    ASSERT_TRUE(s.xlim && s.ylim);
    for (double v : {s.xlim->first, s.xlim->second, s.ylim->first, s.ylim->second}) EXPECT_TRUE(std::isfinite(v));
    plot::Axes2d ax;
    draw_section_scene(ax, s, testing::dark_colors());
    EXPECT_EQ(ax.xlim(), *s.xlim);
}

TEST(SectionView, ChordBeyondTheDoublesIsNamed) {
    FormValues values = form();
    values.chord = 1e305;  // 1e308 mm still draws
    EXPECT_NO_THROW(compute_section_scene(generate_airfoil_xy(values), values, std::nullopt, std::nullopt, 50.0));
    values.chord = 1.7e305;
    fw::testing::expect_error(
        [&] { compute_section_scene(generate_airfoil_xy(values), values, std::nullopt, std::nullopt, 50.0); },
        "Chord is too large to draw.");
}

TEST(SectionView, EmptyAndFlatOutlines) {
    const SectionScene empty = compute_section_scene(ProfileXy{}, form(), result(0.25, 1.0, 1.0), std::nullopt, 50.0);
    EXPECT_EQ(empty.title, "NACA 2412 | chord=100.0 mm | span=200.0 mm | Flat profile");
    EXPECT_FALSE(empty.flow_arrow || empty.lift_arrow || empty.cp_marker || empty.xlim || empty.ylim);

    // Zero height: the y margin is 2 % of the chord.
    const ProfileXy line{{0.0, 0.1}, {0.0, 0.0}};
    const SectionScene flat = compute_section_scene(line, form(), std::nullopt, std::nullopt, 50.0);
    EXPECT_DOUBLE_EQ(flat.ylim->first, -2.0);
    // A point section of no chord: margins of 1e-06 mm.
    FormValues no_chord = form();
    no_chord.chord = 0.0;
    const SectionScene dot = compute_section_scene(ProfileXy{{0.0}, {0.0}}, no_chord, std::nullopt, std::nullopt, 0.0);
    EXPECT_DOUBLE_EQ(dot.ylim->first, -1e-06);
    EXPECT_DOUBLE_EQ(dot.flow_arrow->from.y, 0.45e-06);
}

TEST(SectionView, DrawingFillsTheAxesInOrder) {
    const ThemeColors& colors = THEME_PRESETS.front().second.colors;
    plot::Axes2d ax;
    ax.set_xlim(-1.0, 1.0);
    draw_section_scene(
        ax, compute_section_scene(kBox, form(), result(0.25, 10.0, 1.0), ForceReferences{20.0, 4.0}, 50.0), colors);
    EXPECT_EQ(ax.artist_count(), 5u);  // outline, three arrows, marker
    EXPECT_EQ(ax.xlim(), (plot::Limits{-8.0, 108.0}));
    EXPECT_TRUE(ax.equal_aspect());
    EXPECT_TRUE(ax.grid().visible);
    EXPECT_EQ(ax.grid().color, colors.grid);
    EXPECT_EQ(ax.label(0), "X [mm]");
    EXPECT_EQ(ax.label(1), "Y [mm]");
    EXPECT_EQ(ax.frame_color(), colors.muted);
    EXPECT_EQ(ax.title_color(), colors.fg);

    draw_section_scene(ax, compute_section_scene(kBox, form(), std::nullopt, std::nullopt, 50.0), colors);
    EXPECT_EQ(ax.artist_count(), 2u);  // outline, flow arrow

    draw_section_scene(ax, compute_section_scene(ProfileXy{}, form(), std::nullopt, std::nullopt, 50.0), colors);
    EXPECT_EQ(ax.artist_count(), 1u);
    EXPECT_EQ(ax.xlim(), (plot::Limits{0.0, 1.0}));
    EXPECT_EQ(ax.title(), "NACA 2412 | chord=100.0 mm | span=200.0 mm | Flat profile");
}

}  // namespace
}  // namespace fw::gui
