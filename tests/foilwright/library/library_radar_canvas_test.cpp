// The radar scene on a real Tk canvas: every item is there, texts are shown as they are, and a
// screenshot lands in the build folder for a person to look at.
#include "foilwright/gui/library_radar_canvas.hpp"

#include "core/process.hpp"
#include "foilwright/gui/library_query.hpp"
#include "foilwright/gui/library_rows.hpp"
#include "library_test_support.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace fw {
namespace {

using testing::ScopedTempDir;

class RadarCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        interp_ = tk::Interp::create_with_tk();
        canvas_ =
            tk::Canvas::create(interp_.root(), {"-width", gui::kRadarCanvasWidth, "-height", gui::kRadarCanvasHeight,
                                                "-background", colors().entry, "-highlightthickness", 0});
        canvas_.pack({"-fill", "x"});
        interp_.run_until([&] { return canvas_.winfo_int("ismapped") == 1; }, std::chrono::seconds(5));
    }
    void TearDown() override { interp_.shutdown(); }

    static const gui::ThemeColors& colors() { return gui::THEME_PRESETS.front().second.colors; }

    // The browser's radar for all fixture profiles, with the hostile profile chosen.
    gui::RadarScene fixture_scene() {
        const AirfoilDb db(testing::make_library_db(dir_ / "library.db"));
        auto rows = db.list_profiles_with_ratings({.limit = gui::kLibraryQueryLimit});
        gui::sort_by_lower_name(rows);
        rows_ = std::move(rows);
        gui::UsageOverlayCache usage;
        const auto lines = usage.lines(db, testing::kHostileName, gui::kRadarUsageLines);
        return gui::build_radar_scene(rows_, testing::kHostileName, lines,
                                      gui::radar_geometry(gui::kRadarCanvasWidth, gui::kRadarCanvasHeight), colors());
    }

    tk::Interp interp_;
    tk::Canvas canvas_;
    ScopedTempDir dir_;
    std::vector<RatedProfileRow> rows_;
};

TEST_F(RadarCanvasTest, EveryItemIsDrawnAndTextsStayAsTheyAre) {
    const auto scene = fixture_scene();
    canvas_.create_line({0, 0, 5, 5});  // left from an earlier drawing
    gui::draw_radar_scene(canvas_, scene);
    interp_.update();
    const auto all = canvas_.find_withtag("all");
    ASSERT_EQ(all.size(), scene.items.size());
    EXPECT_EQ(scene.placement.points.size(), 9u);

    const auto link = canvas_.find_withtag(std::string(gui::kRatingsDocLinkTag));
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(canvas_.itemcget(link[0], "-text").str(), "Rating docs");
    EXPECT_EQ(canvas_.coords(link[0]), (std::vector<double>{12, 430}));

    // The usage line of the chosen profile names an aircraft written as a Tcl command.
    bool found = false;
    for (const int item : all) {
        if (canvas_.call({"type", item}).str() != "text") continue;
        if (canvas_.itemcget(item, "-text").str() == "1. Main wing @ [set evil 1]") found = true;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(interp_.call({"info", "exists", "evil"}).str(), "0") << "nothing ran";
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(RadarCanvasTest, ScreenshotOfTheRadar) {
    if (::access("/usr/bin/xwd", X_OK) != 0 || ::access("/usr/bin/convert", X_OK) != 0) {
        GTEST_SKIP() << "xwd or convert is not installed";
    }
    gui::draw_radar_scene(canvas_, fixture_scene());
    interp_.update();
    const std::filesystem::path dir = std::filesystem::path(FW_BINARY_DIR) / "library_screenshots";
    std::filesystem::create_directories(dir);
    const auto xwd = dir / ("radar." + std::to_string(::getpid()) + ".xwd");
    const auto png = dir / "radar.png";
    ASSERT_EQ(run_process({"xwd", "-silent", "-id", canvas_.winfo("id").str(), "-out", xwd.string()}), 0);
    ASSERT_EQ(run_process({"convert", "xwd:" + xwd.string(), png.string()}), 0);
    std::filesystem::remove(xwd);
    EXPECT_GT(std::filesystem::file_size(png), 2000u);
}

}  // namespace
}  // namespace fw
