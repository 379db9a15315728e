// The command-line grammar in-process: parsed values and the parser's own diagnostics.
#include "foilwright/cli.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace fw {
namespace {

using cli::ArgValue;
using cli::ExitRequest;
using cli::ParsedArgs;

// Feeds argument lists to the parser inside the test process and checks the parsed values, or the
// exit status and printed text. The parser ends a help request or bad input by throwing
// ExitRequest, which parse catches, so that every such outcome becomes plain data with both
// streams filled in. parsed builds on it for input that must succeed. Each call builds a new
// parser, so no state passes from one case to the next.
struct ParseOutcome {
    std::optional<ParsedArgs> args;
    std::optional<int> exit_status;
    std::string out;
    std::string err;
};

// On return exactly one of args and exit_status is set. An exception other than ExitRequest passes
// through and fails the test.
ParseOutcome parse(const std::vector<std::string>& argv) {
    std::ostringstream out;
    std::ostringstream err;
    ParseOutcome outcome;
    try {
        outcome.args = build_cli_parser().parse(argv, {out, err});
    } catch (const ExitRequest& request) {
        outcome.exit_status = request.status;
    }
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// A failed parse is reported with the parser's own message, but the caller still gets an empty
// ParsedArgs and goes on. It must check that a value is there before looking it up.
ParsedArgs parsed(const std::vector<std::string>& argv) {
    auto outcome = parse(argv);
    EXPECT_FALSE(outcome.exit_status) << outcome.err;
    return outcome.args.value_or(ParsedArgs{});
}

TEST(CliParserTest, ExportDefaultsFillEveryDestination) {
    const auto args = parsed({"export", "2412"});
    ASSERT_EQ(args.command, "export");
    // The whole map is compared, so an added option or a changed default has to be entered here
    // too. The variant's type counts as well: 100.0 is a double, 100LL an integer, and an option
    // without a value is stored as monostate, not left out.
    const std::map<std::string, ArgValue> expected{{"command", std::string("export")},
                                                   {"code", std::string("2412")},
                                                   {"format", std::string("pts")},
                                                   {"dxf_mode", std::string("spline")},
                                                   {"pts_format", std::string("xyz")},
                                                   {"csv_format", std::string("xyz")},
                                                   {"output", std::monostate{}},
                                                   {"chord_mm", 100.0},
                                                   {"points_side", 100LL},
                                                   {"rotation_deg", 0.0},
                                                   {"span_mm", 200.0},
                                                   {"mirror_x", false},
                                                   {"mirror_y", false},
                                                   {"decimals", 6LL}};
    EXPECT_EQ(args.values, expected);
}

TEST(CliParserTest, OptionFormsPrefixesNegativesAndRepeats) {
    struct Case {
        std::vector<std::string> argv;
        std::string dest;
        ArgValue value;
    };
    // A long option may be cut short while only one option fits: --mirror is enough for analyze,
    // but export has both --mirror-x and --mirror-y. Of repeated values the last one stays, so 1
    // then 2 gives 2. The '=' in -o=x.csv is not part of the value. -5 and -.5 count as values,
    // not options, and after "--" even -2412 is taken as the code.
    const std::vector<Case> cases{
        {{"export", "--chord=120", "2412"}, "chord_mm", 120.0},
        {{"export", "2412", "--chord-mm", "1", "--chord-mm", "2"}, "chord_mm", 2.0},
        {{"export", "2412", "--rotation-deg", "-5"}, "rotation_deg", -5.0},
        {{"export", "2412", "--rotation-deg", "-.5"}, "rotation_deg", -0.5},
        {{"export", "2412", "--rotation-deg=-5e1"}, "rotation_deg", -50.0},
        {{"export", "-oprofile.pts", "2412"}, "output", std::string("profile.pts")},
        {{"export", "2412", "-o=x.csv"}, "output", std::string("x.csv")},
        {{"export", "2412", "--out", "-5"}, "output", std::string("-5")},
        {{"export", "2412", "--points-side", "+7"}, "points_side", 7LL},
        {{"export", "2412", "--mirror-y", "--mirror-y"}, "mirror_y", true},
        {{"export", "--", "-2412"}, "code", std::string("-2412")},
        {{"analyze", "2412", "--mirror"}, "mirror_x", true},
        {{"analyze", "2412", "--fluid", "salt water"}, "fluid", std::string("salt water")},
        {{"analyze", "0012", "--fluid", "custom"}, "density", std::monostate{}},
        {{"analyze", "0012", "--fluid", "custom"}, "viscosity", std::monostate{}},
        {{"analyze", "0012", "--vel", "1e-3"}, "velocity_kmh", 0.001},
        {{"setup"}, "skip_xfoil", false},
        {{"setup", "--skip-x", "--yes"}, "skip_xfoil", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv.back());
        const auto args = parsed(c.argv);
        // Fatal, because at() throws for a missing key. A destination that holds monostate, such
        // as density, still counts as present.
        ASSERT_TRUE(args.has(c.dest));
        EXPECT_EQ(args.values.at(c.dest), c.value);
    }
    const auto setup = parsed({"setup"});
    for (const char* flag : {"yes", "skip_packages", "skip_airfoil_db", "skip_xfoil"}) EXPECT_FALSE(setup.flag(flag));
    EXPECT_FALSE(setup.has("code")) << "destinations of other subcommands are absent";
}

TEST(CliParserTest, NoSubcommandParsesToNone) {
    const auto args = parsed({"--"});
    EXPECT_FALSE(args.command);
    EXPECT_TRUE(args.is_none("command"));
}

TEST(CliParserTest, DiagnosticsNameTheLevelThatFoundThem) {
    struct Case {
        std::vector<std::string> argv;
        // The expected end of the error text; empty when argv must parse without an error.
        std::string error;
    };
    const std::vector<Case> cases{
        {{"export", "2412", "--points-side", "1.5"},
         "foilwright export: error: argument --points-side: invalid int value: '1.5'\n"},
        {{"export", "2412", "--chord-mm", "inf"},
         "foilwright export: error: argument --chord-mm: invalid float value: 'inf' (not a finite number)\n"},
        {{"export", "2412", "--format"}, "foilwright export: error: argument --format: expected one argument\n"},
        {{"export", "2412", "-o", "--format"},
         "foilwright export: error: argument -o/--output: expected one argument\n"},
        {{"export", "2412", "--=x"},
         "foilwright export: error: ambiguous option: --=x could match --help, --format, --dxf-mode, --pts-format, "
         "--csv-format, --output, --chord-mm, --points-side, --rotation-deg, --span-mm, --mirror-x, --mirror-y, "
         "--decimals\n"},
        {{"export", "2412", "-hx"}, "foilwright export: error: argument -h/--help: ignored explicit argument 'x'\n"},
        {{"export", "2412", "-h=1"}, "foilwright export: error: argument -h/--help: ignored explicit argument '1'\n"},
        {{"export", "2412", "--mirror-x="},
         "foilwright export: error: argument --mirror-x: ignored explicit argument ''\n"},
        {{"export", "2412", "-o'x"}, ""},  // a valid attached value
        {{"analyze", "it's"}, ""},
        {{"exp"},
         "foilwright: error: argument command: invalid choice: 'exp' (choose from 'export', 'analyze', 'setup')\n"},
        {{"it's\x01\xff"},
         "foilwright: error: argument command: invalid choice: \"it's\\x01\\udcff\" (choose from "
         "'export', 'analyze', 'setup')\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv.back());
        const auto outcome = parse(c.argv);
        if (c.error.empty()) {
            EXPECT_FALSE(outcome.exit_status) << outcome.err;
            continue;
        }
        // An empty optional is not equal to 2, so a parse that wrongly succeeds stops the test
        // here.
        ASSERT_EQ(outcome.exit_status, 2);
        EXPECT_EQ(outcome.out, "");
        // Only the end is compared, since usage text is printed before the error line.
        EXPECT_TRUE(outcome.err.ends_with(c.error)) << outcome.err;
    }
}

TEST(CliParserTest, HelpStopsBeforeLaterErrors) {
    // PTS in capitals is not a valid format, but the parse ends at -h before reaching it.
    const auto help = parse({"export", "-h", "--format", "PTS"});
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_THAT(help.out, ::testing::StartsWith("usage: foilwright export [-h]"));
    EXPECT_EQ(help.err, "");
    // A malformed value before the help request wins, as it is read first.
    EXPECT_EQ(parse({"export", "--format", "PTS", "-h"}).exit_status, 2);
    // A cluster of short options is read whole before help acts: "-hofile" gives help, "-ho" lacks
    // the value of -o.
    EXPECT_EQ(parse({"export", "-hofile"}).exit_status, 0);
    EXPECT_EQ(parse({"export", "-ho"}).exit_status, 2);
}

TEST(CliParserTest, UsageWrapsLikeAnEightyColumnTerminal) {
    const auto parser = build_cli_parser();
    EXPECT_EQ(parser.format_usage(), "usage: foilwright [-h] {export,analyze,setup} ...\n");
    const auto outcome = parse({"analyze"});
    // Continuation lines are indented by 26 spaces, the length of "usage: foilwright analyze ".
    // The first line has 60 characters; a space and the 19 of [--span-mm SPAN_MM] would make it
    // 80, which is already too long, so that group moves down whole.
    EXPECT_EQ(outcome.err,
              "usage: foilwright analyze [-h] [--velocity-kmh VELOCITY_KMH]\n"
              "                          [--span-mm SPAN_MM] [--chord-mm CHORD_MM]\n"
              "                          [--alpha-deg ALPHA_DEG] [--mirror-x]\n"
              "                          [--fluid {air,water,salt water,custom}]\n"
              "                          [--density DENSITY] [--viscosity VISCOSITY]\n"
              "                          code\n"
              "foilwright analyze: error: the following arguments are required: code\n");
}

}  // namespace
}  // namespace fw
