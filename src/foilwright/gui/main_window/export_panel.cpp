// The "Export & Tools" group: its buttons, the export commands (PTS, CSV, DXF, STL through the save
// dialog) and the copy command.
#include "foilwright/gui/main_window/export_panel.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "core/atomic_file.hpp"
#include "core/exporters.hpp"
#include "core/text.hpp"
#include "foilwright/gui/rules/advanced_options.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/widgets/expected_failures.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"

namespace fw::gui {

// Writes the chosen file.
using FileWriter = std::function<void(const std::filesystem::path&)>;

// What differs between the four save commands. `prepare` runs before the dialog (so the text
// writers fail before it opens) and gives the writer that runs after it.
struct ExportPanel::SaveSpec {
    std::string title;
    // Includes the leading dot: ".pts" serves as the dialog's default extension and, behind a
    // star, as its file pattern "*.pts".
    std::string extension;
    std::string type_label;
    // Ends with a colon and a line break, because save_file appends the path directly to it.
    std::string success;
    std::function<FileWriter(const FormValues&, const ProfileXy&)> prepare;
};

namespace {

using TextWriter = TextExportResult (*)(std::span<const double>, std::span<const double>, int);

// A FIFO without a reader fails the save at once instead of freezing the window until one comes.
constexpr AtomicFileOptions kWindowFile{.wait_for_reader = false};

// The PTS and CSV writers: the text is made before the dialog and written complete or not at all.
std::function<FileWriter(const FormValues&, const ProfileXy&)> text_file(const tk::StringVar& format,
                                                                         TextWriter two_columns,
                                                                         TextWriter three_columns) {
    // The format variable is held by reference and read when the command runs, so the choice in
    // force at the click decides the columns. The variable must therefore outlive the returned
    // function.
    return [&format, two_columns, three_columns](const FormValues& values, const ProfileXy& outline) -> FileWriter {
        const TextWriter writer = is_two_column_format(format.get()) ? two_columns : three_columns;
        // A form without a number of decimals gets six.
        std::string text = writer(outline.x, outline.y, values.decimals.value_or(6)).text;
        // The finished text moves into the closure, so what is written is what the form gave at
        // the click, whatever happens while the dialog is open.
        return [text = std::move(text)](const std::filesystem::path& path) {
            write_file_atomically(path, text, kWindowFile);
        };
    };
}

}  // namespace

// The buttons' commands capture this, so the panel has to stay at one address for as long as its
// group exists.
ExportPanel::ExportPanel(const tk::Widget& parent, AppContext& context, const FormVars& form, ExportLinks links)
    : context_(context),
      form_(form),
      links_(std::move(links)),
      group_(input_group(parent, "Export & Tools", {"-fill", "x", "-pady", pad(8, 0)}, {0, 1})) {
    const tk::Widget& group = group_;
    const auto button = [&](const char* text, std::function<void()> handler, const tk::Args& grid) {
        const tk::Widget b = group.create("ttk::button", {"-text", text});
        // The button is created first because its command is registered through the widget itself;
        // only then can -command refer to it.
        b.configure({"-command", b.command(std::move(handler))});
        b.grid(grid);
    };
    button(
        "STL", [this] { save_stl(); }, cell(0, 0, "ew", pad(0, 4), 2));
    button(
        "PTS", [this] { save_pts(); }, cell(0, 1, "ew", pad(4, 0), 2));
    button(
        "DXF", [this] { save_dxf(); }, cell(1, 0, "ew", pad(0, 4), 2));
    button(
        "CSV", [this] { save_csv(); }, cell(1, 1, "ew", pad(4, 0), 2));
    button(
        "Copy", [this] { copy_preview(); }, cell(2, 0, "ew", 0, pad(4, 2), 2));
    // The link is copied into the button's command, whereas the other buttons reach their methods
    // through this.
    button("Advanced options", links_.open_advanced_options, cell(3, 0, "ew", 0, pad(4, 1), 2));
}

// The steps run in a fixed order: form, outline, prepared writer, dialog, write, report. An
// expected failure in one of them skips the rest and ends in the error box, so the success message
// appears only after the write has returned.
void ExportPanel::save_file(const SaveSpec& spec) {
    show_expected_failures(
        [&] {
            const FormValues values = links_.form.form_values();
            const ProfileXy outline = links_.profile_xy(values);
            const FileWriter write = spec.prepare(values, outline);
            const auto path = context_.dialogs.ask_save_file(tk::SaveFileRequest{
                .title = spec.title,
                .initial_file = default_export_file_name(values, spec.extension),
                .default_extension = spec.extension,
                // "*" rather than "*.*", so files without a dot show on Linux.
                .file_types = {{spec.type_label, {"*" + spec.extension}}, {"All files", {"*"}}},
            });
            // A cancelled dialog ends the command quietly: nothing is written and no box is shown.
            if (!path) return;
            write(*path);
            context_.dialogs.show_info({"Saved", spec.success + path->string(), {}});
        },
        [this](const std::string& message) {
            context_.dialogs.show_error({"Error", message, {}});
        });
}

void ExportPanel::save_pts() {
    // Both PTS writers are handed over here; text_file picks one by the format variable when the
    // command runs.
    save_file({"Save .pts file", ".pts", "PTS files", "File saved successfully:\n",
               text_file(form_.pts_format, write_pts_xy_text, write_pts_text)});
}

void ExportPanel::save_csv() {
    save_file({"Save .csv file", ".csv", "CSV files", "CSV saved successfully:\n",
               text_file(form_.csv_format, write_csv_xy_text, write_csv_xyz_text)});
}

void ExportPanel::save_dxf() {
    save_file({"Save .dxf file", ".dxf", "DXF files", "DXF saved successfully:\n",
               [this](const FormValues&, const ProfileXy& outline) -> FileWriter {
                   // The outline is copied, so the writer does not depend on the reference given
                   // to prepare. The panel is captured too, because the DXF mode is looked up only
                   // at the time of writing.
                   return [this, outline](const std::filesystem::path& path) {
                       // The entity is read after the dialog.
                       const DxfOptions options{.mode = parse_dxf_mode(form_.dxf_mode.get()), .file = kWindowFile};
                       write_dxf(path, outline.x, outline.y, options, context_.setup);
                   };
               }});
}

void ExportPanel::save_stl() {
    save_file({"Save .stl file", ".stl", "STL files", "STL saved successfully:\n",
               [](const FormValues& values, const ProfileXy& outline) -> FileWriter {
                   // Nothing is generated before the dialog here, unlike the text formats, so a
                   // failure of the STL writer shows only after a file has been chosen. The copied
                   // values supply both the span and the name passed to the writer.
                   return [values, outline](const std::filesystem::path& path) {
                       // A span absent from the form reaches the writer as 0.0.
                       write_stl_ascii(path, outline.x, outline.y, values.span.value_or(0.0),
                                       default_export_stem(values), kWindowFile);
                   };
               }});
}

void ExportPanel::copy_preview() {
    // The preview is drawn anew first, so an edit whose update is still pending is already in the
    // copied text.
    const std::string preview_text = links_.fresh_preview_text();
    // The trimmed text serves both the test and the clipboard: a preview of blanks alone counts as
    // empty, and surrounding line breaks are not copied.
    const std::string text(trim(preview_text));
    if (text.empty()) {
        context_.dialogs.show_warning({"Copy unavailable", "No preview text is available to copy.", {}});
        return;
    }
    context_.dialogs.set_clipboard(text);
    // Tk finishes its pending idle work here, after the clipboard is set and before the message
    // box opens.
    group_.get().update_idletasks();
    context_.dialogs.show_info({"Copied", "Preview copied to clipboard.", {}});
}

}  // namespace fw::gui
