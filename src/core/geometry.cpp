// NACA four-digit sections, bending onto an arc, mirroring and rotation, and contour closing.
// Formulas are evaluated in the order written, left to right, so results are reproducible bit for bit.
#include "core/geometry.hpp"

#include "core/errors.hpp"
#include "core/text.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace fw {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr const char* kRadiusTooSmall = "Radius is too small for this section.";
constexpr const char* kChordTooLarge = "Chord is too large for this section.";

void require_equal_lengths(std::span<const double> x, std::span<const double> y) {
    if (x.size() != y.size()) throw InputError("X and Y arrays must have the same length.");
}

// The closing tolerance: b is the last point's coordinate; a NaN never coincides.
bool coordinates_coincide(double a, double b) {
    if (a == b) return true;
    // The tolerance scales with b: about 1e-5 at b = 1, but 1e-8 at b = 0. The finite test is
    // needed because an infinite b would make the tolerance infinite and accept any finite a.
    return std::isfinite(b) && std::abs(a - b) <= 1e-8 + 1e-5 * std::abs(b);
}

// Callers must rule out empty vectors first, since front() and back() are undefined on them.
bool ends_coincide(const std::vector<double>& x, const std::vector<double>& y) {
    return coordinates_coincide(x.front(), x.back()) && coordinates_coincide(y.front(), y.back());
}

ProfileXy copy_profile(std::span<const double> x, std::span<const double> y) {
    require_equal_lengths(x, y);
    return {{x.begin(), x.end()}, {y.begin(), y.end()}};
}

void check_n_side(long long n_side) {
    if (n_side < 1) throw InputError("Points per side must be at least 1.");
    if (n_side > MAX_POINTS_PER_SIDE) throw InputError("Points per side must be at most 100000.");
}

// Finite inputs give a non-finite outline only when the section outgrows the doubles.
ProfileXy finite_outline(ProfileXy profile) {
    for (const std::vector<double>* values : {&profile.x, &profile.y}) {
        if (!std::all_of(values->begin(), values->end(), [](double v) { return std::isfinite(v); })) {
            throw InputError(kChordTooLarge);
        }
    }
    return profile;
}

void check_radius(double radius) {
    if (radius <= 0) throw InputError("Curvature radius must be greater than zero.");
}

// The arc through the origin with centre (0, sign * R): base point and unit normal at angle phi.
struct ArcFrame {
    double x_base, y_base, tx, ty, nx, ny;
};

// t is the unit tangent and n is t turned 90 degrees counter-clockwise. With radius 2, sign 1 and
// phi = pi/2 the base point is (2, 2) and the normal (-1, 0), towards the centre (0, 2); with sign
// -1 the normal points away from the centre.
ArcFrame arc_frame(double phi, double radius, double sign) {
    ArcFrame f{};
    f.x_base = radius * std::sin(phi);
    f.y_base = sign * radius * (1.0 - std::cos(phi));
    f.tx = std::cos(phi);
    f.ty = sign * std::sin(phi);
    f.nx = -f.ty;
    f.ny = f.tx;
    return f;
}

// A radius far below the chord makes the developed angle overflow.
double arc_angle(double x, double radius, bool keep_developed_chord) {
    // Projected chord: x_base is radius * sin(phi), so the arcsine gives x back. The developed
    // form below takes x as arc length instead. For x = 1 on radius 2, phi is 0.524 and x_base 1
    // here, but 0.5 and 0.959 there.
    if (!keep_developed_chord) return std::asin(std::clamp(x / radius, -1.0, 1.0));
    const double phi = x / radius;
    if (std::isfinite(x) && !std::isfinite(phi)) throw InputError(kRadiusTooSmall);
    return phi;
}

// Upper surface reversed (trailing edge to leading edge), then the lower surface after the leading edge.
ProfileXy assemble_surfaces(const std::vector<double>& xu, const std::vector<double>& yu, const std::vector<double>& xl,
                            const std::vector<double>& yl) {
    ProfileXy out;
    out.x.reserve(xu.size() + xl.size());
    out.y.reserve(yu.size() + yl.size());
    out.x.assign(xu.rbegin(), xu.rend());
    out.y.assign(yu.rbegin(), yu.rend());
    // Both surfaces start at the same leading edge point, so the lower one skips it; otherwise the
    // contour would hold it twice. With n_side = 2 this gives 3 + 2 = 5 points.
    out.x.insert(out.x.end(), xl.begin() + 1, xl.end());
    out.y.insert(out.y.end(), yl.begin() + 1, yl.end());
    return close_profile(out.x, out.y);
}

}  // namespace

// A last point within tolerance of the first is left as it is, not snapped onto it; otherwise an
// exact copy of the first is appended. Closing a finite outline again adds nothing.
ProfileXy close_profile(std::span<const double> x, std::span<const double> y) {
    ProfileXy out = copy_profile(x, y);
    if (out.x.empty() || ends_coincide(out.x, out.y)) return out;
    out.x.push_back(out.x.front());
    out.y.push_back(out.y.front());
    return out;
}

// Removes at most one point. A single finite point counts as its own closing point, so the result
// is then empty.
ProfileXy strip_duplicate_closing_point(std::span<const double> x, std::span<const double> y) {
    ProfileXy out = copy_profile(x, y);
    if (!out.x.empty() && ends_coincide(out.x, out.y)) {
        out.x.pop_back();
        out.y.pop_back();
    }
    return out;
}

NacaCode parse_naca4_code(std::string_view code) {
    code = trim(code);
    const char* message = "NACA code must have 4 digits, for example 2412 or 0012.";
    if (code.size() != 4) throw InputError(message);
    if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw InputError(message);
    }
    NacaCode out;
    out.code = std::string(code);
    // "2412" gives m = 0.02, p = 0.4 and t = 0.12: p counts in tenths of the chord, the other two
    // in hundredths.
    out.m = (code[0] - '0') / 100.0;
    out.p = (code[1] - '0') / 10.0;
    out.t = ((code[2] - '0') * 10 + (code[3] - '0')) / 100.0;
    out.is_symmetric = code.substr(0, 2) == "00";
    return out;
}

NacaComponents naca4_points_components(std::string_view code, long long n_side, double chord) {
    const NacaCode naca = parse_naca4_code(code);
    check_n_side(n_side);
    const auto count = static_cast<std::size_t>(n_side) + 1;
    const double step = kPi / static_cast<double>(n_side);
    // Guards the division by p squared below; 1 - p needs no guard, as p is at most 0.9.
    const bool cambered = naca.m > 0 && naca.p > 0;
    const double m = naca.m;
    const double p = naca.p;

    NacaComponents out;
    out.x.resize(count);
    out.yc.resize(count);
    out.theta.resize(count);
    out.yt.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Cosine spacing crowds points at both edges: n_side = 4 gives x = 0, 0.146, 0.5, 0.854,
        // 1. The last angle is set to pi itself, because the multiplied step could miss it by
        // rounding.
        const double beta = i + 1 == count ? kPi : static_cast<double>(i) * step;
        const double x = 0.5 * (1.0 - std::cos(beta));
        // Half the thickness, measured from the camber line. The five coefficients sum to zero at
        // x = 1, which closes the trailing edge apart from rounding; t = 0.12 gives about 0.06 at
        // x = 0.3.
        const double yt = 5.0 * naca.t *
                          (0.2969 * std::sqrt(std::max(x, 0.0)) - 0.126 * x - 0.3516 * std::pow(x, 2.0) +
                           0.2843 * std::pow(x, 3.0) - 0.1036 * std::pow(x, 4.0));
        double yc = 0.0;
        double dyc_dx = 0.0;
        if (cambered) {
            // Both parabolas reach height m with zero slope at x = p, so the camber line is smooth
            // there. For "2412" at x = 0.4 the second branch gives 0.02 / 0.36 * 0.36 = 0.02.
            if (x < p) {
                yc = m / std::pow(p, 2.0) * (2 * p * x - std::pow(x, 2.0));
                dyc_dx = 2 * m / std::pow(p, 2.0) * (p - x);
            } else {
                yc = m / std::pow(1 - p, 2.0) * ((1 - 2 * p) + 2 * p * x - std::pow(x, 2.0));
                dyc_dx = 2 * m / std::pow(1 - p, 2.0) * (p - x);
            }
        }
        out.x[i] = x * chord;
        out.yc[i] = yc * chord;
        // The slope angle does not change with the chord, so it is the one value left unscaled.
        out.theta[i] = std::atan(dyc_dx);
        out.yt[i] = yt * chord;
    }
    return out;
}

ProfileXy build_base_airfoil_xy(std::string_view code, long long n_side, double chord) {
    const NacaComponents c = naca4_points_components(code, n_side, chord);
    const std::size_t count = c.x.size();
    std::vector<double> xu(count), yu(count), xl(count), yl(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double s = std::sin(c.theta[i]);
        const double co = std::cos(c.theta[i]);
        // Thickness is laid off at right angles to the camber line, so where that line slopes,
        // upper and lower points differ in x.
        xu[i] = c.x[i] - c.yt[i] * s;
        yu[i] = c.yc[i] + c.yt[i] * co;
        xl[i] = c.x[i] + c.yt[i] * s;
        yl[i] = c.yc[i] - c.yt[i] * co;
    }
    return assemble_surfaces(xu, yu, xl, yl);
}

ProfileXyz naca4_points_base(std::string_view code, long long n_side, double chord) {
    ProfileXy flat = build_base_airfoil_xy(code, n_side, chord);
    std::vector<double> z(flat.x.size(), 0.0);
    return {std::move(flat.x), std::move(flat.y), std::move(z)};
}

ProfileXy build_curved_airfoil_xy(std::string_view code, long long n_side, double chord, double radius,
                                  ArcOptions arc) {
    check_radius(radius);
    const NacaComponents c = naca4_points_components(code, n_side, chord);
    // Must precede the loop: arc_angle clamps its ratio, so stations beyond the radius would all
    // collapse onto a quarter turn. For a positive chord the largest x is the chord, so chord 1
    // needs a radius of at least 1.
    if (!arc.keep_developed_chord && *std::max_element(c.x.begin(), c.x.end()) > radius) {
        throw InputError(
            "With linear projected chord, radius must be >= chord. Increase radius or enable 'keep developed "
            "chord'.");
    }
    const double sign = arc.convex ? 1.0 : -1.0;
    const std::size_t count = c.x.size();
    std::vector<double> xu(count), yu(count), xl(count), yl(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ArcFrame f = arc_frame(arc_angle(c.x[i], radius, arc.keep_developed_chord), radius, sign);
        const double alpha = std::atan2(f.ty, f.tx);
        const double x_cam = f.x_base + c.yc[i] * f.nx;
        const double y_cam = f.y_base + c.yc[i] * f.ny;
        // The slope of the arc and that of the camber line add up, which keeps the thickness
        // normal to the bent camber line.
        const double total_angle = alpha + c.theta[i];
        const double npx = -std::sin(total_angle);
        const double npy = std::cos(total_angle);
        xu[i] = x_cam + c.yt[i] * npx;
        yu[i] = y_cam + c.yt[i] * npy;
        xl[i] = x_cam - c.yt[i] * npx;
        yl[i] = y_cam - c.yt[i] * npy;
    }
    return assemble_surfaces(xu, yu, xl, yl);
}

// Bends a finished outline: x sets the place on the arc and y the distance along its normal there,
// so no camber line is needed. Negative x bends to the other side of the origin, hence the
// absolute value in the radius test.
ProfileXy curve_profile_xy_generic(std::span<const double> x, std::span<const double> y, double radius,
                                   ArcOptions arc) {
    check_radius(radius);
    ProfileXy out = copy_profile(x, y);
    if (out.x.size() < 3) throw InputError("Profile must contain at least 3 points.");
    if (!arc.keep_developed_chord) {
        double largest = 0.0;
        for (double v : out.x) largest = std::max(largest, std::abs(v));
        if (largest > radius) {
            throw InputError(
                "With linear projected chord, absolute X must be <= radius. Increase radius or enable 'keep "
                "developed chord'.");
        }
    }
    const double sign = arc.convex ? 1.0 : -1.0;
    for (std::size_t i = 0; i < out.x.size(); ++i) {
        const ArcFrame f = arc_frame(arc_angle(out.x[i], radius, arc.keep_developed_chord), radius, sign);
        const double yi = out.y[i];
        out.x[i] = f.x_base + yi * f.nx;
        out.y[i] = f.y_base + yi * f.ny;
    }
    return finite_outline(close_profile(out.x, out.y));
}

// The minus sign makes positive angles clockwise: 90 gives cosine 0 and sine -1, turning (1, 0)
// into (0, -1).
ClockwiseTurn clockwise_turn(double angle_deg) {
    // Whole turns go first (exactly), so a huge angle cannot overflow into a NaN.
    const double a = -std::fmod(angle_deg, 360.0) * kPi / 180;
    return {std::cos(a), std::sin(a)};
}

ProfileXy scale_profile(std::span<const double> x, std::span<const double> y, double chord) {
    ProfileXy out = copy_profile(x, y);
    for (double& v : out.x) v *= chord;
    for (double& v : out.y) v *= chord;
    return finite_outline(std::move(out));
}

// Mirroring comes before rotation, and the order matters: with mirror_y and 90 degrees, (1, 0)
// goes to (-1, 0) and then (0, 1), while rotating first would end at (0, -1). mirror_x mirrors
// across the X axis, so it negates y.
ProfileXy transform_points(std::span<const double> x, std::span<const double> y, TransformOptions options) {
    ProfileXy out = copy_profile(x, y);
    if (options.mirror_x) {
        for (double& v : out.y) v = -v;
    }
    if (options.mirror_y) {
        for (double& v : out.x) v = -v;
    }
    if (options.angle_deg != 0.0) {
        const auto [c, s] = clockwise_turn(options.angle_deg);
        for (std::size_t i = 0; i < out.x.size(); ++i) {
            const double xi = out.x[i];
            const double yi = out.y[i];
            out.x[i] = xi * c - yi * s;
            out.y[i] = xi * s + yi * c;
        }
    }
    return finite_outline(close_profile(out.x, out.y));
}

SectionSource parse_section_source(std::string_view text) {
    return ascii_lower(trim(text)) == "library" ? SectionSource::library : SectionSource::naca;
}

SectionMode parse_section_mode(std::string_view label) {
    label = trim(label);
    const auto* it = std::ranges::find(kSectionModeLabels, label, &SectionModeLabel::label);
    // The label must match in case, unlike the texts of the neighbouring parsers; an unknown one
    // falls back to flat.
    return it == kSectionModeLabels.end() ? SectionMode::flat : it->mode;
}

CurvatureDirection parse_curvature_direction(std::string_view text) {
    return ascii_lower(trim(text)) == "concave" ? CurvatureDirection::concave : CurvatureDirection::convex;
}

std::string selected_library_profile(const FormValues& values) {
    // One arm is a temporary, so the conditional yields a new string, whose life the reference
    // extends to the end of the function.
    const std::string& chosen = values.library_profile_name ? *values.library_profile_name : std::string();
    std::string name(trim(chosen));
    if (name.empty()) throw InputError("Select a library profile.");
    return name;
}

ProfileXy generate_airfoil_xy(const FormValues& values) {
    ProfileXy section;
    if (values.mode == SectionMode::flat) {
        section = build_base_airfoil_xy(values.code, values.n_side, values.chord);
    } else {
        // Only a mode other than flat needs these three; each is tested before it is dereferenced
        // below.
        if (!values.radius) throw KeyError("radius");
        if (!values.curvature_dir) throw KeyError("curvature_dir");
        if (!values.keep_developed_chord) throw KeyError("keep_developed_chord");
        section = build_curved_airfoil_xy(values.code, values.n_side, values.chord, *values.radius,
                                          {.convex = *values.curvature_dir == CurvatureDirection::convex,
                                           .keep_developed_chord = *values.keep_developed_chord});
    }
    // Also serves as the finite check on the section, since the NACA builders do not test their
    // finished outline.
    return transform_points(section.x, section.y,
                            {.angle_deg = values.angle_deg, .mirror_x = values.mirror_x, .mirror_y = values.mirror_y});
}

}  // namespace fw
