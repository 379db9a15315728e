// The main window when the start-up left a facility unloaded, through the same facility state the
// start-up's package check keeps: a library outline loads the numeric facility first, and the plot
// area is not built without the plotting facility.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "db_fixture.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/startup_deps.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"

namespace fw::gui {
namespace {

namespace fs = std::filesystem;

// A loader whose facilities come and go as the test says.
class StandInLoader final : public FacilityLoader {
public:
    bool numeric_available = false;
    int numeric_loads = 0;

    LoadedFacility load_numeric() override {
        ++numeric_loads;
        if (!numeric_available) throw FacilityUnavailable("No numeric array library could be loaded.");
        return {"numeric arrays"};
    }
    LoadedFacility load_plotting_part(PlottingPart) override { return {"plotting"}; }
};

// The facility state the start-up leaves: what the probe found with the loader's answers then.
std::shared_ptr<RequiredDeps> facilities_after_start(const std::shared_ptr<StandInLoader>& loader) {
    auto deps = std::make_shared<RequiredDeps>();
    deps->refs = probe_facilities(*loader);
    deps->loader = loader;
    return deps;
}

// The first widget below `parent` whose text is `text`.
tk::Widget widget_with_text(const tk::Widget& parent, const std::string& text) {
    for (const tk::Widget& child : parent.children()) {
        try {
            if (child.cget("-text").str() == text) return child;
        } catch (const tk::TclError&) {}
        if (const tk::Widget found = widget_with_text(child, text)) return found;
    }
    return {};
}

class MissingFacilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::testing::internal::CaptureStderr();
        db_ = fw::testing::make_core_db(dir_ / "airfoil.db");
        interp_ = tk::Interp::create_with_tk();
    }
    void TearDown() override {
        interp_.shutdown();
        app_.reset();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
    void build(std::shared_ptr<RequiredDeps> facilities) {
        app_ = std::make_unique<App>(interp_.root(), AppContext{.dialogs = dialogs_,
                                                                .database_path = db_,
                                                                .setup = {},
                                                                .program_folder = dir_.path(),
                                                                .facilities = std::move(facilities)});
        interp_.update();
    }
    std::vector<std::string> canvas_texts() {
        app_->plot->canvas->draw();
        std::vector<std::string> texts;
        const tk::Canvas& canvas = app_->plot->canvas->widget();
        for (int id : canvas.find_withtag("all")) {
            if (canvas.call({"type", id}).str() == "text") texts.push_back(canvas.itemcget(id, "-text").str());
        }
        return texts;
    }

    fw::testing::ScopedTempDir dir_{"fw_missing_facility"};
    fs::path db_;
    tk::Interp interp_;
    tk::RecordingDialogs dialogs_;
    std::unique_ptr<App> app_;
};

TEST_F(MissingFacilityTest, LibraryOutlineLoadsTheNumericFacilityFirst) {
    const auto loader = std::make_shared<StandInLoader>();
    const auto facilities = facilities_after_start(loader);
    ASSERT_FALSE(facilities->refs.numeric);
    build(facilities);
    // A NACA section does not need it.
    EXPECT_EQ(loader->numeric_loads, 1);
    EXPECT_FALSE(app_->preview->last_pts_text.empty());

    app_->form->library_profile.set("E387");
    app_->set_source_library();
    const std::string missing = "No numeric array library could be loaded.";
    EXPECT_EQ(canvas_texts(), std::vector<std::string>{missing});
    EXPECT_EQ(app_->preview->header_status.get(), "Check the current inputs");
    // A save reports it before the dialog opens.
    const tk::Widget pts = widget_with_text(interp_.root(), "PTS");
    ASSERT_TRUE(pts);
    pts.call({"invoke"});
    ASSERT_EQ(dialogs_.calls.size(), 1U);
    EXPECT_EQ(dialogs_.calls[0].kind, "error");
    EXPECT_EQ(dialogs_.calls[0].message.message, missing);
    EXPECT_TRUE(app_->library.geometry_cache.empty());

    // Once it loads, it is kept: the outline shows and later previews load nothing.
    loader->numeric_available = true;
    app_->update_preview();
    EXPECT_TRUE(facilities->refs.numeric);
    EXPECT_NE(app_->preview->header_status.get(), "Check the current inputs");
    EXPECT_FALSE(app_->preview->last_pts_text.empty());
    const int loads = loader->numeric_loads;
    app_->update_preview();
    EXPECT_EQ(loader->numeric_loads, loads);
}

TEST_F(MissingFacilityTest, WithoutThePlottingFacilityTheWindowStopsBeforeThePlot) {
    auto facilities = std::make_shared<RequiredDeps>(make_process_required_deps());
    facilities->refs.figure.reset();
    EXPECT_EQ(fw::testing::error_of<std::runtime_error>([&] { build(facilities); }),
              "The plotting facility is required for the window's plots.");
    // The view selector's row stands; the plot and everything after it were never made.
    EXPECT_TRUE(widget_with_text(interp_.root(), "View"));
    EXPECT_FALSE(widget_with_text(interp_.root(), "XFOIL Simulation"));
    EXPECT_FALSE(widget_with_text(interp_.root(), "Estimated Forces"));
}

}  // namespace
}  // namespace fw::gui
