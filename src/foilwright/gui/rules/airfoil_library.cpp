/*
 * Owns the database reader and everything the window keeps from it: presets, list lines and
 * outlines. Loading the names clears the line-to-profile map, so name_of_line gives "" until
 * show_lines installs a new map, while cached outlines survive the reload.
 */
#include "foilwright/gui/rules/airfoil_library.hpp"

#include <utility>

#include "foilwright/gui/rules/library_profiles.hpp"
#include "foilwright/gui/rules/library_query.hpp"

namespace fw::gui {

// db_ is declared before presets_ and so is built first; the presets are read through it.
AirfoilLibrary::AirfoilLibrary(std::filesystem::path database_path)
    : db_(std::move(database_path)), presets_(make_usage_presets(load_library_usage_presets(db_))) {}

std::vector<std::string> AirfoilLibrary::load_profile_names() {
    LibraryProfileList list = load_library_profiles(db_);
    load_error_ = std::move(list.load_error);
    display_to_name_.clear();
    return std::move(list.names);
}

std::string AirfoilLibrary::name_of_line(const std::string& line) const {
    const auto it = display_to_name_.find(line);
    return it != display_to_name_.end() ? it->second : std::string();
}

std::optional<std::size_t> AirfoilLibrary::line_of_name(const std::vector<std::string>& lines,
                                                        std::string_view name) const {
    return line_of_profile(lines, display_to_name_, name);
}

std::string AirfoilLibrary::name_of_selection(std::string_view text) const {
    return selected_library_profile_name(text, display_to_name_);
}

const ProfileGeometry& AirfoilLibrary::geometry(const std::string& name) {
    auto cached = geometry_cache_.find(name);
    // A map never moves its nodes, so references handed out earlier stay valid when another
    // outline is added.
    if (cached == geometry_cache_.end()) cached = geometry_cache_.emplace(name, db_.get_profile_geometry(name)).first;
    return cached->second;
}

}  // namespace fw::gui
