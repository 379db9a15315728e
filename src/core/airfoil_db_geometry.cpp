/*
 * Turns the text of stored outline columns into vectors of doubles and checks the result. JSON
 * text goes through a cursor that walks it from left to right, each step starting at the current
 * position and leaving it just behind what it took; raw outline text is split into lines and
 * fields instead. Both decoders count every point or value but store no more than the caller's
 * bound, then throw a CoordinateCountError with the full count. NaN and infinities can come out of
 * the JSON path, so ensure_geometry has to run before such coordinates are used.
 */
#include "core/airfoil_db_geometry.hpp"

#include "core/airfoil_db_sqlite.hpp"
#include "core/airfoil_db_text.hpp"
#include "core/number_text.hpp"

#include <cmath>
#include <limits>
#include <string>

namespace fw {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for a character that is no hex digit, which read_hex4 turns into an error.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits the code point into six-bit groups behind a lead byte that marks the length: 0xE9 lies
// below 0x800 and becomes 0xC3 0xA9. Surrogates have no valid encoding here;
// read_escaped_code_point has replaced them before.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A cursor over one JSON text, reading an array of coordinate values.
class JsonCoordinateReader {
public:
    explicit JsonCoordinateReader(std::string_view text) : text_(text) {}

    // Accepts one array with nothing but white space around it; "[]" gives an empty vector. After
    // a comma the loop always reads another element, so "[1,]" fails at the bracket.
    std::vector<double> read_document(std::size_t max_values) {
        skip_space();
        if (!consume('[')) fail("expected a JSON array");
        std::vector<double> values;
        std::size_t count = 0;
        skip_space();
        if (!consume(']')) {
            while (true) {
                skip_space();
                const double value = read_element();
                // Surplus elements are still parsed and counted, so memory stays bounded while the
                // exception below can carry the real count.
                if (++count <= max_values) values.push_back(value);
                skip_space();
                if (consume(',')) continue;
                if (consume(']')) break;
                fail("expected ',' or ']'");
            }
        }
        skip_space();
        if (pos_ != text_.size()) fail("extra data after the array");
        // Checked last, so a syntax error anywhere in the text takes precedence over too many
        // values.
        if (count > max_values) throw CoordinateCountError(count);
        return values;
    }

private:
    // The position is the cursor's byte offset when the failure is noticed, which may lie just
    // behind a character already consumed.
    [[noreturn]] void fail(const std::string& what) const {
        throw JsonCoordinatesError(what + " at char " + std::to_string(pos_));
    }

    bool at_end() const { return pos_ >= text_.size(); }
    // Yields '\0' at the end, so digit and letter tests on it fail there without a bounds check of
    // their own.
    char peek() const { return at_end() ? '\0' : text_[pos_]; }

    bool consume(char c) {
        // A zero byte inside the text looks like the end to peek, hence the second test.
        if (peek() != c || at_end()) return false;
        ++pos_;
        return true;
    }

    // Matches a prefix only; in "trueish" the rest stays unread and read_document fails on it. The
    // cursor never passes the end of the text, which substr requires.
    bool consume_word(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    void skip_space() {
        while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
    }

    double read_element() {
        if (consume_word("true")) return 1.0;
        if (consume_word("false")) return 0.0;
        if (consume_word("NaN")) return std::numeric_limits<double>::quiet_NaN();
        if (consume_word("Infinity")) return std::numeric_limits<double>::infinity();
        // Has to come before the number branch, which also starts at a minus sign and would fail
        // at the "I".
        if (consume_word("-Infinity")) return -std::numeric_limits<double>::infinity();
        if (peek() == '"') return read_string_number();
        if (peek() == '-' || is_digit(peek())) return read_number();
        fail("expected a number");
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?
    double read_number() {
        const std::size_t start = pos_;
        consume('-');
        // A leading zero ends the integer part: "012" reads as 0, and read_document then fails at
        // the 1.
        if (consume('0')) {
        } else if (is_digit(peek())) {
            while (is_digit(peek())) ++pos_;
        } else {
            fail("expected a number");
        }
        bool integral = true;
        // The point belongs to the number only with a digit behind it; in "1." it stays unread and
        // fails outside.
        if (peek() == '.' && pos_ + 1 < text_.size() && is_digit(text_[pos_ + 1])) {
            integral = false;
            ++pos_;
            while (is_digit(peek())) ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            // Looks ahead with p and moves the cursor only once a digit is found, so "1e+" reads
            // as 1 and leaves "e+" behind.
            std::size_t p = pos_ + 1;
            if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) ++p;
            if (p < text_.size() && is_digit(text_[p])) {
                integral = false;
                pos_ = p;
                while (is_digit(peek())) ++pos_;
            }
        }
        const std::string_view literal = text_.substr(start, pos_ - start);
        if (const auto value = read_double(literal)) {
            // An integer is exact and has no signed zero: "-0" is 0.0, as "-0.0" is -0.0.
            return integral && *value == 0.0 ? 0.0 : *value;
        }
        // Beyond the double range: an infinity for a fraction or exponent, but an integer that no
        // double can hold is refused.
        if (integral) fail("integer too large for a double");
        return literal.front() == '-' ? -std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::infinity();
    }

    double read_string_number() {
        ++pos_;  // opening quote
        std::string content;
        while (true) {
            if (at_end()) fail("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in string");
            if (c != '\\') {
                content += c;
                continue;
            }
            if (at_end()) fail("unterminated string");
            const char e = text_[pos_++];
            switch (e) {
            case '"':
                content += '"';
                break;
            case '\\':
                content += '\\';
                break;
            case '/':
                content += '/';
                break;
            case 'b':
                content += '\b';
                break;
            case 'f':
                content += '\f';
                break;
            case 'n':
                content += '\n';
                break;
            case 'r':
                content += '\r';
                break;
            case 't':
                content += '\t';
                break;
            case 'u':
                append_utf8(content, read_escaped_code_point());
                break;
            default:
                fail("invalid escape");
            }
        }
        const auto value = parse_number_field(trim_space(content));
        if (!value) fail("string is not a number");
        return *value;
    }

    char32_t read_hex4() {
        // One length check covers the four reads below.
        if (pos_ + 4 > text_.size()) fail("invalid \\u escape");
        char32_t cp = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex_value(text_[pos_++]);
            if (h < 0) fail("invalid \\u escape");
            cp = (cp << 4) | static_cast<char32_t>(h);
        }
        return cp;
    }

    char32_t read_escaped_code_point() {
        const char32_t cp = read_hex4();
        if (cp >= 0xD800 && cp <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
            const std::size_t saved = pos_;
            pos_ += 2;
            const char32_t low = read_hex4();
            // The high half gives the upper ten bits and the low half the lower ten: D83D and DE00
            // give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            if (low >= 0xDC00 && low <= 0xDFFF) return 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            // The second escape was no low half, so the cursor goes back and it is read again as a
            // character of its own.
            pos_ = saved;
        }
        // A lone surrogate is no character of any number.
        if (cp >= 0xD800 && cp <= 0xDFFF) return 0xFFFD;
        return cp;
    }

    // A view, not a copy: the text must outlive the reader.
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Expects a trimmed line, because only its first characters are tested.
bool starts_with_comment(std::string_view line) {
    return line.starts_with('#') || line.starts_with('!') || line.starts_with(';') || line.starts_with("//");
}

}  // namespace

CoordinateCountError::CoordinateCountError(std::size_t count)
    : std::runtime_error(std::to_string(count) + " coordinates"), count_(count) {}

std::vector<double> decode_json_coordinates(std::string_view text, std::size_t max_values) {
    return JsonCoordinateReader(text).read_document(max_values);
}

// Takes the first two fields of a line as x and y and ignores the rest. Lines that do not start
// with two numbers, such as a title in words, are skipped, so the result may be empty.
std::pair<std::vector<double>, std::vector<double>> parse_raw_dat_points(std::string_view raw_dat,
                                                                         std::size_t max_points) {
    std::pair<std::vector<double>, std::vector<double>> points;
    std::size_t count = 0;
    for (const std::string_view raw_line : split_lines(raw_dat)) {
        const std::string_view line = trim_space(raw_line);
        if (line.empty() || starts_with_comment(line)) continue;
        std::string separated(line);
        for (char& c : separated) {
            // Makes "1.0,0.5" split like "1.0 0.5".
            if (c == ',') c = ' ';
        }
        const auto fields = split_fields(separated);
        if (fields.size() < 2) continue;
        const auto x = parse_number_field(fields[0]);
        const auto y = parse_number_field(fields[1]);
        if (!x || !y) continue;
        // A line that parses to NaN or infinity ends the read, since skipping it would change the
        // outline unnoticed. The test precedes the count, so it covers surplus points too.
        if (!std::isfinite(*x) || !std::isfinite(*y)) {
            throw AirfoilDbError("Geometry contains non-finite values in raw_dat.");
        }
        if (++count > max_points) continue;
        points.first.push_back(*x);
        points.second.push_back(*y);
    }
    if (count > max_points) throw CoordinateCountError(count);
    return points;
}

void ensure_geometry(const std::vector<double>& x, const std::vector<double>& y) {
    // Must come first: the loop below indexes both vectors by the length of x.
    if (x.size() != y.size()) throw AirfoilDbError("Geometry length mismatch between x and y arrays.");
    if (x.size() < 3) throw AirfoilDbError("Geometry must contain at least 3 points.");
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) throw AirfoilDbError("Geometry contains non-finite values.");
    }
}

}  // namespace fw
