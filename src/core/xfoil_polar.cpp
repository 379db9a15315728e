/*
 * Turns an XFOIL polar file into rows and picks the one for a requested angle. Text is cleaned of
 * invalid UTF-8, split into lines and filtered row by row, so headers and damaged lines drop out
 * silently; only a result without rows is an error. The parsers therefore never return an empty
 * list, which the row picker relies on.
 */
#include "core/xfoil_polar.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <string>

#include "core/airfoil_db_text.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "core/regular_file.hpp"
#include "core/text.hpp"
#include "core/xfoil_error.hpp"

namespace fw {
namespace {

bool names_header_word(std::string_view line) {
    const std::string lower = ascii_lower(line);
    for (std::string_view word : {"alpha", "xfoil", "re =", "mach =", "ncrit"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::optional<PolarRow> read_row(std::string_view line) {
    const auto fields = split_fields(line);
    // A data row needs at least seven fields, though only four of them are read.
    if (fields.size() < 7 || names_header_word(line)) return std::nullopt;
    // read_double refuses non-finite values, so a row with "nan" or "inf" is skipped like a word.
    const auto alpha = read_double(fields[0]);
    const auto cl = read_double(fields[1]);
    const auto cd = read_double(fields[2]);
    // Field 3 is passed over: cm comes from the fifth column.
    const auto cm = read_double(fields[4]);
    if (!alpha || !cl || !cd || !cm) return std::nullopt;
    return PolarRow{*alpha, *cl, *cd, *cm};
}

}  // namespace

std::vector<PolarRow> parse_xfoil_polar_text(std::string_view raw) {
    const std::string text = drop_invalid_utf8(raw);
    std::vector<PolarRow> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        // A line ends at "\n", "\r\n" or a lone "\r".
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (auto row = read_row(std::string_view(text).substr(start, end - start))) rows.push_back(*row);
        // At the end of the text, end equals size(), which compare accepts as a position; start
        // then moves past the end and the loop stops. For "a\r\nb", end is 1 and start becomes 3,
        // so the pair yields no empty line.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (rows.empty()) throw XfoilError(XfoilFailure::no_valid_rows);
    return rows;
}

std::vector<PolarRow> parse_xfoil_polar_rows(const std::filesystem::path& polar_path) {
    std::string text;
    try {
        text = read_regular_file(polar_path, kXfoilPolarMaxBytes);
    } catch (const OsError& e) {
        // Only a missing file means that XFOIL wrote no polar; other read errors keep their own
        // type and message.
        if (e.error_number() == ENOENT) throw XfoilError(XfoilFailure::no_polar_file);
        throw;
    }
    return parse_xfoil_polar_text(text);
}

// The reference returned points into the caller's rows, which must outlive it and must not be
// empty, since the any-side searches are dereferenced unchecked. On equal distance the earlier row
// wins.
const PolarRow& pick_nearest_alpha_row(std::span<const PolarRow> rows, double target_alpha) {
    const auto nearest = [&](auto&& admit) -> const PolarRow* {
        const PolarRow* best = nullptr;
        for (const auto& row : rows)
            if (admit(row) && (!best || std::abs(row.alpha - target_alpha) < std::abs(best->alpha - target_alpha)))
                best = &row;
        return best;
    };
    const auto any_side = [](const PolarRow&) { return true; };
    // A target this close to zero has no side to respect.
    if (std::abs(target_alpha) <= 1e-06) return *nearest(any_side);
    // A positive product means the same sign, so a row at exactly zero is on neither side. For
    // target 2, rows at -2 and 5 give the one at 5.
    if (const auto* same_side = nearest([&](const PolarRow& row) { return row.alpha * target_alpha > 0.0; }))
        return *same_side;
    // With no row on its side, a target of 2 fails, while 0.3 settles for the nearest row, even
    // one at -0.5.
    if (std::abs(target_alpha) >= 0.5) throw XfoilError(XfoilFailure::non_converged);
    return *nearest(any_side);
}

}  // namespace fw
