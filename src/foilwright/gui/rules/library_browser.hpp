// The library browser's fixed tables and the address of its rating documentation.
#pragma once

#include <filesystem>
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

// The seven built-in presets, used when the database offers none.
extern const std::vector<UsagePreset> DEFAULT_LIBRARY_USAGE_PRESETS;

// The document on the profile ratings and the library filters, shipped in the program folder.
inline constexpr std::string_view kRatingsDocFile = "docs/RATINGS.md";

// The file:// address of kRatingsDocFile in the program folder (an absolute path), every byte
// outside the unreserved characters and "/" percent-encoded.
std::string ratings_doc_url(const std::filesystem::path& program_folder);

}  // namespace fw::gui
