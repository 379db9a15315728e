/*
 * Splits and trims UTF-8 text by Unicode rules and turns coordinate fields into doubles. Trimming
 * and both splitters read text through one decoder, which takes at least one byte per step, so
 * their loops end even on malformed input. The pieces they return are views into the caller's
 * buffer, which must outlive them. Number parsing works on a whole field and does no trimming of
 * its own.
 */
#include "core/airfoil_db_text.hpp"

#include "core/number_text.hpp"
#include "core/text.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace fw {
namespace {

struct CodePoint {
    char32_t value;    // U+FFFD for a byte that starts no valid sequence
    std::size_t size;  // bytes taken
};

// Decodes one UTF-8 sequence at the front of text (which is not empty). A malformed byte counts as
// one character that is neither space nor break.
CodePoint decode(std::string_view text) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // break the comparisons and masks below.
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return {b0, 1};
    std::size_t size = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        size = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        size = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        size = 4;
        cp = b0 & 0x07;
    } else {
        return {0xFFFD, 1};
    }
    // A sequence cut off by the end of text gives up only its lead byte, so the bytes after it are
    // decoded again on their own.
    if (text.size() < size) return {0xFFFD, 1};
    for (std::size_t i = 1; i < size; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return {0xFFFD, 1};
        // Each continuation byte adds six bits: C2 A0 gives (0x02 << 6) | 0x20 = 0xA0, the
        // no-break space.
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, size};
}

// The last character of text (which is not empty).
CodePoint decode_last(std::string_view text) {
    std::size_t start = text.size() - 1;
    // Step back over at most three continuation bytes to the lead byte.
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    const CodePoint cp = decode(text.substr(start));
    // The sequence found must end exactly at the end of text. In "a" followed by a lone 0x80 the
    // step back reaches "a", whose size 1 leaves a byte over, so the stray byte itself is reported
    // as the last character.
    if (start + cp.size != text.size()) return {0xFFFD, 1};
    return cp;
}

bool is_line_break(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || (c >= 0x1C && c <= 0x1E) || c == 0x85 ||
           c == 0x2028 || c == 0x2029;
}

// Covers every character of is_line_break and more; 0x1F, for example, separates fields but does
// not end a line.
bool is_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string_view trim_space(std::string_view text) {
    while (!text.empty()) {
        const CodePoint cp = decode(text);
        if (!is_space(cp.value)) break;
        text.remove_prefix(cp.size);
    }
    while (!text.empty()) {
        const CodePoint cp = decode_last(text);
        if (!is_space(cp.value)) break;
        text.remove_suffix(cp.size);
    }
    return text;
}

std::vector<std::string_view> split_fields(std::string_view text) {
    std::vector<std::string_view> fields;
    // npos means that no field is open; otherwise start is the offset of the open field's first
    // byte.
    std::size_t start = std::string_view::npos;
    std::size_t i = 0;
    while (i < text.size()) {
        const CodePoint cp = decode(text.substr(i));
        if (is_space(cp.value)) {
            if (start != std::string_view::npos) fields.push_back(text.substr(start, i - start));
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = i;
        }
        i += cp.size;
    }
    // A field that runs to the end of text has no space after it to close it.
    if (start != std::string_view::npos) fields.push_back(text.substr(start));
    return fields;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const CodePoint cp = decode(text.substr(i));
        if (!is_line_break(cp.value)) {
            i += cp.size;
            continue;
        }
        // Pushed even when empty, so "a\n\nb" gives "a", "" and "b" and blank lines keep their
        // place.
        lines.push_back(text.substr(start, i - start));
        i += cp.size;
        // Takes the LF of a CR LF pair with its CR; otherwise each such pair would add an empty
        // line.
        if (cp.value == U'\r' && i < text.size() && text[i] == '\n') ++i;
        start = i;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::optional<double> parse_number_field(std::string_view field) {
    std::string_view body = field;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (equals_ignoring_ascii_case(body, "inf") || equals_ignoring_ascii_case(body, "infinity")) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    // The sign is dropped here: "-nan" and "nan" both give the same quiet NaN.
    if (equals_ignoring_ascii_case(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
    if (!is_decimal_literal(body)) return std::nullopt;
    // The syntax is checked, so the only literal read_double refuses is one beyond the double range.
    if (const auto value = read_double(field)) return value;
    // The sign taken off at the start picks the side, so "-1e999" becomes negative infinity.
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

}  // namespace fw
