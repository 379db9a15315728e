// The plot group on its own under Xvfb: what it asks of the rest of the window, and that its
// widgets, and every callback bound into them, go with the object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/main_window/plot_panel.hpp"
#include "foilwright/gui/rules/theme_selection.hpp"
#include "tk/tk.hpp"

namespace fw::gui {
namespace {

// Builds a plot panel in a fresh interpreter for each test and checks its links to the outside:
// the preview request, the theme notices and the Tk commands behind its bindings. Choosing a view
// goes through the real combobox event, and a counter records the previews asked for. Two tests
// destroy the panel midway and then look at what remains in the interpreter, which has to be still
// running at that point.
class PlotPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        interp_ = tk::Interp::create_with_tk();
        panel_ = std::make_unique<PlotPanel>(interp_.root(), colors_, changes_, facilities_,
                                             FormLinks{.update_preview = [this] { ++previews_; }});
        panel_->frame().pack({"-fill", "both", "-expand", true});
        interp_.update();
    }
    void TearDown() override { interp_.shutdown(); }

    // Setting a ttk combobox from code does not raise its selection event, so the event is
    // generated by hand, and update lets pending work finish before the checks.
    void select_view(const std::string& view) {
        const tk::Combobox combo(panel_->view_mode_combo());
        combo.set(view);
        combo.event_generate("<<ComboboxSelected>>");
        interp_.update();
    }

    tk::Interp interp_;
    ThemeColors colors_ = theme_colors("dark");
    // Declared before the panel, so it is still there when the panel is destroyed.
    ThemeChanges changes_;
    RequiredDeps facilities_ = make_process_required_deps();
    int previews_ = 0;
    std::unique_ptr<PlotPanel> panel_;
};

TEST_F(PlotPanelTest, ChoosingAViewSwitchesTheAxesAndAsksForOnePreview) {
    EXPECT_EQ(panel_->view_mode(), ViewMode::two_d);
    select_view("3D");
    EXPECT_EQ(panel_->view_mode(), ViewMode::three_d);
    EXPECT_NE(panel_->figure().axes_3d(), nullptr);
    // The count is cumulative. One here also shows that building the panel asked for no preview,
    // and two after the next choice means one request per choice.
    EXPECT_EQ(previews_, 1);
    select_view("2D");
    EXPECT_NE(panel_->figure().axes_2d(), nullptr);
    EXPECT_EQ(previews_, 2);
}

TEST_F(PlotPanelTest, AThemeChangeRecoloursTheCanvasUntilThePanelGoes) {
    const tk::Widget canvas = panel_->canvas().widget();
    const ThemeColors light = theme_colors("light");
    changes_.notify(light);
    EXPECT_EQ(canvas.cget("-background").str(), light.panel);
    EXPECT_EQ(canvas.cget("-highlightbackground").str(), light.border);
    panel_.reset();
    changes_.notify(colors_);  // nobody left to recolour
}

TEST_F(PlotPanelTest, GoingTakesTheGroupAndTheCommandsItsBindingsRun) {
    // The handles are copied out first because the panel's accessors are gone after the reset.
    const tk::Widget frame = panel_->frame();
    const tk::Widget combo = panel_->view_mode_combo();
    const tk::Widget canvas = panel_->canvas().widget();
    // The commands the selector's and the canvas's events run; they call into the panel.
    std::vector<std::string> commands;
    for (const auto& [widget, sequence] : {std::pair{combo, "<<ComboboxSelected>>"}, std::pair{canvas, "<Motion>"}}) {
        // Called without a script, Tk's bind returns the script already bound to that sequence.
        const std::string script = interp_.call({"bind", widget, sequence}).str();
        ASSERT_FALSE(script.empty()) << sequence;
        // The command name is the script's first word: "cmd7 %x %y" gives "cmd7", and a script
        // without a space is taken whole.
        commands.push_back(script.substr(0, script.find(' ')));
    }
    panel_.reset();
    for (const tk::Widget& widget : {frame, combo, canvas}) EXPECT_FALSE(widget.exists()) << widget.path();
    for (const std::string& command : commands) {
        EXPECT_EQ(interp_.call({"info", "commands", command}).str(), "") << command;
    }
}

}  // namespace
}  // namespace fw::gui
