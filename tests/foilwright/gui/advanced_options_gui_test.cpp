// The advanced options window on a 1366x768 screen under Xvfb: it fits the screen, and its last
// section is reached by scrolling, with the wheel, the scroll bar and the Tab key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "page_checks.hpp"
#include "support/gui_driver.hpp"
#include "tk/tk.hpp"

namespace fw::testing {
namespace {

TEST(AdvancedOptionsSmallScreenTest, FitsTheScreenAndScrollsToItsLastSection) {
    MainWindowDriver driver;
    driver.click(driver.by_text_in(driver.interp().root(), "Advanced options"));
    const auto shown = driver.await_toplevel("Advanced options");
    ASSERT_TRUE(shown);
    const tk::Widget window = *shown;
    ASSERT_EQ(window.winfo_int("ismapped"), 1);
    driver.settle();
    ASSERT_EQ(window.winfo_int("screenheight"), 768);
    EXPECT_LE(window.winfo_int("rooty") + window.winfo_int("height"), 768);
    EXPECT_LE(window.winfo_int("rootx") + window.winfo_int("width"), 1366);

    // The last section lies below the visible part until the body is scrolled to its end.
    const tk::Widget canvas = driver.by_class_in(window, "Canvas");
    const tk::Widget guards = driver.by_text_in(window, "Interpolation guards");
    ASSERT_TRUE(canvas);
    ASSERT_TRUE(guards);
    const auto guards_in_view = [&] {
        driver.settle();
        return in_view(canvas, guards);
    };
    EXPECT_FALSE(guards_in_view());
    // The wheel over the body scrolls it.
    driver.wheel(
        driver.by_text_in(window, "Choose the interface tone that feels more comfortable for long editing sessions."),
        30);
    EXPECT_TRUE(guards_in_view());
    EXPECT_EQ(canvas.call({"yview"}).as_strings().back(), "1.0");
    // On the picture, the last section's field stands inside the window in the field colour.
    const std::filesystem::path png = driver.screenshot_window(window, "advanced_options_1366x768");
    const tk::Widget re_limit = driver.field_in(window, "ND Re ratio limit");
    const int y = re_limit.winfo_int("height") / 2;
    ASSERT_LT(re_limit.winfo_int("rooty") + y, window.winfo_int("rooty") + window.winfo_int("height"));
    // The dark theme's entry colour.
    EXPECT_EQ(driver.pixel(png, re_limit, re_limit.winfo_int("width") - 8, y), "#0a1728");

    // The scroll bar's thumb, dragged to the top, takes it back there.
    const tk::Widget bar = driver.by_class_in(window, "TScrollbar");
    ASSERT_TRUE(bar);
    // The thumb shows the end, and only the part of the body in view.
    EXPECT_GT(std::stod(bar.call({"get"}).as_strings().front()), 0.0);
    EXPECT_EQ(bar.call({"get"}).as_strings().back(), "1.0");
    const int middle = bar.winfo_int("width") / 2;
    int thumb = -1;
    for (int at = bar.winfo_int("height") - 1; at >= 0 && thumb < 0; --at) {
        if (bar.call({"identify", middle, at}).str().ends_with("thumb")) thumb = at;
    }
    ASSERT_GE(thumb, 0) << "no thumb on the scroll bar";
    driver.drag(bar, middle, thumb, middle, thumb - bar.winfo_int("height"));
    EXPECT_FALSE(guards_in_view());
    EXPECT_EQ(canvas.call({"yview"}).as_strings().front(), "0.0");
}

class AdvancedOptionsPageTest : public ::testing::Test {
protected:
    AdvancedOptionsPageTest() {
        driver_.click(driver_.by_text_in(driver_.interp().root(), "Advanced options"));
        const auto shown = driver_.await_toplevel("Advanced options");
        EXPECT_TRUE(shown);
        if (shown) window_ = *shown;
        driver_.settle();
        canvas_ = tk::Canvas(driver_.by_class_in(window_, "Canvas"));
    }
    double page_top() const { return canvas_.yview().first; }
    MainWindowDriver driver_;
    tk::Widget window_;
    tk::Canvas canvas_;
};

TEST_F(AdvancedOptionsPageTest, TheWheelOverItsFieldsScrollsThePageAndChangesNone) {
    std::vector<tk::Widget> fields;
    for (const char* caption : {"Camber", "Thickness", "Mode", "PTS format", "Theme", "Speed unit", "Preset"}) {
        fields.push_back(driver_.field_in(window_, caption));
    }
    expect_wheel_scrolls_only_the_page(driver_, canvas_, fields);
    EXPECT_EQ(driver_.shown(driver_.field_in(window_, "NACA code")), "2412");
}

TEST_F(AdvancedOptionsPageTest, TabToAFieldOutOfViewScrollsThePageToIt) {
    const tk::Widget code = driver_.field_in(window_, "NACA code");
    const tk::Widget last = driver_.field_in(window_, "ND alpha step limit");
    ASSERT_FALSE(in_view(canvas_, last));
    // Back from the first field round to the last one, then on to the first again.
    driver_.press(code, "ISO_Left_Tab");
    ASSERT_EQ(driver_.interp().call({"focus"}).str(), last.path());
    EXPECT_TRUE(in_view(canvas_, last));
    driver_.press(last, "Tab");
    ASSERT_EQ(driver_.interp().call({"focus"}).str(), code.path());
    EXPECT_TRUE(in_view(canvas_, code));
    // A field in view takes the focus where it stands.
    const double top = page_top();
    driver_.press(code, "Tab");
    EXPECT_EQ(page_top(), top);
}

}  // namespace
}  // namespace fw::testing
