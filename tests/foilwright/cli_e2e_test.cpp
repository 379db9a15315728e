// The built program run as a process: help, usage errors, export, analyze, setup and the window
// start without a display, each with its exact output and exit status.
#include "e2e_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace fw::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Matched as a prefix of standard error for faults reported against the whole program. The newline
// is part of the match, so the usage must end right after the dots.
const char* const kMainUsage = "usage: foilwright [-h] {export,analyze,setup} ...\n";

// Compared whole with standard output, so each blank, line wrap and the final newline counts. Its
// first line is repeated in kMainUsage and in the help cases below; the three have to change
// together.
const char* const kMainHelp =
    "usage: foilwright [-h] {export,analyze,setup} ...\n"
    "\n"
    "Foilwright CLI (GUI remains the default with no arguments).\n"
    "\n"
    "positional arguments:\n"
    "  {export,analyze,setup}\n"
    "    export              Export NACA 4-digit profile to .pts, .dxf, .stl, or\n"
    "                        .csv.\n"
    "    analyze             Quick aerodynamic estimate for a NACA 4-digit profile.\n"
    "    setup               Install runtime packages and external assets\n"
    "                        (airfoil.db, XFOIL).\n"
    "\n"
    "options:\n"
    "  -h, --help            show this help message and exit\n";

// The descriptions start after 21 characters here: an indent of 2, the 17 of the longest option,
// --skip-airfoil-db, and a gap of 2. The other help texts start theirs after 24.
const char* const kSetupHelp =
    "usage: foilwright setup [-h] [--yes] [--skip-packages] [--skip-airfoil-db]\n"
    "                        [--skip-xfoil]\n"
    "\n"
    "options:\n"
    "  -h, --help         show this help message and exit\n"
    "  --yes              Install without interactive confirmation prompts.\n"
    "  --skip-packages    Skip the runtime package installation check.\n"
    "  --skip-airfoil-db  Skip airfoil.db update/download.\n"
    "  --skip-xfoil       Skip XFOIL download.\n";

// A description shares the option's line only if the option leaves a gap before character 24.
// "--chord-mm CHORD_MM" ends at 2 + 19 = 21 and fits; "--points-side POINTS_SIDE" ends at 2 + 25 =
// 27, so its description goes to the next line.
const char* const kExportHelp =
    "usage: foilwright export [-h] [--format {pts,dxf,stl,csv}]\n"
    "                         [--dxf-mode {spline,polyline}]\n"
    "                         [--pts-format {xyz,xy}] [--csv-format {xyz,xy}]\n"
    "                         [-o OUTPUT] [--chord-mm CHORD_MM]\n"
    "                         [--points-side POINTS_SIDE]\n"
    "                         [--rotation-deg ROTATION_DEG] [--span-mm SPAN_MM]\n"
    "                         [--mirror-x] [--mirror-y] [--decimals DECIMALS]\n"
    "                         code\n"
    "\n"
    "positional arguments:\n"
    "  code                  NACA 4-digit code, e.g. 2412.\n"
    "\n"
    "options:\n"
    "  -h, --help            show this help message and exit\n"
    "  --format {pts,dxf,stl,csv}\n"
    "                        Output format (default: pts).\n"
    "  --dxf-mode {spline,polyline}\n"
    "                        DXF entity type (default: spline).\n"
    "  --pts-format {xyz,xy}\n"
    "                        PTS format (default: xyz).\n"
    "  --csv-format {xyz,xy}\n"
    "                        CSV format (default: xyz).\n"
    "  -o OUTPUT, --output OUTPUT\n"
    "                        Output file path. Default: NACA<code>.<format>\n"
    "  --chord-mm CHORD_MM   Chord in millimeters (default: 100).\n"
    "  --points-side POINTS_SIDE\n"
    "                        Points per side (default: 100).\n"
    "  --rotation-deg ROTATION_DEG\n"
    "                        Clockwise rotation in degrees.\n"
    "  --span-mm SPAN_MM     Span in millimeters (used for .stl, default: 200).\n"
    "  --mirror-x            Mirror across X axis.\n"
    "  --mirror-y            Mirror across Y axis.\n"
    "  --decimals DECIMALS   Decimals for .pts output (default: 6).\n";

// Wrapped usage lines are indented by the length of "usage: foilwright analyze ", 7 + 11 + 8 = 26
// blanks; for export it is 25 and for setup 24. The choice "salt water" holds a blank and stands
// unquoted between the braces.
const char* const kAnalyzeHelp =
    "usage: foilwright analyze [-h] [--velocity-kmh VELOCITY_KMH]\n"
    "                          [--span-mm SPAN_MM] [--chord-mm CHORD_MM]\n"
    "                          [--alpha-deg ALPHA_DEG] [--mirror-x]\n"
    "                          [--fluid {air,water,salt water,custom}]\n"
    "                          [--density DENSITY] [--viscosity VISCOSITY]\n"
    "                          code\n"
    "\n"
    "positional arguments:\n"
    "  code                  NACA 4-digit code, e.g. 0012.\n"
    "\n"
    "options:\n"
    "  -h, --help            show this help message and exit\n"
    "  --velocity-kmh VELOCITY_KMH\n"
    "                        Flow speed in km/h (default: 50).\n"
    "  --span-mm SPAN_MM     Span in millimeters (default: 200).\n"
    "  --chord-mm CHORD_MM   Chord in millimeters (default: 100).\n"
    "  --alpha-deg ALPHA_DEG\n"
    "                        Angle of attack in degrees (default: 0).\n"
    "  --mirror-x            Invert the airfoil vertically for aero\n"
    "                        sign/convention.\n"
    "  --fluid {air,water,salt water,custom}\n"
    "                        Fluid preset (default: water).\n"
    "  --density DENSITY     Density [kg/m^3] for --fluid custom.\n"
    "  --viscosity VISCOSITY\n"
    "                        Dynamic viscosity [Pa*s] for --fluid custom.\n";

// Splits at newlines and drops them. "a\nb" and "a\nb\n" both give two lines and empty text gives
// none, so a test that cares about the final newline has to look at the text itself.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Used to pick the error out of a usage text that may span several lines. Text without lines gives
// an empty string, because back() on an empty vector is undefined; a silent run then fails as a
// plain mismatch.
std::string last_line(const std::string& text) {
    const auto lines = lines_of(text);
    return lines.empty() ? "" : lines.back();
}

// GoogleTest builds a new fixture object for each test, but all runs within one test share its
// folder. What one run leaves behind is seen by the next, and several tests below rely on that or
// clean up because of it.
class CliProcessTest : public ::testing::Test {
protected:
    // Relative output paths of a run land in work(), while the program's own database and xfoil
    // folders lie under prog(). Keeping them apart lets a test check that work() stayed empty.
    ProgramFolder folder{"e2e"};
};

TEST_F(CliProcessTest, HelpAtEachLevelGoesToStandardOutputWithStatusZero) {
    struct Case {
        std::vector<std::string> args;
        std::string first_line;
    };
    // Help wins over the other checks: export and analyze show it without a valid code, and it may
    // follow other options. "--he" works because a long option may be shortened as long as only
    // one option fits.
    const std::vector<Case> cases{
        {{"-h"}, "usage: foilwright [-h] {export,analyze,setup} ..."},
        {{"--help"}, "usage: foilwright [-h] {export,analyze,setup} ..."},
        {{"--he"}, "usage: foilwright [-h] {export,analyze,setup} ..."},
        {{"export", "-h"}, "usage: foilwright export [-h] [--format {pts,dxf,stl,csv}]"},
        {{"export", "--format", "stl", "--help"}, "usage: foilwright export [-h] [--format {pts,dxf,stl,csv}]"},
        {{"analyze", "-h", "not-a-code"}, "usage: foilwright analyze [-h] [--velocity-kmh VELOCITY_KMH]"},
        {{"setup", "--help"}, "usage: foilwright setup [-h] [--yes] [--skip-packages] [--skip-airfoil-db]"},
    };
    for (const auto& c : cases) {
        const auto r = folder.run(c.args);
        // The second argument is read only if there is one, since the cases with a bare help
        // option hold a single element.
        SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        // at(0) throws if the run printed nothing, which fails the test instead of reading past an
        // empty vector.
        EXPECT_EQ(lines_of(r.out).at(0), c.first_line);
    }
    // The table above compares first lines only; these four runs hold each level's text to its
    // full wording and layout.
    EXPECT_EQ(folder.run({"-h"}).out, kMainHelp);
    EXPECT_EQ(folder.run({"setup", "-h"}).out, kSetupHelp);
    EXPECT_EQ(folder.run({"export", "-h"}).out, kExportHelp);
    EXPECT_EQ(folder.run({"analyze", "--help"}).out, kAnalyzeHelp);

    const auto analyze = folder.run({"analyze", "-h"}).out;
    // The newline at the start of the fragment ties the option to the beginning of a line, so the
    // match cannot come from the usage block, where the same option stands in brackets.
    EXPECT_THAT(
        analyze,
        HasSubstr(
            "\n  --fluid {air,water,salt water,custom}\n                        Fluid preset (default: water).\n"));
    EXPECT_THAT(analyze, HasSubstr("\n  --mirror-x            Invert the airfoil vertically for aero\n                 "
                                   "       sign/convention.\n"));
    const auto exp = folder.run({"export", "-h"}).out;
    EXPECT_THAT(exp, HasSubstr("\n  -o OUTPUT, --output OUTPUT\n                        Output file path. Default: "
                               "NACA<code>.<format>\n"));
    // The positional argument closes the usage block, on a line of its own after 25 blanks, with
    // one empty line before the next heading.
    EXPECT_THAT(exp, HasSubstr("\n                         code\n\npositional arguments:\n  code                  NACA "
                               "4-digit code, e.g. 2412.\n"));
    // Even a help request creates the program's folders first.
    EXPECT_TRUE(std::filesystem::is_directory(folder.prog() / "database"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.prog() / "xfoil"));
}

// The level shown tells where a fault was found. A bad option value or a missing code is reported
// by the subcommand, but a surplus argument is reported by the main program, even after "export
// 2412".
TEST_F(CliProcessTest, UsageErrorsGoToStandardErrorWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string usage_start;  // which level's usage is shown
        std::string error_line;
    };
    const std::string main_usage = kMainUsage;
    // The subcommands' usage runs over several lines, so only its start is compared here; the help
    // test checks the rest.
    const std::string export_usage = "usage: foilwright export [-h]";
    const std::string analyze_usage = "usage: foilwright analyze [-h]";
    // A link beside the work folder, to a file that is not there.
    const std::filesystem::path link = folder.root() / "link.pts";
    // The target is relative, so it is resolved from the link's own folder, and the expected
    // message names missing.pts under root(). Placing the link outside work() keeps the emptiness
    // check at the end of this test valid.
    std::filesystem::create_symlink("missing.pts", link);
    // Several cases hold two faults and so fix the order of the checks: the code before the points
    // per side, the velocity before the custom fluid's missing values, the choice 'salt' before
    // the leftover 'water'. Decimals are checked for an stl export too. "-5e1" is not taken as a
    // value because of its leading dash, whereas plain negative numbers such as "-5" and "-1" are.
    const std::vector<Case> cases{
        {{"bogus"},
         main_usage,
         "foilwright: error: argument command: invalid choice: 'bogus' (choose from 'export', 'analyze', 'setup')"},
        {{"/some/file.pts"},
         main_usage,
         "foilwright: error: argument command: invalid choice: '/some/file.pts' (choose from 'export', 'analyze', "
         "'setup')"},
        {{"--bogus"}, main_usage, "foilwright: error: unrecognized arguments: --bogus"},
        {{"export"}, export_usage, "foilwright export: error: the following arguments are required: code"},
        {{"export", "2412", "--mirror"},
         export_usage,
         "foilwright export: error: ambiguous option: --mirror could match --mirror-x, --mirror-y"},
        {{"export", "2412", "--format", "PTS"},
         export_usage,
         "foilwright export: error: argument --format: invalid choice: 'PTS' (choose from 'pts', 'dxf', 'stl', 'csv')"},
        {{"export", "2412", "--rotation-deg", "-5e1"},
         export_usage,
         "foilwright export: error: argument --rotation-deg: expected one argument"},
        {{"export", "2412", "--points-side", "1.5"},
         export_usage,
         "foilwright export: error: argument --points-side: invalid int value: '1.5'"},
        {{"export", "2412", "--chord-mm", "abc"},
         export_usage,
         "foilwright export: error: argument --chord-mm: invalid float value: 'abc'"},
        {{"export", "2412", "--chord-mm=1e999"},
         export_usage,
         "foilwright export: error: argument --chord-mm: invalid float value: '1e999' (not a finite number)"},
        {{"analyze", "2412", "--alpha-deg", "nan"},
         analyze_usage,
         "foilwright analyze: error: argument --alpha-deg: invalid float value: 'nan' (not a finite number)"},
        {{"analyze", "2412", "--fluid", "salt", "water"},
         analyze_usage,
         "foilwright analyze: error: argument --fluid: invalid choice: 'salt' (choose from 'air', 'water', 'salt "
         "water', 'custom')"},
        {{"export", "2412", "--mirror-x=yes"},
         export_usage,
         "foilwright export: error: argument --mirror-x: ignored explicit argument 'yes'"},
        {{"export", "2412", "extra"}, main_usage, "foilwright: error: unrecognized arguments: extra"},
        {{"export", "2412", "-x"}, main_usage, "foilwright: error: unrecognized arguments: -x"},
        {{"setup", "--yes", "now"}, main_usage, "foilwright: error: unrecognized arguments: now"},
        // Errors raised while a subcommand runs are reported against the whole program.
        {{"export", "24X2", "--points-side", "1"},
         main_usage,
         "foilwright: error: NACA code must have 4 digits, for example 2412 or 0012."},
        {{"export", "2412", "--points-side", "1"},
         main_usage,
         "foilwright: error: Points per side must be at least 2."},
        {{"export", "2412", "--points-side", "100001"},
         main_usage,
         "foilwright: error: Points per side must be at most 100000."},
        // Whole numbers beyond any integer's range are refused by the same checks.
        {{"export", "2412", "--points-side", "99999999999999999999"},
         main_usage,
         "foilwright: error: Points per side must be at most 100000."},
        {{"export", "2412", "--points-side", "-99999999999999999999"},
         main_usage,
         "foilwright: error: Points per side must be at least 2."},
        {{"export", "2412", "--decimals", "+99999999999999999999"},
         main_usage,
         "foilwright: error: Decimals must be between 0 and 12."},
        {{"export", "2412", "--decimals", "13", "--format", "stl"},
         main_usage,
         "foilwright: error: Decimals must be between 0 and 12."},
        {{"export", "2412", "--decimals", "-1"}, main_usage, "foilwright: error: Decimals must be at least 0."},
        {{"export", "2412", "--span-mm", "0"}, main_usage, "foilwright: error: Span must be greater than zero."},
        {{"export", "2412", "--chord-mm", "-5"}, main_usage, "foilwright: error: Chord must be greater than zero."},
        {{"export", "2412", "-o", "missing/out.pts"},
         main_usage,
         "foilwright: error: [Errno 2] No such file or directory: 'missing/out.pts'"},
        {{"export", "2412", "-o", link.string()},
         main_usage,
         "foilwright: error: [Errno 2] No such file or directory: '" + link.string() + "' (the link's target '" +
             (folder.root() / "missing.pts").string() + "' is missing)"},
        {{"analyze", "2412", "--velocity-kmh", "0", "--fluid", "custom"},
         main_usage,
         "foilwright: error: Velocity must be greater than zero."},
        {{"analyze", "2412", "--fluid", "custom", "--density", "1000"},
         main_usage,
         "foilwright: error: Custom fluid requires both --density and --viscosity."},
        {{"analyze", "2412", "--fluid", "custom", "--density", "1000", "--viscosity", "0"},
         main_usage,
         "foilwright: error: Viscosity must be greater than zero."},
    };
    for (const auto& c : cases) {
        const auto r = folder.run(c.args);
        // The expected error line labels the case, as it tells the cases apart better than the
        // arguments would.
        SCOPED_TRACE(c.error_line);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // Usage comes first and the error last; together with the next check this leaves the lines
        // between them open, which the subcommands' longer usage needs.
        EXPECT_THAT(r.err, StartsWith(c.usage_start));
        EXPECT_EQ(last_line(r.err), c.error_line);
    }
    // One check after the loop is enough, as a file left by an earlier case would still be there.
    // It also shows that "missing/out.pts" did not get its folder created.
    EXPECT_TRUE(std::filesystem::is_empty(folder.work())) << "no file is written by a failed export";
}

// One text export: the options follow "export 2412", file is the name expected in work(), and
// saved_line is the whole of standard output without its newline. separator and columns describe
// each line of the file.
struct TextCase {
    std::vector<std::string> options;
    std::string file;
    std::string saved_line;
    char separator;
    std::size_t columns;
};

TEST_F(CliProcessTest, ExportWritesPointListsInMetres) {
    // Without an output option the name is made from the code and the format, so csv gives
    // NACA2412.csv. The fourth case writes its values attached to the options, with "=" and, for
    // -o, with nothing between.
    const std::vector<TextCase> cases{
        {{}, "NACA2412.pts", "Saved PTS file: NACA2412.pts", '\t', 3},
        {{"--pts-format", "xy"}, "NACA2412.pts", "Saved PTS file: NACA2412.pts", '\t', 2},
        {{"--format", "csv"}, "NACA2412.csv", "Saved CSV file: NACA2412.csv", ',', 3},
        {{"--format=csv", "--csv-format=xy", "-oout.csv"}, "out.csv", "Saved CSV file: out.csv", ',', 2},
        {{"--format", "pts", "--output", ""}, "NACA2412.pts", "Saved PTS file: NACA2412.pts", '\t', 3},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"export", "2412"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = folder.run(args);
        SCOPED_TRACE(c.saved_line);
        // A failed export ends the test here, with the program's message, since there would be no
        // file for the checks below.
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.saved_line + "\n");
        EXPECT_EQ(r.err, "");
        const std::string text = slurp(folder.work() / c.file);
        // Searched in the raw text, because a carriage return would otherwise stay hidden at the
        // end of each split line.
        EXPECT_EQ(text.find('\r'), std::string::npos);
        // back() on an empty string is undefined, so emptiness has to end the test before the next
        // check. That one needs the raw text as well: lines_of gives the same lines with or
        // without a final newline.
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.back(), '\n');
        const auto lines = lines_of(text);
        ASSERT_EQ(lines.size(), 201u);  // 100 intervals per side, closed
        // The outline returns to its starting point, written out again: 2 sides of 100 intervals
        // give 200 points, and the repeated first one makes 201.
        EXPECT_EQ(lines.front(), lines.back());
        // Starts below the largest x expected, so the first point replaces it.
        double max_x = -1;
        for (const auto& line : lines) {
            std::vector<std::string> fields;
            std::istringstream in(line);
            for (std::string f; std::getline(in, f, c.separator);) fields.push_back(f);
            ASSERT_EQ(fields.size(), c.columns) << line;
            max_x = std::max(max_x, std::stod(fields[0]));
            // The third coordinate is compared as text: it is written as a bare "0", without the
            // decimals of the other two.
            if (c.columns == 3) {
                EXPECT_EQ(fields[2], "0");
            }
        }
        // The default chord of 100 mm comes out as 0.1, which shows that the file is in metres.
        EXPECT_DOUBLE_EQ(max_x, 0.1);
        // "0.100000" has 8 characters and the separator makes 9. This fixes the default of six
        // decimals, and shows that the list starts at the far end of the chord, x = 0.1.
        EXPECT_EQ(lines.front().substr(0, 9), std::string("0.100000") + c.separator);
        // Three of the cases write NACA2412.pts; without the removal a later one could be judged
        // by the file of an earlier one.
        std::filesystem::remove(folder.work() / c.file);
    }
}

TEST_F(CliProcessTest, ExportWritesDxfReadableByAnIndependentReader) {
    // Each pair holds the arguments and the entity type expected in the drawing. The second also
    // shows that "-5" is accepted as the rotation's value and not read as an option.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"export", "2412", "--format", "dxf"}, "SPLINE"},
        {{"export", "2412", "--format", "dxf", "--dxf-mode", "polyline", "--rotation-deg", "-5", "-o", "p.dxf"},
         "LWPOLYLINE"},
    };
    for (const auto& [args, entity] : cases) {
        const auto r = folder.run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // Only the second case names its output, as its last argument; the first falls back to the
        // name made from code and format.
        const std::string file = args.back() == "p.dxf" ? "p.dxf" : "NACA2412.dxf";
        EXPECT_EQ(r.out, "Saved DXF file: " + file + "\n");
        // The script gets the file as sys.argv[1] and prints the version, the number of audit
        // errors, the number of entities, and the type, layer and closed state of the first. It
        // needs ezdxf installed for this interpreter; otherwise the status check below fails with
        // Python's message.
        const auto read =
            run_tool({"/usr/bin/python3", "-c",
                      "import ezdxf,sys\n"
                      "d=ezdxf.readfile(sys.argv[1]); a=d.audit(); e=list(d.modelspace())\n"
                      "print(d.dxfversion, len(a.errors), len(e), e[0].dxftype(), e[0].dxf.layer, bool(e[0].closed))\n",
                      (folder.work() / file).string()},
                     folder.root());
        ASSERT_EQ(read.status, 0) << read.err;
        // AC1024 is the version mark of the AutoCAD 2010 format. The drawing must hold exactly one
        // entity, closed and on the layer AIRFOIL, and pass the audit without errors.
        EXPECT_EQ(read.out, "AC1024 0 1 " + entity + " AIRFOIL True\n");
    }
}

TEST_F(CliProcessTest, ExportWritesAClosedStlWingNamedAfterTheCheckedCode) {
    // Blanks around the code are dropped from the file name and from the solid's name.
    const auto r = folder.run({"export", " 0012 ", "--format", "stl", "--points-side", "60"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Saved STL file: NACA0012.stl\n");
    const auto path = folder.work() / "NACA0012.stl";
    EXPECT_THAT(slurp(path), StartsWith("solid NACA0012\n"));
    // admesh reads the mesh and prints the statistics that are searched below, so the match
    // depends on its exact column spacing.
    const auto report = run_tool({"admesh", path.string()}, folder.root());
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_THAT(report.out, HasSubstr("Max X =  0.100000"));
    // The wing stands on z = 0 and reaches the default span: 200 mm is 0.200000 in metres.
    EXPECT_THAT(report.out, HasSubstr("Min Z =  0.000000, Max Z =  0.200000"));
    // No disconnected facets, a single part and no backwards edges together mean a closed surface
    // whose facets are oriented alike.
    EXPECT_THAT(report.out, HasSubstr("Total disconnected facets        :     0"));
    EXPECT_THAT(report.out, HasSubstr("Number of parts       :     1"));
    EXPECT_THAT(report.out, HasSubstr("Backwards edges       :     0"));

    // An existing file is replaced.
    const auto again = folder.run({"export", "0012", "--format", "stl", "--span-mm", "50", "--points-side", "20"});
    ASSERT_EQ(again.status, 0);
    // The second export resolves to the same file name, as the blanks in the first code were
    // dropped. The span of 50 mm gives 0.050000; a height still at 0.200000 would mean that the
    // old file had stayed.
    EXPECT_THAT(run_tool({"admesh", path.string()}, folder.root()).out, HasSubstr("Max Z =  0.050000"));
}

TEST_F(CliProcessTest, AnalyzePrintsEightLinesForEachFluid) {
    struct Case {
        std::vector<std::string> options;
        std::string first_line;
        std::string reynolds_line;
    };
    // Reynolds is density * speed * chord / viscosity. For the custom fluid 50 km/h is 13.889 m/s,
    // so 1000 * 13.889 * 0.1 / 0.001 gives 1.389e+06. The last case gives a density together with
    // air and still expects air's number: the density counts for the custom fluid only.
    const std::vector<Case> cases{
        {{}, "NACA 2412 | alpha=0 deg | fluid=water", "Reynolds: 1.556e+06"},
        {{"--fluid", "air", "--alpha-deg", "2.5"}, "NACA 2412 | alpha=2.5 deg | fluid=air", "Reynolds: 9.400e+04"},
        {{"--fluid=salt water", "--mirror-x", "--alpha-deg", "5"},
         "NACA 2412 | alpha=5 deg | mirror_x | fluid=salt water",
         "Reynolds: 1.318e+06"},
        {{"--fluid", "custom", "--density", "1000", "--viscosity", "0.001", "--alpha-deg", "0.00001"},
         "NACA 2412 | alpha=1e-05 deg | fluid=custom",
         "Reynolds: 1.389e+06"},
        {{"--fluid", "air", "--density", "5"}, "NACA 2412 | alpha=0 deg | fluid=air", "Reynolds: 9.400e+04"},
    };
    // Covers the five lines between Reynolds and the model source. Coefficients have four
    // decimals, forces three; the four groups capture lift in N and kgf, then drag in N and kgf.
    const std::regex number_lines(
        "Cl: -?\\d+\\.\\d{4}\nCd: -?\\d+\\.\\d{4}\n"
        "Lift: (-?\\d+\\.\\d{3}) N \\((-?\\d+\\.\\d{3}) kgf\\)\n"
        "Drag: (-?\\d+\\.\\d{3}) N \\((-?\\d+\\.\\d{3}) kgf\\)\nL/D: -?\\d+\\.\\d{3}\n");
    for (const auto& c : cases) {
        std::vector<std::string> args{"analyze", "2412"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = folder.run(args);
        SCOPED_TRACE(c.first_line);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = lines_of(r.out);
        // Fatal, because the fixed indexes below reach up to lines[7].
        ASSERT_EQ(lines.size(), 8u) << r.out;
        EXPECT_EQ(lines[0], c.first_line);
        EXPECT_EQ(lines[1], c.reynolds_line);
        EXPECT_EQ(lines[7], "Model source: library");
        std::smatch m;
        // regex_match has to cover its whole input, so the text is first cut from the Cl line up
        // to the model source.
        const std::string middle = r.out.substr(r.out.find("Cl: "), r.out.find("Model source") - r.out.find("Cl: "));
        ASSERT_TRUE(std::regex_match(middle, m, number_lines)) << middle;
        // One kgf is 9.80665 N. Both numbers are rounded to three decimals, so they may differ by
        // 0.0005 plus 0.0005 / 9.80665, about 0.00055; the tolerance of 0.0006 lies just above
        // that.
        EXPECT_NEAR(std::stod(m[1]) / 9.80665, std::stod(m[2]), 0.0006);
        EXPECT_NEAR(std::stod(m[3]) / 9.80665, std::stod(m[4]), 0.0006);
    }
    // The cases above all report the library for 2412; 6409 is the code that takes the other
    // branch.
    EXPECT_EQ(last_line(folder.run({"analyze", "6409"}).out), "Model source: fallback");
}

// Standard output is compared whole, so a question would show up as extra text. The two folders
// must exist even though each step that would fill them is skipped.
TEST_F(CliProcessTest, SetupWithEverySkipFlagCompletesWithoutAQuestion) {
    const auto r = folder.run({"setup", "--skip-packages", "--skip-airfoil-db", "--skip-xfoil"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Setup completed.\n");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(std::filesystem::is_directory(folder.prog() / "database"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.prog() / "xfoil"));

    // Every facility is linked in, so the package step asks nothing either.
    const auto with_packages = folder.run({"setup", "--skip-airfoil-db", "--skip-xfoil"});
    EXPECT_EQ(with_packages.status, 0);
    EXPECT_EQ(with_packages.out, "Setup completed.\n");
}

TEST_F(CliProcessTest, SetupTakesXfoilFromTheLocalArchive) {
    const auto staging = folder.root() / "staging";
    // A tiny shell script plays the program: setup has to unpack it and report its path, not
    // compute anything with it.
    write_text(staging / "xfoil", "#!/bin/sh\nexit 0\n");
    const auto archive = folder.prog() / "xfoil" / "XFOIL6.99.zip";
    // No run has happened yet in this test, so the folder that the program would create has to be
    // made here.
    std::filesystem::create_directories(archive.parent_path());
    // The "sh" after the script becomes $0, which makes the staging folder $1 and the archive $2.
    // Changing into the folder first stores the file as plain "xfoil", without a path in front.
    const auto zipped = run_tool(
        {"sh", "-c", "cd \"$1\" && zip -q \"$2\" xfoil", "sh", staging.string(), archive.string()}, folder.root());
    ASSERT_EQ(zipped.status, 0) << zipped.err;

    const auto exe = (folder.prog() / "xfoil" / "xfoil").string();
    const auto r = folder.run({"setup", "--skip-packages", "--skip-airfoil-db"});
    EXPECT_EQ(r.status, 0) << r.err;
    // No --yes and no answer are given, and the exact match leaves no room for a question: with
    // the archive in place, setup does not ask before installing.
    EXPECT_EQ(r.out, "Setup completed.\nxfoil: " + exe + "\n");
    EXPECT_TRUE(std::filesystem::exists(exe));

    // Installed now: no question, same line; the skipped XFOIL prints nothing of its own.
    EXPECT_EQ(folder.run({"setup", "--skip-packages", "--skip-airfoil-db"}).out,
              "Setup completed.\nxfoil: " + exe + "\n");
    // The executable is still there from the runs above, yet its line is missing: the skip flag
    // silences the report as well.
    EXPECT_EQ(folder.run({"setup", "--skip-packages", "--skip-airfoil-db", "--skip-xfoil"}).out, "Setup completed.\n");
}

TEST_F(CliProcessTest, SetupDecliningTheDatabaseReplacementKeepsTheFileAndEndsWithOne) {
    const auto db = folder.prog() / "database" / "airfoil.db";
    write_text(db, "old database");
    // The second argument is the answer fed to the program's question. Without --yes an existing
    // database is not replaced unasked.
    const auto r = folder.run({"setup", "--skip-packages", "--skip-xfoil"}, "n\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.out, HasSubstr("Download and replace it with the latest release?"));
    // Declining ends setup early with status 1, unlike at the window start, where a declined
    // download lets the program go on.
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("Setup completed.")));
    EXPECT_EQ(slurp(db), "old database");
}

TEST_F(CliProcessTest, WindowStartWithoutADisplayEndsWithOneAndADescription) {
    // The file only has to exist to keep the start from offering a download, which the empty
    // standard output below confirms.
    write_text(folder.prog() / "database" / "airfoil.db", "present");
    const auto r = folder.run({});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, HasSubstr("foilwright: "));
    // Only the prefix and this word are required, which leaves the rest of the description free to
    // change.
    EXPECT_THAT(r.err, HasSubstr("display"));

    // A missing database is offered first; declining does not stop the start.
    std::filesystem::remove(folder.prog() / "database" / "airfoil.db");
    const auto declined = folder.run({}, "n\n");
    // The same status and display error as before show that the start went on after the refusal.
    EXPECT_EQ(declined.status, 1);
    EXPECT_THAT(declined.out, HasSubstr("The local airfoil database is missing."));
    EXPECT_THAT(declined.err, HasSubstr("display"));
    EXPECT_FALSE(std::filesystem::exists(folder.prog() / "database" / "airfoil.db"));

    // Arguments that name no subcommand start the window too.
    write_text(folder.prog() / "database" / "airfoil.db", "present");
    // The database was put back just above, so this run meets no question; status 1 comes from the
    // window start, whereas a usage error would give 2.
    EXPECT_EQ(folder.run({"--"}).status, 1);
}

TEST_F(CliProcessTest, FoldersThatCannotBeCreatedEndTheRunWithOneBeforeTheCommandLine) {
    // A plain file under that name keeps the program from creating its database folder.
    write_text(folder.prog() / "database", "a file where the folder belongs");
    // Normally both commands end with 0. That even help fails here shows that the folders are made
    // before the arguments are looked at.
    for (const auto& args : {std::vector<std::string>{"-h"}, std::vector<std::string>{"export", "2412"}}) {
        const auto r = folder.run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_THAT(r.err, StartsWith("foilwright: "));
        EXPECT_THAT(r.err, HasSubstr("database"));
    }
    // The export stopped before writing, so no point file may be found in the work folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.work()));
}

}  // namespace
}  // namespace fw::testing
