// A small command-line parser with the rules users know from Python's argparse: one level of
// subcommands, valued options with choices, flags, unique-prefix abbreviations, "--opt=value" and
// "-oVALUE", plain negative numbers taken as values, generated usage and help screens. A whole
// number beyond the integer range is held at the range's end, for the value checks to refuse.
// It never ends the process: help and usage errors are written to the given streams and reported
// to the caller as an ExitRequest, so the program can be driven in-process.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace fw::cli {

// The run must end with this status. Not a std::exception, so no error guard swallows it.
struct ExitRequest {
    int status;
};

enum class ValueKind { text, real, integer, flag };

// None (std::monostate), text, double, integer or flag.
using ArgValue = std::variant<std::monostate, std::string, double, long long, bool>;

struct ArgSpec {
    std::vector<std::string> option_strings;  // empty: positional
    std::string dest;
    ValueKind kind = ValueKind::text;
    std::vector<std::string> choices;
    ArgValue default_value;
    std::string help;
    bool required = false;  // positionals are always required
};

// The result of a parse: the subcommand and one value per destination of that subcommand.
class ParsedArgs {
public:
    std::optional<std::string> command;
    std::map<std::string, ArgValue> values;

    bool has(const std::string& dest) const;
    bool is_none(const std::string& dest) const;
    const std::string& text(const std::string& dest) const;
    std::optional<std::string> optional_text(const std::string& dest) const;
    double real(const std::string& dest) const;
    std::optional<double> optional_real(const std::string& dest) const;
    long long integer(const std::string& dest) const;
    bool flag(const std::string& dest) const;

private:
    const ArgValue& at(const std::string& dest) const;
};

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

class ArgParser {
public:
    ArgParser(std::string prog, std::string description = {});

    void add_argument(ArgSpec spec);
    // Adds a subcommand level; the returned parser lives as long as this one.
    ArgParser& add_subcommand(const std::string& name, const std::string& help);
    void set_subcommand_dest(std::string dest) { subcommand_dest_ = std::move(dest); }

    // Parses the arguments that follow the program name. Writes help or a usage error to the
    // streams and throws ExitRequest (0 for help, 2 for a usage error).
    ParsedArgs parse(const std::vector<std::string>& args, Streams streams) const;
    // Writes this level's usage and "PROG: error: MESSAGE" to the error stream; throws ExitRequest{2}.
    [[noreturn]] void error(const std::string& message, std::ostream& err) const;

    std::string format_usage() const;
    std::string format_help() const;
    const std::string& prog() const { return prog_; }

private:
    struct Subcommand {
        std::string name;
        std::string help;
        std::unique_ptr<ArgParser> parser;
    };
    // One level: its own options and positionals, then the subcommand's level with the rest.
    void parse_level(const std::vector<std::string>& args, ParsedArgs& result, std::vector<std::string>& extras,
                     Streams streams) const;
    // The values of this level's own arguments, defaults filled in; unknown ones go to extras.
    std::map<std::string, ArgValue> parse_own(const std::vector<std::string>& own, std::vector<std::string>& extras,
                                              Streams streams) const;
    // The subcommand named first in rest parses the others; none given leaves the command none.
    void parse_subcommand(const std::vector<std::string>& rest, ParsedArgs& result, std::vector<std::string>& extras,
                          Streams streams) const;

    std::string prog_;
    std::string description_;
    std::vector<ArgSpec> args_;  // registration order, "-h" first
    std::vector<Subcommand> subcommands_;
    std::string subcommand_dest_ = "command";
};

}  // namespace fw::cli
