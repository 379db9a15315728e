// The library browser's fixed tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw::gui {

// A library filter preset, normalised.
struct UsagePreset {
    std::string label;
    std::string profile_type_filter;
    std::string usage_filter;
    long long display_order = 0;
    bool operator==(const UsagePreset&) const = default;
};

// The page that documents the profile ratings and the library filters.
inline constexpr std::string_view RATINGS_DOC_URL =
    "https://github.com/foilwright/foilwright/blob/main/docs/RATINGS.md";

// The seven built-in presets, used when the database offers none.
extern const std::vector<UsagePreset> DEFAULT_LIBRARY_USAGE_PRESETS;

}  // namespace fw::gui
