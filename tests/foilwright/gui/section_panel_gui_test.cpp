// The section panel on a bare frame with recording links: its groups on the form's variables, the
// code and digits in step, the source and mode reaching their links, a previewed library profile,
// its colours, and its widgets and traces gone with it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foilwright/gui/main_window/section_panel.hpp"
#include "foilwright/gui/rules/theme_selection.hpp"
#include "gui_support.hpp"
#include "support/test_support.hpp"
#include "support/widget_finder.hpp"

namespace fw::gui {
namespace {

class SectionPanelTest : public testing::TkSuite {
protected:
    void SetUp() override {
        frame_ = interp().root().create("ttk::frame");
        frame_.pack();
    }
    void TearDown() override {
        panel_.reset();
        testing::TkSuite::TearDown();
    }
    SectionLinks links() {
        const auto count = [this](const std::string& name) { return [this, name] { ++calls_[name]; }; };
        return {
            .form = {.form_values = [] { return FormValues{}; },
                     .schedule_update = count("schedule_update"),
                     .update_preview = count("update_preview")},
            .clear_xfoil_override = count("clear_xfoil_override"),
            .on_geometry_link_changed = count("on_geometry_link_changed"),
            .open_library_browser = count("open_library_browser"),
            .update_advanced_mode_fields = [this](SectionMode mode) { advanced_mode_ = mode; },
        };
    }
    void build() { panel_ = std::make_unique<SectionPanel>(frame_, form_, library_, colors_, links()); }

    fw::testing::WidgetFinder widgets() const { return fw::testing::WidgetFinder(frame_); }
    tk::Widget by_text(const std::string& text) const { return widgets().by_text(text); }
    tk::Widget bound_to(const tk::Variable& var) const { return widgets().by_variable(var.name()); }
    std::vector<tk::Widget> scales() const { return widgets().all_of_class("Scale"); }
    bool disabled(const tk::Widget& widget) const { return widget.cget("-state").str() == "disabled"; }
    std::vector<int> digits() const {
        return {form_.naca_camber.get(), form_.naca_pos.get(), form_.naca_thickness.get()};
    }
    std::vector<std::string> digit_texts() const {
        return {form_.naca_camber_text.get(), form_.naca_pos_text.get(), form_.naca_thickness_text.get()};
    }

    fw::testing::ScopedTempDir folder_{"fw_section"};  // the library is never read here
    tk::Widget frame_;
    FormVars form_{interp()};
    AirfoilLibrary library_{folder_ / "absent.sqlite"};
    ThemeColors colors_ = theme_colors("dark");
    std::map<std::string, int> calls_;
    std::optional<SectionMode> advanced_mode_;
    std::unique_ptr<SectionPanel> panel_;
};

TEST_F(SectionPanelTest, BuildsBothGroupsAndTakesThemAndItsTracesAlongWhenItGoes) {
    build();
    std::vector<std::string> groups;
    for (const tk::Widget& child : frame_.children()) groups.push_back(child.cget("-text").str());
    EXPECT_EQ(groups, (std::vector<std::string>{"Section Geometry", "Transform"}));
    EXPECT_EQ(scales().size(), 6u);  // three digits, chord, span, rotation
    form_.chord.set("250");
    form_.angle.set("5");
    EXPECT_EQ(calls_["on_geometry_link_changed"], 2);

    form_.naca_camber_text.set("6");
    panel_->on_digit_spinbox_changed();  // due at the next idle moment

    panel_.reset();
    EXPECT_TRUE(frame_.children().empty());
    interp().call({"update"});
    EXPECT_EQ(form_.code.get(), "2412");
    // The form outlives the panel, and nothing of the panel follows its variables any more.
    form_.chord.set("300");
    form_.code.set("4415");
    EXPECT_EQ(calls_["on_geometry_link_changed"], 2);
    EXPECT_EQ(digits(), (std::vector<int>{2, 4, 12}));
}

TEST_F(SectionPanelTest, TheCodeTheDigitsAndTheSpinBoxTextsFollowEachOther) {
    form_.code.set(" 4015 ");
    build();
    // Brought in step at once: a cambered section's camber sits at 10 % chord at least.
    EXPECT_EQ(digits(), (std::vector<int>{4, 1, 15}));
    EXPECT_EQ(form_.code.get(), "4115");
    EXPECT_EQ(digit_texts(), (std::vector<std::string>{"4", "1", "15"}));

    form_.code.set("0009");
    EXPECT_EQ(digits(), (std::vector<int>{0, 0, 9}));
    form_.code.set("12");  // no code yet: the digits stay
    EXPECT_EQ(digits(), (std::vector<int>{0, 0, 9}));

    // A spin box's text is read once the typing has landed; the code follows, and the preview.
    form_.naca_camber_text.set("6");
    form_.naca_pos_text.set("3");
    panel_->on_digit_spinbox_changed();
    panel_->on_digit_spinbox_changed();
    EXPECT_EQ(form_.code.get(), "12");
    interp().call({"update"});
    EXPECT_EQ(form_.code.get(), "6309");
    EXPECT_GE(calls_["schedule_update"], 1);
}

TEST_F(SectionPanelTest, TheSourceButtonsAndTheModeReachTheirFieldsAndLinks) {
    build();
    panel_->update_source_fields();
    const tk::Widget code_entry = bound_to(form_.code);
    const tk::Widget combo = bound_to(form_.library_profile);
    ASSERT_TRUE(code_entry);
    EXPECT_FALSE(disabled(code_entry));
    EXPECT_TRUE(disabled(combo));
    EXPECT_EQ(by_text("Gen NACA4").cget("-bg").str(), colors_.accent);

    interp().call({by_text("Library Wing"), "invoke"});
    EXPECT_EQ(form_.source_kind.get(), "Library");
    EXPECT_EQ(calls_["clear_xfoil_override"], 1);
    EXPECT_EQ(calls_["update_preview"], 1);
    EXPECT_EQ(calls_["open_library_browser"], 1);
    EXPECT_FALSE(code_entry.grid_info());  // the NACA rows step aside
    EXPECT_EQ(combo.cget("-state").str(), "readonly");
    EXPECT_EQ(by_text("Library Wing").cget("-bg").str(), colors_.accent);
    EXPECT_EQ(by_text("Gen NACA4").cget("-bg").str(), colors_.button);

    interp().call({by_text("Gen NACA4"), "invoke"});
    EXPECT_EQ(form_.source_kind.get(), "NACA");
    EXPECT_TRUE(code_entry.grid_info());
    EXPECT_EQ(calls_["open_library_browser"], 1);

    const tk::Widget radius = bound_to(form_.radius);
    EXPECT_TRUE(disabled(radius));
    form_.mode.set("Curved profile (radius)");
    interp().call({"event", "generate", bound_to(form_.mode), "<<ComboboxSelected>>"});
    EXPECT_FALSE(disabled(radius));
    EXPECT_EQ(advanced_mode_, SectionMode::curved);
    EXPECT_EQ(calls_["clear_xfoil_override"], 3);

    interp().call({bound_to(form_.mirror_x), "invoke"});
    EXPECT_TRUE(form_.mirror_x.get());
    EXPECT_EQ(calls_["clear_xfoil_override"], 4);
    EXPECT_EQ(calls_["update_preview"], 4);
}

TEST_F(SectionPanelTest, APreviewedLibraryProfileIsOfferedChosenAndScheduledOnce) {
    build();
    const tk::Combobox combo{bound_to(form_.library_profile)};
    for (int i = 0; i < 2; ++i) panel_->preview_library_profile_name("Eppler 387");
    EXPECT_EQ(combo.values(), (std::vector<std::string>{"Eppler 387"}));
    EXPECT_EQ(form_.library_profile.get(), "Eppler 387");
    EXPECT_EQ(panel_->get_selected_library_profile_name(), "Eppler 387");
    EXPECT_EQ(calls_["schedule_update"], 2);
}

TEST_F(SectionPanelTest, RecolouringReachesTheCodeEntryEverySliderAndTheSourceButtons) {
    build();
    const ThemeColors light = theme_colors("light");
    ASSERT_NE(light.entry, colors_.entry);
    panel_->recolour(light);
    EXPECT_EQ(bound_to(form_.code).cget("-bg").str(), light.entry);
    for (const tk::Widget& scale : scales()) EXPECT_EQ(scale.cget("-troughcolor").str(), light.entry);
    // The buttons take the colours in force, which the panel reads at each refresh.
    colors_ = light;
    panel_->refresh_source_entry_buttons();
    EXPECT_EQ(by_text("Gen NACA4").cget("-bg").str(), light.accent);
    EXPECT_EQ(by_text("Library Wing").cget("-bg").str(), light.button);
}

}  // namespace
}  // namespace fw::gui
