// The secondary windows and links of the main window: the advanced options window, the licences
// window and its link, the library browser with what it may use of the main window, and the
// footer's web links.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"
#include "tk/fonts.hpp"

namespace fw::gui {
namespace {

// The footer's links: the project, its author and the maker, all under the reserved ".example".
constexpr std::string_view kProjectUrl = "https://foilwright.example/";
constexpr std::string_view kAuthorUrl = "https://foilwright.example/authors/ilmar-vask";
constexpr std::string_view kMakerUrl = "https://brenlow.example/";

}  // namespace

void App::open_advanced_options() {
    // raise tells whether there was still a window to bring forward; on false a new one is made
    // below.
    if (advanced_ && advanced_->raise()) return;
    advanced_.reset();  // a window that is gone goes with its object
    // If the construction throws, the optional stays empty and the next request tries again.
    advanced_.emplace(root_, window_icon_path(context_.program_folder),
                      AdvancedOptionsLinks{.form = form_,
                                           .theme = theme_,
                                           .section = *section_,
                                           .flight = *flight_,
                                           .schedule_update = [this] { schedule_update(); },
                                           .on_theme_changed = [this] { on_theme_changed(); }});
}

void App::open_licences_window() {
    licences_.open(theme_.colors);
}

void App::open_external_url(const std::string& url) {
    // The gui:: prefix is needed: inside the class the plain name finds this one-argument member,
    // which hides the free function.
    gui::open_external_url(context_.dialogs, url);
}

// The callbacks look up section_ when they run, so the browser asks for the profile selected at
// that moment, not the one selected when it was made.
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

LibraryBrowserWindow& App::library_browser() {
    // If making the browser throws, browser_ stays null and the next call starts afresh.
    if (!browser_) browser_ = make_library_browser();
    return *browser_;
}

void App::open_library_browser() {
    library_browser().open();
}

void App::build_licences_link() {
    const ThemeColors& c = theme_.colors;
    // A classic label, not a ttk one, so no style colours it: it takes the theme's colours here
    // and gets them again from recolour on each change.
    licences_link_ =
        output_column_.create("label", {"-text", "Licenses & Credits", "-bg", c.bg, "-fg", c.accent, "-cursor", "hand2",
                                        "-font", tk::font(root_.interp(), "Segoe UI", 9, {"underline"})});
    licences_link_.pack({"-anchor", "e", "-pady", pad(8, 0)});
    licences_link_.bind("<Button-1>", [this](tk::Event&) { open_licences_window(); });
}

void App::build_footer() {
    const tk::Widget footer = output_column_.create("ttk::frame", {"-style", styles::kPanelFrame});
    footer.pack({"-anchor", "e", "-pady", pad(4, 0)});
    // An empty url makes plain text; otherwise the label gets the link style, the hand cursor and
    // a click handler.
    const auto footer_label = [&](const std::string& text, std::string_view url) {
        const bool link = !url.empty();
        tk::Args options{"-text", text, "-style", link ? styles::kFooterLink : styles::kFooter};
        if (link) options.insert(options.end(), {"-cursor", "hand2"});
        const tk::Widget label = footer.create("ttk::label", options);
        label.pack({"-side", "left"});
        // The handler outlives this function, so it copies the view and not the footer's locals.
        // The view's characters have to last as long as the label, which holds for the constants
        // passed below.
        if (link) label.bind("<Button-1>", [this, url](tk::Event&) { open_external_url(std::string(url)); });
    };
    // Each label is packed to the left, so the order of these calls is the order in which the line
    // reads.
    footer_label("Foilwright", kProjectUrl);
    footer_label(" | Brenlow | ", {});
    footer_label("Ilmar Vask", kAuthorUrl);
    footer_label(" | ", {});
    footer_label(std::string(kMakerDomain), kMakerUrl);
}

}  // namespace fw::gui
