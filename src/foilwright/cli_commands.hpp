// The three subcommands, run by run_cli inside its error guard; each returns its exit status.
#pragma once

#include "foilwright/cli.hpp"

namespace fw {

int run_export(const cli::ParsedArgs& args, CliContext& context);
int run_analyze(const cli::ParsedArgs& args, CliContext& context);
int run_setup(const cli::ParsedArgs& args, CliContext& context);

}  // namespace fw
