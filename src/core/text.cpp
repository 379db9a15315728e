/*
 * Scans text byte by byte with ASCII-only rules and a strict UTF-8 decoder of its own, without
 * using the locale. The decoder returns a sequence's length, or 0 for bytes that form none.
 * Quoting, dropping, checking and shortening all advance by that length, and differ in what they
 * do with a bad byte: escape it, leave it out, stop, or count it as one character.
 */
#include "core/text.hpp"

#include <algorithm>

namespace fw {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void append_escape(std::string& out, unsigned code, bool surrogate) {
    static constexpr std::string_view kHex = "0123456789abcdef";
    out += surrogate ? "\\udc" : "\\x";
    out += kHex[(code >> 4) & 0xf];
    out += kHex[code & 0xf];
}

// Length of a valid UTF-8 sequence at i, or 0; `code` gets its code point.
std::size_t utf8_length(std::string_view s, std::size_t i, unsigned& code) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte alone fixes the length. Continuation bytes (0x80 to 0xbf), 0xc0 and 0xc1
    // (overlong forms only) and everything from 0xf5 (beyond U+10FFFF) get 0. So does ASCII, which
    // callers must handle themselves.
    const std::size_t n = b0 >= 0xf0 && b0 <= 0xf4   ? 4
                          : b0 >= 0xe0 && b0 <= 0xef ? 3
                          : b0 >= 0xc2 && b0 <= 0xdf ? 2
                                                     : 0;
    // The bounds test must precede the loop, which reads up to s[i + n - 1].
    if (n == 0 || i + n > s.size()) return 0;
    // Keeps the payload bits of the lead byte: the mask is 0x1f for two bytes, 0x0f for three and
    // 0x07 for four.
    code = b0 & (0xffU >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xc0) != 0x80) return 0;
        code = (code << 6) | (b & 0x3fU);
    }
    // A well-formed bit pattern can still be invalid: e0 80 af decodes to 0x2f, below the
    // three-byte minimum 0x800, and ed a0 80 decodes to the surrogate 0xd800.
    const unsigned minimum = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return n;
}

// Length of the character at i when it is ASCII or valid UTF-8, else 0.
std::size_t valid_length(std::string_view s, std::size_t i) {
    unsigned code = 0;
    return static_cast<unsigned char>(s[i]) < 0x80 ? 1 : utf8_length(s, i, code);
}

}  // namespace

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_ascii_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_ascii_space(text.back())) text.remove_suffix(1);
    return text;
}

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), lower);
    return out;
}

std::string ascii_upper(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), upper);
    return out;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    // Texts of different lengths are unequal, and two empty ones are equal.
    return std::ranges::equal(a, b, [](char p, char q) { return lower(p) == lower(q); });
}

std::string repr_text(std::string_view text) {
    const bool has_single = text.find('\'') != std::string_view::npos;
    const bool has_double = text.find('"') != std::string_view::npos;
    // Double quotes are chosen only when they save escaping: it's becomes "it's", while a text
    // holding both kinds goes in single quotes with its single quotes escaped.
    const char quote = has_single && !has_double ? '"' : '\'';
    std::string out(1, quote);
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '\\' || c == static_cast<unsigned char>(quote)) {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c == '\t') {
                out += "\\t";
            } else if (c < 0x20 || c == 0x7f) {
                append_escape(out, c, false);
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        unsigned code = 0;
        const std::size_t n = utf8_length(text, i, code);
        if (n == 0) {
            append_escape(out, c, true);
            ++i;
        } else if (code <= 0x9f) {  // C1 controls
            // The code point is escaped, not its bytes: c2 85 becomes "\x85", and both bytes are
            // skipped.
            append_escape(out, code, false);
            i += n;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    out += quote;
    return out;
}

std::string drop_invalid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = valid_length(text, i);
        out.append(text, i, n);
        // A bad byte has length 0, so nothing was appended for it; the minimum step of 1 keeps the
        // loop from standing still.
        i += std::max<std::size_t>(n, 1);
    }
    return out;
}

bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = valid_length(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string shorten_for_display(std::string_view text, std::size_t max_chars) {
    static constexpr std::string_view kEllipsis = "\u2026";
    if (max_chars == 0) return {};
    std::size_t kept_end = 0;  // byte end of the first max_chars - 1 characters
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        if (count == max_chars - 1) kept_end = i;
        // Reached only if a character remains after max_chars of them. With a limit of 3, "abcd"
        // sets kept_end to 2 and returns "ab…", while "abc" leaves the loop and is returned whole.
        if (count == max_chars) return std::string(text.substr(0, kept_end)) + std::string(kEllipsis);
        unsigned code = 0;
        // The decoder gives 0 for ASCII as well as for bad bytes; both advance by one byte and
        // count as one character.
        i += std::max<std::size_t>(1, utf8_length(text, i, code));
    }
    return std::string(text);
}

}  // namespace fw
