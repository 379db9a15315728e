// The flight panel on bare frames, with recording links: it builds its group and forces frame ready
// to use, runs through its links alone, builds its advanced options groups, recolours itself at a
// change of theme, and takes its widgets with it when it goes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/airfoil_db_sqlite.hpp"
#include "foilwright/gui/main_window/flight_panel.hpp"
#include "foilwright/gui/rules/theme_selection.hpp"
#include "gui_support.hpp"
#include "support/test_support.hpp"
#include "support/widget_finder.hpp"

namespace fw::gui {
namespace {

// NACA 2412, 100 mm by 200 mm, flat and at 3 degrees: a section the model estimates without a database.
FormValues naca_section() {
    return {.code = "2412", .chord = 0.1, .span = 0.2, .angle_deg = 3.0};
}

class FlightPanelTest : public testing::TkSuite {
protected:
    void SetUp() override {
        column_ = interp().root().create("ttk::frame");
        column_.pack();
        bottom_ = interp().root().create("ttk::frame");
        bottom_.pack();
        theme_.colors = theme_colors("dark");
    }
    FlightLinks recording_links() {
        return {
            .form = {.form_values = [] { return naca_section(); },
                     .schedule_update = [this] { ++scheduled_; },
                     .update_preview = [this] { ++previews_; }},
            .span_text = [this] { return span_text_(); },
            .chord_text = [] { return std::string("250"); },  // not the aero chord's default
            .library_polars = polars_,
            .set_xfoil_status = [](std::string_view, XfoilStatusKind) {},
            .set_aero_source_visual = [this](std::string_view source) { badges_.emplace_back(source); },
        };
    }
    std::unique_ptr<FlightPanel> make_panel() {
        auto panel = std::make_unique<FlightPanel>(column_, bottom_, theme_, recording_links());
        interp().update();
        return panel;
    }
    tk::Widget group() const { return column_.children().front(); }
    tk::Widget labelled(const std::string& text) const { return fw::testing::WidgetFinder(group()).by_text(text); }
    // The texts the forces frame shows, in building order.
    std::vector<std::string> forces_texts() const {
        std::vector<std::string> texts;
        for (const tk::Widget& label : bottom_.children().front().children())
            texts.push_back(fw::testing::shown(label));
        return texts;
    }
    void choose_fluid(const std::string& value) const {
        const tk::Combobox fluids(fw::testing::WidgetFinder(group()).field("Fluid"));
        fluids.set(value);
        fluids.event_generate("<<ComboboxSelected>>");
        interp().update();
    }

    fw::testing::ScopedTempDir tmp_;
    AirfoilDb db_{tmp_.path() / "missing.db"};
    LibraryPolars polars_{db_};
    ThemeState theme_{interp()};
    tk::Widget column_;
    tk::Widget bottom_;
    std::function<std::string()> span_text_ = [] { return std::string("200"); };
    int scheduled_ = 0;
    int previews_ = 0;
    std::vector<std::string> badges_;
};

TEST_F(FlightPanelTest, BuildsItsGroupAndForcesFrameAndTakesThemAlongWhenItGoes) {
    auto panel = make_panel();
    ASSERT_EQ(column_.children().size(), 1u);
    EXPECT_EQ(group().cget("-text").str(), "Flight Estimate");
    ASSERT_EQ(bottom_.children().size(), 1u);
    EXPECT_EQ(bottom_.children().front().cget("-text").str(), "Estimated Forces");
    EXPECT_EQ(forces_texts(), (std::vector<std::string>{"Lift [kg]", "-", "Drag [kg]", "-", "Cm | x_cm", "-"}));

    panel.reset();
    EXPECT_TRUE(column_.children().empty());
    EXPECT_TRUE(bottom_.children().empty());
}

TEST_F(FlightPanelTest, AsBuiltItShowsTheEssentialRowsInTheUnitsOfThePreset) {
    const auto panel = make_panel();
    // The expert rows and the custom fluid's row step aside; the temperature stays.
    for (const char* hidden : {"Override cd0", "CL scale", "Density [kg/m3]", "Aero chord [mm]"}) {
        SCOPED_TRACE(hidden);
        ASSERT_TRUE(labelled(hidden));
        EXPECT_FALSE(labelled(hidden).grid_info());
    }
    EXPECT_TRUE(labelled("Temperature [C] (1-40)").grid_info());
    // The hidden aero chord already shows the section's.
    std::vector<std::string> read_only_texts;
    for (const tk::Widget& entry : fw::testing::WidgetFinder(group()).all_of_class("TEntry")) {
        if (entry.cget("-state").str() == "readonly") read_only_texts.push_back(entry.call({"get"}).str());
    }
    EXPECT_EQ(read_only_texts, (std::vector<std::string>{"250"}));
}

TEST_F(FlightPanelTest, AThemeChangeRecoloursTheSpeedSliderUntilThePanelGoes) {
    auto panel = make_panel();
    const ThemeColors light = theme_colors("light");
    theme_.colors = light;
    theme_.changes.notify(light);
    const std::vector<tk::Widget> scales = fw::testing::WidgetFinder(group()).all_of_class("Scale");
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_EQ(scales.front().cget("-troughcolor").str(), light.entry);
    panel.reset();
    EXPECT_NO_THROW(theme_.changes.notify(theme_colors("dark")));
}

TEST_F(FlightPanelTest, TheCustomFluidsRowShowsWhileThatFluidIsChosen) {
    const auto panel = make_panel();
    const tk::Widget density = fw::testing::WidgetFinder(group()).by_text("Density [kg/m3]");
    ASSERT_TRUE(density);
    EXPECT_FALSE(density.grid_info());

    choose_fluid("custom");
    EXPECT_TRUE(density.grid_info());
    EXPECT_EQ(previews_, 1);

    choose_fluid("air");
    EXPECT_FALSE(density.grid_info());
    EXPECT_EQ(previews_, 2);
}

TEST_F(FlightPanelTest, AFailedPreviewShowsDashesAndKeepsNoEstimateButLeavesTheBadge) {
    const auto panel = make_panel();
    panel->update_aero_estimate(naca_section(), ViewMode::two_d);
    ASSERT_TRUE(panel->result());
    EXPECT_TRUE(panel->force_references());
    EXPECT_NE(forces_texts()[1], "-");
    ASSERT_EQ(badges_.size(), 1u);

    panel->clear_aero_estimate();
    EXPECT_FALSE(panel->result());
    EXPECT_FALSE(panel->force_references());
    EXPECT_EQ(forces_texts(), (std::vector<std::string>{"Lift [kg]", "-", "Drag [kg]", "-", "Cm | x_cm", "-"}));
    EXPECT_EQ(badges_.size(), 1u);
}

// Whatever stops the estimate, a fault of the program too, leaves it out without a word: no
// estimate, "-" in the read-outs, and nothing passed on to the preview.
TEST_F(FlightPanelTest, AnyFailureOfTheEstimateIsNoEstimate) {
    const auto panel = make_panel();
    panel->update_aero_estimate(naca_section(), ViewMode::two_d);
    ASSERT_TRUE(panel->result());
    span_text_ = []() -> std::string { throw std::logic_error("a fault"); };
    EXPECT_NO_THROW(panel->update_aero_estimate(naca_section(), ViewMode::two_d));
    EXPECT_FALSE(panel->result());
    EXPECT_FALSE(panel->force_references());
    EXPECT_EQ(forces_texts(), (std::vector<std::string>{"Lift [kg]", "-", "Drag [kg]", "-", "Cm | x_cm", "-"}));
}

}  // namespace
}  // namespace fw::gui
