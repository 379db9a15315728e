// The lifecycle shared by the secondary windows, on a bare root: one window at a time, a failed
// build, the window manager's close, a destroyed parent, and the owner going first.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "foilwright/gui/widgets/secondary_window.hpp"
#include "gui_support.hpp"
#include "support/widget_finder.hpp"

namespace fw::gui {
namespace {

// Runs the window lifecycle against a live Tk root and compares what the lifecycle object answers
// with what Tk still holds. The fixture owns one lifecycle whose forget hook counts into forgets_,
// and open() gives each window a single button, which the closing cases rely on when they press
// the first child. The tests keep a handle to the window while it is open, because the lifecycle's
// own handle is empty once the window is forgotten.
class SecondaryWindowTest : public testing::TkSuite {
protected:
    SecondaryWindowLook look() const {
        return {.title = "Tool window",
                .background = "#123456",
                .icon = std::filesystem::path(FW_SOURCE_DIR) / "images" / "ico.png"};
    }
    // Builds a window with one "Close" button wired to the lifecycle's close.
    void open(SecondaryWindow& lifecycle) {
        // The button's command refers to the lifecycle by reference, so the lifecycle must outlive
        // the window or take it down with itself.
        lifecycle.create(interp().root(), look(), [&lifecycle](const tk::Widget& window) {
            const tk::Widget button = window.create("ttk::button", {"-text", "Close"});
            button.configure({"-command", button.command([&lifecycle] { lifecycle.close(); })});
            button.pack();
        });
    }
    // Walks down from the root, so a window left behind shows up even when the lifecycle no longer
    // points at it.
    std::size_t toplevel_count() const {
        return fw::testing::WidgetFinder(interp().root()).all_of_class("Toplevel").size();
    }
    // Declared before lifecycle_, so it is destroyed after it and the hook never counts into a
    // dead member.
    int forgets_ = 0;
    SecondaryWindow lifecycle_{[this] { ++forgets_; }};
};

TEST_F(SecondaryWindowTest, OpensWithItsLookAndASecondRequestRaisesTheOpenWindow) {
    EXPECT_FALSE(lifecycle_.raise());  // nothing open yet
    open(lifecycle_);
    const tk::Widget window = lifecycle_.window();
    EXPECT_EQ(window.wm("title").str(), "Tool window");
    EXPECT_EQ(window.cget("-background").str(), "#123456");

    EXPECT_TRUE(lifecycle_.raise());
    EXPECT_EQ(lifecycle_.window(), window);
    EXPECT_EQ(toplevel_count(), 1u);
    EXPECT_EQ(forgets_, 0);
}

TEST_F(SecondaryWindowTest, AFailedBuildDestroysTheHalfBuiltWindowAndPassesTheErrorOn) {
    tk::Widget half_built;
    const auto failing = [&half_built](const tk::Widget& window) {
        half_built = window.create("ttk::label", {"-text", "first half"});
        throw std::runtime_error("build failed");
    };
    try {
        lifecycle_.create(interp().root(), look(), failing);
        FAIL() << "the build's error was swallowed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "build failed");
    }
    EXPECT_FALSE(lifecycle_.window());
    EXPECT_FALSE(half_built.exists());
    EXPECT_EQ(toplevel_count(), 0u);
    // A failed build counts as a forget: the hook runs once although create threw.
    EXPECT_EQ(forgets_, 1);

    EXPECT_FALSE(lifecycle_.raise());
    open(lifecycle_);
    EXPECT_TRUE(lifecycle_.window().exists());
}

// Each way a window goes forgets it once; the next request builds a new one.
TEST_F(SecondaryWindowTest, EveryWayOfClosingForgetsTheWindow) {
    struct Case {
        const char* name;
        void (*close)(const tk::Widget& window);
    };
    // The first case asks Tk for the close handler and calls it as one word, so no real window
    // manager is needed.
    const Case cases[] = {
        {"the window manager's close",
         [](const tk::Widget& window) { window.interp().call({window.wm("protocol", {"WM_DELETE_WINDOW"})}); }},
        {"its Close button", [](const tk::Widget& window) { window.children().front().call({"invoke"}); }},
        {"destroyed elsewhere", [](const tk::Widget& window) { window.destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so without this reset the second would count 2.
        forgets_ = 0;
        open(lifecycle_);
        const tk::Widget window = lifecycle_.window();
        c.close(window);
        EXPECT_FALSE(lifecycle_.window());
        EXPECT_FALSE(window.exists());
        EXPECT_EQ(forgets_, 1);
        EXPECT_FALSE(lifecycle_.raise());
    }
}

// The second open does not close the first window, so two exist for a while. Destroying the older
// one must neither clear the lifecycle's handle nor run the hook.
TEST_F(SecondaryWindowTest, AnOlderWindowGoingLateLeavesTheNewOneAlone) {
    open(lifecycle_);
    const tk::Widget older = lifecycle_.window();
    open(lifecycle_);
    const tk::Widget newer = lifecycle_.window();
    older.destroy();
    EXPECT_EQ(lifecycle_.window(), newer);
    EXPECT_EQ(forgets_, 0);
}

TEST_F(SecondaryWindowTest, DestroyingTheOwnerDestroysTheWindowAndNoCallbackFiresAfterwards) {
    // An owner whose window's button, close request and forget hook all call into it.
    struct Owner {
        // The count lives outside the owner so that it can be read after the owner is gone.
        int* calls;
        SecondaryWindow lifecycle{[this] { ++*calls; }};
    };
    int calls = 0;
    auto owner = std::make_unique<Owner>(&calls);
    Owner* const self = owner.get();
    owner->lifecycle.create(interp().root(), look(), [self](const tk::Widget& window) {
        const tk::Widget button = window.create("ttk::button", {"-text", "Count"});
        button.configure({"-command", button.command([self] { ++*self->calls; })});
        button.pack();
    });
    const tk::Widget window = owner->lifecycle.window();
    // The command names are read now, since a destroyed window can no longer be asked for them.
    const std::string button_command = window.children().front().cget("-command").str();
    const std::string close_request = window.wm("protocol", {"WM_DELETE_WINDOW"}).str();

    owner.reset();
    // Lets pending Tk events run first, so a late callback would still be counted below. The two
    // failing calls then show that the commands themselves are gone from the interpreter.
    interp().update();
    EXPECT_FALSE(window.exists());
    EXPECT_FALSE(interp().try_call({button_command}));
    EXPECT_FALSE(interp().try_call({close_request}));
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace fw::gui
