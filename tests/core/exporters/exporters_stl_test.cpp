#include "core/exporters.hpp"
#include "core/number_text.hpp"
#include "core/stl_cap.hpp"
#include "export_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <regex>
#include <sstream>
#include <utility>

namespace fw {
namespace {

namespace fs = std::filesystem;
using test::ExportFolderTest;

TEST(StlNumbers, ScientificWithNineDigitsAndTwoExponentDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.125, "1.250000000e-01"},
        {-3.0, "-3.000000000e+00"},
        {0.0, "0.000000000e+00"},
        {-0.0, "-0.000000000e+00"},
        {2.5e-10, "2.500000000e-10"},
        {1e-300, "1.000000000e-300"},
        {std::nan(""), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {0.2425356250363330, "2.425356250e-01"},
        {123456789012.0, "1.234567890e+11"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_scientific(c.value, 9), c.text) << c.value;
}

TEST(TriangleNormal, UnitRightHandedOrZeroForDegenerateTriangles) {
    struct Case {
        const char* name;
        Vertex3 v1, v2, v3;
        Vertex3 normal;
    };
    const Case cases[] = {
        {"counter-clockwise in xy", {0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 1}},
        {"clockwise in xy", {0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 0, -1}},
        {"side wall",
         {0.5, 0.0625, 0},
         {0.25, 0.125, 0},
         {0.25, 0.125, 0.5},
         {0.24253562503633297, 0.9701425001453319, 0}},
        {"collinear", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},
        {"twice the area at the threshold", {0, 0, 0}, {1e-15, 0, 0}, {0, 1, 0}, {0, 0, 0}},
        {"twice the area above it", {0, 0, 0}, {2e-15, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        // Edges whose products would overflow or underflow.
        {"huge", {0, 0, 0}, {1e300, 0, 0}, {0, 1e300, 1e300}, {0, -0.7071067811865475, 0.7071067811865475}},
        {"tiny next to huge", {0, 0, 0}, {1e-160, 0, 0}, {0, 1e160, 0}, {0, 0, 1}},
        {"tiny", {0, 0, 0}, {1e-160, 0, 0}, {0, 1e-160, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vertex3 n = detail::triangle_normal(c.v1, c.v2, c.v3);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(n[k], c.normal[k], 1e-15) << c.name << " component " << k;
    }
    // The second side triangle of a wall keeps the negative zero of its cross product.
    const Vertex3 n = detail::triangle_normal({0.5, 0.0625, 0}, {0.25, 0.125, 0.5}, {0.5, 0.0625, 0.5});
    EXPECT_TRUE(std::signbit(n[2]));
}

// One facet as written: normal and three vertices.
struct Facet {
    Vertex3 normal;
    std::array<Vertex3, 3> v;
};

// Every facet with its vertices, read line by line.
std::vector<Facet> read_facets(const std::string& text) {
    std::vector<Facet> facets;
    std::istringstream in(text);
    std::string line;
    std::size_t vertex = 0;
    auto three = [](std::istringstream& s) {
        Vertex3 v{};
        std::string w;
        for (double& c : v) {
            s >> w;
            c = read_double(w).value();
        }
        return v;
    };
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string a, b;
        s >> a;
        if (a == "facet") {
            s >> b;
            facets.push_back({three(s), {}});
            vertex = 0;
        } else if (a == "vertex") {
            facets.back().v[vertex++] = three(s);
        }
    }
    return facets;
}

using StlExport = ExportFolderTest;

TEST_F(StlExport, TriangleOutlineGivesTheWallFacetsThenOneFacetPerCap) {
    const std::vector<double> x{0.5, 0.25, 0.0}, y{0.0625, 0.125, 0.0};
    write_stl_ascii(file("tri.stl"), x, y, 0.5, "tri");
    const std::string text = test::read_file(file("tri.stl"));
    const std::string first_wall =
        "solid tri\n"
        "  facet normal 2.425356250e-01 9.701425001e-01 0.000000000e+00\n"
        "    outer loop\n"
        "      vertex 5.000000000e-01 6.250000000e-02 0.000000000e+00\n"
        "      vertex 2.500000000e-01 1.250000000e-01 0.000000000e+00\n"
        "      vertex 2.500000000e-01 1.250000000e-01 5.000000000e-01\n"
        "    endloop\n"
        "  endfacet\n"
        "  facet normal 2.425356250e-01 9.701425001e-01 -0.000000000e+00\n"
        "    outer loop\n"
        "      vertex 5.000000000e-01 6.250000000e-02 0.000000000e+00\n"
        "      vertex 2.500000000e-01 1.250000000e-01 5.000000000e-01\n"
        "      vertex 5.000000000e-01 6.250000000e-02 5.000000000e-01\n"
        "    endloop\n"
        "  endfacet\n";
    EXPECT_EQ(text.substr(0, first_wall.size()), first_wall);
    EXPECT_THAT(text, ::testing::EndsWith("  endfacet\nendsolid tri\n"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 8 * 7);
    const std::vector<Facet> facets = read_facets(text);
    ASSERT_EQ(facets.size(), 8u);
    // Root cap from the last point, reversed, facing -Z; tip cap from the first point, facing +Z.
    const Vertex3 a{0.5, 0.0625, 0}, b{0.25, 0.125, 0}, c{0, 0, 0};
    EXPECT_EQ(facets[6].v, (std::array<Vertex3, 3>{c, b, a}));
    EXPECT_EQ(facets[6].normal, (Vertex3{0, 0, -1}));
    EXPECT_EQ(facets[7].v,
              (std::array<Vertex3, 3>{Vertex3{0.5, 0.0625, 0.5}, Vertex3{0.25, 0.125, 0.5}, Vertex3{0, 0, 0.5}}));
    EXPECT_EQ(facets[7].normal, (Vertex3{0, 0, 1}));
}

TEST_F(StlExport, ConvexCapsKeepTheFanAndRepeatedPointsGiveZeroNormals) {
    // Square with its second corner repeated: no wall for the zero-length edge, a degenerate cap facet.
    const std::vector<double> x{0.0, 1.0, 1.0, 1.0, 0.0}, y{0.0, 0.0, 0.0, 1.0, 1.0};
    write_stl_ascii(file("square.stl"), x, y, 2.0);
    const std::vector<Facet> facets = read_facets(test::read_file(file("square.stl")));
    ASSERT_EQ(facets.size(), 8u + 3u + 3u);
    // Root: fan from P4 over P4 P3 P2 P1 P0; tip: fan from P0 over P0 .. P4.
    const auto p = [&](std::size_t i, double z) { return Vertex3{x[i], y[i], z}; };
    const std::array<Vertex3, 3> root[] = {
        {p(4, 0), p(3, 0), p(2, 0)}, {p(4, 0), p(2, 0), p(1, 0)}, {p(4, 0), p(1, 0), p(0, 0)}};
    const std::array<Vertex3, 3> tip[] = {
        {p(0, 2), p(1, 2), p(2, 2)}, {p(0, 2), p(2, 2), p(3, 2)}, {p(0, 2), p(3, 2), p(4, 2)}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(facets[8 + i].v, root[i]) << "root " << i;
        EXPECT_EQ(facets[11 + i].v, tip[i]) << "tip " << i;
    }
    EXPECT_EQ(facets[9].normal, (Vertex3{0, 0, 0}));   // P4 P2 P1 with P1 = P2
    EXPECT_EQ(facets[11].normal, (Vertex3{0, 0, 0}));  // P0 P1 P2
    EXPECT_EQ(facets[8].normal, (Vertex3{0, 0, -1}));
    EXPECT_EQ(facets[12].normal, (Vertex3{0, 0, 1}));
}

TEST_F(StlExport, ClosedAndOpenOutlinesAndSolidNames) {
    const std::vector<double> open_x{0.0, 1.0, 1.0, 0.0}, open_y{0.0, 0.0, 0.3, 0.3};
    const std::vector<double> closed_x{0.0, 1.0, 1.0, 0.0, 0.0}, closed_y{0.0, 0.0, 0.3, 0.3, 0.0};
    write_stl_ascii(file("open.stl"), open_x, open_y, 1.0);
    write_stl_ascii(file("closed.stl"), closed_x, closed_y, 1.0);
    const std::string open_text = test::read_file(file("open.stl"));
    EXPECT_EQ(open_text, test::read_file(file("closed.stl")));
    EXPECT_THAT(open_text, ::testing::StartsWith("solid airfoil\n  facet normal "));
    EXPECT_THAT(open_text, ::testing::EndsWith("endsolid airfoil\n"));
    EXPECT_EQ(open_text.find('\r'), std::string::npos);
    EXPECT_EQ(open_text.find("\n\n"), std::string::npos);

    for (const std::string name : {"NACA 2412 wing", ""}) {
        write_stl_ascii(file("named.stl"), open_x, open_y, 1.0, name);
        const std::string text = test::read_file(file("named.stl"));
        EXPECT_THAT(text, ::testing::StartsWith("solid " + name + "\n"));
        EXPECT_THAT(text, ::testing::EndsWith("\nendsolid " + name + "\n"));
    }
}

TEST_F(StlExport, FailuresLeaveAnExistingFileUntouched) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> x, y;
        double span;
        const char* message;
    };
    const Case cases[] = {
        {"zero span", {0, 1, 0}, {0, 0, 1}, 0.0, "Span must be greater than zero."},
        {"negative span", {0, 1, 0}, {0, 0, 1}, -1.0, "Span must be greater than zero."},
        {"infinite span", {0, 1, 0}, {0, 0, 1}, inf, "Span must be a finite number."},
        {"two points", {0, 1, 0}, {0, 0, 0}, 1.0, "Profile must contain at least 3 unique points."},
        {"no edge", {0, 0, 0, 1e-13}, {0, 0, 0, 0}, 1.0, "Unable to build 3D mesh from the current profile."},
        {"nan", {0, nan, 0}, {0, 0, 1}, 1.0, "Coordinates must be finite numbers."},
        {"inf", {0, 1, 0}, {0, -inf, 1}, 1.0, "Coordinates must be finite numbers."},
        // The mesh's errors come before the refusal of non-finite numbers.
        {"nan and zero span", {0, nan, 0}, {0, 0, 1}, 0.0, "Span must be greater than zero."},
        {"nan and two points", {0, nan, 0}, {0, 0, 0}, 1.0, "Profile must contain at least 3 unique points."},
    };
    const fs::path path = file("kept.stl");
    test::write_text(path, "old solid");
    for (const Case& c : cases) {
        try {
            write_stl_ascii(path, c.x, c.y, c.span);
            ADD_FAILURE() << c.name << " was written";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
    // A target that cannot be replaced: the folder keeps no partial file.
    fs::create_directory(file("folder.stl"));
    const std::vector<double> x{0, 1, 0}, y{0, 0, 1};
    EXPECT_THROW(write_stl_ascii(file("folder.stl"), x, y, 1.0), std::runtime_error);
    EXPECT_EQ(test::read_file(path), "old solid");
    EXPECT_THAT(entries(), ::testing::ElementsAre("folder.stl", "kept.stl"));
}

// Ray casting: is the point inside the closed outline?
bool inside_outline(const std::vector<double>& x, const std::vector<double>& y, double px, double py) {
    bool inside = false;
    for (std::size_t i = 0, j = x.size() - 1; i < x.size(); j = i++) {
        if ((y[i] > py) != (y[j] > py) && px < (x[j] - x[i]) * (py - y[i]) / (y[j] - y[i]) + x[i]) inside = !inside;
    }
    return inside;
}

double facet_xy_area(const Facet& f) {
    return 0.5 *
           ((f.v[1][0] - f.v[0][0]) * (f.v[2][1] - f.v[0][1]) - (f.v[1][1] - f.v[0][1]) * (f.v[2][0] - f.v[0][0]));
}

// The fan of the outline from its first point reaches outside for a cambered section.
bool first_point_fan_leaves_outline(const ProfileXy& outline) {
    const ProfileXy open = strip_duplicate_closing_point(outline.x, outline.y);
    const double orientation = test::twice_signed_area(open.x, open.y);
    for (std::size_t i = 1; i + 1 < open.x.size(); ++i) {
        const double c = (open.x[i] - open.x[0]) * (open.y[i + 1] - open.y[0]) -
                         (open.y[i] - open.y[0]) * (open.x[i + 1] - open.x[0]);
        if (c * orientation < 0) return true;
    }
    return false;
}

struct AdmeshReport {
    std::map<std::string, std::string> values;
    std::string get(const std::string& key) const { return values.count(key) ? values.at(key) : "?"; }
};

AdmeshReport run_admesh(const fs::path& stl, const fs::path& scratch) {
    const std::string out = test::run_and_capture({"admesh", stl.string()}, scratch);
    AdmeshReport report;
    std::istringstream in(out);
    std::string line;
    // "Key   :   value [value]" items, two of them on some lines.
    const std::regex item(R"(([A-Za-z][A-Za-z0-9 ]*?)\s*:\s*(\S+))");
    while (std::getline(in, line)) {
        for (std::sregex_iterator it(line.begin(), line.end(), item), end; it != end; ++it) {
            report.values.emplace((*it)[1].str(), (*it)[2].str());
        }
    }
    return report;
}

// Whether a reader that takes the vertices as single-precision numbers, as admesh does, finds the
// facet's normal again: the cross product of the rounded edges, unless its length is below 1e-12,
// normalised, within 0.001 of the written normal in every component.
bool single_precision_reader_agrees(const Facet& f) {
    std::array<std::array<float, 3>, 3> v{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t k = 0; k < 3; ++k) v[i][k] = static_cast<float>(f.v[i][k]);
    }
    std::array<float, 3> a{}, b{};
    for (std::size_t k = 0; k < 3; ++k) {
        a[k] = v[1][k] - v[0][k];
        b[k] = v[2][k] - v[0][k];
    }
    const auto product = [&](std::size_t i, std::size_t j) {
        return static_cast<float>(static_cast<double>(a[i]) * b[j] - static_cast<double>(a[j]) * b[i]);
    };
    const std::array<float, 3> n{product(1, 2), product(2, 0), product(0, 1)};
    const double length = std::sqrt(static_cast<double>(n[0]) * n[0] + static_cast<double>(n[1]) * n[1] +
                                    static_cast<double>(n[2]) * n[2]);
    if (length < 1e-12) return false;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!(std::fabs(n[k] / length - f.normal[k]) < 0.001)) return false;
    }
    return true;
}

// Writes the wing and checks it as an independent reader sees it: a closed solid facing outward
// that admesh repairs nothing in, and caps inside the outline covering the section once, each cap
// facet's normal found again in single precision.
void expect_sound_wing(const ProfileXy& outline, double span, const fs::path& dir) {
    const fs::path path = dir / "wing.stl";
    write_stl_ascii(path, outline.x, outline.y, span, "NACA");
    const ProfileXy open = strip_duplicate_closing_point(outline.x, outline.y);
    const std::size_t m = open.x.size();
    const double area = std::fabs(test::twice_signed_area(open.x, open.y)) / 2.0;

    const AdmeshReport report = run_admesh(path, dir);
    EXPECT_EQ(report.get("Number of facets"), std::to_string(4 * m - 4));
    for (const char* key : {"Total disconnected facets", "Degenerate facets", "Edges fixed", "Facets reversed",
                            "Backwards edges", "Normals fixed"}) {
        EXPECT_EQ(report.get(key), "0") << key;
    }
    EXPECT_EQ(report.get("Number of parts"), "1");
    const double volume = read_double(report.get("Volume")).value_or(-1.0);
    // admesh prints six decimals.
    EXPECT_NEAR(volume, area * span, std::max(1e-3 * area * span, 1e-6));

    double root_area = 0.0, tip_area = 0.0;
    for (const Facet& f : read_facets(test::read_file(path))) {
        const bool root = f.v[0][2] == 0.0 && f.v[1][2] == 0.0 && f.v[2][2] == 0.0;
        const bool tip = f.v[0][2] == span && f.v[1][2] == span && f.v[2][2] == span;
        if (!root && !tip) continue;
        const double a = facet_xy_area(f);
        EXPECT_TRUE(root ? a < 0 : a > 0);
        EXPECT_EQ(f.normal[2], root ? -1.0 : 1.0);
        EXPECT_TRUE(single_precision_reader_agrees(f)) << "cap facet at " << f.v[0][0] << ", " << f.v[0][1];
        const double cx = (f.v[0][0] + f.v[1][0] + f.v[2][0]) / 3.0;
        const double cy = (f.v[0][1] + f.v[1][1] + f.v[2][1]) / 3.0;
        EXPECT_TRUE(inside_outline(open.x, open.y, cx, cy)) << "cap facet centre " << cx << ", " << cy;
        (root ? root_area : tip_area) += std::fabs(a);
    }
    // The file holds ten significant digits.
    EXPECT_NEAR(root_area, area, 1e-9 * area);
    EXPECT_NEAR(tip_area, area, 1e-9 * area);
}

TEST_F(StlExport, IndependentReaderSeesAClosedOutwardSolidWithCapsInsideTheOutline) {
    bool some_fan_leaves_outline = false;
    std::vector<test::TestSection> sections = test::test_sections(1.0, 60);
    // Bent over more than half a circle: no fan and no sweep covers its cap.
    FormValues strongly_bent;
    strongly_bent.code = "6409";
    strongly_bent.chord = 1.0;
    strongly_bent.n_side = 60;
    strongly_bent.mode = SectionMode::curved;
    strongly_bent.radius = 0.3;
    strongly_bent.curvature_dir = CurvatureDirection::concave;
    strongly_bent.keep_developed_chord = true;
    sections.push_back({"6409 strongly bent", generate_airfoil_xy(strongly_bent)});
    for (const test::TestSection& section : sections) {
        SCOPED_TRACE(section.name);
        expect_sound_wing(section.outline, 2.0, dir_);
        some_fan_leaves_outline = some_fan_leaves_outline || first_point_fan_leaves_outline(section.outline);
    }
    // The sections include ones the plain fan would not have covered.
    EXPECT_TRUE(some_fan_leaves_outline);
}

// Wings of the program's default size for one code: a reader computing in single precision finds
// a normal for every cap facet at every point count, flat, bent either way, mirrored and rotated.
// That reader drops a normal whose unnormalised length (twice the facet's area) is below 1e-12 in
// the file's units: the Delaunay triangles at the trailing edge of a 100 mm section at 400 points
// per side are below that, the cover written is not.
class StlCapQuality : public ExportFolderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StlCapQuality, AdmeshRepairsNothing) {
    for (const long long n_side : {50, 100, 200, 400}) {
        FormValues flat;
        flat.code = GetParam();
        flat.chord = 0.1;
        flat.n_side = n_side;
        FormValues concave = flat;
        concave.mode = SectionMode::curved;
        concave.radius = 1.2 * flat.chord;
        concave.curvature_dir = CurvatureDirection::concave;
        concave.keep_developed_chord = true;
        FormValues convex = concave;
        convex.curvature_dir = CurvatureDirection::convex;
        convex.angle_deg = -12.0;
        FormValues mirrored = flat;
        mirrored.mirror_x = true;
        FormValues rotated = flat;
        rotated.angle_deg = 37.0;
        FormValues everything = concave;
        everything.mirror_y = true;
        everything.angle_deg = 200.0;
        for (const auto& [name, values] :
             {std::pair{"flat", flat}, std::pair{"bent concave", concave}, std::pair{"bent convex", convex},
              std::pair{"mirrored", mirrored}, std::pair{"rotated", rotated},
              std::pair{"bent mirrored rotated", everything}}) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(n_side) + " points per side");
            expect_sound_wing(generate_airfoil_xy(values), 0.2, dir_);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, StlCapQuality, ::testing::Values("0012", "2412", "4412", "6409", "9612", "2415"));

// Polygons for the cap triangulation: index triangles with the polygon's winding, covering it once.
TEST(TriangulateCap, CoversEveryKindOfOutlineOnce) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 2>> corners;
    };
    std::vector<std::array<double, 2>> comb;  // teeth along one side: monotone, but no fan
    for (int i = 0; i < 6; ++i) {
        comb.push_back({2.0 * i, 0.0});
        comb.push_back({2.0 * i + 1.0, 0.0});
        comb.push_back({2.0 * i + 1.0, 2.0 + i % 2});
    }
    comb.push_back({12.0, 0.0});
    comb.push_back({12.0, 5.0});
    comb.push_back({-1.0, 5.0});
    comb.push_back({-1.0, 1.0});
    std::reverse(comb.begin(), comb.end());  // the comb's teeth hang from the top edge
    std::vector<std::array<double, 2>> comb_cw(comb.rbegin(), comb.rend());
    // Three quarters of a ring, as a strongly bent section: monotone in no direction.
    std::vector<std::array<double, 2>> crescent;
    for (int k = 0; k <= 40; ++k) {
        const double t = 1.5 * 3.141592653589793 * k / 40;
        crescent.push_back({1.2 * std::cos(t), 1.2 * std::sin(t)});
    }
    for (int k = 40; k >= 0; --k) {
        const double t = 1.5 * 3.141592653589793 * k / 40;
        crescent.push_back({std::cos(t), std::sin(t)});
    }
    const Case cases[] = {
        {"convex", {{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}}},
        {"U from the corner", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"U clockwise", {{0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}, {0, 0}}},
        {"collinear stretch", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {1.5, 0.2}, {0, 1}}},
        {"comb", comb},
        {"comb clockwise", comb_cw},
        {"S", {{0, 0}, {3, 0}, {3, 3}, {1, 3}, {1, 4}, {3, 4}, {3, 5}, {0, 5}, {0, 2}, {2, 2}, {2, 1}, {0, 1}}},
        {"crescent", crescent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CapTriangle> triangles = triangulate_cap(c.corners);
        const std::size_t n = c.corners.size();
        EXPECT_EQ(triangles.size(), n - 2);
        std::vector<double> x, y;
        for (const auto& p : c.corners) {
            x.push_back(p[0]);
            y.push_back(p[1]);
        }
        const double twice_area = test::twice_signed_area(x, y);
        double covered = 0.0;
        for (const CapTriangle& t : triangles) {
            const auto &a = c.corners[t[0]], &b = c.corners[t[1]], &d = c.corners[t[2]];
            const double twice = (b[0] - a[0]) * (d[1] - a[1]) - (b[1] - a[1]) * (d[0] - a[0]);
            EXPECT_GT(twice * twice_area, 0.0);
            EXPECT_TRUE(inside_outline(x, y, (a[0] + b[0] + d[0]) / 3, (a[1] + b[1] + d[1]) / 3));
            covered += twice;
        }
        EXPECT_NEAR(covered, twice_area, 1e-12);
    }
}

}  // namespace
}  // namespace fw
