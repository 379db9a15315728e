// The section XFOIL analyses: the flat contour scaled to unit chord, and its point file "profile.dat".
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/geometry.hpp"

namespace fw {

// Drops a repeated closing point once, then moves the contour along x so its smallest x is 0 and
// scales it uniformly so its x extent is 1. XfoilError invalid_geometry "Geometry invalid for XFOIL."
// below three points, "Geometry invalid for XFOIL (zero chord)." for an x extent of 1e-12 or less.
ProfileXy normalize_profile_chord_one(std::span<const double> x, std::span<const double> y);

// The flat NACA four-digit section for XFOIL: generated at unit chord, then normalised. An invalid
// code fails with the generator's own error.
ProfileXy xfoil_naca_section(std::string_view code, long long n_side);

// The outline of a library profile by its name, as the database reader gives it.
using LibraryOutline = std::function<ProfileXy(const std::string& name)>;

// The section points for the form, always of the flat section before bending, mirroring and
// rotation: for the library source the named profile's outline (the name stripped of surrounding
// white space; none is "Geometry invalid for XFOIL."), else the NACA section of the form's code
// and points per side. Failures of the lookup or the generator pass through unchanged.
ProfileXy xfoil_section_points(const FormValues& values, const LibraryOutline& library_outline);

// The angle XFOIL analyses for the form. Only a flat section that is not mirrored about Y goes to
// XFOIL (XfoilError invalid_geometry "invalid_geometry" otherwise); a section mirrored about X is
// analysed as the plain section at the negated angle.
double xfoil_analysis_angle(const FormValues& values);

// The name line "BrenlowProfile", then "x y" per point with eight decimals, each line ended by "\n".
std::string xfoil_section_file_text(const ProfileXy& section);

}  // namespace fw
