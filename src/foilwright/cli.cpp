/*
 * Defines the command line and carries out one command from it. run_cli builds the parser, parses
 * the arguments and hands them to run_setup, run_export or run_analyze; no value comes back when
 * no command was given. After a command returns, and after a help screen, output_failure flushes
 * the output and turns a failed write into status 1. Both output and errors go through the streams
 * of the CliContext.
 */
#include "foilwright/cli.hpp"

#include "core/defaults.hpp"
#include "core/geometry.hpp"
#include "foilwright/cli_commands.hpp"

#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace fw {

using cli::ArgSpec;
using cli::ValueKind;

// Default values come from CLI_DEFAULTS, but the defaults quoted in the help texts are typed by
// hand, so a changed default needs its help text changed as well. Each subcommand is filled in
// completely before the next one is added, so no reference from add_subcommand is used after a
// later call to it.
cli::ArgParser build_cli_parser() {
    const auto& d = CLI_DEFAULTS;
    cli::ArgParser parser("foilwright", "Foilwright CLI (GUI remains the default with no arguments).");
    parser.set_subcommand_dest("command");

    // These wrap a default in an ArgValue from one fixed type each: std::string, double or long
    // long. The text one copies the characters, so the stored default does not depend on the view
    // it came from.
    auto text = [](std::string_view v) { return cli::ArgValue{std::string(v)}; };
    auto real = [](double v) { return cli::ArgValue{v}; };
    auto integer = [](long long v) { return cli::ArgValue{v}; };

    auto& ex = parser.add_subcommand("export", "Export NACA 4-digit profile to .pts, .dxf, .stl, or .csv.");
    // With no option strings, the code is given by position. run_cli reads it under the name
    // "code" for both export and analyze, so the two declarations must keep the same dest.
    ex.add_argument({.dest = "code", .help = "NACA 4-digit code, e.g. 2412."});
    ex.add_argument({.option_strings = {"--format"},
                     .dest = "format",
                     .choices = {"pts", "dxf", "stl", "csv"},
                     .default_value = text(d.export_format),
                     .help = "Output format (default: pts)."});
    ex.add_argument({.option_strings = {"--dxf-mode"},
                     .dest = "dxf_mode",
                     .choices = {"spline", "polyline"},
                     .default_value = text(d.dxf_mode),
                     .help = "DXF entity type (default: spline)."});
    ex.add_argument({.option_strings = {"--pts-format"},
                     .dest = "pts_format",
                     .choices = {"xyz", "xy"},
                     .default_value = text(d.pts_format),
                     .help = "PTS format (default: xyz)."});
    ex.add_argument({.option_strings = {"--csv-format"},
                     .dest = "csv_format",
                     .choices = {"xyz", "xy"},
                     .default_value = text(d.csv_format),
                     .help = "CSV format (default: xyz)."});
    // The default file name depends on the code and the format, which are known only after
    // parsing, so no default value is set here.
    ex.add_argument({.option_strings = {"-o", "--output"},
                     .dest = "output",
                     .help = "Output file path. Default: NACA<code>.<format>"});
    ex.add_argument({.option_strings = {"--chord-mm"},
                     .dest = "chord_mm",
                     .kind = ValueKind::real,
                     .default_value = real(d.chord_mm),
                     .help = "Chord in millimeters (default: 100)."});
    ex.add_argument({.option_strings = {"--points-side"},
                     .dest = "points_side",
                     .kind = ValueKind::integer,
                     .default_value = integer(d.points_side),
                     .help = "Points per side (default: 100)."});
    ex.add_argument({.option_strings = {"--rotation-deg"},
                     .dest = "rotation_deg",
                     .kind = ValueKind::real,
                     .default_value = real(d.rotation_deg),
                     .help = "Clockwise rotation in degrees."});
    ex.add_argument({.option_strings = {"--span-mm"},
                     .dest = "span_mm",
                     .kind = ValueKind::real,
                     .default_value = real(d.span_mm),
                     .help = "Span in millimeters (used for .stl, default: 200)."});
    ex.add_argument({.option_strings = {"--mirror-x"},
                     .dest = "mirror_x",
                     .kind = ValueKind::flag,
                     .help = "Mirror across X axis."});
    ex.add_argument({.option_strings = {"--mirror-y"},
                     .dest = "mirror_y",
                     .kind = ValueKind::flag,
                     .help = "Mirror across Y axis."});
    ex.add_argument({.option_strings = {"--decimals"},
                     .dest = "decimals",
                     .kind = ValueKind::integer,
                     .default_value = integer(d.decimals),
                     .help = "Decimals for .pts output (default: 6)."});

    auto& an = parser.add_subcommand("analyze", "Quick aerodynamic estimate for a NACA 4-digit profile.");
    an.add_argument({.dest = "code", .help = "NACA 4-digit code, e.g. 0012."});
    an.add_argument({.option_strings = {"--velocity-kmh"},
                     .dest = "velocity_kmh",
                     .kind = ValueKind::real,
                     .default_value = real(d.velocity_kmh),
                     .help = "Flow speed in km/h (default: 50)."});
    // Span and chord use the same CLI_DEFAULTS fields as in export, so changing either field
    // changes both commands.
    an.add_argument({.option_strings = {"--span-mm"},
                     .dest = "span_mm",
                     .kind = ValueKind::real,
                     .default_value = real(d.span_mm),
                     .help = "Span in millimeters (default: 200)."});
    an.add_argument({.option_strings = {"--chord-mm"},
                     .dest = "chord_mm",
                     .kind = ValueKind::real,
                     .default_value = real(d.chord_mm),
                     .help = "Chord in millimeters (default: 100)."});
    an.add_argument({.option_strings = {"--alpha-deg"},
                     .dest = "alpha_deg",
                     .kind = ValueKind::real,
                     .default_value = real(d.alpha_deg),
                     .help = "Angle of attack in degrees (default: 0)."});
    an.add_argument({.option_strings = {"--mirror-x"},
                     .dest = "mirror_x",
                     .kind = ValueKind::flag,
                     .help = "Invert the airfoil vertically for aero sign/convention."});
    // One choice, "salt water", contains a space and has to be quoted in a shell to arrive as a
    // single argument.
    an.add_argument({.option_strings = {"--fluid"},
                     .dest = "fluid",
                     .choices = {"air", "water", "salt water", "custom"},
                     .default_value = text(d.fluid),
                     .help = "Fluid preset (default: water)."});
    // Neither density nor viscosity declares a default, unlike the other numeric options of this
    // command.
    an.add_argument({.option_strings = {"--density"},
                     .dest = "density",
                     .kind = ValueKind::real,
                     .help = "Density [kg/m^3] for --fluid custom."});
    an.add_argument({.option_strings = {"--viscosity"},
                     .dest = "viscosity",
                     .kind = ValueKind::real,
                     .help = "Dynamic viscosity [Pa*s] for --fluid custom."});

    // This command declares no code argument, which is why run_cli must branch to it before
    // reading one.
    auto& su = parser.add_subcommand("setup", "Install runtime packages and external assets (airfoil.db, XFOIL).");
    su.add_argument({.option_strings = {"--yes"},
                     .dest = "yes",
                     .kind = ValueKind::flag,
                     .help = "Install without interactive confirmation prompts."});
    su.add_argument({.option_strings = {"--skip-packages"},
                     .dest = "skip_packages",
                     .kind = ValueKind::flag,
                     .help = "Skip the runtime package installation check."});
    su.add_argument({.option_strings = {"--skip-airfoil-db"},
                     .dest = "skip_airfoil_db",
                     .kind = ValueKind::flag,
                     .help = "Skip airfoil.db update/download."});
    su.add_argument({.option_strings = {"--skip-xfoil"},
                     .dest = "skip_xfoil",
                     .kind = ValueKind::flag,
                     .help = "Skip XFOIL download."});
    return parser;
}

namespace {

// Output that never reached standard output (a full disk, a closed pipe) fails the run: the
// message and status 1; none when everything got there.
std::optional<int> output_failure(CliContext& context) {
    // Cleared first, so that a non-zero value after the flush comes from the flush and not from an
    // earlier call. A stream that had already failed makes the test below fail too, possibly with
    // errno still 0; the message then ends without a reason. For a full disk it reads "Cannot
    // write to standard output: No space left on device."
    errno = 0;
    if (context.out.flush()) return std::nullopt;
    // Saved at once, because building the message may itself change errno.
    const int reason = errno;
    return report_failure(context, "Cannot write to standard output" +
                                       (reason != 0 ? ": " + std::string(std::strerror(reason)) : std::string()) + ".");
}

cli::ParsedArgs parse_command_line(const cli::ArgParser& parser, const std::vector<std::string>& argv,
                                   CliContext& context) {
    try {
        return parser.parse(argv, {context.out, context.err});
    } catch (const cli::ExitRequest& request) {
        // A help screen is output like any other.
        if (request.status == 0) {
            // Replaces the request for status 0 with one for status 1. Thrown from inside the
            // handler, it is not caught by this same try and goes straight to the caller.
            if (const auto failed = output_failure(context)) throw cli::ExitRequest{*failed};
        }
        // Passes on the original request, so a non-zero status stays as the parser set it.
        throw;
    }
}

}  // namespace

// Parsing stands outside the try below, so an ExitRequest from it leaves this function untouched
// and the caller has to handle it. An empty result means there was nothing to run, either because
// argv was empty or because it named no command; it is not a status of 0.
std::optional<int> run_cli(const std::vector<std::string>& argv, CliContext& context) {
    if (argv.empty()) return std::nullopt;
    const cli::ArgParser parser = build_cli_parser();
    const cli::ParsedArgs args = parse_command_line(parser, argv, context);
    if (!args.command) return std::nullopt;

    int status = 0;
    try {
        if (*args.command == "setup") {
            status = run_setup(args, context);
        } else {
            // The code is checked before any option, so a bad code is the error reported.
            parse_naca4_code(args.text("code"));
            // Whatever is neither setup nor export runs as analyze. A new subcommand therefore
            // needs its own branch, placed before the code check if it takes no code.
            status = *args.command == "export" ? run_export(args, context) : run_analyze(args, context);
        }
    } catch (const std::exception& e) {
        // What the command has already printed goes out first, so it stands ahead of the error
        // message where both streams share a terminal.
        context.out.flush();
        parser.error(e.what(), context.err);
    }
    // A failed flush outweighs the command's own status: a command that returned 0 ends with 1
    // when its output was lost. Otherwise the command's status is passed on unchanged.
    return output_failure(context).value_or(status);
}

// Prints the message and returns the exit status in one step, so output_failure can return the
// result directly. It writes to err because out may be the stream that failed.
int report_failure(CliContext& context, std::string_view message) {
    context.err << "foilwright: error: " << message << "\n";
    context.err.flush();
    return 1;
}

}  // namespace fw
