// The main window's library profile list and the usage presets read at start.
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/library_presets.hpp"
#include "foilwright/gui/library_profiles.hpp"

namespace fw::gui {

std::vector<UsagePreset> App::load_library_usage_presets() const {
    return gui::load_library_usage_presets(library.db);
}

void App::refresh_library_profiles() {
    LibraryProfileList list = load_library_profiles(library.db);
    library.profiles = std::move(list.profiles);
    library.load_error = std::move(list.load_error);
    // The selection is taken before the list changes, and kept when the new list offers it.
    const std::string current = get_selected_library_profile_name();
    layout.library_profile_combo.values(list.names);
    form->library_profile.set(initial_library_selection(list.names, current));
    library.display_to_name.clear();
}

std::string App::get_selected_library_profile_name() const {
    return selected_library_profile_name(form->library_profile.get(), library.display_to_name);
}

}  // namespace fw::gui
