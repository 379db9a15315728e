/*
 * Feeds the main window's list of profile names: a database read becomes sorted names, one of them
 * is chosen as the selection, and previewed names can be appended afterwards.
 */
#include "foilwright/gui/rules/library_profiles.hpp"

#include "core/airfoil_db_text.hpp"
#include "foilwright/gui/rules/library_query.hpp"
#include "foilwright/gui/rules/library_values.hpp"

#include <algorithm>
#include <exception>

namespace fw::gui {

LibraryProfileList load_library_profiles(const AirfoilDb& db) {
    LibraryProfileList list;
    std::vector<ProfileRow> profiles;
    try {
        profiles = db.list_profiles({.limit = kLibraryQueryLimit});
    } catch (const std::exception& e) {
        list.load_error = e.what();
    }
    // After a failed read the rows are still empty, so the sort and the loop do nothing and only
    // the message is returned.
    sort_by_lower_name(profiles);
    for (const auto& row : profiles) {
        std::string name = value_text(row.name);
        if (!name.empty()) list.names.push_back(std::move(name));
    }
    return list;
}

std::string initial_library_selection(const std::vector<std::string>& names, std::string_view current) {
    if (names.empty()) return {};
    if (std::find(names.begin(), names.end(), current) != names.end()) return std::string(current);
    return names.front();
}

// Text that is no row label, such as a plain name, comes back trimmed but otherwise unchanged.
std::string selected_library_profile_name(std::string_view selection_text, const DisplayToName& display_to_name) {
    const std::string_view text = trim_space(selection_text);
    if (text.empty()) return {};
    const auto it = display_to_name.find(std::string(text));
    return it != display_to_name.end() ? it->second : std::string(text);
}

bool offer_profile_name(std::vector<std::string>& names, const std::string& name) {
    if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) return false;
    // Goes to the end, outside the sorted order.
    names.push_back(name);
    return true;
}

}  // namespace fw::gui
