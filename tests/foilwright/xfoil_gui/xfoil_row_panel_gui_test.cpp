// The XFOIL row on a bare frame: it builds its own widgets, runs through its links alone, and takes
// its widgets with it when it goes.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foilwright/gui/main_window/xfoil_row_panel.hpp"
#include "gui_support.hpp"
#include "support/widget_finder.hpp"
#include "tk/dialogs.hpp"

namespace fw::gui {
namespace {

class XfoilRowPanelTest : public testing::TkSuite {
protected:
    void SetUp() override {
        frame_ = interp().root().create("ttk::frame");
        frame_.pack();
    }
    // Links that only count their calls; the form does not read.
    XfoilRowLinks counting_links() {
        return {
            .form = {.form_values = [this]() -> FormValues {
                         ++calls_;
                         throw std::invalid_argument("Chord must be greater than zero.");
                     },
                     .schedule_update = [this] { ++calls_; },
                     .update_preview = [this] { ++previews_; }},
            .flight_inputs = [this]() -> FlightInputTexts {
                ++calls_;
                return {};
            },
            .show_fluid_used = [this](const FluidProperties&) { ++calls_; },
            .library_profile_geometry = [](const std::string&) -> const ProfileGeometry& {
                throw std::logic_error("no library here");
            },
            .library_polar_set = [](const std::string&) -> const PolarSet& {
                throw std::logic_error("no library here");
            },
            .store_result = [this](XfoilLiveResult) { ++stored_; },
        };
    }
    // The texts the row shows, widget by widget in packing order.
    std::vector<std::string> shown_texts() const {
        std::vector<std::string> texts;
        for (const tk::Widget& child : frame_.children()) {
            for (const tk::Widget& widget : child.children()) texts.push_back(fw::testing::shown(widget));
        }
        return texts;
    }
    tk::Widget button() const { return fw::testing::WidgetFinder(frame_).by_text("XFOIL Simulation"); }

    tk::Widget frame_;
    tk::RecordingDialogs dialogs_;
    AppContext context_{.dialogs = dialogs_};
    XfoilFeedback feedback_{interp()};
    int calls_ = 0;
    int stored_ = 0;
    int previews_ = 0;
};

TEST_F(XfoilRowPanelTest, BuildsItsRowAndBarAndTakesThemAlongWhenItGoes) {
    auto panel = std::make_unique<XfoilRowPanel>(frame_, context_, feedback_, counting_links());
    ASSERT_EQ(frame_.children().size(), 2u);
    EXPECT_EQ(frame_.children().back().winfo("class").str(), "TProgressbar");
    EXPECT_EQ(shown_texts(),
              (std::vector<std::string>{"XFOIL Simulation", "Coeff source", "db_interpolated", "XFOIL idle"}));

    panel.reset();
    EXPECT_TRUE(frame_.children().empty());
    EXPECT_TRUE(frame_.exists());
}

// The flight estimate writes the feedback without knowing the row: the row shows each write, text
// and style, while it stands, and a write after it is gone reaches nothing.
TEST_F(XfoilRowPanelTest, FeedbackWrittenElsewhereShowsInTheRowTextAndStyle) {
    auto panel = std::make_unique<XfoilRowPanel>(frame_, context_, feedback_, counting_links());
    const std::vector<tk::Widget> row = frame_.children().front().children();
    const tk::Widget& source = row.at(2);
    const tk::Widget& status = row.at(3);
    EXPECT_EQ(source.cget("-style").str(), "AeroSourceDb.TLabel");
    EXPECT_EQ(status.cget("-style").str(), std::string(xfoil_status_style(XfoilStatusKind::info)));

    feedback_.set_aero_source_visual("xfoil_live");
    feedback_.set_xfoil_status("XFOIL override cleared", XfoilStatusKind::error);
    EXPECT_EQ(shown_texts(),
              (std::vector<std::string>{"XFOIL Simulation", "Coeff source", "xfoil_live", "XFOIL override cleared"}));
    EXPECT_EQ(source.cget("-style").str(), "AeroSourceLive.TLabel");
    EXPECT_EQ(status.cget("-style").str(), std::string(xfoil_status_style(XfoilStatusKind::error)));

    panel.reset();
    feedback_.set_aero_source_visual("");
    feedback_.set_xfoil_status("XFOIL idle", XfoilStatusKind::ok);
    EXPECT_TRUE(frame_.children().empty());
}

TEST_F(XfoilRowPanelTest, AFormThatDoesNotReadEndsTheRunAtItsStatusWithoutTouchingTheEstimate) {
    const XfoilRowPanel panel(frame_, context_, feedback_, counting_links());
    interp().call({button(), "invoke"});

    EXPECT_EQ(shown_texts(),
              (std::vector<std::string>{"XFOIL Simulation", "Coeff source", "db_interpolated", "Errore XFOIL"}));
    EXPECT_FALSE(interp().call({button(), "instate", "disabled"}).as_bool());
    EXPECT_EQ(calls_, 1);  // the form only
    EXPECT_EQ(stored_, 0);
    EXPECT_EQ(previews_, 0);
}

}  // namespace
}  // namespace fw::gui
