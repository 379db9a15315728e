// The library browser window on its own, beside a stand-in main window: it follows a theme change
// it is told of while it is open, and only then.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/db/db_fixture.hpp"
#include "foilwright/gui/library_browser/library_browser_window.hpp"
#include "foilwright/gui/rules/theme_selection.hpp"
#include "gui_support.hpp"
#include "support/test_support.hpp"

namespace fw::gui {
namespace {

// Drives a library browser window inside a live Tk interpreter and checks its colours against the
// theme after each switch. The fixture owns what the window is lent: a database in a temporary
// folder, a theme state and stub callbacks. Tests read the result back from the widget tree,
// finding widgets by Tk class and comparing their backgrounds in a fixed order. The window must be
// opened before any background is read, as the lookup expects a toplevel to exist.
class LibraryBrowserWindowTest : public testing::TkSuite {
protected:
    // Members are destroyed only after TearDown returns, so without this reset the window would
    // outlive the base class's teardown.
    void TearDown() override {
        browser_.reset();
        testing::TkSuite::TearDown();
    }
    void open() {
        browser_ = std::make_unique<LibraryBrowserWindow>(
            LibraryBrowserHost{.root = interp().root(),
                               .program_folder = folder_.path(),
                               .library = library_,
                               .theme = theme_,
                               .current_profile_name = [] { return std::string("Clark Y"); },
                               .preview_profile = [](const std::string&) {},
                               .open_external_url = [](const std::string&) {}});
        browser_->open();
    }
    // Walks the tree depth first and leaves out the parent itself. A match comes before its own
    // descendants, which are searched too, so index 0 is the first one met from the top.
    std::vector<tk::Widget> of_class(const tk::Widget& parent, const std::string& name) const {
        std::vector<tk::Widget> found;
        for (const tk::Widget& child : parent.children()) {
            if (child.winfo("class").str() == name) found.push_back(child);
            for (const tk::Widget& below : of_class(child, name)) found.push_back(below);
        }
        return found;
    }
    // The open window's toplevel, results list and radar canvas.
    std::vector<tk::Widget> window_parts() const {
        // With no window open, at(0) throws and fails the test instead of reading past an empty
        // vector.
        const tk::Widget top = of_class(interp().root(), "Toplevel").at(0);
        return {top, of_class(top, "Listbox").at(0), of_class(top, "Canvas").at(0)};
    }
    std::vector<std::string> backgrounds() const {
        std::vector<std::string> colours;
        for (const tk::Widget& part : window_parts()) colours.push_back(part.cget("-background").str());
        return colours;
    }
    // The colours are stored before the notice goes out: the notice serves an open window, the
    // stored value one that is opened later.
    void switch_theme(const std::string& key) {
        theme_.colors = theme_colors(key);
        theme_.changes.notify(theme_.colors);
    }

    // Order matters here: the database file is created inside this folder, so the folder has to be
    // constructed first and destroyed after the library.
    fw::testing::ScopedTempDir folder_{"fw_browser_window"};
    AirfoilLibrary library_{fw::testing::make_db(
        folder_ / "library.db", {"airfoil_db_core.sql", "airfoil_db_optional.sql", "library_browser.sql"})};
    ThemeState theme_{interp()};
    std::unique_ptr<LibraryBrowserWindow> browser_;
};

TEST_F(LibraryBrowserWindowTest, RecoloursItselfOnEveryThemeChangeWhileOpen) {
    const ThemeColors dark = theme_colors("dark"), light = theme_colors("light");
    theme_.colors = dark;
    open();
    EXPECT_EQ(backgrounds(), (std::vector<std::string>{dark.bg, dark.entry, dark.entry}));
    // The window opened dark, so light comes first and both passes are real changes. Ending on
    // dark makes the later switch to light, while closed, a real change too.
    for (const auto& [key, c] : {std::pair{"light", light}, std::pair{"dark", dark}}) {
        switch_theme(key);
        EXPECT_EQ(backgrounds(), (std::vector<std::string>{c.bg, c.entry, c.entry})) << key;
    }

    // Closed, it hears of no change; opened again, it is built in the colours of the moment.
    browser_->close();
    switch_theme("light");
    EXPECT_TRUE(of_class(interp().root(), "Toplevel").empty());
    browser_->open();
    EXPECT_EQ(backgrounds(), (std::vector<std::string>{light.bg, light.entry, light.entry}));
    // Reopening the same object must make it follow changes again, not just pick up the current
    // colours once.
    switch_theme("dark");
    EXPECT_EQ(backgrounds(), (std::vector<std::string>{dark.bg, dark.entry, dark.entry}));
}

}  // namespace
}  // namespace fw::gui
