// The main window's library profile list: its contents, its selection, and the names that a
// preview adds to it.
#pragma once

#include "core/airfoil_db_sqlite.hpp"
#include "foilwright/gui/rules/library_rows.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace fw::gui {

struct LibraryProfileList {
    std::vector<std::string> names;  // the names to offer, rows without a name left out
    std::string load_error;          // the failure's message, empty after a successful read
};

// Reads up to kLibraryQueryLimit profiles (default filters) and offers their names by lower-cased
// name, keeping the database's order among equal names.
LibraryProfileList load_library_profiles(const AirfoilDb& db);

// The selection after the list is filled: the current one when offered, else the first name, else "".
std::string initial_library_selection(const std::vector<std::string>& names, std::string_view current);

// The profile named by the selection text: trimmed, and mapped to its name when it is a row label of
// the browser's result list.
std::string selected_library_profile_name(std::string_view selection_text, const DisplayToName& display_to_name);

// Appends a previewed name that the list does not offer yet; true when it was appended.
bool offer_profile_name(std::vector<std::string>& names, const std::string& name);

}  // namespace fw::gui
