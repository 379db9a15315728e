/*
 * Finds a fluid's density and viscosity by name in the fixed preset table, with a missing name
 * reported as an empty optional or a KeyError.
 */
#include "core/defaults.hpp"

#include "core/errors.hpp"

#include <string>

namespace fw {

// The comparison is exact, so "Water" finds nothing although "water" does.
std::optional<FluidPreset> find_fluid_preset(std::string_view name) {
    for (const auto& entry : FLUID_PRESETS) {
        if (entry.name == name) return entry.preset;
    }
    return std::nullopt;
}

FluidPreset fluid_preset(std::string_view name) {
    if (auto preset = find_fluid_preset(name)) return *preset;
    throw KeyError(std::string(name));
}

}  // namespace fw
