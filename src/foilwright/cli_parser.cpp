/*
 * Parses a command line of options, positionals and subcommands much as Python's argparse does,
 * and lays out the usage and help text. Each level cuts its own arguments from those of the
 * subcommand, marks each as option or value, converts them to typed values, and hands the rest to
 * the child parser, which writes into the same ParsedArgs. The helpers throw UsageError on bad
 * input, and the level that catches it prints its own usage and leaves with status 2. Arguments
 * that no level knows gather in one shared list, which is refused only after all levels are
 * parsed.
 */
#include "foilwright/cli_parser.hpp"

#include "core/number_text.hpp"
#include "core/text.hpp"

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>

namespace fw::cli {
namespace {

constexpr std::size_t kScreenWidth = 78;  // an 80-column terminal less the right margin
// The help texts start at this column at the latest; a longer invocation pushes its help to the
// next line.
constexpr std::size_t kMaxHelpPosition = 24;

// Internal to this parser: the helpers have neither a stream nor the program name, so they throw
// this and parse_level turns it into the printed error and the ExitRequest.
struct UsageError {
    std::string message;
};

// Help is told by its destination alone, so no other argument may use "help" as its dest: it would
// print the help and exit.
bool is_help(const ArgSpec& spec) {
    return spec.dest == "help";
}
bool is_positional(const ArgSpec& spec) {
    return spec.option_strings.empty();
}
bool is_long(const std::string& s) {
    return s.size() >= 2 && s[0] == '-' && s[1] == '-';
}

std::string join(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

// Empty text is refused, which is why a lone "-" or "-5." is not a negative number below.
bool all_digits(std::string_view v) {
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A plain negative decimal ("-5", "-2.5", "-.5") is a value, never an option.
bool is_negative_number(const std::string& s) {
    if (s.size() < 2 || s[0] != '-') return false;
    const std::string body = s.substr(1);
    const auto dot = body.find('.');
    if (dot == std::string::npos) return all_digits(body);
    const std::string_view whole(body.data(), dot);
    const std::string_view fraction(body.data() + dot + 1, body.size() - dot - 1);
    return (whole.empty() || all_digits(whole)) && all_digits(fraction);
}

// An argument with choices shows them, as in "{a,b}"; otherwise a positional shows its dest as
// written and an option shows it in capitals, so chord_mm becomes CHORD_MM.
std::string metavar(const ArgSpec& spec) {
    if (!spec.choices.empty()) return "{" + join(spec.choices, ",") + "}";
    return is_positional(spec) ? spec.dest : ascii_upper(spec.dest);
}

bool takes_value(const ArgSpec& spec) {
    return spec.kind != ValueKind::flag && !is_help(spec);
}

// The name used in error messages: an option spelled "-o" and "--output" reads "-o/--output".
std::string argument_name(const ArgSpec& spec) {
    return is_positional(spec) ? metavar(spec) : join(spec.option_strings, "/");
}

// The left column of the help: the value is repeated after each spelling, as in "-o OUTPUT,
// --output OUTPUT", while a flag gives just "-h, --help".
std::string invocation(const ArgSpec& spec) {
    if (is_positional(spec)) return metavar(spec);
    if (!takes_value(spec)) return join(spec.option_strings, ", ");
    std::vector<std::string> parts;
    for (const auto& s : spec.option_strings) parts.push_back(s + " " + metavar(spec));
    return join(parts, ", ");
}

// Greedy word wrap; a hyphenated word may break after its hyphen, as a text wrapper does.
std::vector<std::string> wrap(const std::string& text, std::size_t width) {
    std::vector<std::string> chunks;  // words and hyphen pieces, each flagged with a preceding blank
    std::vector<bool> spaced;
    std::string word;
    bool pending_space = false;
    // Cuts the finished word at its inner hyphens and stores the pieces. A hyphen counts only
    // between two letters or digits, so "four-digit" gives "four-" and "digit" while "--output"
    // stays whole. Runs of blanks arrive here with an empty word and add nothing.
    auto flush_word = [&] {
        if (word.empty()) return;
        std::size_t start = 0;
        for (std::size_t i = 1; i + 1 < word.size(); ++i) {
            auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
            if (word[i] == '-' && alnum(word[i - 1]) && alnum(word[i + 1])) {
                chunks.push_back(word.substr(start, i + 1 - start));
                // Only the first piece of a word takes a blank before it; the later ones join
                // straight on when they stay on the same line.
                spaced.push_back(start == 0 && pending_space);
                start = i + 1;
            }
        }
        chunks.push_back(word.substr(start));
        spaced.push_back(start == 0 && pending_space);
        word.clear();
        pending_space = true;
    };
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n')
            flush_word();
        else
            word += c;
    }
    // The last word has no blank after it to trigger the flush.
    flush_word();
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::string piece = (spaced[i] && !line.empty() ? " " : "") + chunks[i];
        // A chunk wider than the whole width is not cut; it gets a line of its own. The new line
        // starts from the bare chunk, without the joining blank.
        if (!line.empty() && line.size() + piece.size() > width) {
            lines.push_back(line);
            line = chunks[i];
        } else {
            line += piece;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// ---- ParsedArgs ----

const ArgValue& ParsedArgs::at(const std::string& dest) const {
    // After a parse each argument of the levels passed through has an entry, except help, so a
    // missing one is a mistake in the calling code and not in the user's input. Arguments of a
    // subcommand that was not chosen have none; has() asks without throwing.
    const auto it = values.find(dest);
    if (it == values.end()) throw std::logic_error("no parsed value for " + dest);
    return it->second;
}

bool ParsedArgs::has(const std::string& dest) const {
    return values.count(dest) != 0;
}
bool ParsedArgs::is_none(const std::string& dest) const {
    // Tells "known but without a value" from "not known at all": the latter still throws, from
    // at().
    return std::holds_alternative<std::monostate>(at(dest));
}
const std::string& ParsedArgs::text(const std::string& dest) const {
    // The reference points into the stored values, so it is good only while this ParsedArgs lives
    // and the entry is unchanged.
    return std::get<std::string>(at(dest));
}
std::optional<std::string> ParsedArgs::optional_text(const std::string& dest) const {
    if (is_none(dest)) return std::nullopt;
    return text(dest);
}
double ParsedArgs::real(const std::string& dest) const {
    // std::get throws when the entry holds another type, so a default must be stored in the type
    // its kind produces: a real option needs a double, not a whole number.
    return std::get<double>(at(dest));
}
std::optional<double> ParsedArgs::optional_real(const std::string& dest) const {
    if (is_none(dest)) return std::nullopt;
    return real(dest);
}
long long ParsedArgs::integer(const std::string& dest) const {
    return std::get<long long>(at(dest));
}
bool ParsedArgs::flag(const std::string& dest) const {
    return std::get<bool>(at(dest));
}

// ---- ArgParser ----

ArgParser::ArgParser(std::string prog, std::string description)
    : prog_(std::move(prog)), description_(std::move(description)) {
    // Each parser, those of subcommands included, registers help here, so -h works on every level
    // and heads the list of options.
    args_.push_back(ArgSpec{.option_strings = {"-h", "--help"},
                            .dest = "help",
                            .kind = ValueKind::flag,
                            .help = "show this help message and exit"});
}

void ArgParser::add_argument(ArgSpec spec) {
    // Being required, a positional never reaches its default: require_present throws before
    // fill_defaults runs.
    if (is_positional(spec)) spec.required = true;
    args_.push_back(std::move(spec));
}

ArgParser& ArgParser::add_subcommand(const std::string& name, const std::string& help) {
    // The child parser lives on the heap, so the returned reference stays good when later
    // subcommands make the list grow. Its program name includes the parent's: "tool" and "export"
    // give "tool export" in usage and errors.
    subcommands_.push_back(Subcommand{name, help, std::make_unique<ArgParser>(prog_ + " " + name)});
    return *subcommands_.back().parser;
}

// Collects options and positionals apart, since options are shown first whatever the order of
// declaration, then uses one line if everything fits and wrapped blocks if not.
std::string ArgParser::format_usage() const {
    std::vector<std::string> opt_parts;
    std::vector<std::string> pos_parts;
    for (const auto& spec : args_) {
        if (is_positional(spec)) {
            pos_parts.push_back(metavar(spec));
            continue;
        }
        std::string part = spec.option_strings.front();
        if (takes_value(spec)) part += " " + metavar(spec);
        opt_parts.push_back(spec.required ? part : "[" + part + "]");
    }
    if (!subcommands_.empty()) {
        std::vector<std::string> names;
        for (const auto& sub : subcommands_) names.push_back(sub.name);
        pos_parts.push_back("{" + join(names, ",") + "}");
        // Stands for the arguments of the subcommand, which its own parser describes.
        pos_parts.push_back("...");
    }
    const std::string prefix = "usage: ";
    std::vector<std::string> all = opt_parts;
    all.insert(all.end(), pos_parts.begin(), pos_parts.end());
    const std::string flat = prog_ + (all.empty() ? "" : " " + join(all, " "));
    if (prefix.size() + flat.size() <= kScreenWidth) return prefix + flat + "\n";

    // Too long for one line: options first, then positionals, each block aligned after the name.
    auto lines_of = [](const std::vector<std::string>& parts, const std::string& indent, bool first_has_prefix) {
        std::vector<std::string> lines;
        std::vector<std::string> line;
        // One less than the real start, because each part is counted with a blank before it: for
        // the name "tool", 6 + 1 + 4 makes 11, the length of "usage: tool".
        std::size_t line_len = first_has_prefix ? std::string("usage: ").size() - 1 : indent.size() - 1;
        for (const auto& part : parts) {
            // Parts are moved whole, so "--name VALUE" never splits between lines; one too long
            // for any line stands alone.
            if (line_len + 1 + part.size() > kScreenWidth && !line.empty()) {
                lines.push_back(indent + join(line, " "));
                line.clear();
                line_len = indent.size() - 1;
            }
            line.push_back(part);
            line_len += part.size() + 1;
        }
        if (!line.empty()) lines.push_back(indent + join(line, " "));
        // The first line follows "usage: " and the program name is already its first part, so the
        // indent added like on every other line comes off again.
        if (first_has_prefix && !lines.empty()) lines.front() = lines.front().substr(indent.size());
        return lines;
    };
    const std::string indent(prefix.size() + prog_.size() + 1, ' ');
    std::vector<std::string> lines;
    if (!opt_parts.empty()) {
        std::vector<std::string> head{prog_};
        head.insert(head.end(), opt_parts.begin(), opt_parts.end());
        lines = lines_of(head, indent, true);
        // Starts a fresh line for the positionals even when the last option line has room.
        const auto rest = lines_of(pos_parts, indent, false);
        lines.insert(lines.end(), rest.begin(), rest.end());
    } else {
        std::vector<std::string> head{prog_};
        head.insert(head.end(), pos_parts.begin(), pos_parts.end());
        lines = lines_of(head, indent, true);
    }
    return prefix + join(lines, "\n") + "\n";
}

std::string ArgParser::format_help() const {
    struct Item {
        std::string invocation;
        std::string help;
        std::size_t indent;
    };
    std::vector<Item> positionals;
    std::vector<Item> options;
    for (const auto& spec : args_)
        (is_positional(spec) ? positionals : options).push_back({invocation(spec), spec.help, 2});
    // Subcommands appear among the positionals: one line with all the names, then each name two
    // columns deeper with its help.
    if (!subcommands_.empty()) {
        std::vector<std::string> names;
        for (const auto& sub : subcommands_) names.push_back(sub.name);
        positionals.push_back({"{" + join(names, ",") + "}", "", 2});
        for (const auto& sub : subcommands_) positionals.push_back({sub.name, sub.help, 4});
    }
    std::size_t longest = 0;
    for (const auto* list : {&positionals, &options})
        for (const auto& item : *list) longest = std::max(longest, item.invocation.size() + item.indent);
    // Two blanks separate the columns. If "-h, --help" is the longest entry, 2 + 10 + 2 puts the
    // help at column 14; longer entries move it up to 24 and no further.
    const std::size_t help_position = std::min(longest + 2, kMaxHelpPosition);
    const std::size_t help_width = std::max<std::size_t>(kScreenWidth - help_position, 11);

    auto format_item = [&](const Item& item) {
        const std::string indent(item.indent, ' ');
        // The room left for the invocation: 20 characters at indent 2 with the help at column 24.
        // It can't drop below zero, because the help column is either taken from the longest
        // entry, indent included, or is 24, well past both indents.
        const std::size_t action_width = help_position - item.indent - 2;
        if (item.help.empty()) return indent + item.invocation + "\n";
        const auto lines = wrap(item.help, help_width);
        std::string out;
        if (item.invocation.size() <= action_width) {
            out = indent + item.invocation + std::string(action_width - item.invocation.size(), ' ') + "  " +
                  lines.front() + "\n";
        } else {
            out = indent + item.invocation + "\n" + std::string(help_position, ' ') + lines.front() + "\n";
        }
        for (std::size_t i = 1; i < lines.size(); ++i) out += std::string(help_position, ' ') + lines[i] + "\n";
        return out;
    };

    std::string out = format_usage() + "\n";
    if (!description_.empty()) out += join(wrap(description_, kScreenWidth), "\n") + "\n\n";
    auto section = [&](const char* heading, const std::vector<Item>& items) {
        if (items.empty()) return;
        out += heading;
        out += ":\n";
        for (const auto& item : items) out += format_item(item);
        // Parts the sections; the blank line after the last one is stripped at the end, so the
        // help closes with a single newline.
        out += "\n";
    };
    section("positional arguments", positionals);
    section("options", options);
    while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') out.pop_back();
    return out;
}

// Never returns: callers rely on the throw to stop parsing. The stream is flushed first so that
// the message is out before the exception unwinds.
void ArgParser::error(const std::string& message, std::ostream& err) const {
    err << format_usage() << prog_ << ": error: " << message << "\n";
    err.flush();
    throw ExitRequest{2};
}

namespace {

// The pointer leads into the parser's own argument list, which must not change while tokens are in
// use; parsing is const and leaves it alone.
struct OptionMatch {
    const ArgSpec* spec = nullptr;  // nullptr: an option this level does not know
    std::string option_string;
    // "--name=" sets this to an empty string, which is a given value and differs from none.
    std::optional<std::string> explicit_arg;
};

struct Token {
    std::string text;
    std::optional<OptionMatch> option;  // empty: a positional value
};

const ArgSpec* find_exact(const std::vector<ArgSpec>& args, const std::string& option_string) {
    for (const auto& spec : args)
        for (const auto& s : spec.option_strings)
            if (s == option_string) return &spec;
    return nullptr;
}

// Decides whether an argument is an option of this level, the way argparse does.
std::optional<OptionMatch> classify(const std::vector<ArgSpec>& args, const std::string& arg) {
    if (arg.empty() || arg[0] != '-') return std::nullopt;
    // The exact spelling wins before prefixes are tried, so "--out" is not ambiguous beside
    // "--output" if both exist.
    if (const auto* spec = find_exact(args, arg)) return OptionMatch{spec, arg, std::nullopt};
    if (arg.size() == 1) return std::nullopt;
    // Only the first "=" divides: "--output=a=b" carries the value "a=b".
    if (const auto eq = arg.find('='); eq != std::string::npos) {
        const std::string name = arg.substr(0, eq);
        if (const auto* spec = find_exact(args, name)) return OptionMatch{spec, name, arg.substr(eq + 1)};
    }
    std::vector<OptionMatch> matches;
    // A long option may be shortened as long as one spelling fits: "--out" or "--out=x" finds
    // "--output" if no other option starts that way.
    if (is_long(arg)) {
        const auto eq = arg.find('=');
        const std::string prefix = arg.substr(0, eq);
        std::optional<std::string> explicit_arg;
        if (eq != std::string::npos) explicit_arg = arg.substr(eq + 1);
        for (const auto& spec : args)
            for (const auto& s : spec.option_strings)
                if (s.compare(0, prefix.size(), prefix) == 0) matches.push_back({&spec, s, explicit_arg});
    } else {
        // With a single dash, the first two characters may be the option and the rest its value or
        // further flags: "-d5" is "-d" with "5". Otherwise the whole text may be the start of a
        // longer single-dash name.
        const std::string short_prefix = arg.substr(0, 2);
        for (const auto& spec : args)
            for (const auto& s : spec.option_strings) {
                if (s == short_prefix)
                    matches.push_back({&spec, s, arg.substr(2)});
                else if (s.compare(0, arg.size(), arg) == 0)
                    matches.push_back({&spec, s, std::nullopt});
            }
    }
    if (matches.size() > 1) {
        std::vector<std::string> names;
        for (const auto& m : matches) names.push_back(m.option_string);
        throw UsageError{"ambiguous option: " + arg + " could match " + join(names, ", ")};
    }
    if (matches.size() == 1) return matches.front();
    // Tested after the options, so a declared option that matches "-5" takes precedence over the
    // number.
    if (is_negative_number(arg)) return std::nullopt;
    // Text with a blank that matched no option is taken as a value, such as a quoted "-some
    // words".
    if (arg.find(' ') != std::string::npos) return std::nullopt;
    // An unknown option is still marked as one, so it can't be taken as another option's value;
    // parse_own adds it to the extras.
    return OptionMatch{nullptr, arg, std::nullopt};
}

// Text that names a number no double can hold: "nan", "inf", "-Infinity", "1e999".
bool names_non_finite_number(std::string_view text) {
    text = trim(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    const std::string lower = ascii_lower(text);
    // The answer has meaning only for text that read_double has refused, since "1e5" has the same
    // form as "1e999".
    if (lower == "nan" || lower == "inf" || lower == "infinity") return true;
    // A well-formed literal with an exponent is unreadable only by overflow.
    return is_decimal_literal(lower) && lower.find('e') != std::string::npos;
}

// A whole number, as int() reads it. One beyond the integer range is held at the range's end of its
// sign, so that the checks of the value refuse it with their own sentence, as they do any number
// too large or too small.
std::optional<long long> read_whole_number(std::string_view text) {
    if (const auto value = read_int(text)) return value;
    text = trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // read_int fails both on malformed text and on numbers out of range. Digits alone after the
    // sign mean the second, so "-99999999999999999999" becomes the smallest long long, while
    // "12abc" or a lone sign gives none.
    if (!all_digits(text)) return std::nullopt;
    return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
}

// Converts first and checks the choices second, so text that is no number is reported as such and
// not as a wrong choice.
ArgValue convert(const ArgSpec& spec, const std::string& text) {
    ArgValue value;
    switch (spec.kind) {
    case ValueKind::real: {
        const auto v = read_double(text);
        if (!v)
            throw UsageError{"argument " + argument_name(spec) + ": invalid float value: " + repr_text(text) +
                             (names_non_finite_number(text) ? " (not a finite number)" : "")};
        value = *v;
        break;
    }
    case ValueKind::integer: {
        const auto v = read_whole_number(text);
        if (!v) throw UsageError{"argument " + argument_name(spec) + ": invalid int value: " + repr_text(text)};
        value = *v;
        break;
    }
    default:
        value = text;
    }
    // Choices are compared with the text as typed, not with the converted value: "07" does not
    // match the choice "7".
    if (!spec.choices.empty() && std::find(spec.choices.begin(), spec.choices.end(), text) == spec.choices.end()) {
        std::vector<std::string> quoted;
        for (const auto& c : spec.choices) quoted.push_back(repr_text(c));
        throw UsageError{"argument " + argument_name(spec) + ": invalid choice: " + repr_text(text) + " (choose from " +
                         join(quoted, ", ") + ")"};
    }
    return value;
}

// The first "--" is dropped and makes everything after it a value, even what looks like an option;
// a second "--" is then itself a value.
std::vector<Token> tokenize(const std::vector<ArgSpec>& args, const std::vector<std::string>& raw) {
    std::vector<Token> tokens;
    bool only_values = false;
    for (const auto& arg : raw) {
        if (!only_values && arg == "--") {
            only_values = true;
            continue;
        }
        tokens.push_back({arg, only_values ? std::nullopt : classify(args, arg)});
    }
    return tokens;
}

// The arguments of a level with subcommands: its own end at its first positional (the subcommand
// name) or at "--"; the rest belongs to the subcommand.
struct LevelArguments {
    std::vector<std::string> own;
    std::vector<std::string> rest;
};

LevelArguments split_level(const std::vector<ArgSpec>& args, const std::vector<std::string>& raw,
                           bool has_subcommands) {
    if (!has_subcommands) return {raw, {}};
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Any argument not read as an option ends the level, since option values are not looked at
        // here. So an option of a level with subcommands must get its value by "=" or glued on: in
        // "--log file export" the word "file" would be taken as the subcommand.
        if (raw[i] != "--" && classify(args, raw[i]).has_value()) continue;
        const auto own_end = raw.begin() + static_cast<std::ptrdiff_t>(i);
        // The "--" is dropped, but a subcommand name stays as the first entry of the rest, where
        // parse_subcommand expects it.
        const auto rest_begin = raw[i] == "--" ? own_end + 1 : own_end;
        return {{raw.begin(), own_end}, {rest_begin, raw.end()}};
    }
    return {raw, {}};
}

// An option to act on, with its text value (none for a flag).
struct Action {
    const ArgSpec* spec;
    std::optional<std::string> value;
};

// The actions of the known option at tokens[i]: one per flag of a cluster of short flags ("-hx"),
// or the option with its value, given after "=" or glued on, or else the next token (which i then
// passes over).
std::vector<Action> option_actions(const std::vector<ArgSpec>& args, const std::vector<Token>& tokens, std::size_t& i) {
    // The caller must have checked that tokens[i] is an option with a known spec.
    std::vector<Action> actions;
    const ArgSpec* spec = tokens[i].option->spec;
    std::string option_string = tokens[i].option->option_string;
    std::optional<std::string> explicit_arg = tokens[i].option->explicit_arg;
    // Peels one flag per round from a cluster. For "-xo5", with "-x" a flag and "-o" taking a
    // value, the first round stores "-x" and leaves "-o" with "5", which ends the loop; the last
    // option is stored below.
    while (explicit_arg && !takes_value(*spec) && !is_long(option_string) && !explicit_arg->empty()) {
        actions.push_back({spec, std::nullopt});
        const std::string next = std::string("-") + explicit_arg->front();
        const ArgSpec* next_spec = find_exact(args, next);
        if (!next_spec)
            throw UsageError{"argument " + argument_name(*spec) + ": ignored explicit argument " +
                             repr_text(*explicit_arg)};
        spec = next_spec;
        option_string = next;
        const std::string remainder = explicit_arg->substr(1);
        explicit_arg = remainder.empty() ? std::nullopt : std::optional<std::string>(remainder);
    }
    if (explicit_arg) {
        // Reached by a flag given a value it can't use, such as "--help=now".
        if (!takes_value(*spec))
            throw UsageError{"argument " + argument_name(*spec) + ": ignored explicit argument " +
                             repr_text(*explicit_arg)};
        actions.push_back({spec, explicit_arg});
    } else if (takes_value(*spec)) {
        // Negative numbers were classed as values, so "--angle -5" works, while a following option
        // or the end of the arguments is an error.
        if (i + 1 >= tokens.size() || tokens[i + 1].option)
            throw UsageError{"argument " + argument_name(*spec) + ": expected one argument"};
        // Moving i on keeps parse_own from reading the value again as a positional.
        actions.push_back({spec, tokens[++i].text});
    } else {
        actions.push_back({spec, std::nullopt});
    }
    return actions;
}

// Must run before fill_defaults, which would give the missing arguments an entry and hide them.
// All missing names are gathered into one message.
void require_present(const std::vector<ArgSpec>& args, const std::map<std::string, ArgValue>& values) {
    std::vector<std::string> missing;
    for (const auto& spec : args)
        if (spec.required && !values.count(spec.dest)) missing.push_back(argument_name(spec));
    if (!missing.empty()) throw UsageError{"the following arguments are required: " + join(missing, ", ")};
}

// Every destination not given takes its default; a flag not given is false.
void fill_defaults(const std::vector<ArgSpec>& args, std::map<std::string, ArgValue>& values) {
    for (const auto& spec : args) {
        // Help gets no entry at all, since it ends the run when given.
        if (is_help(spec) || values.count(spec.dest)) continue;
        values[spec.dest] = spec.kind == ValueKind::flag ? ArgValue{false} : spec.default_value;
    }
}

}  // namespace

// The level's own arguments are handled before the subcommand's, so their errors come first and a
// subcommand value with the same dest replaces the parent's. A child reports its usage errors
// itself and throws ExitRequest, which passes through the catch here, so no error is printed
// twice.
void ArgParser::parse_level(const std::vector<std::string>& raw, ParsedArgs& result, std::vector<std::string>& extras,
                            Streams streams) const {
    try {
        const LevelArguments arguments = split_level(args_, raw, !subcommands_.empty());
        for (auto& [dest, value] : parse_own(arguments.own, extras, streams)) result.values[dest] = std::move(value);
        if (!subcommands_.empty()) parse_subcommand(arguments.rest, result, extras, streams);
    } catch (const UsageError& e) {
        error(e.message, streams.err);
    }
}

std::map<std::string, ArgValue> ArgParser::parse_own(const std::vector<std::string>& own,
                                                     std::vector<std::string>& extras, Streams streams) const {
    const std::vector<Token> tokens = tokenize(args_, own);
    std::vector<const ArgSpec*> positionals;
    for (const auto& spec : args_)
        if (is_positional(spec)) positionals.push_back(&spec);

    std::map<std::string, ArgValue> values;
    std::size_t next_positional = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (!token.option && next_positional < positionals.size()) {
            // Positionals are filled in the order of declaration, one token each, and may stand
            // between options.
            const ArgSpec& spec = *positionals[next_positional++];
            values[spec.dest] = convert(spec, token.text);
            continue;
        }
        if (!token.option || !token.option->spec) {  // a value too many, or an option of no level
            extras.push_back(token.text);
            continue;
        }
        // Every action of the token is checked before the first one acts.
        for (const auto& [spec, value] : option_actions(args_, tokens, i)) {
            if (is_help(*spec)) {
                // Not flushed here: the caller flushes and reports a standard output that fails.
                streams.out << format_help();
                // Leaves before the check for required arguments, so help can be asked for without
                // them.
                throw ExitRequest{0};
            }
            // An option given twice keeps its last value: "--n 1 --n 2" leaves 2.
            values[spec->dest] = value ? convert(*spec, *value) : ArgValue{true};
        }
    }
    require_present(args_, values);
    fill_defaults(args_, values);
    return values;
}

void ArgParser::parse_subcommand(const std::vector<std::string>& rest, ParsedArgs& result,
                                 std::vector<std::string>& extras, Streams streams) const {
    if (rest.empty()) {
        // No subcommand is not an error here: the destination exists but is_none() is true for it,
        // and result.command is left untouched.
        result.values[subcommand_dest_] = std::monostate{};
        return;
    }
    const std::string& name = rest.front();
    const auto sub =
        std::find_if(subcommands_.begin(), subcommands_.end(), [&](const Subcommand& s) { return s.name == name; });
    // Unlike long options, subcommand names must be given in full.
    if (sub == subcommands_.end()) {
        std::vector<std::string> quoted;
        for (const auto& s : subcommands_) quoted.push_back(repr_text(s.name));
        throw UsageError{"argument " + subcommand_dest_ + ": invalid choice: " + repr_text(name) + " (choose from " +
                         join(quoted, ", ") + ")"};
    }
    result.command = name;
    result.values[subcommand_dest_] = name;
    // The name is dropped, and the child fills the same result and the same list of extras.
    sub->parser->parse_level(std::vector<std::string>(rest.begin() + 1, rest.end()), result, extras, streams);
}

ParsedArgs ArgParser::parse(const std::vector<std::string>& args, Streams streams) const {
    ParsedArgs result;
    std::vector<std::string> extras;
    parse_level(args, result, extras, streams);
    // Comes last, so a missing or invalid argument on any level is reported before the unknown
    // ones, which are listed together under the top level's usage.
    if (!extras.empty()) error("unrecognized arguments: " + join(extras, " "), streams.err);
    return result;
}

}  // namespace fw::cli
