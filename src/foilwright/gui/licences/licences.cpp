/*
 * Shows the program licence and the third-party notices in a window with two read-only tabs, and
 * opens web links. The texts are read below the program folder each time the window is built, then
 * made fit for Tk, with a fallback text when reading fails. Theme changes arrive through the
 * subscription made in the constructor and recolour the window while it exists. A link that can't
 * be opened ends in an error dialog.
 */
#include "foilwright/gui/licences/licences.hpp"

#include <exception>
#include <utility>

#include "core/regular_file.hpp"
#include "core/text.hpp"
#include "foilwright/gui/main_window/app_context.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"
#include "tk/controls.hpp"

namespace fw::gui {
namespace {

constexpr std::string_view kBuiltWith =
    "Foilwright is built with C++20, Tcl/Tk 8.6, SQLite, ICU, libcurl, libzip and fmt; section analysis by XFOIL";

// Far beyond any licence text; a larger file is not read, so it cannot freeze the window.
constexpr std::size_t kMaxShownFileBytes = std::size_t{16} << 20;

// A Latin-1 byte is the code point of the same number, so each byte from 0x80 up becomes two UTF-8
// bytes: 0xE9 gives 0xC3 0xA9. No input byte is rejected.
std::string latin1_to_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

// LF line ends, and U+FFFD for each NUL: Tk takes a text only up to its first NUL byte.
std::string display_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') {
            out += "\xEF\xBF\xBD";
        } else if (text[i] != '\r') {
            out.push_back(text[i]);
        } else {
            out.push_back('\n');
            // Skips the LF of a CR LF pair, so the pair gives one line end; a lone CR gives one
            // too.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return out;
}

// The colours of both text boxes.
tk::Args text_colours(const ThemeColors& colors) {
    return {"-bg",       colors.entry,           "-fg",         colors.text,       "-insertbackground",
            colors.text, "-highlightbackground", colors.border, "-highlightcolor", colors.accent};
}

// The options of both text boxes.
tk::Args text_options(const ThemeColors& colors) {
    tk::Args options{"-wrap", "word", "-relief", "flat", "-borderwidth", 1, "-highlightthickness", 1};
    // The colours come from their own function so that a theme change can apply them without the
    // layout options.
    const tk::Args colours = text_colours(colors);
    options.insert(options.end(), colours.begin(), colours.end());
    return options;
}

// A tab of the notebook with a read-only text box filling it.
tk::Text add_text_tab(const tk::Widget& notebook, std::string_view tab_text, const ThemeColors& colors,
                      std::string_view content) {
    const tk::Widget tab = notebook.create("ttk::frame", {"-padding", 8});
    notebook.call({"add", tab, "-text", tab_text});
    const tk::Text text = tk::Text::create(tab, text_options(colors));
    text.pack({"-fill", "both", "-expand", 1});
    text.call({"insert", "1.0", content});
    // Must follow the insert: a disabled Tk text widget ignores inserts, even those made by code.
    text.set_editable(false);
    return text;
}

}  // namespace

std::string read_text_file(const std::filesystem::path& path, std::string_view fallback) {
    try {
        const std::string bytes = read_regular_file(path, kMaxShownFileBytes);
        // The encoding is chosen for the whole file: one invalid UTF-8 sequence makes every byte
        // count as Latin-1. Line ends and NULs are handled after that, on UTF-8 text.
        return display_text(is_valid_utf8(bytes) ? bytes : latin1_to_utf8(bytes));
    } catch (const std::exception&) {
        // Any standard exception from reading or converting ends here, so the tab is still built,
        // with the fallback as its content.
        return std::string(fallback);
    }
}

std::string credit_line() {
    return std::string(kBuiltWith) + " | " + std::string(kMakerDomain);
}

// The header stands above the text whether it came from the file or is the fallback.
std::string licence_tab_text(const std::filesystem::path& program_folder) {
    return std::string(kLicenceHeader) + read_text_file(program_folder / "LICENSE", kLicenceFallback);
}

std::string notices_tab_text(const std::filesystem::path& program_folder) {
    return std::string(kNoticesHeader) +
           read_text_file(program_folder / "docs" / "THIRD_PARTY_NOTICES.md", kNoticesFallback);
}

void open_external_url(tk::Dialogs& dialogs, const std::string& url) {
    bool opened = false;
    try {
        opened = dialogs.open_url(url);
    } catch (const std::exception&) {
        opened = false;
    }
    // A false result and an exception are reported alike, and the message holds the URL so that
    // the user can still copy or type it.
    if (!opened) dialogs.show_error({.title = "Open link", .message = "Unable to open URL:\n" + url, .parent = ""});
}

// The callback captures this object, so the subscription must not outlive it and the object must
// stay at its address.
LicencesWindow::LicencesWindow(tk::Widget root, std::filesystem::path program_folder, ThemeChanges& changes)
    : root_(std::move(root)),
      program_folder_(std::move(program_folder)),
      theme_subscription_(changes.subscribe([this](const ThemeColors& colors) { recolour(colors); })) {}

void LicencesWindow::open(const ThemeColors& colors) {
    // A window that could be raised is not built again, so it keeps the texts read when it was
    // created.
    if (window_.raise()) return;
    window_.create(root_, {.title = kLicencesTitle, .background = colors.bg, .icon = window_icon_path(program_folder_)},
                   [this, &colors](const tk::Widget& window) { build(window, colors); });
}

void LicencesWindow::recolour(const ThemeColors& colors) const {
    const tk::Widget& window = window_.window();
    // Without a window there is nothing to colour; the next open passes its own colours. The ttk
    // widgets are left out below because they take their colours from styles.
    if (!window) return;
    window.configure({"-bg", colors.bg});
    licence_text_.configure(text_colours(colors));
    notices_text_.configure(text_colours(colors));
}

void LicencesWindow::build(const tk::Widget& window, const ThemeColors& colors) {
    window.geometry("720x480");
    const tk::Widget outer = window.create("ttk::frame", {"-padding", 10});
    outer.pack({"-fill", "both", "-expand", 1});
    outer.grid_columnconfigure(0, {"-weight", 1});
    // Row 1, the notebook, takes all the extra height, so the credit line and the Close button
    // keep theirs when the window grows.
    outer.grid_rowconfigure(1, {"-weight", 1});
    outer.create("ttk::label", {"-text", credit_line(), "-style", styles::kHeroBody})
        .grid({"-row", 0, "-column", 0, "-sticky", "w", "-pady", tk::Obj::list(tk::Args{0, 6})});
    const tk::Widget notebook = outer.create("ttk::notebook");
    notebook.grid({"-row", 1, "-column", 0, "-sticky", "nsew"});
    // Both text boxes are kept as members because recolour needs them after the build.
    licence_text_ = add_text_tab(notebook, "Program License", colors, licence_tab_text(program_folder_));
    notices_text_ = add_text_tab(notebook, "Third-Party", colors, notices_tab_text(program_folder_));
    const tk::Widget close_button = outer.create("ttk::button", {"-text", "Close"});
    close_button.configure({"-command", close_button.command([this] { close(); })});
    close_button.grid({"-row", 2, "-column", 0, "-sticky", "e", "-pady", tk::Obj::list(tk::Args{8, 0})});
}

}  // namespace fw::gui
