// The advanced options window on a bare root, over real section and flight panels with recording
// links: each field reaches its own panel's or the main window's handler, the mode reaches its pair
// of fields, a change of theme its colours, and the object takes its window with it when it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/airfoil_db_sqlite.hpp"
#include "foilwright/gui/advanced_options/advanced_options_window.hpp"
#include "foilwright/gui/rules/theme_selection.hpp"
#include "gui_support.hpp"
#include "support/test_support.hpp"
#include "support/widget_finder.hpp"

namespace fw::gui {
namespace {

class AdvancedOptionsWindowTest : public testing::TkSuite {
protected:
    void SetUp() override {
        theme_.colors = theme_colors("dark");
        panels_ = interp().root().create("ttk::frame");
        section_.emplace(panels_, form_, library_, theme_, section_links());
        flight_.emplace(panels_, panels_, theme_, flight_links());
    }
    void TearDown() override {
        window_.reset();  // before the panels its fields call into
        flight_.reset();
        section_.reset();
        testing::TkSuite::TearDown();
    }
    std::function<void()> count(const std::string& name) {
        return [this, name] { ++calls_[name]; };
    }
    SectionLinks section_links() {
        return {.form = {.form_values = [] { return FormValues{}; },
                         .schedule_update = count("section schedule_update"),
                         .update_preview = count("section update_preview")},
                .on_geometry_link_changed = count("on_geometry_link_changed"),
                .open_library_browser = [] {}};
    }
    FlightLinks flight_links() {
        return {.form = {.form_values = [] { return FormValues{}; },
                         .schedule_update = count("flight schedule_update"),
                         .update_preview = count("flight update_preview")},
                .span_text = [] { return std::string("200"); },
                .chord_text = [] { return std::string("100"); },
                .library_polars = polars_,
                .set_xfoil_status = [](std::string_view, XfoilStatusKind) {},
                .set_aero_source_visual = [](std::string_view) {}};
    }
    void open() {
        window_.emplace(interp().root(), std::filesystem::path(FW_SOURCE_DIR) / "images" / "ico.png",
                        AdvancedOptionsLinks{.form = form_,
                                             .theme = theme_,
                                             .section = *section_,
                                             .flight = *flight_,
                                             .schedule_update = count("window schedule_update"),
                                             .on_theme_changed = count("on_theme_changed")});
    }
    // The field right of the label showing `text`, anywhere in the window.
    tk::Widget field(const std::string& text) const { return fw::testing::WidgetFinder(window_->window()).field(text); }
    void send(const tk::Widget& widget, const char* event) const {
        interp().call({"event", "generate", widget.path(), event});
    }

    fw::testing::ScopedTempDir folder_{"fw_advanced"};  // no database is read here
    AirfoilDb db_{folder_ / "absent.sqlite"};
    LibraryPolars polars_{db_};
    AirfoilLibrary library_{folder_ / "absent.sqlite"};
    FormVars form_{interp()};
    ThemeState theme_{interp()};
    std::map<std::string, int> calls_;
    tk::Widget panels_;  // never shown: the panels' own groups and the forces frame
    std::optional<SectionPanel> section_;
    std::optional<FlightPanel> flight_;
    std::optional<AdvancedOptionsWindow> window_;
};

TEST_F(AdvancedOptionsWindowTest, EachFieldReachesItsOwnHandler) {
    open();
    struct Case {
        const char* label;
        const char* event;
        const char* handler;
    };
    // The section's fields act through the section panel, the units and the guards through the
    // flight panel; the mode changes at once, a spin box's text once the typing has landed.
    const std::vector<Case> cases{
        {"Mode", "<<ComboboxSelected>>", "section update_preview"},
        {"Curvature", "<<ComboboxSelected>>", "section schedule_update"},
        {"Theme", "<<ComboboxSelected>>", "on_theme_changed"},
        {"Preset", "<<ComboboxSelected>>", "flight schedule_update"},
        {"Speed unit", "<<ComboboxSelected>>", "flight schedule_update"},
        {"Force unit", "<<ComboboxSelected>>", "flight schedule_update"},
        {"Camber", "<FocusOut>", "section schedule_update"},
        {"ND Re ratio limit", "<FocusOut>", "flight schedule_update"},
        {"ND alpha step limit", "<FocusOut>", "flight schedule_update"},
        // The typed fields act at each key; the geometry's sliders follow the rotation and the chord.
        {"NACA code", "<KeyRelease>", "section schedule_update"},
        {"Rotation [deg]", "<KeyRelease>", "on_geometry_link_changed"},
        {"Chord [mm]", "<KeyRelease>", "on_geometry_link_changed"},
        {"Span [mm]", "<KeyRelease>", "section schedule_update"},
        {"Radius [mm]", "<KeyRelease>", "section schedule_update"},
        {"Points/side", "<KeyRelease>", "window schedule_update"},
        {"Decimals", "<KeyRelease>", "window schedule_update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const tk::Widget widget = field(c.label);
        ASSERT_TRUE(widget);
        // Keys go to the field with the focus; the field left before reports its own leaving.
        widget.focus_force();
        interp().update();
        calls_.clear();
        send(widget, c.event);
        interp().update();
        EXPECT_EQ(calls_, (std::map<std::string, int>{{c.handler, 1}}));
    }
    // The fields show the main window's variables.
    form_.code.set("4415");
    EXPECT_EQ(field("NACA code").call({"get"}).str(), "4415");
}

// Each unit list reaches its own unit: the flight panel's read-out captions follow it.
TEST_F(AdvancedOptionsWindowTest, EachUnitListSetsItsOwnUnit) {
    open();
    const auto caption_shown = [&](const std::string& text) {
        for (const tk::Widget& group : panels_.children()) {
            for (const tk::Widget& label : group.children()) {
                if (label.winfo("class").str() != "TLabel") continue;
                const std::string variable = label.cget("-textvariable").str();
                if (!variable.empty() && interp().call({"set", variable}).str() == text) return true;
            }
        }
        return false;
    };
    const auto choose = [&](const std::string& label, const std::string& value) {
        interp().call({field(label), "set", value});
        send(field(label), "<<ComboboxSelected>>");
    };
    tk::Widget flight_group;
    for (const tk::Widget& group : panels_.children()) {
        if (group.cget("-text").str() == "Flight Estimate") flight_group = group;
    }
    const auto speed_text = [&] { return flight_group.grid_slaves(0, 3).at(0).call({"get"}).str(); };
    ASSERT_EQ(speed_text(), "50");
    choose("Speed unit", "m/s");
    EXPECT_TRUE(caption_shown("Velocity [m/s]"));
    EXPECT_EQ(speed_text(), "13.89");  // the same speed in the new unit
    EXPECT_TRUE(caption_shown("Lift [kg]"));
    choose("Force unit", "N");
    EXPECT_TRUE(caption_shown("Lift [N]"));
    EXPECT_TRUE(caption_shown("Velocity [m/s]"));
    choose("Preset", "Metric");
    EXPECT_EQ(field("Speed unit").call({"get"}).str(), "km/h");
    EXPECT_EQ(field("Force unit").call({"get"}).str(), "kg");
    EXPECT_TRUE(caption_shown("Velocity [km/h]"));
}

TEST_F(AdvancedOptionsWindowTest, TheModeReachesItsFieldsTheThemeItsColoursAndTheWindowGoesWithTheObject) {
    open();  // on a flat section
    const tk::Widget window = window_->window();
    EXPECT_EQ(window.wm("title").str(), "Advanced options");
    EXPECT_TRUE(field("Radius [mm]").instate("disabled"));
    EXPECT_TRUE(field("Curvature").instate("disabled"));
    form_.mode.set("Curved profile (radius)");
    send(field("Mode"), "<<ComboboxSelected>>");
    EXPECT_FALSE(field("Radius [mm]").instate("disabled"));
    EXPECT_TRUE(field("Curvature").instate("readonly"));

    // The window and its page's canvas take a new theme's background.
    ThemeColors colors = theme_.colors;
    colors.bg = "#123456";
    theme_.changes.notify(colors);
    EXPECT_EQ(window.cget("-background").str(), "#123456");
    std::vector<std::string> canvas_backgrounds;
    for (const tk::Widget& canvas : fw::testing::WidgetFinder(window).all_of_class("Canvas")) {
        canvas_backgrounds.push_back(canvas.cget("-background").str());
    }
    EXPECT_EQ(canvas_backgrounds, (std::vector<std::string>{"#123456"}));

    // Closed by the user, the object stays and a change of theme passes it by.
    window.destroy();
    EXPECT_NO_THROW(theme_.changes.notify(theme_colors("light")));
    EXPECT_FALSE(window_->raise());
    open();
    const tk::Widget reopened = window_->window();
    window_.reset();
    EXPECT_FALSE(reopened.exists());
}

}  // namespace
}  // namespace fw::gui
