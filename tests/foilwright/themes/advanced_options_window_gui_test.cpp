// The advanced options window on a bare root, with recording links: each field reaches its own
// handler of the main window, the mode reaches its pair of fields, and the object takes its window
// with it when it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foilwright/gui/advanced_options/advanced_options_window.hpp"
#include "foilwright/gui/rules/theme_selection.hpp"
#include "gui_support.hpp"
#include "support/widget_finder.hpp"

namespace fw::gui {
namespace {

class AdvancedOptionsWindowTest : public testing::TkSuite {
protected:
    AdvancedOptionsLinks links() {
        const auto count = [this](const std::string& name) { return [this, name] { ++calls_[name]; }; };
        return {
            .form = form_,
            .theme = theme_,
            .unit_preset = unit_preset_,
            .speed_unit = speed_unit_,
            .force_unit = force_unit_,
            .nd_re_limit = nd_re_limit_,
            .nd_alpha_steps = nd_alpha_steps_,
            .mode = [] { return SectionMode::flat; },
            .schedule_update = count("schedule_update"),
            .on_geometry_link_changed = count("on_geometry_link_changed"),
            .on_mode_changed = count("on_mode_changed"),
            .on_digit_spinbox_changed = count("on_digit_spinbox_changed"),
            .sync_digit_spinboxes = count("sync_digit_spinboxes"),
            .on_theme_changed = count("on_theme_changed"),
            .on_unit_preset_changed = count("on_unit_preset_changed"),
            .on_speed_unit_changed = count("on_speed_unit_changed"),
            .on_force_unit_changed = count("on_force_unit_changed"),
            .on_nd_limits_changed =
                [this](LimitEdit edit) { ++calls_[edit == LimitEdit::commit ? "limits commit" : "limits typing"]; }};
    }
    void open() {
        theme_.colors = theme_colors("dark");
        window_.emplace(interp().root(), std::filesystem::path(FW_SOURCE_DIR) / "images" / "ico.png", links());
    }
    // The field right of the label showing `text`, anywhere in the window.
    tk::Widget field(const std::string& text) const { return fw::testing::WidgetFinder(window_->window()).field(text); }
    void send(const tk::Widget& widget, const char* event) const {
        interp().call({"event", "generate", widget.path(), event});
    }

    FormVars form_{interp()};
    ThemeState theme_{interp()};
    tk::StringVar unit_preset_{interp(), "Metric"};
    tk::StringVar speed_unit_{interp(), "km/h"};
    tk::StringVar force_unit_{interp(), "kg"};
    tk::StringVar nd_re_limit_{interp(), "3.0"};
    tk::StringVar nd_alpha_steps_{interp(), "2.0"};
    std::map<std::string, int> calls_;
    std::optional<AdvancedOptionsWindow> window_;
};

TEST_F(AdvancedOptionsWindowTest, EachFieldReachesItsOwnHandler) {
    open();
    struct Case {
        const char* label;
        const char* event;
        const char* handler;
    };
    const std::vector<Case> cases{
        {"Mode", "<<ComboboxSelected>>", "on_mode_changed"},
        {"Curvature", "<<ComboboxSelected>>", "schedule_update"},
        {"Theme", "<<ComboboxSelected>>", "on_theme_changed"},
        {"Preset", "<<ComboboxSelected>>", "on_unit_preset_changed"},
        {"Speed unit", "<<ComboboxSelected>>", "on_speed_unit_changed"},
        {"Force unit", "<<ComboboxSelected>>", "on_force_unit_changed"},
        {"Camber", "<FocusOut>", "on_digit_spinbox_changed"},
        {"ND Re ratio limit", "<FocusOut>", "limits commit"},
        {"ND alpha step limit", "<FocusOut>", "limits commit"},
        // The typed fields act at each key; the geometry's sliders follow the rotation and the chord.
        {"NACA code", "<KeyRelease>", "schedule_update"},
        {"Rotation [deg]", "<KeyRelease>", "on_geometry_link_changed"},
        {"Chord [mm]", "<KeyRelease>", "on_geometry_link_changed"},
        {"Span [mm]", "<KeyRelease>", "schedule_update"},
        {"Radius [mm]", "<KeyRelease>", "schedule_update"},
        {"Points/side", "<KeyRelease>", "schedule_update"},
        {"Decimals", "<KeyRelease>", "schedule_update"},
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
        EXPECT_EQ(calls_, (std::map<std::string, int>{{c.handler, 1}}));
    }
    // The fields show the main window's variables.
    form_.code.set("4415");
    EXPECT_EQ(field("NACA code").call({"get"}).str(), "4415");
    speed_unit_.set("m/s");
    EXPECT_EQ(field("Speed unit").call({"get"}).str(), "m/s");
}

TEST_F(AdvancedOptionsWindowTest, TheModeReachesItsFieldsAndTheWindowGoesWithTheObject) {
    open();  // on a flat section
    const tk::Widget window = window_->window();
    EXPECT_EQ(window.wm("title").str(), "Advanced options");
    EXPECT_TRUE(field("Radius [mm]").instate("disabled"));
    EXPECT_TRUE(field("Curvature").instate("disabled"));
    window_->update_mode_fields(SectionMode::curved);
    EXPECT_FALSE(field("Radius [mm]").instate("disabled"));
    EXPECT_TRUE(field("Curvature").instate("readonly"));
    ThemeColors colors = theme_.colors;
    colors.bg = "#123456";
    window_->recolour(colors);
    EXPECT_EQ(window.cget("-background").str(), "#123456");

    window_.reset();
    EXPECT_FALSE(window.exists());
}

}  // namespace
}  // namespace fw::gui
