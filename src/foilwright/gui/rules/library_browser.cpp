/*
 * Supplies the built-in library presets and turns the path of the ratings document into a file
 * address, escaping it byte by byte.
 */
#include "foilwright/gui/rules/library_browser.hpp"

#include <array>

namespace fw::gui {

// Kept in ascending display order, because load_library_usage_presets returns this table unsorted.
// The first entry has no filter, which makes its label the all_label in make_usage_presets.
const std::vector<UsagePreset> DEFAULT_LIBRARY_USAGE_PRESETS{
    {"All", "", "", 0},
    {"Symmetric", "symmetric", "", 10},
    {"Autostable", "autostable", "", 20},
    {"Rotating", "rotating", "", 30},
    {"High Lift", "high_lift", "", 40},
    {"Famous", "famous", "", 50},
    {"Hydro", "hydro", "", 60},
};

std::string ratings_doc_url(const std::filesystem::path& program_folder) {
    static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    const std::string path = (program_folder / kRatingsDocFile).lexically_normal().string();
    std::string url = "file://";
    for (const char c : path) {
        // Without the unsigned cast, a byte above 0x7F could be negative and index outside kHex. A
        // space becomes "%20" and "é" in UTF-8 becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0x0F];
        }
    }
    return url;
}

}  // namespace fw::gui
