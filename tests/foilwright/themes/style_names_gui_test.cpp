// Every style a widget takes is one the theme defines: ttk takes any name, so a misspelt style
// name gives a silently unstyled widget. The main window and its secondary windows are walked in
// both themes, and the styles the status read-outs switch to later are checked with them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/xfoil_status.hpp"
#include "support/gui_driver.hpp"
#include "tk/tk.hpp"

namespace fw::testing {
namespace {

class StyleNamesTest : public ::testing::Test {
protected:
    tk::Widget main_window() const { return window_.interp().root(); }

    // Opens the browser, the advanced options and the licences windows; returns the advanced one.
    tk::Widget open_secondary_windows() {
        window_.click(window_.by_text_in(main_window(), "Library Wing"));
        window_.click(window_.by_text_in(main_window(), "Gen NACA4"));
        window_.settle();
        EXPECT_TRUE(window_.await_toplevel("Library Browser"));
        window_.click(window_.by_text_in(main_window(), "Licenses & Credits"));
        EXPECT_TRUE(window_.await_toplevel("Licenses & Credits"));
        window_.click(window_.by_text_in(main_window(), "Advanced options"));
        return window_.await_toplevel("Advanced options").value_or(tk::Widget{});
    }

    // The -style of every themed widget of every window, by widget path.
    std::vector<std::pair<std::string, std::string>> styles_in_use() const {
        std::vector<tk::Widget> tops = window_.all_of_class("Toplevel");
        tops.push_back(main_window());
        std::vector<std::pair<std::string, std::string>> used;
        for (const tk::Widget& top : tops) {
            for (const tk::Widget& w : window_.find_in(top, [](const tk::Widget&) { return true; })) {
                std::string style;
                try {
                    style = w.cget("-style").str();
                } catch (const tk::TclError&) {
                    continue;  // a classic Tk widget: no style
                }
                if (!style.empty()) used.emplace_back(w.path(), style);
            }
        }
        return used;
    }

    // A style the theme defines answers `ttk::style configure` with its options.
    bool defined(const std::string& style) const {
        return !window_.interp().call({"ttk::style", "configure", style}).str().empty();
    }

    void expect_all_defined(const std::string& theme) const {
        const auto used = styles_in_use();
        std::set<std::string> names;
        for (const auto& [path, style] : used) {
            names.insert(style);
            EXPECT_TRUE(defined(style)) << theme << ": " << path << " takes the undefined style " << style;
        }
        // The walk reached the named styles of the header, the hero bands and the read-outs.
        for (const char* expected : {"Hero.TFrame", "HeroTitle.TLabel", "Panel.TLabel", "Muted.TLabel",
                                     "KPIValue.TLabel", "XfoilStatusInfo.TLabel", "FooterLink.TLabel"})
            EXPECT_TRUE(names.contains(expected)) << theme << ": no widget takes " << expected;
        // The styles the XFOIL status and the coefficient source switch to after a run.
        for (XfoilStatusKind kind : {XfoilStatusKind::info, XfoilStatusKind::ok, XfoilStatusKind::error})
            EXPECT_TRUE(defined(std::string(xfoil_status_style(kind)))) << theme << ": " << xfoil_status_style(kind);
        for (const char* source : {"xfoil_live", "db_interpolated", "db", "naca_model", ""}) {
            const std::string style(aero_source_badge(source).style);
            EXPECT_TRUE(defined(style)) << theme << ": source " << source << " takes " << style;
        }
    }

    MainWindowDriver window_;
};

TEST_F(StyleNamesTest, EveryStyleAWidgetTakesIsDefinedInBothThemes) {
    const tk::Widget advanced = open_secondary_windows();
    ASSERT_TRUE(advanced);
    expect_all_defined("dark");
    window_.choose(window_.field_in(advanced, "Theme"), "Light");
    window_.settle();
    expect_all_defined("light");
}

}  // namespace
}  // namespace fw::testing
