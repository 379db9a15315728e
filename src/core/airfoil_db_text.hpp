// Text rules of the database reader: Unicode white space and line breaks of UTF-8 text, and the
// number syntax of stored coordinate fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Trims Unicode white space (space, tab, line breaks, NEL, no-break space, the U+2000 series, ...)
// from both ends of UTF-8 text.
std::string_view trim_space(std::string_view text);

// Splits UTF-8 text at runs of Unicode white space; no empty fields.
std::vector<std::string_view> split_fields(std::string_view text);

// Splits UTF-8 text into lines at LF, CR, CR LF, VT, FF, FS, GS, RS, NEL, U+2028 and U+2029;
// the breaks are not part of the lines. A break at the very end starts no further line.
std::vector<std::string_view> split_lines(std::string_view text);

// A whole field in the number syntax: optional sign, then a decimal number (digits, optional point
// and digits, or point and digits; optional exponent) or inf, infinity or nan in any case.
// Values beyond the double range become infinities. No surrounding white space is allowed.
std::optional<double> parse_number_field(std::string_view field);

}  // namespace fw
