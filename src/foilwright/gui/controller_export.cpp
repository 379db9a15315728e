// The export commands (PTS, CSV, DXF, STL through the save dialog) and the copy command.
#include <filesystem>
#include <functional>
#include <string>

#include "core/atomic_file.hpp"
#include "core/exporters.hpp"
#include "core/text.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/controller_failures.hpp"
#include "foilwright/gui/form_rules.hpp"

namespace fw::gui {

// Writes the chosen file.
using FileWriter = std::function<void(const std::filesystem::path&)>;

// What differs between the four save commands. `prepare` runs before the dialog (so the text
// writers fail before it opens) and gives the writer that runs after it.
struct App::SaveSpec {
    std::string title;
    std::string extension;
    std::string type_label;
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
    return [&format, two_columns, three_columns](const FormValues& values, const ProfileXy& outline) -> FileWriter {
        const std::string format_text = format.get();
        const TextWriter writer = ascii_lower(trim(format_text)) == "xy" ? two_columns : three_columns;
        std::string text = writer(outline.x, outline.y, values.decimals.value_or(6)).text;
        return [text = std::move(text)](const std::filesystem::path& path) {
            write_file_atomically(path, text, kWindowFile);
        };
    };
}

}  // namespace

void App::save_file(const SaveSpec& spec) {
    show_expected_failures(
        [&] {
            const FormValues values = get_values();
            const ProfileXy outline = generate_profile_xy(values);
            const FileWriter write = spec.prepare(values, outline);
            const auto path = context.dialogs.ask_save_file(tk::SaveFileRequest{
                .title = spec.title,
                .initial_file = default_export_file_name(values, spec.extension),
                .default_extension = spec.extension,
                // "*" rather than "*.*", so files without a dot show on Linux.
                .file_types = {{spec.type_label, {"*" + spec.extension}}, {"All files", {"*"}}},
            });
            if (!path) return;
            write(*path);
            context.dialogs.show_info({"Saved", spec.success + path->string(), {}});
        },
        [this](const std::string& message) {
            context.dialogs.show_error({"Error", message, {}});
        });
}

void App::save_pts() {
    save_file({"Save .pts file", ".pts", "PTS files", "File saved successfully:\n",
               text_file(form->pts_format, write_pts_xy_text, write_pts_text)});
}

void App::save_csv() {
    save_file({"Save .csv file", ".csv", "CSV files", "CSV saved successfully:\n",
               text_file(form->csv_format, write_csv_xy_text, write_csv_xyz_text)});
}

void App::save_dxf() {
    save_file({"Save .dxf file", ".dxf", "DXF files", "DXF saved successfully:\n",
               [this](const FormValues&, const ProfileXy& outline) -> FileWriter {
                   return [this, outline](const std::filesystem::path& path) {
                       // The entity is read after the dialog.
                       const DxfOptions options{.mode = parse_dxf_mode(form->dxf_mode.get()), .file = kWindowFile};
                       write_dxf(path, outline.x, outline.y, options, context.setup);
                   };
               }});
}

void App::save_stl() {
    save_file({"Save .stl file", ".stl", "STL files", "STL saved successfully:\n",
               [](const FormValues& values, const ProfileXy& outline) -> FileWriter {
                   return [values, outline](const std::filesystem::path& path) {
                       write_stl_ascii(path, outline.x, outline.y, values.span.value_or(0.0),
                                       default_export_stem(values), kWindowFile);
                   };
               }});
}

void App::copy_preview() {
    preview->update_job.cancel();
    update_preview();
    const std::string text(trim(preview->last_pts_text));
    if (text.empty()) {
        context.dialogs.show_warning({"Copy unavailable", "No preview text is available to copy.", {}});
        return;
    }
    context.dialogs.set_clipboard(text);
    root_.update_idletasks();
    context.dialogs.show_info({"Copied", "Preview copied to clipboard.", {}});
}

}  // namespace fw::gui
