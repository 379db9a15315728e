// Speed and force units of the display; all computation is in m/s and newtons.
// Unit names are exact, case-sensitive texts.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace fw {

struct UnitFactor {
    std::string_view unit;
    double factor;
};

// Fixed conversions of the command line and the form, applied by division as typed there (x / 3.6
// is not always the same double as x times the km/h factor below).
inline constexpr double kMillimetresPerMetre = 1000.0;
inline constexpr double kKmhPerMs = 3.6;
inline constexpr double kStandardGravity = 9.80665;  // newtons per kilogram-force

constexpr double mm_to_m(double millimetres) {
    return millimetres / kMillimetresPerMetre;
}
constexpr double kmh_to_ms(double kmh) {
    return kmh / kKmhPerMs;
}
constexpr double newton_to_kgf(double newton) {
    return newton / kStandardGravity;
}

// Speed unit to the factor that turns a speed in that unit into m/s.
inline constexpr std::array<UnitFactor, 4> SPEED_UNIT_FACTORS_TO_MS{{
    {"km/h", 0.2777777777777778},
    {"m/s", 1.0},
    {"mph", 0.44704},
    {"kn", 0.514444},
}};

// Force unit to the factor that turns newtons into that unit ("kg" is kilogram-force).
inline constexpr std::array<UnitFactor, 3> FORCE_UNIT_FACTORS_FROM_N{{
    {"N", 1.0},
    {"kg", 0.10197162129779283},
    {"lb", 0.22480894387096},
}};

struct UnitPreset {
    std::string_view speed;  // a unit of SPEED_UNIT_FACTORS_TO_MS
    std::string_view force;  // a unit of FORCE_UNIT_FACTORS_FROM_N
};

struct NamedUnitPreset {
    std::string_view name;
    UnitPreset preset;
};

// The unit presets in display order.
inline constexpr std::array<NamedUnitPreset, 3> UNIT_PRESETS{{
    {"Metric", {"km/h", "kg"}},
    {"Imperial", {"mph", "lb"}},
    {"Marine/Aero", {"kn", "N"}},
}};

// The speed slider's range and step in one unit.
struct SpeedSliderLimits {
    std::string_view unit;
    double minimum;
    double maximum;
    double step;
};

inline constexpr std::array<SpeedSliderLimits, 4> SPEED_SLIDER_LIMITS{{
    {"km/h", 1.0, 300.0, 1.0},
    {"m/s", 0.5, 85.0, 0.1},
    {"mph", 1.0, 190.0, 1.0},
    {"kn", 1.0, 160.0, 1.0},
}};

// The preset of that name, none when there is no such preset.
std::optional<UnitPreset> find_unit_preset(std::string_view name);

// The slider limits of a speed unit, none for an unlisted unit.
std::optional<SpeedSliderLimits> find_speed_slider_limits(std::string_view speed_unit);

// speed_value in speed_unit to m/s; an unlisted unit converts as "km/h".
double speed_to_ms(double speed_value, std::string_view speed_unit);

// m/s to speed_unit, dividing by the unit's factor; an unlisted unit converts as "km/h".
double ms_to_speed(double speed_ms, std::string_view speed_unit);

// Newtons to force_unit; an unlisted unit converts as "kg".
double force_from_newton(double force_newton, std::string_view force_unit);

}  // namespace fw
