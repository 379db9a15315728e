/*
 * Holds the built-in filter presets, ordered in steps of ten, with both filters empty for "All".
 */
#include "foilwright/gui/library_browser.hpp"

namespace fw::gui {

const std::vector<UsagePreset> DEFAULT_LIBRARY_USAGE_PRESETS{
    {"All", "", "", 0},
    {"Symmetric", "symmetric", "", 10},
    {"Autostable", "autostable", "", 20},
    {"Rotating", "rotating", "", 30},
    {"High Lift", "high_lift", "", 40},
    {"Famous", "famous", "", 50},
    {"Hydro", "hydro", "", 60},
};

}  // namespace fw::gui
