// The licences window on a bare root: both files read-only in their tabs, one window at a time,
// closing by button and by the window manager, a failed build, and a theme change while open.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foilwright/gui/licences/licences.hpp"
#include "foilwright/gui/rules/theme_selection.hpp"
#include "foilwright/gui/theme/theme_styles.hpp"
#include "gui_support.hpp"
#include "support/test_support.hpp"
#include "support/widget_finder.hpp"

namespace fw::gui {
namespace {

using namespace std::string_literals;

// Each test gets a fresh folder and a fresh licences_, while the interpreter is the suite's. The
// member initialisers already call interp(), which works because the suite's set-up runs before
// any fixture is constructed. The order of the members matters: licences_ takes folder_'s path and
// changes_, so both are declared before it and destroyed after it. TearDown destroys the windows
// before any of these members go.
class LicencesWindowTest : public testing::TkSuite {
protected:
    void SetUp() override {
        // The CR LF line ends are deliberate: the tests expect them back as plain LF. Filling the
        // folder after licences_ was constructed is early enough, since the texts are read in
        // open().
        std::ofstream(folder_ / "LICENSE") << "MIT License\r\n\r\nPermission is hereby granted.\r\n";
        std::filesystem::create_directories(folder_ / "docs");
        std::ofstream(folder_ / "docs" / "THIRD_PARTY_NOTICES.md") << "# Third-party notices\n\n- **XFOIL** [GPL]\n";
        std::filesystem::create_directories(folder_ / "images");
        std::filesystem::copy_file(std::filesystem::path(FW_SOURCE_DIR) / "images" / "ico.png",
                                   folder_ / "images" / "ico.png");
        apply_theme_styles(interp(), style_, dark_);
    }
    // Asks Tk's widget tree rather than licences_, so it also finds a window that licences_ no
    // longer refers to.
    std::vector<tk::Widget> toplevels() const {
        return fw::testing::WidgetFinder(interp().root()).all_of_class("Toplevel");
    }
    fw::testing::ScopedTempDir folder_{"fw_licences_window"};
    tk::Style style_{interp()};
    ThemeColors dark_ = theme_colors("dark");
    ThemeChanges changes_;
    LicencesWindow licences_{interp().root(), folder_.path(), changes_};
};

TEST_F(LicencesWindowTest, ShowsBothFilesUnderTheirHeadersReadOnly) {
    licences_.open(dark_);
    const tk::Widget window = licences_.window();
    ASSERT_TRUE(window.exists());
    // Tk computes the geometry in the event loop; without this the width and height would not yet
    // be 720 and 480.
    interp().update();
    EXPECT_EQ(window.wm("title").str(), "Licenses & Credits");
    EXPECT_EQ(window.cget("-bg").str(), "#081323");
    EXPECT_EQ(window.winfo_int("width"), 720);
    EXPECT_EQ(window.winfo_int("height"), 480);

    const tk::Text licence(licences_.licence_text());
    const tk::Text notices(licences_.notices_text());
    EXPECT_EQ(licence.read_all(), std::string(kLicenceHeader) + "MIT License\n\nPermission is hereby granted.\n");
    EXPECT_EQ(notices.read_all(), std::string(kNoticesHeader) + "# Third-party notices\n\n- **XFOIL** [GPL]\n");
    for (const tk::Text& text : {licence, notices}) {
        EXPECT_EQ(text.cget("-state").str(), "disabled");
        EXPECT_EQ(text.cget("-bg").str(), "#0a1728");
        EXPECT_EQ(text.cget("-fg").str(), "#dbf4ff");
        EXPECT_EQ(text.cget("-highlightcolor").str(), "#17c3b2");
        EXPECT_EQ(text.cget("-wrap").str(), "word");
        // Typing and pasting change nothing.
        const std::string before = text.read_all();
        // Tk sends generated key events to the window with the focus, so the text needs it for the
        // key to be a real attempt.
        text.focus();
        text.event_generate("<Key>", {"-keysym", "a"});
        // A disabled Tk text ignores insert from scripts too, without an error, so only comparing
        // the content shows the effect.
        text.call({"insert", "1.0", "typed"});
        EXPECT_EQ(text.read_all(), before);
    }
    // One parent up from the text is the frame of its tab, two up is the widget that holds the
    // tabs and answers "tab".
    const tk::Widget notebook(interp(), licence.winfo("parent").str());  // the tab frame
    const tk::Widget tabs(interp(), notebook.winfo("parent").str());
    EXPECT_EQ(tabs.call({"tab", 0, "-text"}).str(), "Program License");
    EXPECT_EQ(tabs.call({"tab", 1, "-text"}).str(), "Third-Party");
    testing::screenshot(window, "licences_dark");
}

TEST_F(LicencesWindowTest, ANulByteShowsAsAReplacementCharacterAndTheRestOfTheFileFollows) {
    // The s suffix keeps the full length of the literal; as a plain C string the output would end
    // after "MIT".
    std::ofstream(folder_ / "LICENSE", std::ios::binary) << "MIT\0License\n\0Permission follows.\n"s;
    licences_.open(dark_);
    EXPECT_EQ(tk::Text(licences_.licence_text()).read_all(),
              std::string(kLicenceHeader) + "MIT\uFFFDLicense\n\uFFFDPermission follows.\n");
}

TEST_F(LicencesWindowTest, MissingFilesShowTheirFallbacks) {
    std::filesystem::remove(folder_ / "LICENSE");
    std::filesystem::remove_all(folder_ / "docs");
    // Without images/ico.png the window must still open, as an exception here would fail the test.
    std::filesystem::remove_all(folder_ / "images");
    licences_.open(dark_);
    EXPECT_EQ(tk::Text(licences_.licence_text()).read_all(),
              std::string(kLicenceHeader) + "LICENSE file not available.");
    EXPECT_EQ(tk::Text(licences_.notices_text()).read_all(),
              std::string(kNoticesHeader) + "Third-party notices file not available.");
}

TEST_F(LicencesWindowTest, ASecondRequestRaisesTheOpenWindow) {
    licences_.open(dark_);
    const tk::Widget first = licences_.window();
    licences_.open(dark_);
    EXPECT_EQ(licences_.window(), first);
    // Catches a second window that was built although window() still returns the first.
    EXPECT_EQ(toplevels().size(), 1u);
}

TEST_F(LicencesWindowTest, CloseButtonAndWindowManagerCloseBothForgetTheWindowAndReopenReadsAfresh) {
    licences_.open(dark_);
    // The "Close" button, found by its text.
    const tk::Widget close_button = fw::testing::WidgetFinder(licences_.window()).by_text("Close");
    ASSERT_TRUE(close_button);
    EXPECT_EQ(close_button.winfo("class").str(), "TButton");
    // This copy still names the widget after licences_ has dropped it, so the two checks after the
    // click differ: window() must be empty, and Tk itself must no longer know the widget.
    const tk::Widget first = licences_.window();
    close_button.call({"invoke"});
    EXPECT_FALSE(licences_.window());
    EXPECT_FALSE(first.exists());

    std::ofstream(folder_ / "LICENSE") << "Changed licence\n";
    licences_.open(dark_);
    EXPECT_EQ(tk::Text(licences_.licence_text()).read_all(), std::string(kLicenceHeader) + "Changed licence\n");
    // Given only the protocol's name, wm returns the command registered for it. Running that
    // command does what a close from the window manager would do, without needing one on the
    // display. It is passed as a single word, so it must be a bare command name without arguments.
    const std::string protocol = licences_.window().wm("protocol", {"WM_DELETE_WINDOW"}).str();
    interp().call({protocol});
    EXPECT_FALSE(licences_.window());
    EXPECT_TRUE(toplevels().empty());
}

TEST_F(LicencesWindowTest, AWindowDestroyedElsewhereIsBuiltAnew) {
    licences_.open(dark_);
    const tk::Widget first = licences_.window();
    // Bypasses the window's own ways of closing, so the next open() meets a window that is already
    // gone instead of one to raise.
    first.destroy();
    licences_.open(dark_);
    EXPECT_TRUE(licences_.window().exists());
    EXPECT_NE(licences_.window(), first);
}

TEST_F(LicencesWindowTest, AFailedBuildLeavesNoWindowAndTheNextRequestBuildsOne) {
    ThemeColors broken = dark_;
    // Tk rejects an unknown colour name with an error, which reaches the caller of open() as
    // TclError.
    broken.entry = "no such colour";
    EXPECT_THROW(licences_.open(broken), tk::TclError);
    EXPECT_FALSE(licences_.window());
    // An empty window() alone would not prove the clean-up: a half-built toplevel could still hang
    // under the root.
    EXPECT_TRUE(toplevels().empty());
    licences_.open(dark_);
    EXPECT_TRUE(licences_.window().exists());
    // The failure must leave nothing behind that hinders a full build, down to the second text
    // being read-only again.
    EXPECT_EQ(tk::Text(licences_.notices_text()).cget("-state").str(), "disabled");
}

TEST_F(LicencesWindowTest, AThemeChangeRecoloursTheOpenWindowAndItsTextBoxes) {
    changes_.notify(dark_);  // closed: nothing to colour
    EXPECT_FALSE(licences_.window());
    licences_.open(dark_);
    const ThemeColors light = theme_colors("light");
    // The styles change first, then the listeners are told, so both parts are light before the
    // checks. Styles reach only the ttk widgets; the toplevel and the texts are classic Tk widgets
    // with colours of their own, which the notification has to update.
    apply_theme_styles(interp(), style_, light);
    changes_.notify(light);
    EXPECT_EQ(licences_.window().cget("-bg").str(), "#f1f3f6");
    for (const tk::Widget& text : {licences_.licence_text(), licences_.notices_text()}) {
        EXPECT_EQ(text.cget("-bg").str(), "#f8f9fb");
        EXPECT_EQ(text.cget("-fg").str(), "#1f2933");
        EXPECT_EQ(text.cget("-insertbackground").str(), "#1f2933");
        EXPECT_EQ(text.cget("-highlightbackground").str(), "#d4dbe4");
        EXPECT_EQ(text.cget("-highlightcolor").str(), "#2f7dd1");
        // Recolouring must not leave the texts editable.
        EXPECT_EQ(text.cget("-state").str(), "disabled");
    }
    EXPECT_EQ(style_.lookup("HeroBody.TLabel", "-foreground"), "#66778a");
    testing::screenshot(licences_.window(), "licences_light");
}

}  // namespace
}  // namespace fw::gui
