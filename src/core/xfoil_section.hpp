// The section XFOIL analyses: the flat contour scaled to unit chord, and its point file "profile.dat".
#pragma once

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

// The name line "BrenlowProfile", then "x y" per point with eight decimals, each line ended by "\n".
std::string xfoil_section_file_text(const ProfileXy& section);

}  // namespace fw
