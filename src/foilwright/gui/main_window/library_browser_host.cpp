// The main window's side of the library browser: the browser made with what it may use of the
// main window, and the main window's request to open it.
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/main_window/app.hpp"

namespace fw::gui {

std::unique_ptr<LibraryBrowserWindow> App::make_library_browser() {
    LibraryBrowserHost host{
        .root = root_,
        .program_folder = context_.program_folder,
        .library = library_,
        .theme = theme_,
        .current_profile_name = [this] { return section_->get_selected_library_profile_name(); },
        .preview_profile = [this](const std::string& name) { section_->preview_library_profile_name(name); },
        .open_external_url = [this](const std::string& url) { open_external_url(url); }};
    return std::make_unique<LibraryBrowserWindow>(std::move(host));
}

void App::open_library_browser() {
    browser_->open();
}

}  // namespace fw::gui
