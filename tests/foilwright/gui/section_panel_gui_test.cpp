// The section panel on a bare frame with recording links: its groups on the form's variables, the
// code and digits in step, the source and mode reaching their links and its advanced options
// group, a previewed library profile, its colours at a change of theme, and its widgets and traces
// gone with it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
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
        theme_.colors = theme_colors("dark");
    }
    void TearDown() override {
        advanced_.destroy();  // its fields call into the panel, which must outlive them
        panel_.reset();
        testing::TkSuite::TearDown();
    }
    SectionLinks links() {
        const auto count = [this](const std::string& name) { return [this, name] { ++calls_[name]; }; };
        return {
            .form = {.form_values = [] { return FormValues{}; },
                     .schedule_update = count("schedule_update"),
                     .update_preview = count("update_preview")},
            .on_geometry_link_changed = count("on_geometry_link_changed"),
            .open_library_browser = count("open_library_browser"),
        };
    }
    void build() { panel_ = std::make_unique<SectionPanel>(frame_, form_, library_, theme_, links()); }
    // The panel's group of the advanced options window, on a frame of its own.
    tk::Widget build_advanced_group() {
        advanced_ = interp().root().create("ttk::frame");
        advanced_.pack();
        panel_->build_advanced_group(advanced_);
        return advanced_;
    }

    fw::testing::WidgetFinder widgets() const { return fw::testing::WidgetFinder(frame_); }
    tk::Widget by_text(const std::string& text) const { return widgets().by_text(text); }
    tk::Widget bound_to(const tk::Variable& var) const { return widgets().by_variable(var.name()); }
    std::vector<tk::Widget> scales() const { return widgets().all_of_class("Scale"); }
    // The advanced group's digit spin boxes: camber, position, thickness.
    static tk::Widget spinbox(const tk::Widget& advanced, std::size_t index) {
        return fw::testing::WidgetFinder(advanced).all_of_class("TSpinbox").at(index);
    }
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
    ThemeState theme_{interp()};
    const ThemeColors& colors_ = theme_.colors;
    std::map<std::string, int> calls_;
    std::unique_ptr<SectionPanel> panel_;
    tk::Widget advanced_;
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

    const tk::Widget advanced = build_advanced_group();
    form_.naca_camber_text.set("6");
    spinbox(advanced, 0).event_generate("<KeyRelease>");  // read at the next idle moment

    advanced.destroy();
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
    const tk::Widget advanced = build_advanced_group();
    form_.naca_camber_text.set("6");
    spinbox(advanced, 0).event_generate("<KeyRelease>");
    form_.naca_pos_text.set("3");
    spinbox(advanced, 1).event_generate("<FocusOut>");
    EXPECT_EQ(form_.code.get(), "12");
    interp().call({"update"});
    EXPECT_EQ(form_.code.get(), "6309");
    EXPECT_GE(calls_["schedule_update"], 1);
    // An arrow of a spin box steps its text, which the digits take at once.
    form_.naca_thickness_text.set("15");
    interp().call({"ttk::spinbox::Spin", spinbox(advanced, 2), 1});
    EXPECT_EQ(form_.code.get(), "6316");
}

TEST_F(SectionPanelTest, TheSourceButtonsAndTheModeReachTheirFieldsAndLinks) {
    build();  // usable as built: the fields already in the state the source and the mode give them
    const tk::Widget code_entry = bound_to(form_.code);
    const tk::Widget combo = bound_to(form_.library_profile);
    ASSERT_TRUE(code_entry);
    EXPECT_FALSE(disabled(code_entry));
    EXPECT_TRUE(disabled(combo));
    EXPECT_EQ(by_text("Gen NACA4").cget("-bg").str(), colors_.accent);

    interp().call({by_text("Library Wing"), "invoke"});
    EXPECT_EQ(form_.source_kind.get(), "Library");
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

    interp().call({bound_to(form_.mirror_x), "invoke"});
    EXPECT_TRUE(form_.mirror_x.get());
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

TEST_F(SectionPanelTest, AThemeChangeRecoloursTheCodeEntryEverySliderAndTheSourceButtons) {
    build();
    const ThemeColors light = theme_colors("light");
    ASSERT_NE(light.entry, colors_.entry);
    theme_.colors = light;
    theme_.changes.notify(light);
    EXPECT_EQ(bound_to(form_.code).cget("-bg").str(), light.entry);
    for (const tk::Widget& scale : scales()) EXPECT_EQ(scale.cget("-troughcolor").str(), light.entry);
    EXPECT_EQ(by_text("Gen NACA4").cget("-bg").str(), light.accent);
    EXPECT_EQ(by_text("Library Wing").cget("-bg").str(), light.button);
    // Gone with the panel: a later change reaches nothing of it.
    panel_.reset();
    EXPECT_NO_THROW(theme_.changes.notify(theme_colors("dark")));
}

// The advanced options group acts as the panel's own fields do, and its radius and curvature
// follow the mode, also a mode chosen in the main window, until the group is gone.
TEST_F(SectionPanelTest, TheAdvancedGroupActsAsThePanelAndFollowsTheMode) {
    build();
    const tk::Widget advanced = build_advanced_group();
    const auto field = [&](const tk::Variable& var) {
        return fw::testing::WidgetFinder(advanced).by_variable(var.name());
    };
    const tk::Widget radius = field(form_.radius);
    const tk::Widget curvature = field(form_.curvature_dir);
    ASSERT_TRUE(radius);
    EXPECT_TRUE(radius.instate("disabled"));
    EXPECT_TRUE(curvature.instate("disabled"));

    form_.mode.set("Curved profile (radius)");
    field(form_.mode).event_generate("<<ComboboxSelected>>");
    EXPECT_FALSE(radius.instate("disabled"));
    EXPECT_TRUE(curvature.instate("readonly"));
    EXPECT_FALSE(disabled(bound_to(form_.radius)));  // the panel's own pair too
    EXPECT_EQ(calls_["update_preview"], 1);

    form_.mode.set("Flat profile");
    interp().call({"event", "generate", bound_to(form_.mode), "<<ComboboxSelected>>"});
    EXPECT_TRUE(radius.instate("disabled"));
    EXPECT_TRUE(curvature.instate("disabled"));

    // Closed with its window: the mode reaches the panel's pair alone.
    advanced.destroy();
    form_.mode.set("Curved profile (radius)");
    EXPECT_NO_THROW(interp().call({"event", "generate", bound_to(form_.mode), "<<ComboboxSelected>>"}));
    EXPECT_FALSE(disabled(bound_to(form_.radius)));
}

}  // namespace
}  // namespace fw::gui
