#include "core/atomic_file.hpp"
#include "core/exporters.hpp"
#include "core/geometry.hpp"
#include "foilwright/cli_commands.hpp"
#include "foilwright/startup_deps.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace fw {
namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

int run_export(const cli::ParsedArgs& args, CliContext& context) {
    ensure_numeric_library(context.deps);
    const double chord = _positive_float(number_text(args.real("chord_mm")), "Chord") / 1000.0;
    const double span = _positive_float(number_text(args.real("span_mm")), "Span") / 1000.0;
    const long long n_side = _positive_int(std::to_string(args.integer("points_side")), "Points per side", 2);
    const long long decimals = _positive_int(std::to_string(args.integer("decimals")), "Decimals", 0);
    if (decimals > 12) throw std::invalid_argument("Decimals must be between 0 and 12.");

    // The checked code (trimmed, four digits) names the file and the solid, so no blank or
    // control character typed around the code reaches either.
    const std::string code = parse_naca4_code(args.text("code")).code;
    const ProfileXy xy = generate_airfoil_xy(FormValues{.mode = "flat",
                                                        .code = code,
                                                        .chord = chord,
                                                        .n_side = n_side,
                                                        .angle_deg = args.real("rotation_deg"),
                                                        .mirror_x = args.flag("mirror_x"),
                                                        .mirror_y = args.flag("mirror_y")});

    const std::string& format = args.text("format");
    const auto output = args.optional_text("output");
    const std::string path = output && !output->empty() ? *output : "NACA" + code + "." + format;
    const int digits = static_cast<int>(decimals);

    if (format == "pts" || format == "csv") {
        // The parser lets only the exact choices through, so no trimming or case folding is needed.
        const bool two_columns = args.text(format == "pts" ? "pts_format" : "csv_format") == "xy";
        const TextExportResult result =
            format == "pts"
                ? (two_columns ? write_pts_xy_text(xy.x, xy.y, digits) : write_pts_text(xy.x, xy.y, digits))
                : (two_columns ? write_csv_xy_text(xy.x, xy.y, digits) : write_csv_xyz_text(xy.x, xy.y, digits));
        write_file_atomically(path, result.text);
    } else if (format == "dxf") {
        write_dxf_cli(path, xy.x, xy.y, DxfOptions{.mode = args.text("dxf_mode")});
    } else {
        write_stl_ascii(path, xy.x, xy.y, span, "NACA" + code);
    }

    context.out << "Saved " << upper(format) << " file: " << path << "\n";
    context.out.flush();
    return 0;
}

}  // namespace fw
