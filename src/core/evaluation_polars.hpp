// The stored polars of library profiles, read once and kept: the polar set a profile is evaluated
// with, its Reynolds grid, its cleaned polars and the part of the grid that can be interpolated.
// The polars come from an injectable source, the airfoil database in the program.
#pragma once

#include "core/airfoil_db_sqlite.hpp"

#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace fw {

// One cleaned polar point; all four values finite.
struct PolarRow {
    double alpha = 0.0;  // degrees
    double cl = 0.0;
    double cd = 0.0;
    double cm = 0.0;  // 0.0 when the stored row has none

    bool operator==(const PolarRow&) const = default;
};

// Where stored polars come from: the reader operations the caches need.
class PolarSource {
public:
    virtual ~PolarSource() = default;
    virtual std::vector<PolarSet> list_polar_sets(const std::string& profile_name) = 0;
    virtual std::vector<double> list_reynolds(const std::string& profile_name, const PolarFilter& filter) = 0;
    virtual std::vector<StoredPolarRow> get_polar_rows(const std::string& profile_name, double reynolds,
                                                       const PolarFilter& filter) = 0;
};

// The airfoil database as a polar source.
class AirfoilDbPolarSource : public PolarSource {
public:
    explicit AirfoilDbPolarSource(const AirfoilDb& db) : db_(db) {}
    std::vector<PolarSet> list_polar_sets(const std::string& profile_name) override;
    std::vector<double> list_reynolds(const std::string& profile_name, const PolarFilter& filter) override;
    std::vector<StoredPolarRow> get_polar_rows(const std::string& profile_name, double reynolds,
                                               const PolarFilter& filter) override;

private:
    const AirfoilDb& db_;
};

// The points of stored rows that read as four finite numbers (a missing cm reads as 0.0), stably
// sorted by angle; rows with equal angles stay in stored order.
std::vector<PolarRow> clean_polar_rows(std::span<const StoredPolarRow> rows);

// A polar set's Mach number and Ncrit as numbers.
struct PolarSetKey {
    double mach = 0.0;
    double ncrit = 0.0;
};
// Value error when either is not a number.
PolarSetKey polar_set_key(const PolarSet& set, const std::string& profile_name);

// Caches over a polar source. Every lookup asks the source only the first time its key succeeds;
// failures are not cached. Returned references stay valid for the cache's life. Names enter the keys
// exactly as passed; numbers are matched exactly.
class LibraryPolarCache {
public:
    explicit LibraryPolarCache(PolarSource& source) : source_(source) {}

    // The set with the most stored rows (ties: lower Mach, then lower Ncrit).
    // "No polar data available for profile '{name}'." when there is none.
    const PolarSet& get_library_polar_set(const std::string& profile_name);
    // The ascending Reynolds numbers with converged rows, or all of the set's when none converged;
    // only positive finite numbers. "No Reynolds samples available for profile '{name}'." when empty.
    const std::vector<double>& get_library_reynolds_grid(const std::string& profile_name, double mach, double ncrit);
    // The cleaned polar at exactly that Reynolds number: the converged rows, or all rows when none is
    // converged. "Insufficient polar points at Re={re:.0f} for profile '{name}'." below two points.
    const std::vector<PolarRow>& get_library_polar_rows(const std::string& profile_name, double reynolds, double mach,
                                                        double ncrit);
    // The grid's numbers whose polar has two clean points (and so are cached by polar_rows).
    // "No usable polar rows for profile '{name}'." when none has.
    const std::vector<double>& get_usable_reynolds_grid(const std::string& profile_name, double mach, double ncrit);

private:
    using SetKey = std::tuple<std::string, double, double>;
    using RowsKey = std::tuple<std::string, double, double, double>;

    PolarSource& source_;
    std::map<std::string, PolarSet, std::less<>> polar_sets_;
    std::map<SetKey, std::vector<double>> reynolds_;
    std::map<SetKey, std::vector<double>> usable_reynolds_;
    std::map<RowsKey, std::vector<PolarRow>> polar_rows_;
};

}  // namespace fw
