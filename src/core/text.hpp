// Small text rules shared by every module: ASCII white space and letter case, and Python's repr()
// of a text. Bytes outside ASCII are never changed by these.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace fw {

// Space, tab, line feed, carriage return, form feed, vertical tab.
constexpr bool is_ascii_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The text without ASCII white space at either end.
std::string_view trim(std::string_view text);
// A view into a temporary would dangle once the full expression ends: trim a named text instead.
template <class Text>
requires std::same_as<Text, std::string> std::string_view trim(Text&& text)
= delete;

// ASCII letters lowered (or raised); every other byte unchanged.
std::string ascii_lower(std::string_view text);
std::string ascii_upper(std::string_view text);

// Whether the two texts are equal when ASCII letters are compared without their case.
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

// Python's repr() of a text: quoted, with control characters escaped; a byte that is not part of
// valid UTF-8 shows as its escaped surrogate ("\udcff").
std::string repr_text(std::string_view text);

// The text without the bytes that are not part of valid UTF-8, as a decoder that ignores errors
// reads it.
std::string drop_invalid_utf8(std::string_view text);

// Whether the text is strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no
// sequence cut short.
bool is_valid_utf8(std::string_view text);

// Longest text, in characters, that a label or title shows of a name or other database text: X cannot
// draw a label wider than 32,767 pixels, and nobody reads a longer one.
inline constexpr std::size_t kShownTextChars = 60;

// The text cut to at most `max_chars` characters for display: a longer one keeps its first
// `max_chars - 1` characters and ends with "…". Cuts fall between whole UTF-8 characters; a byte that
// is not valid UTF-8 counts as one character.
std::string shorten_for_display(std::string_view text, std::size_t max_chars = kShownTextChars);

}  // namespace fw
