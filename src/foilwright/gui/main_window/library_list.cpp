// The usage presets of the library_, read at start.
#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/gui/rules/library_presets.hpp"

namespace fw::gui {

std::vector<UsagePreset> App::load_library_usage_presets() const {
    return gui::load_library_usage_presets(library_.db);
}

}  // namespace fw::gui
