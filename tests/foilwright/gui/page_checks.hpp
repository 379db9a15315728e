// Checks of a window's scrolling page shared by the window tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gui_driver.hpp"
#include "tk/tk.hpp"

namespace fw::testing {

// Whether a window of the page lies whole in its visible part.
inline bool in_view(const tk::Widget& page, const tk::Widget& window) {
    const int top = window.winfo_int("rooty") - page.winfo_int("rooty");
    return top >= 0 && top + window.winfo_int("height") <= page.winfo_int("height");
}

// The wheel turned down and back up over each field scrolls the page from its top and back, and
// leaves every field showing what it showed.
inline void expect_wheel_scrolls_only_the_page(const MainWindowDriver& driver, const tk::Canvas& page,
                                               const std::vector<tk::Widget>& fields) {
    for (const tk::Widget& field : fields) {
        const std::string shown = driver.shown(field);
        page.yview_moveto(0);
        driver.wheel(field, 3);
        EXPECT_GT(page.yview().first, 0.0) << shown;
        driver.wheel(field, -3);
        EXPECT_EQ(page.yview().first, 0.0) << shown;
        driver.settle();
        EXPECT_EQ(driver.shown(field), shown);
    }
}

}  // namespace fw::testing
