// The main window's theme application: which theme a value resolves to, what the theme variable
// and the root window show afterwards, and that the styles follow.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foilwright/gui/app.hpp"
#include "foilwright/gui/theme_selection.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"

namespace fw::gui {
namespace {

class AppTheme : public ::testing::Test {
protected:
    void SetUp() override {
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
    }
    fw::testing::ScopedTempDir dir_{"fw_app_theme"};
    tk::RecordingDialogs dialogs_;
    tk::Interp interp_;
    std::unique_ptr<App> app_;
};

TEST_F(AppTheme, StartsDarkAndEachValueResolvesToAKeyWhoseLabelTheVariableShows) {
    EXPECT_EQ(app_->theme.theme_var.get(), "Quarro Dark");
    EXPECT_EQ(app_->theme.colors, theme_colors("dark"));
    struct Case {
        const char* value;
        const char* variable_before;
        const char* label;
    };
    const std::vector<Case> cases{
        {"light", "Quarro Dark", "Light"}, {"dark", "Light", "Quarro Dark"},  // a key shows as its label
        {"Light", "Quarro Dark", "Light"}, {"", "Light", "Light"},            // empty: the variable's theme
        {"", "Sepia", "Quarro Dark"},                                         // neither key nor label: the default
        {"LIGHT", "Light", "Quarro Dark"},
    };
    for (const Case& c : cases) {
        app_->theme.theme_var.set(c.variable_before);
        app_->apply_theme(c.value);
        EXPECT_EQ(app_->theme.theme_var.get(), c.label) << c.value;
        const std::string key = get_theme_key(c.label);
        EXPECT_EQ(app_->theme.colors, theme_colors(key)) << c.value;
        EXPECT_EQ(interp_.root().cget("-bg").str(), theme_colors(key).bg) << c.value;
        EXPECT_EQ(app_->theme.style.lookup("KPIValue.TLabel", "-foreground"), theme_colors(key).lift) << c.value;
        EXPECT_EQ(app_->theme.style.theme_use(), "clam");
    }
}

}  // namespace
}  // namespace fw::gui
