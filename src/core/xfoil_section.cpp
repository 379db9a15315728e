/*
 * Prepares the points XFOIL loads and the angle it is run at. Library outlines and generated NACA
 * sections both pass through normalize_profile_chord_one, and xfoil_section_file_text turns such
 * points into file text. Mirroring does not touch the points: xfoil_analysis_angle turns it into a
 * sign or refuses it.
 */
#include "core/xfoil_section.hpp"

#include <algorithm>

#include "core/airfoil_db_text.hpp"
#include "core/number_text.hpp"
#include "core/xfoil_error.hpp"

namespace fw {

ProfileXy normalize_profile_chord_one(std::span<const double> x, std::span<const double> y) {
    ProfileXy open = strip_duplicate_closing_point(x, y);
    if (open.x.size() < 3) throw XfoilError(XfoilFailure::invalid_geometry, "Geometry invalid for XFOIL.");
    const auto [xmin, xmax] = std::minmax_element(open.x.begin(), open.x.end());
    // Taken as a value, since xmin points into the array rewritten below. With x from 2 to 6, low
    // is 2 and span 4, so x = 3 becomes 0.25.
    const double low = *xmin;
    const double span = *xmax - low;
    if (span <= 1e-12) throw XfoilError(XfoilFailure::invalid_geometry, "Geometry invalid for XFOIL (zero chord).");
    for (double& v : open.x) v = (v - low) / span;
    // Divided by the same span but not shifted, which keeps the section's proportions and its
    // height relative to y = 0.
    for (double& v : open.y) v = v / span;
    return open;
}

ProfileXy xfoil_naca_section(std::string_view code, long long n_side) {
    const ProfileXy closed = build_base_airfoil_xy(code, n_side, 1.0);
    return normalize_profile_chord_one(closed.x, closed.y);
}

ProfileXy xfoil_section_points(const FormValues& values, const LibraryOutline& library_outline) {
    if (values.source_kind != SectionSource::library) return xfoil_naca_section(values.code, values.n_side);
    // A missing name and a blank one both become empty here, so the lookup is not called for
    // either.
    const std::string name(trim_space(values.library_profile_name.value_or("")));
    if (name.empty()) throw XfoilError(XfoilFailure::invalid_geometry, "Geometry invalid for XFOIL.");
    const ProfileXy outline = library_outline(name);
    return normalize_profile_chord_one(outline.x, outline.y);
}

double xfoil_analysis_angle(const FormValues& values) {
    if (values.mode != SectionMode::flat || values.mirror_y) throw XfoilError(XfoilFailure::invalid_geometry);
    return values.mirror_x ? -values.angle_deg : values.angle_deg;
}

std::string xfoil_section_file_text(const ProfileXy& section) {
    std::string text = "BrenlowProfile\n";
    // Counted by x alone, so y must hold at least as many values.
    for (std::size_t i = 0; i < section.x.size(); ++i)
        text += format_fixed(section.x[i], 8) + ' ' + format_fixed(section.y[i], 8) + '\n';
    return text;
}

}  // namespace fw
