// The command line: the parser of the three subcommands and run_cli, which runs one subcommand
// under one error guard.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/setup.hpp"
#include "foilwright/cli_parser.hpp"

namespace fw {

struct RequiredDeps;

// Everything a command-line run takes from its surroundings; tests give their own.
struct CliContext {
    std::ostream& out;
    std::ostream& err;
    SetupSettings setup;  // folders, endpoints, installer and prompts of the `setup` subcommand
    RequiredDeps& deps;   // the optional facilities (export loads the numeric one; setup asks for both)
};

// A new parser of the whole command line, with the defaults of CLI_DEFAULTS.
cli::ArgParser build_cli_parser();

// Runs the command line (the arguments after the program name). Returns none when no subcommand
// was given (the window starts), else the subcommand's status (0, or 1 for an incomplete setup).
// Help and usage errors are written to the context's streams and thrown as cli::ExitRequest
// (0 and 2; 1 for help that standard output could not take); an error raised while a subcommand
// runs becomes a usage error (status 2).
std::optional<int> run_cli(const std::vector<std::string>& argv, CliContext& context);

}  // namespace fw
