/*
 * Loads a library profile's stored polars on demand, drops the points that cannot be used and
 * keeps the rest for later calls. A lookup starts with the profile's polar set, whose Mach number
 * and Ncrit are part of the keys of the Reynolds grids and the rows. The usable grid is built on
 * top of the other two lookups by trying the rows of each Reynolds number. Results are stored only
 * on success, so a lookup that threw asks the source again next time.
 */
#include "core/evaluation_polars.hpp"

#include "core/errors.hpp"
#include "core/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace fw {
namespace {

std::string quoted(const std::string& profile_name) {
    return "'" + profile_name + "'";
}

// Grid values that a logarithmic blend can use.
std::vector<double> positive_finite(std::vector<double> values) {
    // Removing values keeps the order of the rest, which matters because the grid's ends are later
    // read as its front and back.
    std::erase_if(values, [](double v) { return !(std::isfinite(v) && v > 0.0); });
    return values;
}

std::optional<PolarRow> clean_row(const StoredPolarRow& row) {
    const auto alpha = row.alpha_deg.as_double();
    const auto cl = row.cl.as_double();
    const auto cd = row.cd.as_double();
    // A missing moment counts as 0 and keeps the row, whereas a moment that is present but
    // unreadable drops it.
    const auto cm = row.cm.is_null() ? std::optional<double>(0.0) : row.cm.as_double();
    if (!alpha || !cl || !cd || !cm) return std::nullopt;
    if (!std::isfinite(*alpha) || !std::isfinite(*cl) || !std::isfinite(*cd) || !std::isfinite(*cm))
        return std::nullopt;
    return PolarRow{*alpha, *cl, *cd, *cm};
}

}  // namespace

std::vector<PolarSet> AirfoilDbPolarSource::list_polar_sets(const std::string& profile_name) {
    return db_.list_polar_sets(profile_name);
}

std::vector<double> AirfoilDbPolarSource::list_reynolds(const std::string& profile_name, const PolarFilter& filter) {
    return db_.list_reynolds(profile_name, filter);
}

std::vector<StoredPolarRow> AirfoilDbPolarSource::get_polar_rows(const std::string& profile_name, double reynolds,
                                                                 const PolarFilter& filter) {
    return db_.get_polar_rows(profile_name, reynolds, filter);
}

// Rows are cleaned before they are sorted, because an angle that is not a number would break the
// ordering std::stable_sort requires. Rows with equal angles are all kept, in their stored order.
// The result can be empty, and callers check its size.
std::vector<PolarRow> clean_polar_rows(std::span<const StoredPolarRow> rows) {
    std::vector<PolarRow> cleaned;
    cleaned.reserve(rows.size());
    for (const StoredPolarRow& row : rows) {
        if (auto point = clean_row(row)) cleaned.push_back(*point);
    }
    std::stable_sort(cleaned.begin(), cleaned.end(),
                     [](const PolarRow& a, const PolarRow& b) { return a.alpha < b.alpha; });
    return cleaned;
}

PolarSetKey polar_set_key(const PolarSet& set, const std::string& profile_name) {
    const auto mach = set.mach.as_double();
    const auto ncrit = set.ncrit.as_double();
    // Both values become part of cache keys and source filters, so a set lacking either is refused
    // here.
    if (!mach || !ncrit)
        throw InputError("Polar set of profile " + quoted(profile_name) + " has no Mach number or Ncrit.");
    return {*mach, *ncrit};
}

const PolarSet& LibraryPolarCache::get_library_polar_set(const std::string& profile_name) {
    if (auto it = polar_sets_.find(profile_name); it != polar_sets_.end()) return it->second;
    // The first set the source lists is the one used for the profile; the order of that list
    // therefore decides which polars every later lookup reads.
    std::vector<PolarSet> sets = source_.list_polar_sets(profile_name);
    if (sets.empty()) throw InputError("No polar data available for profile " + quoted(profile_name) + ".");
    return polar_sets_.emplace(profile_name, std::move(sets.front())).first->second;
}

const std::vector<double>& LibraryPolarCache::get_library_reynolds_grid(const std::string& profile_name, double mach,
                                                                        double ncrit) {
    SetKey key{profile_name, mach, ncrit};
    if (auto it = reynolds_.find(key); it != reynolds_.end()) return it->second;
    std::vector<double> grid =
        positive_finite(source_.list_reynolds(profile_name, {.mach = mach, .ncrit = ncrit, .converged_only = true}));
    // The unconverged samples are asked for only when filtering leaves no converged value at all,
    // so the two kinds are never mixed in one grid.
    if (grid.empty())
        grid = positive_finite(
            source_.list_reynolds(profile_name, {.mach = mach, .ncrit = ncrit, .converged_only = false}));
    if (grid.empty()) throw InputError("No Reynolds samples available for profile " + quoted(profile_name) + ".");
    return reynolds_.emplace(std::move(key), std::move(grid)).first->second;
}

const std::vector<PolarRow>& LibraryPolarCache::get_library_polar_rows(const std::string& profile_name, double reynolds,
                                                                       double mach, double ncrit) {
    RowsKey key{profile_name, reynolds, mach, ncrit};
    if (auto it = polar_rows_.find(key); it != polar_rows_.end()) return it->second;
    std::vector<StoredPolarRow> stored =
        source_.get_polar_rows(profile_name, reynolds, {.mach = mach, .ncrit = ncrit, .converged_only = true});
    // The choice is made for each Reynolds number and looks at the rows before cleaning: a single
    // converged row is enough to keep the unconverged ones out.
    if (stored.empty())
        stored =
            source_.get_polar_rows(profile_name, reynolds, {.mach = mach, .ncrit = ncrit, .converged_only = false});
    std::vector<PolarRow> rows = clean_polar_rows(stored);
    // Interpolation needs two rows, both to bracket an angle and to measure the spacing at the
    // ends. Throwing before the emplace keeps shorter polars out of the cache.
    if (rows.size() < 2)
        throw InputError("Insufficient polar points at Re=" + format_fixed(reynolds, 0) + " for profile " +
                         quoted(profile_name) + ".");
    return polar_rows_.emplace(std::move(key), std::move(rows)).first->second;
}

const std::vector<double>& LibraryPolarCache::get_usable_reynolds_grid(const std::string& profile_name, double mach,
                                                                       double ncrit) {
    SetKey key{profile_name, mach, ncrit};
    if (auto it = usable_reynolds_.find(key); it != usable_reynolds_.end()) return it->second;
    std::vector<double> usable;
    // The loop walks a grid owned by one cache while the calls inside it add to another, so the
    // vector being read does not change.
    for (double reynolds : get_library_reynolds_grid(profile_name, mach, ncrit)) {
        try {
            // Called for its check and for filling the row cache; the returned rows are not needed
            // here. If 50000 has one clean point and 100000 has twenty, only 100000 enters the
            // grid, and interpolation then treats it as the lower end.
            get_library_polar_rows(profile_name, reynolds, mach, ncrit);
            usable.push_back(reynolds);
        } catch (const std::invalid_argument&) {
            // Too few clean points at this Reynolds number: left out of the grid.
        }
    }
    // Refusing an empty grid here is what lets interpolation read its first and last value without
    // a check.
    if (usable.empty()) throw InputError("No usable polar rows for profile " + quoted(profile_name) + ".");
    return usable_reynolds_.emplace(std::move(key), std::move(usable)).first->second;
}

}  // namespace fw
