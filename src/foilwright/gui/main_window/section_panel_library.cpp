// The library profile list of the section panel: read from the database, and a profile the
// library browser previews.
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/main_window/section_panel.hpp"
#include "foilwright/gui/rules/library_profiles.hpp"

namespace fw::gui {

void SectionPanel::refresh_library_profiles() {
    // The selection is taken before the list changes, and kept when the new list offers it.
    const std::string current = get_selected_library_profile_name();
    const std::vector<std::string> names = library_.load_profile_names();
    library_profile_combo_.values(names);
    form_.library_profile.set(initial_library_selection(names, current));
}

std::string SectionPanel::get_selected_library_profile_name() const {
    return library_.name_of_selection(form_.library_profile.get());
}

void SectionPanel::preview_library_profile_name(const std::string& name) {
    std::vector<std::string> names = library_profile_combo_.values();
    if (offer_profile_name(names, name)) library_profile_combo_.values(names);
    form_.library_profile.set(name);
    links_.form.schedule_update();
}

}  // namespace fw::gui
