// Section geometry: NACA four-digit outlines, bending onto an arc, mirroring and rotation,
// contour closing, the extruded wing mesh and the 3-D display limits.
// Pure functions: every contour passed in is copied, never modified. Lengths are in the caller's
// unit (metres from every caller), angles in degrees where a name ends in _deg.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Largest accepted number of intervals per surface; more would only exhaust memory.
inline constexpr long long MAX_POINTS_PER_SIDE = 100000;

// A section contour; a closed one repeats its first point (within the closing tolerance) at the end.
struct ProfileXy {
    std::vector<double> x;
    std::vector<double> y;
    bool operator==(const ProfileXy&) const = default;
};

// A flat contour with its third coordinate, all zeros.
struct ProfileXyz {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
};

// A parsed NACA four-digit code; m, p, t are fractions of the chord.
struct NacaCode {
    std::string code;           // the trimmed text, exactly four digits
    double m = 0.0;             // maximum camber: first digit / 100
    double p = 0.0;             // its chordwise position: second digit / 10
    double t = 0.0;             // thickness: last two digits / 100
    bool is_symmetric = false;  // the text starts with "00" (camber is decided by m and p, not by this)
};

// Stations from leading edge (index 0) to trailing edge (index n_side); theta in radians.
struct NacaComponents {
    std::vector<double> x;      // chordwise station
    std::vector<double> yc;     // mean-line ordinate
    std::vector<double> theta;  // mean-line slope angle, never scaled by the chord
    std::vector<double> yt;     // half thickness
};

// Where the section comes from: a NACA four-digit code or a profile of the airfoil library.
enum class SectionSource { naca, library };
// A flat section, or one bent onto a circular arc.
enum class SectionMode { flat, curved };
// Which way a curved section bends: convex towards +Y (the upper surface's side), concave towards -Y.
enum class CurvatureDirection { concave, convex };

// The source as the window's source buttons name it, trimmed and lower-cased: "library" is the
// library, any other text (also an empty one) a NACA code.
SectionSource parse_section_source(std::string_view text);

// The mode selector's labels, in the selector's order.
struct SectionModeLabel {
    std::string_view label;
    SectionMode mode;
};
inline constexpr std::array<SectionModeLabel, 2> kSectionModeLabels{{
    {"Flat profile", SectionMode::flat},
    {"Curved profile (radius)", SectionMode::curved},
}};

// The mode of a selector label, trimmed; a text that is no label (also one in other letter case) is flat.
SectionMode parse_section_mode(std::string_view label);

// The bend direction of the window's selector, trimmed and lower-cased: "concave" is concave, any
// other text convex.
CurvatureDirection parse_curvature_direction(std::string_view text);

// The record that drives generation. Keys absent from the command line's record are optional;
// generate_airfoil_xy raises KeyError naming a bending key that a curved section needs but lacks.
struct FormValues {
    SectionSource source_kind = SectionSource::naca;
    std::optional<std::string> library_profile_name;
    SectionMode mode = SectionMode::flat;
    std::string code;
    double chord = 0.0;                               // metres
    std::optional<double> span;                       // metres
    long long n_side = 100;                           // intervals per surface ("points per side")
    std::optional<double> radius;                     // metres; none unless curved
    std::optional<CurvatureDirection> curvature_dir;  // none unless the window built the record
    std::optional<bool> keep_developed_chord;
    double angle_deg = 0.0;
    std::optional<int> decimals;  // 0 to 12
    bool mirror_x = false;
    bool mirror_y = false;

    bool operator==(const FormValues&) const = default;
};

// How a contour is laid onto the circular arc that starts at the leading edge, tangent to +X.
struct ArcOptions {
    bool convex = true;                // bend towards +Y (the upper surface's side); false bends towards -Y
    bool keep_developed_chord = true;  // arc length = chord; false keeps the projected X (needs |x| <= radius)
};

// Mirrors act first, in the section's own axes; then a clockwise rotation about the origin.
struct TransformOptions {
    double angle_deg = 0.0;
    bool mirror_x = false;  // negate y
    bool mirror_y = false;  // negate x
};

using Vertex3 = std::array<double, 3>;
// One row (x, y, z) per contour point, all at one height.
using SectionVertices = std::vector<Vertex3>;
// Four vertices of one side face: root[i], root[j], tip[j], tip[i] for an edge i -> j.
using Quad = std::array<Vertex3, 4>;

// A straight wing: the open contour extruded from z = 0 to z = span, every face pointing outward.
struct ExtrudedMesh {
    SectionVertices root;          // contour at z = 0, in contour order
    SectionVertices tip;           // contour at z = span, in contour order
    std::vector<Quad> side_quads;  // one per edge longer than 1e-12, in contour order, closing edge last
    SectionVertices root_cap;      // one polygon facing -Z
    SectionVertices tip_cap;       // one polygon facing +Z
};

// Padding of the 3-D view's box, in the unit of the points (millimetres from the 3-D view).
struct DisplayPads {
    double pad_ratio_xy = 0.12;
    double pad_ratio_z = 0.08;
    double min_pad_mm = 3.0;
};

// Axis limits (lower, upper) and box proportions of the 3-D view.
struct DisplayLimits3d {
    std::array<double, 2> xlim{};
    std::array<double, 2> ylim{};
    std::array<double, 2> zlim{};
    std::array<double, 3> aspect{};  // the three limit widths, each at least 1.0
};

// Trims and checks a four-digit code; std::invalid_argument "NACA code must have 4 digits, ..." otherwise.
NacaCode parse_naca4_code(std::string_view code);

// Cosine-spaced stations with mean line, slope and half thickness; n_side from 1 to MAX_POINTS_PER_SIDE.
NacaComponents naca4_points_components(std::string_view code, long long n_side = 100, double chord = 1.0);

// Closed flat contour of 2 * n_side + 1 points: trailing edge, upper surface, leading edge at the origin, lower.
ProfileXy build_base_airfoil_xy(std::string_view code, long long n_side = 100, double chord = 1.0);

// The flat contour of build_base_airfoil_xy with z = 0 for every point.
ProfileXyz naca4_points_base(std::string_view code, long long n_side = 100, double chord = 1.0);

// An outline that would not be finite fails with a sentence naming the input that did it: a radius
// so small that the arc angles overflow gives "Radius is too small for this section.", any other
// overflow "Chord is too large for this section.".

// NACA section built on the arc: camber along the arc's normal, thickness normal to the bent mean line.
ProfileXy build_curved_airfoil_xy(std::string_view code, long long n_side, double chord, double radius,
                                  ArcOptions arc = {});

// Any contour bent onto the arc: each point's y laid along the arc's normal at its own x; closed.
ProfileXy curve_profile_xy_generic(std::span<const double> x, std::span<const double> y, double radius,
                                   ArcOptions arc = {});

// A clockwise turn by angle_deg: (x, y) turns to (x * c - y * s, x * s + y * c). Whole turns are
// taken off first, so any finite angle gives finite factors.
struct ClockwiseTurn {
    double c = 1.0;
    double s = 0.0;
};
ClockwiseTurn clockwise_turn(double angle_deg);

// A contour scaled by `chord` (a unit-chord library profile); "Chord is too large for this
// section." when a coordinate overflows.
ProfileXy scale_profile(std::span<const double> x, std::span<const double> y, double chord);

// Mirrors, then rotates clockwise by angle_deg about the origin, then closes; point order is kept.
ProfileXy transform_points(std::span<const double> x, std::span<const double> y, TransformOptions options = {});

// The finished NACA outline of a form: flat or bent section, then transform_points.
ProfileXy generate_airfoil_xy(const FormValues& values);

// The chosen library profile's name without surrounding white space; "Select a library profile."
// when none is chosen.
std::string selected_library_profile(const FormValues& values);

// Appends the first point unless the first and last points already coincide (or the contour is empty).
ProfileXy close_profile(std::span<const double> x, std::span<const double> y);

// Drops the last point when it coincides with the first; only that one point.
ProfileXy strip_duplicate_closing_point(std::span<const double> x, std::span<const double> y);

// The contour as rows (x, y, z) at the one height z.
SectionVertices profile_xy_to_section_vertices(std::span<const double> x, std::span<const double> y, double z);

// Extrudes the contour (closed or open, either winding) along +Z over span into an outward-facing mesh.
ExtrudedMesh build_extruded_mesh(std::span<const double> x, std::span<const double> y, double span);

// Padded axis limits and box proportions framing the given points (at least one).
DisplayLimits3d compute_display_limits_3d(std::span<const Vertex3> points_xyz_mm, DisplayPads pads = {});

}  // namespace fw
