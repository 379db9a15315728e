/*
 * Writes DXF drawings and checks them as ezdxf reads them back, instead of comparing the text of
 * the file. read_back runs a Python script on the drawing and parses its line output into a
 * DxfReadback, which the expect_ helpers compare with the outline. Further tests cover refused
 * input, the closed spline computed without a file, and a DXF facility that fails to load. Those
 * last tests swap the facility loader through StandInLoader, which puts the previous one back when
 * it leaves scope.
 */
#include "core/exporters.hpp"
#include "core/number_text.hpp"
#include "export_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace fw {
namespace {

namespace fs = std::filesystem;
using test::ExportFolderTest;
using ::testing::HasSubstr;

// What ezdxf reads from a file.
struct DxfReadback {
    struct Entity {
        std::string type, layer;
        bool closed = false;
        int flags = 0;
        int degree = 0;
        std::size_t control_count = 0, knot_count = 0;
        std::vector<DxfPoint> points;  // polyline vertices or spline fit points
        std::vector<DxfPoint> curve;   // the spline drawn from control points and knots, at its knots
    };
    std::string version;
    // Holds the whole line for errors and for fixes alike, so an empty list means ezdxf neither
    // complained nor repaired anything.
    std::vector<std::string> audit;
    std::string insunits;
    std::vector<std::string> layers;
    std::vector<Entity> entities;
};

// Each output line starts with a key that decides how the rest is read; lines with other keys are
// skipped. Lines for degree, point and curve belong to the latest entity, so the script has to
// print the entity line before them.
DxfReadback read_back(const fs::path& dxf, const fs::path& scratch) {
    const std::string out = test::run_and_capture(
        {"/usr/bin/python3", FW_SOURCE_DIR "/tests/core/exporters/read_dxf.py", dxf.string()}, scratch);
    DxfReadback r;
    std::istringstream lines(out);
    std::string line;
    auto point = [](std::istringstream& s) {
        std::string x, y;
        s >> x >> y;
        // Coordinates are taken as words and converted by read_double; value() throws on a word
        // that is not a number, so a bad line cannot pass as a zero coordinate.
        return DxfPoint{read_double(x).value(), read_double(y).value()};
    };
    while (std::getline(lines, line)) {
        std::istringstream s(line);
        std::string key;
        s >> key;
        if (key == "version") {
            s >> r.version;
        } else if (key == "audit_error" || key == "audit_fix") {
            r.audit.push_back(line);
        } else if (key == "insunits") {
            s >> r.insunits;
        } else if (key == "layer") {
            std::string name;
            // Reading stops at white space, here and for the entity's layer, so layer names used
            // in these tests must not contain blanks.
            s >> name;
            r.layers.push_back(name);
        } else if (key == "entity") {
            DxfReadback::Entity e;
            int closed = 0;
            s >> e.type >> e.layer >> closed >> e.flags;
            e.closed = closed != 0;
            r.entities.push_back(e);
        } else if (key == "degree") {
            s >> r.entities.back().degree >> r.entities.back().control_count >> r.entities.back().knot_count;
        } else if (key == "point") {
            r.entities.back().points.push_back(point(s));
        } else if (key == "curve") {
            r.entities.back().curve.push_back(point(s));
        }
    }
    return r;
}

void expect_points_near(const std::vector<DxfPoint>& actual, const std::vector<double>& x, const std::vector<double>& y,
                        double tolerance) {
    // Guards the indexing below. ASSERT leaves only this helper, so the calling test goes on after
    // a mismatch. y must be as long as x, which is not checked.
    ASSERT_EQ(actual.size(), x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_NEAR(actual[i].x, x[i], tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, y[i], tolerance) << "point " << i;
    }
}

// A reader that ignores the fit data draws the spline through the same points: at the knots of
// its range the curve meets the fit points in order, and it ends where it starts.
void expect_curve_through_fit_points(const DxfReadback::Entity& e, double tolerance) {
    // front() and back() below need a curve that is not empty.
    ASSERT_GE(e.curve.size(), 2u);
    EXPECT_NEAR(e.curve.back().x, e.curve.front().x, tolerance);
    EXPECT_NEAR(e.curve.back().y, e.curve.front().y, tolerance);
    // The last curve point is left out because it was compared with the first one above. The
    // second bound stops the loop if there are fewer fit points than curve points.
    for (std::size_t k = 0; k + 1 < e.curve.size() && k < e.points.size(); ++k) {
        EXPECT_NEAR(e.curve[k].x, e.points[k].x, tolerance) << "knot " << k;
        EXPECT_NEAR(e.curve[k].y, e.points[k].y, tolerance) << "knot " << k;
    }
}

using DxfExport = ExportFolderTest;

TEST_F(DxfExport, ReadersSeeOneClosedEntityThroughTheSection) {
    for (const test::TestSection& section : test::test_sections(0.1, 40)) {
        // The expected outline is the section with its closing point, since the file is to hold
        // the loop with its end on its start.
        const ProfileXy closed = close_profile(section.outline.x, section.outline.y);
        for (const char* mode : {"polyline", "spline"}) {
            SCOPED_TRACE(section.name + ", " + mode);
            const fs::path path = file("section.dxf");
            write_dxf_cli(path, section.outline.x, section.outline.y, {.mode = parse_dxf_mode(mode)});
            const DxfReadback r = read_back(path, dir_);
            EXPECT_EQ(r.version, "AC1024");
            EXPECT_THAT(r.audit, ::testing::IsEmpty());
            EXPECT_EQ(r.insunits, "6");  // metres
            EXPECT_EQ(std::count(r.layers.begin(), r.layers.end(), "AIRFOIL"), 1);
            // ASSERT, because entities[0] is read next and a second entity would mean stray
            // geometry in the drawing.
            ASSERT_EQ(r.entities.size(), 1u);
            const DxfReadback::Entity& e = r.entities[0];
            EXPECT_EQ(e.type, std::string(mode) == "polyline" ? "LWPOLYLINE" : "SPLINE");
            EXPECT_EQ(e.layer, "AIRFOIL");
            EXPECT_TRUE(e.closed);
            expect_points_near(e.points, closed.x, closed.y, 1e-12);
            if (e.type == "SPLINE") {
                EXPECT_EQ(e.degree, 3);
                // A B-spline has as many knots as control points plus degree plus one; for degree
                // 3 that is 4 more, as with 7 control points and 11 knots.
                EXPECT_EQ(e.knot_count, e.control_count + 4);
                expect_curve_through_fit_points(e, 1e-12);
            }
        }
    }
}

TEST_F(DxfExport, ModeLayerAndClosingChoices) {
    const std::vector<double> open_x{0.0, 1.0, 1.0, 0.0}, open_y{0.0, 0.0, 0.5, 0.5};
    const std::vector<double> closed_x{0.0, 1.0, 1.0, 0.0, 0.0}, closed_y{0.0, 0.0, 0.5, 0.5, 0.0};
    // Within the closing tolerance of the first point: kept as the last vertex, nothing added.
    const std::vector<double> near_x{0.0, 1.0, 1.0, 0.0, 5e-9}, near_y{0.0, 0.0, 0.5, 0.5, 0.0};
    struct Case {
        const char* name;
        std::string mode, layer;
        // References to the vectors above, which outlive the cases; the expected outlines are
        // copies.
        const std::vector<double>&x, &y;
        const char* type;
        std::vector<double> expected_x, expected_y;
        // Layer "0" plus the requested one make 2. Asking for "0" itself adds none, so that case
        // expects 1.
        std::size_t layer_count;
    };
    const Case cases[] = {
        {"open polyline", "polyline", "AIRFOIL", open_x, open_y, "LWPOLYLINE", closed_x, closed_y, 2},
        {"closed polyline", "polyline", "AIRFOIL", closed_x, closed_y, "LWPOLYLINE", closed_x, closed_y, 2},
        {"nearly closed polyline", "polyline", "AIRFOIL", near_x, near_y, "LWPOLYLINE", near_x, near_y, 2},
        {"spline", "spline", "AIRFOIL", open_x, open_y, "SPLINE", closed_x, closed_y, 2},
        {"empty mode", "", "AIRFOIL", open_x, open_y, "SPLINE", closed_x, closed_y, 2},
        {"mode normalised", " Polyline ", "AIRFOIL", open_x, open_y, "LWPOLYLINE", closed_x, closed_y, 2},
        {"layer already there", "polyline", "0", open_x, open_y, "LWPOLYLINE", closed_x, closed_y, 1},
        {"own layer", "spline", "Wing-Root_1", open_x, open_y, "SPLINE", closed_x, closed_y, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = file("choice.dxf");
        write_dxf_cli(path, c.x, c.y, {.layer = c.layer, .mode = parse_dxf_mode(c.mode)});
        const DxfReadback r = read_back(path, dir_);
        EXPECT_THAT(r.audit, ::testing::IsEmpty());
        // ezdxf adds its "Defpoints" layer when it loads a drawing.
        EXPECT_EQ(
            std::count_if(r.layers.begin(), r.layers.end(), [](const std::string& l) { return l != "Defpoints"; }),
            static_cast<long>(c.layer_count));
        ASSERT_EQ(r.entities.size(), 1u);
        EXPECT_EQ(r.entities[0].type, c.type);
        EXPECT_EQ(r.entities[0].layer, c.layer);
        EXPECT_TRUE(r.entities[0].closed);
        // Zero tolerance: the coordinates must come back from the text of the file as exactly the
        // same doubles, including the 5e-9 of the nearly closed outline.
        expect_points_near(r.entities[0].points, c.expected_x, c.expected_y, 0.0);
        if (r.entities[0].type == "SPLINE") {
            expect_curve_through_fit_points(r.entities[0], 1e-12);
        }
    }
}

TEST_F(DxfExport, DegenerateOutlinesStillGiveReadableSplines) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        // Counts the closing point. The triangle's 3 points become 4, and two points become 3,
        // there and back. The outline with repeated points already ends where it starts, so its 6
        // points stay 6, repeats included.
        std::size_t fit_points;
    };
    const Case cases[] = {
        {"triangle", {0.0, 1.0, 0.2}, {0.0, 0.1, 0.6}, 4},
        {"repeated points", {0.0, 1.0, 1.0, 1.0, 0.3, 0.0}, {0.0, 0.0, 0.0, 0.4, 0.5, 0.0}, 6},
        {"two points", {0.0, 1.0}, {0.0, 0.25}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = file("degenerate.dxf");
        write_dxf_cli(path, c.x, c.y);
        const DxfReadback r = read_back(path, dir_);
        EXPECT_THAT(r.audit, ::testing::IsEmpty());
        ASSERT_EQ(r.entities.size(), 1u);
        EXPECT_TRUE(r.entities[0].closed);
        EXPECT_EQ(r.entities[0].points.size(), c.fit_points);
        // A spline drawn from control points and knots must exist even here, and front() and
        // back() below need at least one point.
        ASSERT_FALSE(r.entities[0].curve.empty());
        EXPECT_NEAR(r.entities[0].curve.front().x, c.x[0], 1e-12);
        EXPECT_NEAR(r.entities[0].curve.back().y, c.y[0], 1e-12);
    }
}

TEST_F(DxfExport, FailuresLeaveNoFileAndAnExistingOneUntouched) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> x{0.0, 1.0, 0.5}, y{0.0, 0.0, 0.4};
    const fs::path path = file("kept.dxf");
    // The old text stands for a user's earlier drawing; reading it back after the refused calls
    // shows that none of them opened the file for writing.
    test::write_text(path, "old drawing");
    EXPECT_THROW(write_dxf_cli(path, std::vector<double>{0.0, nan, 0.5}, y), std::invalid_argument);
    EXPECT_THROW(write_dxf_cli(path, x, std::vector<double>{0.0, inf, 0.4}, {.mode = DxfMode::polyline}),
                 std::invalid_argument);
    // DXF stores one value per line, so a line break inside a layer name would split the value and
    // shift everything after it.
    EXPECT_THROW(write_dxf_cli(path, x, y, {.layer = "bad\nlayer"}), std::invalid_argument);
    EXPECT_THROW(write_dxf_cli(path, x, y, {.layer = "a/b"}), std::invalid_argument);
    EXPECT_EQ(test::read_file(path), "old drawing");
    // Bad input throws invalid_argument, while a folder that does not exist is a runtime_error.
    // Neither type derives from the other, so the two checks cannot stand in for each other.
    EXPECT_THROW(write_dxf_cli(file("missing") / "out.dxf", x, y), std::runtime_error);
    // entries() lists temporary files too, so this also shows that no partial file stayed behind.
    EXPECT_THAT(entries(), ::testing::ElementsAre("kept.dxf"));
}

TEST(ClosedInterpolatingSpline, WrapsControlPointsRoundTheLoop) {
    const BSplineData none = closed_interpolating_spline({});
    EXPECT_TRUE(none.control_points.empty());
    EXPECT_TRUE(none.knots.empty());

    // Two equal points have no length to spread knots over. The result is a straight piece of
    // degree 1 from the point to itself, with 2 + 1 + 1 = 4 knots.
    const BSplineData point = closed_interpolating_spline({{2.0, 3.0}, {2.0, 3.0}});
    EXPECT_EQ(point.degree, 1);
    EXPECT_EQ(point.control_points, (std::vector<DxfPoint>{{2.0, 3.0}, {2.0, 3.0}}));
    EXPECT_EQ(point.knots, (std::vector<double>{0.0, 0.0, 1.0, 1.0}));

    // Five points with the closing one, so four distinct corners. Repeating the first three
    // control points at the end gives 4 + 3 = 7, and degree 3 needs 7 + 4 = 11 knots.
    const std::vector<DxfPoint> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    const BSplineData cubic = closed_interpolating_spline(square);
    EXPECT_EQ(cubic.degree, 3);
    ASSERT_EQ(cubic.control_points.size(), 7u);
    ASSERT_EQ(cubic.knots.size(), 11u);
    // The last three control points equal the first three, which with uniform knots makes the
    // curve join itself smoothly.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(cubic.control_points[i], cubic.control_points[i + 4]);
    // Equal chords: uniform knots, and the textbook control points of a uniform closed
    // interpolation of the unit square, (3/2 p_k - 1/4 (p_k-1 + p_k+1)).
    EXPECT_EQ(cubic.knots, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Control point 1 belongs to corner (0,0), whose neighbours are (0,1) and (1,0): 3/2 * 0 - 1/4
    // * (0 + 1) = -0.25 in both coordinates. Control point 3 belongs to (1,1): 3/2 - 1/4 * (1 + 0)
    // = 1.25.
    EXPECT_NEAR(cubic.control_points[1].x, -0.25, 1e-15);
    EXPECT_NEAR(cubic.control_points[1].y, -0.25, 1e-15);
    EXPECT_NEAR(cubic.control_points[3].x, 1.25, 1e-15);
    EXPECT_NEAR(cubic.control_points[3].y, 1.25, 1e-15);
}

// The install offer and the three load failures, through a stand-in loader.
class RecordingPrompter : public Prompter {
public:
    explicit RecordingPrompter(bool answer) : answer_(answer) {}
    bool ask_yes_no(const std::string& title, const std::string& message) override {
        // Title and message are joined with a bar so that one string comparison checks both.
        questions.push_back(title + "|" + message);
        return answer_;
    }
    void show_error(const std::string& title, const std::string& message) override {
        errors.push_back(title + "|" + message);
    }
    std::vector<std::string> questions, errors;

private:
    bool answer_;
};

// Replaces the facility loader for as long as the object lives. The installed function holds this
// object's address, so the object must stay in place until its destructor restores the previous
// loader.
class StandInLoader {
public:
    explicit StandInLoader(int failing_loads) : failing_(failing_loads) {
        previous_ = set_dxf_facility_loader([this] {
            ++calls;
            // The count is tested before it drops. With 1, the first load throws and the second
            // returns the built-in facility; with 2, the load after an installation fails as well.
            if (failing_-- > 0) throw DxfFacilityMissing("dxf-writer", "dxf-writer is not present");
            return built_in_dxf_facility();
        });
    }
    ~StandInLoader() { set_dxf_facility_loader(previous_); }
    int calls = 0;

private:
    int failing_;
    DxfFacilityLoader previous_;
};

using DxfLoader = ExportFolderTest;

TEST_F(DxfLoader, MissingFacilityOnTheCommandLineAndInTheWindow) {
    struct Case {
        const char* name;
        bool prompt_install;
        bool answer;
        // The commands true and false only succeed or fail, so nothing gets installed. The writer
        // appends the package name, as the expected text "true dxf-writer" shows.
        std::vector<std::string> installer;
        int failing_loads;
        const char* message;  // empty: the file is written
        std::size_t questions, error_boxes;
    };
    const Case cases[] = {
        {"command line",
         false,
         true,
         {"true"},
         1,
         "DXF export requires the package \"dxf-writer\". Install it with: apt-get install -y dxf-writer",
         0,
         0},
        {"declined",
         true,
         false,
         {"true"},
         1,
         "The package \"dxf-writer\" is not installed. Install it with: true dxf-writer",
         1,
         0},
        {"install failed", true, true, {"false"}, 1, "The package \"dxf-writer\" is not installed.", 1, 1},
        {"still not loadable",
         true,
         true,
         {"true"},
         2,
         "The package \"dxf-writer\" was installed but failed to load: dxf-writer is not present",
         1,
         0},
        {"installed", true, true, {"true"}, 1, "", 1, 0},
    };
    const std::vector<double> x{0.0, 1.0, 0.5}, y{0.0, 0.0, 0.4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the countdown and the call count start fresh and the
        // previous loader is back before the next case.
        StandInLoader loader(c.failing_loads);
        auto prompter = std::make_shared<RecordingPrompter>(c.answer);
        SetupSettings settings;
        // One prompter serves as window and console, so a question is recorded whichever of the
        // two is asked.
        settings.window_prompter = prompter;
        settings.console_prompter = prompter;
        settings.installer_command = c.installer;
        const fs::path path = file("loader.dxf");
        std::string message;
        bool cause_is_missing_facility = false;
        try {
            if (c.prompt_install) {
                write_dxf(path, x, y, {}, settings);
            } else {
                write_dxf_cli(path, x, y);
            }
        } catch (const std::runtime_error& e) {
            message = e.what();
            try {
                // Throws the exception nested in e, if there is one, so the handler below can
                // check that the original cause was kept. Without a nested cause nothing is thrown
                // and the flag stays false.
                std::rethrow_if_nested(e);
            } catch (const DxfFacilityMissing& cause) {
                cause_is_missing_facility = cause.package() == "dxf-writer";
            }
        }
        if (std::string(c.message).empty()) {
            EXPECT_EQ(message, "");
            EXPECT_TRUE(fs::exists(path));
            // One load that failed and one more after the installer succeeded.
            EXPECT_EQ(loader.calls, 2);
        } else {
            EXPECT_THAT(message, HasSubstr(c.message));
            EXPECT_TRUE(cause_is_missing_facility);
            EXPECT_FALSE(fs::exists(path));
        }
        // ASSERT, because questions[0] is read below when a question is expected. The command line
        // case expects none, although its prompter would have said yes.
        ASSERT_EQ(prompter->questions.size(), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(prompter->questions[0],
                      "Install dependencies|Missing dependencies: dxf-writer.\nInstall now?\n\n"
                      "Needed to export DXF files.");
        }
        ASSERT_EQ(prompter->errors.size(), c.error_boxes);
        if (c.error_boxes > 0) {
            EXPECT_THAT(prompter->errors[0], ::testing::StartsWith("Install failed|"));
        }
        // The next case uses the same path and may expect no file there. Removing a file that does
        // not exist is not an error.
        fs::remove(path);
    }
}

TEST_F(DxfLoader, AsksAgainOnEveryCallWhileMissing) {
    // Far more failures than the two calls below can use up, so the facility stays missing
    // throughout.
    StandInLoader loader(1000);
    auto prompter = std::make_shared<RecordingPrompter>(false);
    SetupSettings settings;
    settings.window_prompter = prompter;
    settings.console_prompter = prompter;
    const std::vector<double> x{0.0, 1.0, 0.5}, y{0.0, 0.0, 0.4};
    EXPECT_THROW(write_dxf(file("a.dxf"), x, y, {}, settings), std::runtime_error);
    EXPECT_THROW(write_dxf_polyline(file("a.dxf"), x, y, "AIRFOIL", settings), std::runtime_error);
    // One question from each call, through two different write functions: a refusal is not
    // remembered.
    EXPECT_EQ(prompter->questions.size(), 2u);
    EXPECT_THAT(entries(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace fw
