// The licences window: the program licence and the third-party notices from the program folder,
// each under a fixed header, in two read-only tabs; and the opening of web links.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "foilwright/gui/rules/themes.hpp"
#include "foilwright/gui/theme/theme_changes.hpp"
#include "foilwright/gui/widgets/secondary_window.hpp"
#include "tk/controls.hpp"
#include "tk/dialogs.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

inline constexpr std::string_view kLicencesTitle = "Licenses & Credits";
// The credit line above the tabs: what the program is built with (the libraries it links itself,
// not those they load in turn), then the maker's web domain.
std::string credit_line();
// Each header ends with an empty line before the file's text.
inline constexpr std::string_view kLicenceHeader =
    "Foilwright program licence:\n"
    "- Foilwright is released under the MIT License below.\n"
    "- The components it uses keep their own licences (see the Third-Party tab).\n"
    "\n";
inline constexpr std::string_view kNoticesHeader =
    "Minimum third-party references:\n"
    "- XFOIL (Mark Drela and Harold Youngren; upstream licence GPL).\n"
    "- UIUC LSAT/UIUC Airfoil Data references used by benchmark material.\n"
    "  Terms and manifesto are referenced in project notices.\n"
    "\n";
inline constexpr std::string_view kLicenceFallback = "LICENSE file not available.";
inline constexpr std::string_view kNoticesFallback = "Third-party notices file not available.";

// A whole file as UTF-8 text for display: read as UTF-8 when it is valid, else as Latin-1 (one
// character per byte); CR LF and lone CR become LF, a NUL becomes U+FFFD; a byte-order mark
// stays. Anything that is not a readable regular file yields `fallback`; never throws.
std::string read_text_file(const std::filesystem::path& path, std::string_view fallback);

// The texts of the two tabs, read from the program folder.
std::string licence_tab_text(const std::filesystem::path& program_folder);
std::string notices_tab_text(const std::filesystem::path& program_folder);

// Shows a web address in the desktop's browser; when that cannot start (no xdg-open), an error
// box "Open link" over the main window says so.
void open_external_url(tk::Dialogs& dialogs, const std::string& url);

// The one licences window of a main window: opened on request, raised when already open. Its
// background and text boxes take the colours of the theme in force, when it is built and again on
// each theme change; its themed widgets follow the shared styles.
class LicencesWindow {
public:
    // Recolours the open window on each theme `changes` notifies.
    LicencesWindow(tk::Widget root, std::filesystem::path program_folder, ThemeChanges& changes);

    // Builds the window, or raises and focuses the open one. A build that fails destroys the
    // half-built window, so the next request builds it anew; the error reaches the caller.
    void open(const ThemeColors& colors);
    // Destroys the window (the close request of the window manager and the "Close" button); the
    // references are cleared also when that fails.
    void close() { window_.close(); }

    // The open window, or no window.
    const tk::Widget& window() const { return window_.window(); }
    const tk::Widget& licence_text() const { return licence_text_; }
    const tk::Widget& notices_text() const { return notices_text_; }

private:
    void build(const tk::Widget& window, const ThemeColors& colors);
    // Gives the open window and its text boxes the theme's colours; nothing when it is closed.
    void recolour(const ThemeColors& colors) const;

    // Members go in the reverse of their order: the subscription and the window, with every
    // callback into this object, before the references they use.
    tk::Widget root_;
    std::filesystem::path program_folder_;
    tk::Text licence_text_;
    tk::Text notices_text_;
    SecondaryWindow window_{[this] {
        licence_text_ = {};
        notices_text_ = {};
    }};
    ThemeChanges::Subscription theme_subscription_;
};

}  // namespace fw::gui
