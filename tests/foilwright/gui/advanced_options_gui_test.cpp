// The advanced options window on a 1366x768 screen under Xvfb: it fits the screen, and its last
// section is reached by scrolling.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "foilwright/gui/app.hpp"
#include "support/screenshot.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"

namespace fw::gui {
namespace {

using namespace std::chrono_literals;

// The first window below `parent` (itself included) whose option has this value.
tk::Widget find_with(const tk::Widget& parent, const char* option, const std::string& value) {
    try {
        if (parent.cget(option).str() == value) return parent;
    } catch (const tk::TclError&) {
        // A widget without this option.
    }
    for (const tk::Widget& child : parent.children()) {
        if (const tk::Widget found = find_with(child, option, value)) return found;
    }
    return {};
}

tk::Widget child_of_class(const tk::Widget& parent, const std::string& window_class) {
    for (const tk::Widget& child : parent.children()) {
        if (child.winfo("class").str() == window_class) return child;
    }
    return {};
}

class AdvancedOptionsSmallScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::testing::internal::CaptureStderr();
        interp_ = tk::Interp::create_with_tk();
        app_ = std::make_unique<App>(interp_.root(), AppContext{.dialogs = dialogs_,
                                                                .database_path = dir_ / "no_database.db",
                                                                .setup = {},
                                                                .program_folder = dir_.path()});
        interp_.update();
    }
    void TearDown() override {
        interp_.shutdown();
        app_.reset();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }

    fw::testing::ScopedTempDir dir_{"fw_advanced_small_screen"};
    tk::RecordingDialogs dialogs_;
    tk::Interp interp_;
    std::unique_ptr<App> app_;
};

TEST_F(AdvancedOptionsSmallScreenTest, FitsTheScreenAndScrollsToItsLastSection) {
    find_with(interp_.root(), "-text", "Advanced options").call({"invoke"});
    const tk::Widget window = app_->aux.advanced_window;
    ASSERT_TRUE(window);
    ASSERT_TRUE(interp_.run_until([&] { return window.winfo_int("ismapped") == 1; }, 3000ms));
    interp_.update();
    ASSERT_EQ(window.winfo_int("screenheight"), 768);
    EXPECT_LE(window.winfo_int("rooty") + window.winfo_int("height"), 768);
    EXPECT_LE(window.winfo_int("rootx") + window.winfo_int("width"), 1366);

    // The last section lies below the visible part until the body is scrolled to its end.
    const tk::Widget canvas = child_of_class(window, "Canvas");
    const tk::Widget guards = find_with(window, "-text", "Interpolation guards");
    ASSERT_TRUE(canvas);
    ASSERT_TRUE(guards);
    const auto guards_in_view = [&] {
        interp_.update();
        const int top = canvas.winfo_int("rooty");
        return guards.winfo_int("rooty") >= top &&
               guards.winfo_int("rooty") + guards.winfo_int("height") <= top + canvas.winfo_int("height");
    };
    EXPECT_FALSE(guards_in_view());
    // The wheel over the body scrolls it.
    const tk::Widget note =
        find_with(window, "-text", "Choose the interface tone that feels more comfortable for long editing sessions.");
    ASSERT_TRUE(note);
    for (int step = 0; step < 30; ++step) note.event_generate("<Button-5>", {"-x", 2, "-y", 2});
    EXPECT_TRUE(guards_in_view());
    EXPECT_EQ(canvas.call({"yview"}).as_strings().back(), "1.0");
    fw::testing::save_screenshot("advanced_options_1366x768", dir_.path());

    // The scroll bar takes it back to the top.
    const tk::Widget bar = child_of_class(window, "TScrollbar");
    ASSERT_TRUE(bar);
    tk::Args moveto;
    for (const std::string& word : bar.cget("-command").as_strings()) moveto.emplace_back(word);
    moveto.insert(moveto.end(), {"moveto", 0});
    interp_.call(moveto);
    EXPECT_FALSE(guards_in_view());
    EXPECT_EQ(canvas.call({"yview"}).as_strings().front(), "0.0");
}

}  // namespace
}  // namespace fw::gui
