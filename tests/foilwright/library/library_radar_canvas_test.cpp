// The radar scene on a real Tk canvas: every item is there, texts are shown as they are, and a
// screenshot lands in the build folder for a person to look at.
#include "foilwright/gui/library_browser/library_radar_canvas.hpp"

#include "core/process.hpp"
#include "foilwright/gui/rules/library_query.hpp"
#include "foilwright/gui/rules/library_rows.hpp"
#include "foilwright/gui/rules/library_values.hpp"
#include "library_test_support.hpp"
#include "support/test_support.hpp"
#include "support/widget_finder.hpp"
#include "tk/tk.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fw {
namespace {

using testing::ScopedTempDir;

// Gives each test a new Tcl interpreter with a mapped canvas of the browser's radar size. Tests
// get their scenes from fixture_scene(), which also fills rows_, so a test that reads rows_ has to
// call it first.
class RadarCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        interp_ = tk::Interp::create_with_tk();
        canvas_ =
            tk::Canvas::create(interp_.root(), {"-width", gui::kRadarCanvasWidth, "-height", gui::kRadarCanvasHeight,
                                                "-background", colors().entry, "-highlightthickness", 0});
        canvas_.pack({"-fill", "x"});
        // Mapping happens in the event loop, so the wait runs on the interpreter until Tk reports
        // the window as mapped. The screenshot test needs this, because xwd reads a window that is
        // really on the screen.
        testing::wait_until(
            interp_, [&] { return canvas_.winfo_int("ismapped") == 1; }, std::chrono::seconds(5));
    }
    void TearDown() override { interp_.shutdown(); }

    static const gui::ThemeColors& colors() { return gui::THEME_PRESETS.front().second.colors; }

    // The browser's radar for all fixture profiles, with the hostile profile chosen.
    gui::RadarScene fixture_scene() {
        // The database object lives only for this call. That is enough: the rows are moved into
        // rows_, the usage lines are read before the return, and the reader lambda that refers to
        // db goes no further than usage.lines().
        const AirfoilDb db(testing::make_library_db(dir_ / "library.db"));
        auto rows = db.list_profiles_with_ratings({.limit = gui::kLibraryQueryLimit});
        gui::sort_by_lower_name(rows);
        rows_ = std::move(rows);
        gui::UsageOverlayCache usage;
        const auto read = [&db](const std::string& name, std::int64_t limit) {
            return db.list_profile_usage(name, limit);
        };
        const auto lines = usage.lines(read, testing::kHostileName, gui::kRadarUsageLines);
        return gui::build_radar_scene(rows_, testing::kHostileName, lines,
                                      gui::radar_geometry(gui::kRadarCanvasWidth, gui::kRadarCanvasHeight), colors());
    }

    // Declared before canvas_, so it is destroyed after it; TearDown() has already shut the
    // interpreter down by then.
    tk::Interp interp_;
    tk::Canvas canvas_;
    ScopedTempDir dir_;
    std::vector<RatedProfileRow> rows_;
};

TEST_F(RadarCanvasTest, EveryItemIsDrawnAndTextsStayAsTheyAre) {
    const auto scene = fixture_scene();
    // This stray line makes the count below a test of clearing: if draw_radar_scene() only added
    // items, the canvas would hold one more than the scene.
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
        // Only text items have a -text option; asking a line or an oval for it would raise a Tcl
        // error.
        if (canvas_.call({"type", item}).str() != "text") continue;
        // Had Tcl evaluated the brackets, the text would end in "@ 1" and a variable named evil
        // would exist. The checks after the loop look for that variable and for a file in the
        // working directory.
        if (canvas_.itemcget(item, "-text").str() == "1. Main wing @ [set evil 1]") found = true;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(interp_.call({"info", "exists", "evil"}).str(), "0") << "nothing ran";
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// Every item in stacking order with its type, place and look.
std::vector<std::string> canvas_contents(const tk::Canvas& canvas) {
    // Item ids are left out on purpose, so a canvas whose items were moved in place can equal one
    // that was drawn from nothing.
    std::vector<std::string> contents;
    for (const int item : canvas.find_withtag("all")) {
        std::string line = canvas.call({"type", item}).str();
        // std::to_string writes six decimals, so coordinates that differ by much less than a
        // millionth of a pixel normally compare equal.
        for (const double c : canvas.coords(item)) line += " " + std::to_string(c);
        // Without further arguments itemconfigure returns every option of the item with its
        // current value, so colours, fonts, anchors and tags are all compared.
        line += " | " + canvas.call({"itemconfigure", item}).str();
        contents.push_back(std::move(line));
    }
    return contents;
}

TEST_F(RadarCanvasTest, ARedrawInPlaceShowsWhatAFreshDrawingShows) {
    const auto full = fixture_scene();
    const std::vector<RatedProfileRow> all_rows = rows_;
    // Fewer rows, another chosen profile: dots move, bars and usage lines change.
    const std::vector<RatedProfileRow> some_rows(all_rows.begin() + 2, all_rows.end() - 1);
    const auto fewer =
        gui::build_radar_scene(some_rows, gui::value_text(some_rows.front().name), {"1. Tail @ x"},
                               gui::radar_geometry(gui::kRadarCanvasWidth, gui::kRadarCanvasHeight), colors());
    const tk::Canvas fresh = tk::Canvas::create(interp_.root(), {});
    // The record of what is on canvas_, carried from one redraw to the next. It starts empty like
    // the canvas, and the same vector has to go with the same canvas each time.
    std::vector<gui::DrawnRadarItem> drawn;
    // The order covers a first drawing, a change to fewer rows, a change back to more, and a
    // redraw where nothing has changed.
    for (const gui::RadarScene* scene : {&full, &fewer, &full, &full}) {
        gui::redraw_radar_scene(canvas_, *scene, drawn);
        gui::draw_radar_scene(fresh, *scene);
        EXPECT_EQ(canvas_contents(canvas_), canvas_contents(fresh));
        EXPECT_EQ(drawn.size(), scene->items.size());
    }
}

// Rows that come and go anywhere, a name that appears twice: the canvas shows what a fresh drawing
// shows, and the dots of profiles that stay are the same canvas items, moved at most.
TEST_F(RadarCanvasTest, DotsOfProfilesThatStayAreKeptWhenOthersComeAndGo) {
    // Called for its side effect of filling rows_; the scene itself is not used.
    fixture_scene();
    const std::vector<RatedProfileRow> all_rows = rows_;
    // The steps below pick indices up to 6, and at() would throw on a shorter list.
    ASSERT_GE(all_rows.size(), 7u);
    const auto pick = [&](const std::vector<std::size_t>& indices) {
        std::vector<RatedProfileRow> rows;
        for (const std::size_t i : indices) rows.push_back(all_rows.at(i));
        return rows;
    };
    // The first row is the chosen profile, so the bars change along with the dots whenever a step
    // starts with another row. An empty list is not allowed here because of front().
    const auto scene_of = [&](const std::vector<RatedProfileRow>& rows) {
        return gui::build_radar_scene(rows, gui::value_text(rows.front().name), {"1. Tail @ x"},
                                      gui::radar_geometry(gui::kRadarCanvasWidth, gui::kRadarCanvasHeight), colors());
    };
    const std::vector<std::vector<RatedProfileRow>> steps{
        all_rows,
        pick({0, 2, 3, 5, 6}),           // middle rows gone
        all_rows,                        // and back
        pick({0, 1, 2, 3, 4, 5, 6, 3}),  // a name twice, the later one on top
        pick({6, 5, 4, 3, 2, 1, 0}),     // the order turned round
        pick({1, 4}),
        all_rows,
    };
    const tk::Canvas fresh = tk::Canvas::create(interp_.root(), {});
    std::vector<gui::DrawnRadarItem> drawn;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const auto scene = scene_of(steps[step]);
        // Taken before the redraw, which updates drawn. One key can stand for several dots, as in
        // the step with a name twice, so each key holds a list of ids.
        std::map<std::string, std::vector<std::string>> dot_ids_before;
        for (const auto& item : drawn) {
            if (!item.item.key.empty()) dot_ids_before[item.item.key].push_back(item.id.str());
        }
        gui::redraw_radar_scene(canvas_, scene, drawn);
        gui::draw_radar_scene(fresh, scene);
        EXPECT_EQ(canvas_contents(canvas_), canvas_contents(fresh)) << "step " << step;
        ASSERT_EQ(drawn.size(), scene.items.size());
        // Identity is checked only where rows leave or return without changing the order of the
        // others. Step 0 has no earlier dots, and the later steps check just the resulting
        // picture.
        if (step == 1 || step == 2) {
            for (const auto& item : drawn) {
                if (item.item.key.empty()) continue;
                const auto before = dot_ids_before.find(item.item.key);
                // A profile that was not on the canvas before must get a new dot. At step 2 this
                // skips the rows at indices 1 and 4, which step 1 had left out.
                if (before == dot_ids_before.end()) continue;
                const auto& ids = before->second;
                EXPECT_NE(std::find(ids.begin(), ids.end(), item.id.str()), ids.end())
                    << item.item.key << " was drawn anew at step " << step;
            }
        }
    }
}

TEST_F(RadarCanvasTest, ScreenshotOfTheRadar) {
    if (::access("/usr/bin/xwd", X_OK) != 0 || ::access("/usr/bin/convert", X_OK) != 0) {
        GTEST_SKIP() << "xwd or convert is not installed";
    }
    gui::draw_radar_scene(canvas_, fixture_scene());
    // Tk paints canvas changes when idle; without this the dump could be taken before the items
    // show.
    interp_.update();
    const std::filesystem::path dir = std::filesystem::path(FW_BINARY_DIR) / "library_screenshots";
    std::filesystem::create_directories(dir);
    // The process id keeps the dumps of runs at the same time apart. The PNG has a fixed name, so
    // the latest run replaces it.
    const auto xwd = dir / ("radar." + std::to_string(::getpid()) + ".xwd");
    const auto png = dir / "radar.png";
    ASSERT_EQ(run_process({"xwd", "-silent", "-id", canvas_.winfo("id").str(), "-out", xwd.string()}), 0);
    ASSERT_EQ(run_process({"convert", "xwd:" + xwd.string(), png.string()}), 0);
    std::filesystem::remove(xwd);
    EXPECT_GT(std::filesystem::file_size(png), 2000u);
}

}  // namespace
}  // namespace fw
