#include "core/atomic_file.hpp"
#include "core/exporters.hpp"
#include "core/geometry.hpp"
#include "core/number_text.hpp"
#include "core/text.hpp"
#include "core/units.hpp"
#include "foilwright/cli_commands.hpp"
#include "foilwright/startup_deps.hpp"

namespace fw {

int run_export(const cli::ParsedArgs& args, CliContext& context) {
    ensure_numeric_library(context.deps);
    // Checked after the conversion, which keeps the sign, so that a length too small to survive
    // it is refused as well.
    const double chord = require_positive(mm_to_m(args.real("chord_mm")), "Chord");
    const double span = require_positive(mm_to_m(args.real("span_mm")), "Span");
    const long long n_side = require_at_least(args.integer("points_side"), 2, "Points per side");
    // Below zero the lower bound alone is named; above twelve, both.
    const long long decimals =
        require_between(require_at_least(args.integer("decimals"), 0, "Decimals"), 0, 12, "Decimals");

    // The checked code (trimmed, four digits) names the file and the solid, so no blank or
    // control character typed around the code reaches either.
    const std::string code = parse_naca4_code(args.text("code")).code;
    const ProfileXy xy = generate_airfoil_xy(FormValues{.mode = SectionMode::flat,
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
        write_dxf_cli(path, xy.x, xy.y, DxfOptions{.mode = parse_dxf_mode(args.text("dxf_mode"))});
    } else {
        write_stl_ascii(path, xy.x, xy.y, span, "NACA" + code);
    }

    context.out << "Saved " << ascii_upper(format) << " file: " << path << "\n";
    return 0;
}

}  // namespace fw
