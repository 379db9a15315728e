// The three subcommands, run by run_cli inside its error guard; each returns its exit status.
#pragma once

#include "foilwright/cli.hpp"

#include <string_view>

namespace fw {

int run_export(const cli::ParsedArgs& args, CliContext& context);
int run_analyze(const cli::ParsedArgs& args, CliContext& context);
int run_setup(const cli::ParsedArgs& args, CliContext& context);

// Writes "foilwright: error: " and the message on standard error; returns status 1, for a run
// that failed without a usage error.
int report_failure(CliContext& context, std::string_view message);

}  // namespace fw
