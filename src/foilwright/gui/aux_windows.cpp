// The licences window and the web links of every window. The advanced options window has its own
// file.
#include "foilwright/gui/app.hpp"

namespace fw::gui {

void App::open_licenses_window() {
    if (!aux.licences) aux.licences.emplace(root_, context.program_folder);
    aux.licences->open(theme.colors);
}

void App::open_external_url(const std::string& url) {
    gui::open_external_url(context.dialogs, url);
}

}  // namespace fw::gui
