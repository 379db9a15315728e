// Number text that does not depend on the process locale (Tk may change it).
// Reading follows the rules of a Python float()/int() conversion, except that non-finite values are
// unreadable; writing follows Python's format specifications, repr() and round().
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Trims white space, accepts one leading "+" or "-", then a decimal number in fixed or exponent form
// ("1", "-2.5", ".5", "1.", "3e-2"). Anything else, and any non-finite result ("nan", "inf", "1e999"),
// gives no value. A magnitude below the smallest double reads as zero of its sign.
std::optional<double> read_double(std::string_view text);

// Whether the text is a plain unsigned decimal literal: digits with at most one point (at least one
// digit in all), then an optional exponent with digits. No sign, no white space, no "inf"/"nan".
bool is_decimal_literal(std::string_view text);

// Trims white space, accepts one leading "+" or "-", then decimal digits only ("3.0" is unreadable).
std::optional<long long> read_int(std::string_view text);

// Whether a comma in the text is a decimal separator (the window's form) or unreadable.
enum class DecimalComma { reject, accept };

// read_double for input a user typed: with DecimalComma::accept every "," first becomes ".".
// Unreadable text raises std::invalid_argument "could not convert string to float: 'TEXT'",
// TEXT in Python's quoting as read (after the comma replacement).
double parse_number(std::string_view text, DecimalComma comma = DecimalComma::reject);

// read_int for input a user typed; unreadable text raises std::invalid_argument
// "invalid literal for int() with base 10: 'TEXT'".
long long parse_whole_number(std::string_view text);

// The value unless it is not above zero: std::invalid_argument "NAME must be greater than zero.".
double require_positive(double value, std::string_view name);
// The value unless it is below the minimum: std::invalid_argument "NAME must be at least MINIMUM.".
long long require_at_least(long long value, long long minimum, std::string_view name);
// The value unless it is outside [minimum, maximum]:
// std::invalid_argument "NAME must be between MINIMUM and MAXIMUM.".
long long require_between(long long value, long long minimum, long long maximum, std::string_view name);

// Python's "{:.Nf}": fixed point, correctly rounded from the stored double (exact ties to even).
std::string format_fixed(double value, int precision);
// Python's "{:.Ne}": one digit, point, N digits, exponent with sign and at least two digits.
std::string format_scientific(double value, int precision);
// Python's "{:.Ng}": N significant digits, trailing zeros removed, exponent form when the exponent
// is below -4 or at least N.
std::string format_general(double value, int precision);
// Python's repr(float): the shortest text that reads back as the same double ("0.1", "1.0", "1e+16",
// "1.5e-05", "-0.0", "inf", "nan").
std::string repr(double value);
// Python's round(value, ndigits) for ndigits >= 0: the double nearest the decimal rounding of the
// stored value, exact ties to even. Non-finite values come back unchanged.
double round_half_even(double value, int ndigits = 0);

}  // namespace fw
