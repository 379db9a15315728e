// The advanced options and licences windows, and the footer's web links.
#include "foilwright/gui/app.hpp"

namespace fw::gui {

void App::open_advanced_options() {
    // Inert until the advanced options window is part of the program.
}

void App::open_licenses_window() {
    // Inert until the licences window is part of the program.
}

void App::open_external_url(const std::string& url) {
    if (!context.dialogs.open_url(url)) {
        context.dialogs.show_error({"Open link", "Unable to open URL:\n" + url, {}});
    }
}

}  // namespace fw::gui
