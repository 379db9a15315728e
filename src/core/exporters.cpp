/*
 * Writes outlines as point-list text. The four public writers differ only in separator and z
 * column and share write_point_list, which closes the contour and then formats each coordinate
 * through format_number. Because format_number rejects non-finite values, a bad coordinate raises
 * an error instead of ending up in the text. build_pts_text runs the whole chain from a NACA code:
 * flat section, mirroring and rotation, then PTS text.
 */
#include "core/exporters.hpp"

#include "core/errors.hpp"
#include "core/number_text.hpp"

#include <cmath>

namespace fw {
namespace {

constexpr const char* kNonFiniteCoordinate = "Coordinates must be finite numbers.";

struct PointListForm {
    char separator;
    bool with_z;
};

TextExportResult write_point_list(std::span<const double> x, std::span<const double> y, int decimals,
                                  PointListForm form) {
    ProfileXy closed = close_profile(x, y);
    // Taken now because the vectors are moved into the result before z is sized.
    const std::size_t n = closed.x.size();
    std::string text;
    const std::string zero = form.with_z ? format_number(0.0, decimals) : std::string();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) text += '\n';
        text += format_number(closed.x[i], decimals);
        text += form.separator;
        text += format_number(closed.y[i], decimals);
        if (form.with_z) {
            text += form.separator;
            text += zero;
        }
    }
    TextExportResult result{std::move(text), std::move(closed.x), std::move(closed.y), std::nullopt};
    if (form.with_z) result.z = std::vector<double>(n, 0.0);
    return result;
}

}  // namespace

std::string format_number(double value, int decimals) {
    if (decimals < 0) throw InputError("Decimals must not be negative.");
    if (!std::isfinite(value)) throw InputError(kNonFiniteCoordinate);
    // Half a unit of the last decimal: with 3 decimals it is 0.0005, so 1.9997 becomes "2",
    // -0.0004 becomes "0" without a sign, and 1.25 is written "1.250".
    const double tolerance = 0.5 * std::pow(10.0, -decimals);
    if (std::fabs(value) < tolerance) return "0";
    const double nearest = round_half_even(value, 0);
    if (std::fabs(value - nearest) < tolerance) return format_fixed(nearest, 0);
    return format_fixed(value, decimals);
}

TextExportResult write_pts_text(std::span<const double> x, std::span<const double> y, int decimals) {
    return write_point_list(x, y, decimals, {'\t', true});
}

TextExportResult write_pts_xy_text(std::span<const double> x, std::span<const double> y, int decimals) {
    return write_point_list(x, y, decimals, {'\t', false});
}

TextExportResult write_csv_xyz_text(std::span<const double> x, std::span<const double> y, int decimals) {
    return write_point_list(x, y, decimals, {',', true});
}

TextExportResult write_csv_xy_text(std::span<const double> x, std::span<const double> y, int decimals) {
    return write_point_list(x, y, decimals, {',', false});
}

TextExportResult build_pts_text(std::string_view code, long long n_side, double chord, double angle_deg, bool mirror_x,
                                bool mirror_y, int decimals) {
    const ProfileXyz base = naca4_points_base(code, n_side, chord);
    // The rotation is about the origin, which is the leading edge of the base section.
    const ProfileXy section =
        transform_points(base.x, base.y, {.angle_deg = angle_deg, .mirror_x = mirror_x, .mirror_y = mirror_y});
    return write_pts_text(section.x, section.y, decimals);
}

// Compares no lengths; close_profile does that when it copies an outline. Empty input passes.
void require_finite_outline(std::span<const double> x, std::span<const double> y) {
    for (std::span<const double> values : {x, y}) {
        for (double v : values) {
            if (!std::isfinite(v)) throw InputError(kNonFiniteCoordinate);
        }
    }
}

}  // namespace fw
