// The main window's side of the library browser: the browser made with what it may use of the
// main window, and the main window's request to open it.
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/main_window/app.hpp"

namespace fw::gui {

std::unique_ptr<LibraryBrowserWindow> App::make_library_browser() {
    const PresetLabels& labels = library_.preset_labels;
    const std::string all_label = !labels.all.empty()               ? labels.all
                                  : !library_.usage_presets.empty() ? library_.usage_presets.front().label
                                                                    : "All";
    LibraryBrowserHost host{
        .root = root_,
        .program_folder = context_.program_folder,
        .library = library_,
        .colors = theme_.colors,
        .current_profile_name = [this] { return section_->get_selected_library_profile_name(); },
        .preview_profile = [this](const std::string& name) { section_->preview_library_profile_name(name); },
        .open_external_url = [this](const std::string& url) { open_external_url(url); }};
    return std::make_unique<LibraryBrowserWindow>(std::move(host), all_label);
}

void App::open_library_browser() {
    browser_->open_library_browser();
}

}  // namespace fw::gui
