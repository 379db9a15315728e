// A library profile whose stored outline is larger than the program takes, chosen in the main
// window under Xvfb: the plot area says why, and the window goes on working.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gui_driver.hpp"

namespace fw::testing {
namespace {

// One point more than the longest NACA outline (100000 intervals on each surface).
const char* const kOversizedProfileSql =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200002) "
    "INSERT INTO airfoils (name, n_points, is_valid_geometry, exclude_from_final, raw_dat) "
    "SELECT 'Oversized', 200002, 1, 0, group_concat(i || ' 0', char(10)) FROM n;";

TEST(OversizedLibraryOutline, ThePlotAreaNamesTheProfileAndTheLimit) {
    MainWindowDriver window(MainWindowOptions{.extra_sql = kOversizedProfileSql});
    const auto canvas_texts = [&] {
        const auto canvases = window.all_of_class_in(window.by_text("Live Profile"), "Canvas");
        std::vector<std::string> texts;
        for (const auto& item : window.canvas_items(canvases.at(0))) {
            if (item.type == "text") texts.push_back(item.text);
        }
        return texts;
    };
    window.click(window.by_text("Library Wing"));
    if (const auto browser = window.await_toplevel("Library Browser")) window.close_window(*browser);
    window.choose(window.field("Library profile"), "Oversized");
    window.settle();
    EXPECT_EQ(canvas_texts(), std::vector<std::string>{
                                  "The stored profile 'Oversized' has 200002 points; at most 200001 are supported."});

    window.choose(window.field("Library profile"), "NACA 2412");
    window.settle();
    for (const std::string& text : canvas_texts()) EXPECT_EQ(text.find("Oversized"), std::string::npos) << text;
    EXPECT_EQ(window.shown(window.readout("Points")), "5");
}

}  // namespace
}  // namespace fw::testing
