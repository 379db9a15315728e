/*
 * Turns text into numbers and numbers into text through std::from_chars and std::to_chars, with no
 * shared state between calls. The readers trim, take off the sign, check the syntax themselves and
 * only then convert, reporting unreadable text as an empty optional. The parse functions wrap them
 * and raise InputError quoting the text, while the require functions pass a value through or raise
 * InputError naming it. The formatters refuse a negative precision, then write non-finite values
 * as fixed words, and only finite ones reach the digit conversion. Fixed-point output first tries
 * an integer shortcut and falls back to std::to_chars, and rounding goes out to decimal text and
 * back.
 */
#include "core/number_text.hpp"

#include "core/errors.hpp"
#include "core/text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace fw {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a literal that from_chars found out of range lies below the smallest double (not above the largest).
bool underflows(std::string_view literal) {
    // Expects text that is_decimal_literal has accepted: unsigned, and with digits after any
    // exponent mark.
    const auto e = literal.find_first_of("eE");
    std::string_view mantissa = literal.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view exp_text = literal.substr(e + 1);
        bool negative = false;
        if (!exp_text.empty() && (exp_text.front() == '+' || exp_text.front() == '-')) {
            negative = exp_text.front() == '-';
            exp_text.remove_prefix(1);
        }
        // Saturate: a very long exponent is far outside the double range either way.
        for (char c : exp_text) {
            // Leaving the loop once 100000 is passed keeps the value at 1000009 or less, so no
            // number of exponent digits can overflow it.
            exponent = exponent * 10 + (c - '0');
            if (exponent > 100000) break;
        }
        if (negative) exponent = -exponent;
    }
    // Decimal exponent of the first significant digit.
    long long position = 0;
    bool seen_point = false;
    for (char c : mantissa) {
        if (c == '.') {
            seen_point = true;
            continue;
        }
        if (c != '0') return exponent + position < 0;
        if (seen_point) --position;
    }
    return true;  // all zeros: from_chars would not have reported a range error
}

std::string special_text(double value) {
    // NaN has to be tested first: it compares false with zero and would otherwise come out as
    // "inf".
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

std::string to_chars_text(double value, std::chars_format format, int precision) {
    // Ordinary numbers fit on the stack; the large buffer holds every digit of the largest double
    // plus the requested fraction.
    std::array<char, 64> small{};
    // A failure here normally means the text is longer than 64 characters, as with 1e100 in fixed
    // form, so it leads to the larger buffer and not to an error.
    if (const auto result = std::to_chars(small.data(), small.data() + small.size(), value, format, precision);
        result.ec == std::errc()) {
        return std::string(small.data(), result.ptr);
    }
    // The largest double has 309 integer digits, so 400 also leaves room for the sign, the point
    // and an exponent.
    std::string buffer(400 + static_cast<std::size_t>(precision), '\0');
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    if (result.ec != std::errc()) throw std::runtime_error("number formatting failed");
    buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
    return buffer;
}

// Fixed point with up to kMaxIntegerPrecision decimals for finite values below 2^53 in size, in
// integer arithmetic: the stored value is m * 2^e exactly, so value * 10^precision is rounded to
// an integer exactly (ties to even), as to_chars does, at a fraction of its cost. Lists print
// thousands of such numbers. Other values give nothing.
constexpr int kMaxIntegerPrecision = 3;

std::optional<std::string> fixed_by_integers(double value, int precision) {
    if (precision > kMaxIntegerPrecision) return std::nullopt;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased_exponent = static_cast<int>((bits >> 52) & 0x7FF);
    constexpr int kMantissaBits = 52, kExponentBias = 1075;
    // Infinity and NaN carry the biased exponent 2047 and so leave here as well.
    if (biased_exponent - 1023 >= 53) return std::nullopt;  // 2^53 or more
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << kMantissaBits) - 1);
    // Subnormals have no implicit leading bit and share the exponent -1074; normal numbers get bit
    // 52 added below.
    int exponent = 1 - kExponentBias;  // subnormal
    if (biased_exponent != 0) {
        mantissa |= std::uint64_t{1} << kMantissaBits;
        exponent = biased_exponent - kExponentBias;
    }
    std::uint64_t scale = 1;
    for (int i = 0; i < precision; ++i) scale *= 10;
    // Below 2^53 * 10^3 < 2^63: no overflow, and no overflow after a left shift either, as the
    // value itself is below 2^53.
    const std::uint64_t scaled = mantissa * scale;
    std::uint64_t units = 0;
    if (exponent >= 0) {
        // Only exponent 0 gets this far, for sizes from 2^52 up to 2^53. Such values are whole
        // numbers, so nothing has to be rounded.
        units = scaled << exponent;
    } else if (-exponent < 64) {
        const int shift = -exponent;
        units = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        // 0.125 at two decimals scales to 12.5, an exact tie; 12 is even and stays, giving "0.12".
        // 0.375 scales to 37.5, and the odd 37 goes up to give "0.38".
        if (rest > half || (rest == half && (units & 1) != 0)) ++units;
    }  // else below 2^63 * 2^-64: rounds to zero

    std::array<char, 32> digits{};
    char* end = digits.data() + digits.size();
    char* first = end;
    // Digits are written from the back of the buffer. For 0.05 at two decimals units is 5: this
    // loop writes "5" and then "0", and the point and the integer part follow in front. The
    // longest result, with 16 integer digits, three decimals, point and sign, takes 21 of the 32
    // characters.
    for (int i = 0; i < precision; ++i, units /= 10) *--first = static_cast<char>('0' + units % 10);
    if (precision > 0) *--first = '.';
    // The body runs at least once, so a value below one still gets its "0" before the point.
    do {
        *--first = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    // The sign comes from the sign bit and not from the rounded digits, so -0.001 at two decimals
    // gives "-0.00", the same text std::to_chars would give.
    if (negative) *--first = '-';
    return std::string(first, end);
}

void check_precision(int precision) {
    if (precision < 0) throw std::invalid_argument("precision must not be negative");
}

}  // namespace

bool is_decimal_literal(std::string_view s) {
    std::size_t i = 0;
    std::size_t mantissa_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++mantissa_digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i, ++mantissa_digits;
    }
    // Digits on both sides of the point are counted together, so "1." and ".5" pass while "." and
    // "e5" fail.
    if (mantissa_digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < s.size() && is_digit(s[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    return i == s.size();
}

std::optional<double> read_double(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The check runs after one sign has been removed, so "+-1" fails here. It also keeps "inf" and
    // "nan", which std::from_chars would accept, from reaching the conversion.
    if (!is_decimal_literal(text)) return std::nullopt;
    double value = 0.0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (!underflows(text)) return std::nullopt;
        // On a range error std::from_chars leaves value unset by the text, so zero is assigned
        // here. "-1e-400" therefore returns -0.0, whereas "1e999" has already returned no value.
        value = 0.0;
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<long long> read_int(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!is_digit(c)) return std::nullopt;
    // Reading the size as unsigned makes room for 9223372036854775808, which is valid only with a
    // minus sign; more digits than 64 bits can hold fail in std::from_chars.
    unsigned long long magnitude = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec != std::errc()) return std::nullopt;
    constexpr unsigned long long kMaxPositive = 9223372036854775807ULL;
    if (magnitude > kMaxPositive + (negative ? 1 : 0)) return std::nullopt;
    // The most negative number is built in unsigned arithmetic, because its size does not fit a
    // long long and could not be negated after the cast.
    if (negative)
        return magnitude == kMaxPositive + 1 ? static_cast<long long>(-kMaxPositive - 1)
                                             : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

double parse_number(std::string_view text, DecimalComma comma) {
    std::string read(text);
    // Commas are not treated as thousands separators: "1,234" reads as 1.234, and "1,234.5"
    // becomes "1.234.5", which is refused.
    if (comma == DecimalComma::accept) std::ranges::replace(read, ',', '.');
    const auto value = read_double(read);
    if (!value) throw InputError("could not convert string to float: " + repr_text(read));
    return *value;
}

long long parse_whole_number(std::string_view text) {
    const auto value = read_int(text);
    if (!value) throw InputError("invalid literal for int() with base 10: " + repr_text(text));
    return *value;
}

double require_positive(double value, std::string_view name) {
    // The negated comparison also refuses NaN; positive infinity passes.
    if (!(value > 0.0)) throw InputError(std::string(name) + " must be greater than zero.");
    return value;
}

long long require_at_least(long long value, long long minimum, std::string_view name) {
    if (value < minimum) throw InputError(fmt::format("{} must be at least {}.", name, minimum));
    return value;
}

long long require_between(long long value, long long minimum, long long maximum, std::string_view name) {
    if (value < minimum || value > maximum)
        throw InputError(fmt::format("{} must be between {} and {}.", name, minimum, maximum));
    return value;
}

std::string format_fixed(double value, int precision) {
    check_precision(precision);
    if (!std::isfinite(value)) return special_text(value);
    // Both routes give the same text, so the shortcut affects only speed. It needs a finite value
    // and a non-negative precision, both settled above.
    if (auto text = fixed_by_integers(value, precision)) return std::move(*text);
    return to_chars_text(value, std::chars_format::fixed, precision);
}

std::string format_scientific(double value, int precision) {
    check_precision(precision);
    if (!std::isfinite(value)) return special_text(value);
    return to_chars_text(value, std::chars_format::scientific, precision);
}

std::string format_general(double value, int precision) {
    check_precision(precision);
    if (!std::isfinite(value)) return special_text(value);
    // General format needs at least one significant digit, so a precision of 0 counts as 1.
    return to_chars_text(value, std::chars_format::general, precision == 0 ? 1 : precision);
}

std::string repr(double value) {
    if (!std::isfinite(value)) return special_text(value);
    // Shortest round-trip digits in exponent form, "d[.ddd]e±XX", then laid out as Python does.
    std::array<char, 64> buffer{};
    // Without a precision argument std::to_chars writes the fewest digits that read back as the
    // same double, at most 17, so 64 characters suffice.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    std::string_view sci(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    std::string sign;
    if (sci.front() == '-') {
        sign = "-";
        sci.remove_prefix(1);
    }
    const auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exp_text = sci.substr(e + 1);
    // std::from_chars accepts a leading "-" but not "+", so only the plus is skipped.
    std::from_chars(exp_text.data() + (exp_text.front() == '+' ? 1 : 0), exp_text.data() + exp_text.size(), exponent);

    // Fixed layout covers sizes from 0.0001 to just below 1e16; zero has exponent 0 and becomes
    // "0.0".
    if (exponent >= -4 && exponent < 16) {
        std::string text;
        if (exponent < 0) {
            // 0.00123 has digits "123" and exponent -3, so two zeros go in front: "0.00123".
            text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (static_cast<int>(digits.size()) <= exponent + 1) {
            // 1200 has digits "12" and exponent 3, so two zeros are appended, and ".0" marks it as
            // a float: "1200.0".
            text = digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0') + ".0";
        } else {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            text = digits.substr(0, whole) + "." + digits.substr(whole);
        }
        return sign + text;
    }
    std::string mantissa = digits.substr(0, 1);
    if (digits.size() > 1) mantissa += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    std::string exp_digits = std::to_string(magnitude);
    if (exp_digits.size() < 2) exp_digits = "0" + exp_digits;
    return sign + mantissa + "e" + (exponent < 0 ? "-" : "+") + exp_digits;
}

double round_half_even(double value, int ndigits) {
    if (ndigits < 0) throw std::invalid_argument("ndigits must not be negative");
    if (!std::isfinite(value)) return value;
    // Rounding the decimal text works from the exact stored value, where multiplying by a power of
    // ten would add an error of its own. 2.675 is stored slightly below its written value and
    // gives 2.67 at two digits; 2.5 is an exact tie and gives 2 at none.
    const std::string text = to_chars_text(value, std::chars_format::fixed, ndigits);
    double rounded = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

}  // namespace fw
