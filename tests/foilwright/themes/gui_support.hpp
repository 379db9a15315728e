// Shared by the theme and licences window tests: one Tk interpreter per test suite and PNG
// screenshots of a window into the build folder (needs xwd and ImageMagick's convert).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tk/tk.hpp"

namespace fw::gui::testing {

class TkSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void TearDown() override;  // destroys the test's windows
    static tk::Interp& interp();
};

// Writes build/themes_screenshots/NAME.png of the window once it is mapped and drawn; skips the
// calling test when the tools are missing.
void screenshot(const tk::Widget& window, const std::string& name);

}  // namespace fw::gui::testing
