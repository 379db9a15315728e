// The "Export & Tools" group of the main window: the PTS, CSV, DXF and STL files through the save
// dialog, the point text to the clipboard, and the way to the advanced options.
#pragma once

#include <functional>
#include <string>

#include "core/geometry.hpp"
#include "foilwright/gui/main_window/app_context.hpp"
#include "foilwright/gui/main_window/form_state.hpp"
#include "foilwright/gui/main_window/panel_links.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// What the group asks of the rest of the main window.
struct ExportLinks {
    FormLinks form;
    // The outline of the section the form describes; throws InputError when it cannot be made.
    std::function<ProfileXy(const FormValues&)> profile_xy;
    // The preview drawn now, without waiting for a pending one, and its point text (empty after a
    // failed preview).
    std::function<std::string()> fresh_preview_text;
    std::function<void()> open_advanced_options;
};

class ExportPanel {
public:
    // Builds the group at the end of `parent`; it reads the export formats from `form`.
    ExportPanel(const tk::Widget& parent, AppContext& context, const FormVars& form, ExportLinks links);

    ExportPanel(const ExportPanel&) = delete;
    ExportPanel& operator=(const ExportPanel&) = delete;

private:
    // The buttons' commands.
    void save_pts();
    void save_csv();
    void save_dxf();
    void save_stl();
    void copy_preview();
    // One save command: form, outline, dialog, writer, outcome box.
    struct SaveSpec;
    void save_file(const SaveSpec& spec);

    AppContext& context_;
    const FormVars& form_;
    ExportLinks links_;
    // Last, so it goes first: the buttons with the commands into this object.
    tk::OwnedWidget group_;
};

}  // namespace fw::gui
