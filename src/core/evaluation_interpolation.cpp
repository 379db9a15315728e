/*
 * Estimates a profile's coefficients between stored polars by interpolating twice. The polar set
 * is chosen first, because its Mach number and Ncrit select the Reynolds grid and the rows. The
 * two grid values around the flight's Reynolds number are found next, each polar is read at the
 * angle, and the two results are blended. Outside the data the edge value is still returned, with
 * flags telling the caller that it was held and whether it lies beyond the limits.
 */
#include "core/evaluation_interpolation.hpp"

#include "core/defaults.hpp"
#include "core/errors.hpp"
#include "core/evaluation_inputs.hpp"
#include "core/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fw {
namespace {

AlphaCoeffs held_row(const PolarRow& row, bool nd) {
    return {row.cl, row.cd, row.cm, true, nd};
}

double lerp(double a, double b, double t) {
    return a + t * (b - a);
}

}  // namespace

ExtrapolationLimits default_extrapolation_limits() {
    // The literal texts are used only when a table entry does not read as a number.
    return {parse_float_or_default(GUI_DEFAULTS.nd_re_extrapolation_limit, "3.0"),
            parse_float_or_default(GUI_DEFAULTS.nd_alpha_steps_limit, "2.0")};
}

ExtrapolationLimitsUpdate update_extrapolation_limits(std::string_view re_ratio_text, std::string_view alpha_steps_text,
                                                      const ExtrapolationLimits& current) {
    // std::max keeps the bound when the value is not a number.
    const double re_extrapolation_limit =
        std::max(1.0, parse_float_or_default(re_ratio_text, current.re_extrapolation_limit));
    const double alpha_extrapolation_steps_limit =
        std::max(0.0, parse_float_or_default(alpha_steps_text, current.alpha_extrapolation_steps_limit));
    return {{re_extrapolation_limit, alpha_extrapolation_steps_limit},
            format_general(re_extrapolation_limit, 6),
            format_general(alpha_extrapolation_steps_limit, 6)};
}

AlphaCoeffs interpolate_alpha_from_rows(std::span<const PolarRow> rows, double alpha_deg, double alpha_steps_limit) {
    if (rows.size() < 2) throw InputError("ND: insufficient alpha samples.");
    const PolarRow& first = rows.front();
    const PolarRow& last = rows.back();
    // The limit is counted in the spacing of the nearest two rows: with 0.5 degrees between them
    // and a limit of 2, an angle up to 1 degree outside still counts. The floor keeps the step
    // positive when the two end angles are equal.
    const double lower_step = std::max(rows[1].alpha - first.alpha, 1e-9);
    const double upper_step = std::max(last.alpha - rows[rows.size() - 2].alpha, 1e-9);
    // An angle exactly on an end row is also reported as clamped, but its distance of 0 is not
    // beyond a limit of 0 or more.
    if (alpha_deg <= first.alpha) return held_row(first, (first.alpha - alpha_deg) > alpha_steps_limit * lower_step);
    if (alpha_deg >= last.alpha) return held_row(last, (alpha_deg - last.alpha) > alpha_steps_limit * upper_step);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const PolarRow& left = rows[i];
        const PolarRow& right = rows[i + 1];
        if (left.alpha <= alpha_deg && alpha_deg <= right.alpha) {
            const double span = right.alpha - left.alpha;
            // With rows at 2 and 4 degrees, 2.5 degrees gives t = 0.25. Rows closer than 1e-12
            // give the left one instead of a division by almost nothing.
            const double t = std::abs(span) <= 1e-12 ? 0.0 : (alpha_deg - left.alpha) / span;
            return {lerp(left.cl, right.cl, t), lerp(left.cd, right.cd, t), lerp(left.cm, right.cm, t), false, false};
        }
    }
    return held_row(last, true);  // only an angle that is not a number gets here
}

LibraryCoeffs interpolate_library_coeffs(LibraryPolarCache& polars, const std::string& profile_name, double reynolds,
                                         double alpha_deg, const ExtrapolationLimits& limits) {
    const PolarSetKey set = polar_set_key(polars.get_library_polar_set(profile_name), profile_name);
    // Never empty, since the cache throws instead, so front and back can be read. They are taken
    // as the smallest and largest value, which needs an ascending grid.
    const std::vector<double>& grid = polars.get_usable_reynolds_grid(profile_name, set.mach, set.ncrit);
    const double target = std::max(reynolds, 1.0);  // not-a-number stays

    // These starting values survive the branches below only for a target that is not a number,
    // which fails every comparison.
    double low = grid.front();
    double high = grid.back();
    bool re_clamped = false;
    bool re_nd = false;
    if (target <= grid.front()) {
        high = low;
        re_clamped = true;
        // With a lowest stored value of 100000 and a limit of 3, a target of 40000 (ratio 2.5) is
        // held as an estimate, while 25000 (ratio 4) is ND.
        re_nd = (grid.front() / target) > limits.re_extrapolation_limit;
    } else if (target >= grid.back()) {
        low = high;
        re_clamped = true;
        re_nd = (target / grid.back()) > limits.re_extrapolation_limit;
    } else {
        for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
            if (grid[i] <= target && target <= grid[i + 1]) {
                low = grid[i];
                high = grid[i + 1];
                break;
            }
        }
    }

    // When clamped, low equals high, so both lookups give the same rows and the factor below stays
    // 0.
    const std::vector<PolarRow>& low_rows = polars.get_library_polar_rows(profile_name, low, set.mach, set.ncrit);
    const std::vector<PolarRow>& high_rows = polars.get_library_polar_rows(profile_name, high, set.mach, set.ncrit);
    const AlphaCoeffs lo = interpolate_alpha_from_rows(low_rows, alpha_deg, limits.alpha_extrapolation_steps_limit);
    const AlphaCoeffs hi = interpolate_alpha_from_rows(high_rows, alpha_deg, limits.alpha_extrapolation_steps_limit);

    double factor = 0.0;
    if (std::abs(high - low) > 1e-12) {
        // The blend is linear in the logarithm: 200000 between 100000 and 400000 gives 0.5, where
        // a plain linear blend would give one third.
        factor = (std::log(target) - std::log(low)) / (std::log(high) - std::log(low));
        // Written so that a factor that is not a number becomes 1.0.
        factor = std::max(0.0, std::min(1.0, factor));
    }
    return {
        .cl = lerp(lo.cl, hi.cl, factor),
        .cd = lerp(lo.cd, hi.cd, factor),
        .cm = lerp(lo.cm, hi.cm, factor),
        .mach = set.mach,
        .ncrit = set.ncrit,
        .re_low = low,
        .re_high = high,
        .alpha_clamped = lo.alpha_clamped || hi.alpha_clamped,
        .re_clamped = re_clamped,
        .force_nd = re_nd || lo.alpha_nd || hi.alpha_nd,
    };
}

}  // namespace fw
