// What the main window takes from its surroundings, as the command line takes its CliContext:
// tests give recording dialogs, a fixture database and a scratch program folder.
#pragma once

#include <filesystem>
#include <memory>

#include "core/setup.hpp"
#include "foilwright/startup_deps.hpp"
#include "tk/dialogs.hpp"

namespace fw::gui {

struct AppContext {
    tk::Dialogs& dialogs;                  // message boxes, the save dialog, the clipboard, web links
    std::filesystem::path database_path;   // the airfoil database file
    SetupSettings setup;                   // the install offer of the DXF export
    std::filesystem::path program_folder;  // holds images/ and docs/
    // The facilities the start-up checked, shared with it: the library outline loads the numeric
    // one, the plot area needs the plotting one.
    std::shared_ptr<RequiredDeps> facilities = std::make_shared<RequiredDeps>(make_process_required_deps());
};

// The icon every window of the program shows (X11 takes a PNG, not the .ico).
inline std::filesystem::path window_icon_path(const std::filesystem::path& program_folder) {
    return program_folder / "images" / "ico.png";
}

}  // namespace fw::gui
