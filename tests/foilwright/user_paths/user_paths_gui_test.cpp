// Paths through the main window that a user takes and notices when they break: a field typed in
// one place reaching every output, and a library profile shaped like a NACA one. Driven through
// what the window shows; the expected figures are worked out here, not with the program's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "db_fixture.hpp"
#include "support/gui_driver.hpp"

namespace fw::testing {
namespace {

struct Point {
    double x = 0, y = 0;
};

// The numbers of every line of a PTS or CSV text: the first two are x and y.
std::vector<Point> points_of(const std::string& text) {
    std::vector<Point> points;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream numbers(line);
        Point p;
        if (numbers >> p.x >> p.y) points.push_back(p);
    }
    return points;
}

// The most digits after the point that a number of the text has.
std::size_t most_decimals(const std::string& text) {
    static const std::regex kNumber(R"(-?\d+(\.(\d+))?)");
    std::size_t most = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kNumber); it != std::sregex_iterator(); ++it) {
        most = std::max<std::size_t>(most, (*it)[2].length());
    }
    return most;
}

class UserPathsTest : public ::testing::Test {
protected:
    MainWindowDriver window_;

    std::string preview_text() const { return window_.by_class("Text").call({"get", "1.0", "end-1c"}).str(); }
    std::string clipboard() const { return window_.interp().call({"clipboard", "get"}).str(); }

    // Saves through a button of the export panel into the scratch folder and reads the file back.
    std::string save_with(const std::string& button, const std::string& file) {
        const auto path = window_.scratch(file);
        window_.dialogs().save_file_answers.push_back(path);
        window_.click(window_.by_text(button));
        window_.settle();
        EXPECT_TRUE(std::filesystem::exists(path)) << button;
        return std::filesystem::exists(path) ? read_file(path) : std::string();
    }

    void choose_library_profile(const std::string& name) {
        window_.click(window_.by_text("Library Wing"));
        window_.choose(window_.field("Library profile"), name);
        window_.settle();
    }
};

TEST_F(UserPathsTest, DecimalsReachThePreviewCopyAndTheTextFiles) {
    window_.settle();
    ASSERT_GT(most_decimals(preview_text()), 3U);  // the default keeps more

    window_.click(window_.by_text("Advanced options"));
    window_.type(window_.field("Decimals"), "3");
    window_.settle();

    EXPECT_EQ(most_decimals(preview_text()), 3U);
    window_.click(window_.by_text("Copy"));
    window_.settle();
    EXPECT_EQ(most_decimals(clipboard()), 3U);
    EXPECT_EQ(clipboard(), preview_text());
    EXPECT_EQ(most_decimals(save_with("PTS", "wing.pts")), 3U);
    EXPECT_EQ(most_decimals(save_with("CSV", "wing.csv")), 3U);
}

TEST_F(UserPathsTest, SpanReachesTheStlWrittenFromTheWindow) {
    window_.type(window_.field("Span [mm]"), "137");
    window_.settle();
    const std::string stl = save_with("STL", "wing.stl");
    // The wing runs along Z from root to tip, in metres.
    static const std::regex kVertex(R"(vertex\s+\S+\s+\S+\s+(\S+))");
    double low = INFINITY, high = -INFINITY;
    for (auto it = std::sregex_iterator(stl.begin(), stl.end(), kVertex); it != std::sregex_iterator(); ++it) {
        const double z = std::stod((*it)[1].str());
        low = std::min(low, z);
        high = std::max(high, z);
    }
    EXPECT_NEAR(high - low, 0.137, 1e-9);
}

TEST_F(UserPathsTest, ALibraryProfilesStlSolidIsNamedAfterTheProfile) {
    choose_library_profile("Clark Y");
    const std::string stl = save_with("STL", "clark.stl");
    EXPECT_EQ(stl.substr(0, stl.find('\n')), "solid Clark_Y");
    EXPECT_EQ(stl.find("NACA"), std::string::npos);  // not the hidden code's name
}

TEST_F(UserPathsTest, MirrorsAndRotationShapeALibraryProfile) {
    choose_library_profile("NACA 2412");
    const std::vector<Point> plain = points_of(save_with("PTS", "plain.pts"));
    ASSERT_GT(plain.size(), 3U);

    // Both mirrors turn every point (x, y) into (-x, -y), in the same order.
    window_.click(window_.by_text("Mirror X axis"));
    window_.click(window_.by_text("Mirror Y axis"));
    window_.settle();
    const std::vector<Point> mirrored = points_of(save_with("PTS", "mirrored.pts"));
    ASSERT_EQ(mirrored.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(mirrored[i].x, -plain[i].x, 2e-6) << i;
        EXPECT_NEAR(mirrored[i].y, -plain[i].y, 2e-6) << i;
    }

    // A clockwise quarter turn of the unmirrored profile: (x, y) becomes (y, -x).
    window_.click(window_.by_text("Mirror X axis"));
    window_.click(window_.by_text("Mirror Y axis"));
    window_.type(window_.field("Rotation [deg]"), "90");
    window_.settle();
    const std::vector<Point> turned = points_of(save_with("PTS", "turned.pts"));
    ASSERT_EQ(turned.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(turned[i].x, plain[i].y, 2e-6) << i;
        EXPECT_NEAR(turned[i].y, -plain[i].x, 2e-6) << i;
    }
}

TEST_F(UserPathsTest, CurvedModeBendsALibraryProfile) {
    choose_library_profile("NACA 2412");
    const std::vector<Point> flat = points_of(save_with("PTS", "flat.pts"));
    window_.choose(window_.field("Mode"), "Curved profile (radius)");
    window_.type(window_.field("Radius [mm]"), "150");
    window_.settle();
    const std::vector<Point> bent = points_of(save_with("PTS", "bent.pts"));
    ASSERT_EQ(bent.size(), flat.size());
    // Bending onto an arc keeps the outline's points but moves them off their flat places.
    double largest_move = 0;
    for (std::size_t i = 0; i < flat.size(); ++i) {
        largest_move = std::max(largest_move, std::hypot(bent[i].x - flat[i].x, bent[i].y - flat[i].y));
    }
    EXPECT_GT(largest_move, 1e-3);
}

}  // namespace
}  // namespace fw::testing
