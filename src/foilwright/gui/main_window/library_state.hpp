// The main window's side of the airfoil library: the reader, the usage presets and their labels,
// the profile list and the geometry read so far.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/airfoil_db_sqlite.hpp"
#include "foilwright/gui/rules/library_browser.hpp"

namespace fw::gui {

// The labels of the reset preset and of the five usage-kind presets.
struct PresetLabels {
    std::string all = "All";
    std::string autostable = "Autostable";
    std::string high_lift = "High Lift";
    std::string rotating = "Rotating";
    std::string hydro = "Hydro";
    std::string famous = "Famous";
    bool operator==(const PresetLabels&) const = default;
};

// The first preset of each kind gives its label; a kind without a preset keeps its fallback.
PresetLabels pick_preset_labels(const std::vector<UsagePreset>& presets);

struct LibraryState {
    explicit LibraryState(std::filesystem::path database_path) : db(std::move(database_path)) {}

    AirfoilDb db;
    std::vector<UsagePreset> usage_presets;
    std::map<std::string, UsagePreset> usage_preset_map;  // by trimmed label; the later one wins
    PresetLabels preset_labels;
    std::vector<ProfileRow> profiles;
    std::map<std::string, ProfileGeometry> geometry_cache;  // never emptied while the window lives
    std::map<std::string, std::string> display_to_name;
    std::string load_error;  // the last failure to load the profile list
};

}  // namespace fw::gui
