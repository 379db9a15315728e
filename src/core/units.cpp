/*
 * Converts display units by looking up rows in the constant tables of the header. Conversions fall
 * back to a default unit when the name is not listed, whereas the preset and slider lookups report
 * the miss as an empty optional.
 */
#include "core/units.hpp"

#include <algorithm>

namespace fw {
namespace {

template <typename Table>
auto find_by_unit(const Table& table, std::string_view unit) {
    return std::find_if(table.begin(), table.end(), [unit](const auto& row) { return row.unit == unit; });
}

// The factor of a listed unit, else the factor of the fallback unit.
template <std::size_t N>
double factor_or(const std::array<UnitFactor, N>& table, std::string_view unit, std::string_view fallback) {
    auto it = find_by_unit(table, unit);
    // The second result is dereferenced unchecked, so the fallback must be a row of the same
    // table, as "km/h" and "kg" are.
    if (it == table.end()) it = find_by_unit(table, fallback);
    return it->factor;
}

}  // namespace

std::optional<UnitPreset> find_unit_preset(std::string_view name) {
    for (const auto& row : UNIT_PRESETS) {
        if (row.name == name) return row.preset;
    }
    return std::nullopt;
}

std::optional<SpeedSliderLimits> find_speed_slider_limits(std::string_view speed_unit) {
    auto it = find_by_unit(SPEED_SLIDER_LIMITS, speed_unit);
    if (it == SPEED_SLIDER_LIMITS.end()) return std::nullopt;
    return *it;
}

double speed_to_ms(double speed_value, std::string_view speed_unit) {
    return speed_value * factor_or(SPEED_UNIT_FACTORS_TO_MS, speed_unit, "km/h");
}

double ms_to_speed(double speed_ms, std::string_view speed_unit) {
    // Divides by the factor that speed_to_ms multiplies by, so one table serves both directions:
    // 10 m/s is about 36 km/h.
    return speed_ms / factor_or(SPEED_UNIT_FACTORS_TO_MS, speed_unit, "km/h");
}

double force_from_newton(double force_newton, std::string_view force_unit) {
    // This table runs from newtons to the unit, hence a multiplication: 9.80665 N gives about 1
    // kg.
    return force_newton * factor_or(FORCE_UNIT_FACTORS_FROM_N, force_unit, "kg");
}

}  // namespace fw
