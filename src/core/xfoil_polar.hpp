// The polar file XFOIL writes ("polar.txt") and the choice of the row for the requested angle.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "core/evaluation_polars.hpp"

namespace fw {

// The rows of a polar text in file order. A line counts when it has at least seven fields, names
// none of XFOIL's header words and reads as finite numbers in fields 1, 2, 3 and 5 (alpha, CL, CD,
// CM); every other line is skipped. Bytes that are not UTF-8 are dropped first.
// XfoilError no_valid_rows "XFOIL produced no valid polar rows." when no line counts.
std::vector<PolarRow> parse_xfoil_polar_text(std::string_view text);

// A polar file is a few kilobytes; one beyond this is not XFOIL's and is not read.
inline constexpr std::size_t kXfoilPolarMaxBytes = std::size_t{16} << 20;

// The same for the file at the path. XfoilError no_polar_file "XFOIL did not produce a polar file."
// when nothing is there; OsError when it cannot be read, is not a regular file (a FIFO cannot hang
// the reader) or is larger than kXfoilPolarMaxBytes (EFBIG, read without loading it).
std::vector<PolarRow> parse_xfoil_polar_rows(const std::filesystem::path& polar_path);

// The row nearest the target angle on the target's side of zero (any side for a target within
// 1e-06 of zero, or below 0.5 in magnitude when that side has no row); the first row wins a tie.
// XfoilError non_converged "non_converged" for a target of 0.5 or more in magnitude with no row on
// its side. The rows must not be empty.
const PolarRow& pick_nearest_alpha_row(std::span<const PolarRow> rows, double target_alpha);

}  // namespace fw
