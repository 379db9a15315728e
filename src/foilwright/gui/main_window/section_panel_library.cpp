// The library profile list of the section panel: read from the database, and a profile the
// library browser previews.
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/main_window/section_panel.hpp"
#include "foilwright/gui/rules/library_profiles.hpp"

namespace fw::gui {

void SectionPanel::refresh_library_profiles() {
    LibraryProfileList list = load_library_profiles(library_.db);
    library_.profiles = std::move(list.profiles);
    library_.load_error = std::move(list.load_error);
    // The selection is taken before the list changes, and kept when the new list offers it.
    const std::string current = get_selected_library_profile_name();
    library_profile_combo_.values(list.names);
    form_.library_profile.set(initial_library_selection(list.names, current));
    library_.display_to_name.clear();
}

std::string SectionPanel::get_selected_library_profile_name() const {
    return selected_library_profile_name(form_.library_profile.get(), library_.display_to_name);
}

void SectionPanel::preview_library_profile_name(const std::string& name) {
    std::vector<std::string> names = library_profile_combo_.values();
    if (offer_profile_name(names, name)) library_profile_combo_.values(names);
    form_.library_profile.set(name);
    links_.form.schedule_update();
}

}  // namespace fw::gui
