#include "core/setup.hpp"
#include "foilwright/cli_commands.hpp"
#include "foilwright/startup_deps.hpp"

namespace fw {

int run_setup(const cli::ParsedArgs& args, CliContext& context) {
    const bool yes = args.flag("yes");
    const bool include_airfoil_db = !args.flag("skip_airfoil_db");
    const bool include_xfoil = !args.flag("skip_xfoil");

    bool ok = true;
    if (!args.flag("skip_packages")) {
        // Nothing is loaded again afterwards: a window start probes anew.
        ok = ensure_runtime_packages(
            build_install_request(context.deps.refs),
            PackageInstallOptions{.context = std::string(kSetupPackagesContext), .assume_yes = yes}, context.setup);
    }
    // A database already in place is offered for replacement by the newest release.
    const AssetResults results = ensure_runtime_assets(AssetOptions{.include_airfoil_db = include_airfoil_db,
                                                                    .include_xfoil = include_xfoil,
                                                                    .assume_yes = yes,
                                                                    .refresh_airfoil_db = include_airfoil_db},
                                                       context.setup);
    if (include_airfoil_db && !results.airfoil_db) ok = false;
    if (include_xfoil && !results.xfoil) ok = false;
    if (!ok) return 1;

    std::string text = "Setup completed.\n";
    if (results.airfoil_db) text += "airfoil.db: " + results.airfoil_db->string() + "\n";
    if (results.xfoil) text += "xfoil: " + results.xfoil->string() + "\n";
    context.out << text;  // run_cli flushes it and reports why output failed
    return 0;
}

}  // namespace fw
