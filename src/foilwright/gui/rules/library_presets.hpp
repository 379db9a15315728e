// The library browser's usage presets: where they come from, how they are normalised and ordered,
// and the All and usage-kind labels derived from them.
#pragma once

#include "core/airfoil_db_sqlite.hpp"
#include "foilwright/gui/rules/library_browser.hpp"

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fw::gui {

// The five usage kinds that have a minimum-score slider, in the order of their sliders.
enum class UsageKind { autostable, high_lift, rotating, famous, hydro };

struct UsageKindInfo {
    UsageKind kind;
    std::string_view token;           // the profile type token of the kind
    std::string_view fallback_label;  // its label when no preset carries the token
};

inline constexpr std::array<UsageKindInfo, 5> kUsageKinds{{
    {UsageKind::autostable, "autostable", "Autostable"},
    {UsageKind::high_lift, "high_lift", "High Lift"},
    {UsageKind::rotating, "rotating", "Rotating"},
    {UsageKind::famous, "famous", "Famous"},
    {UsageKind::hydro, "hydro", "Hydro"},
}};

const UsageKindInfo& usage_kind_info(UsageKind kind);

// The set of active preset labels.
using ActivePresetLabels = std::set<std::string>;

// The loaded presets with the labels derived from them.
struct UsagePresets {
    std::vector<UsagePreset> list;  // in display order
    std::string all_label = "All";
    std::array<std::string, kUsageKinds.size()> kind_labels;  // indexed by UsageKind

    // The preset under this label; of several, the last in the list. Null when none carries it.
    const UsagePreset* find(std::string_view label) const;
    const std::string& kind_label(UsageKind kind) const { return kind_labels[static_cast<std::size_t>(kind)]; }
};

// The records of the active presets in preset order (not click order); a label that no preset
// carries contributes nothing. Each label gives the record that find() gives for it.
std::vector<const UsagePreset*> active_presets(const UsagePresets& presets, const ActivePresetLabels& active);

// Normalises stored preset rows and sorts them by display order, then label ignoring case (stable).
// A row whose label is blank, or that holds a value of the wrong kind (a display order that is no
// whole number, a label or filter that is not text), is left out.
std::vector<UsagePreset> normalize_usage_presets(const std::vector<FilterPresetRow>& rows);

// The database's presets, or the built-in ones when it offers none or cannot be read.
std::vector<UsagePreset> load_library_usage_presets(const AirfoilDb& db);

// Derives the All label and the five kind labels from a list (filters compared stripped).
UsagePresets make_usage_presets(std::vector<UsagePreset> list);

}  // namespace fw::gui
