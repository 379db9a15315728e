/*
 * Holds the reading and formatting of numbers to Python's behaviour, from the text accepted by
 * float and int to format specs, repr, round and the wording of errors. Reading is stricter in
 * places, as nan and infinity are refused. Most tests run a table of cases through one loop and
 * compare exactly, doubles included, because correct rounding leaves a single right answer. Tables
 * of errors store their calls as functions, so that each one throws inside expect_error and not
 * while the table is built. Two tests work differently: one switches the locale of the whole
 * process, the other compares short fixed formats with std::to_chars over many values.
 */
#include "core/number_text.hpp"

#include "core/process.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace fw {
namespace {

TEST(ReadDouble, AcceptsWhatPythonFloatAccepts) {
    struct Case {
        const char* text;
        double value;
    };
    // Underflow is accepted and overflow is not: 1e-400 reads as zero, while the largest finite
    // double is the upper end of what passes.
    const Case cases[] = {
        {"1", 1.0},
        {" 2.5 ", 2.5},
        {"+3", 3.0},
        {"-4.25", -4.25},
        {".5", 0.5},
        {"1.", 1.0},
        {"3e-2", 0.03},
        {"1E3", 1000.0},
        {"\t7\n", 7.0},
        {"0.1", 0.1},
        {"1e-400", 0.0},
        {"-0", -0.0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    };
    for (const auto& c : cases) {
        auto v = read_double(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
        // Equality treats -0.0 and 0.0 as the same, so the sign has to be checked separately.
        EXPECT_EQ(std::signbit(*v), std::signbit(c.value)) << c.text;
    }
}

TEST(ReadDouble, RefusesNonFiniteAndJunk) {
    // Python's float would take nan, the infinities, 1e999 and the Arabic digit at the end; here
    // they are refused. 0x10 is a form that strtod accepts, so handing the text to it unchecked
    // would fail.
    for (const char* text : {"",    " ",   "nan", "NaN", "inf", "-inf", "infinity", "1e999", "-1e999", "0x10",
                             "1,5", "++1", "+-1", "1e",  "e5",  ".",    "1.2.3",    "12abc", "1 2",    "١"}) {
        EXPECT_FALSE(read_double(text).has_value()) << text;
    }
}

// A locale whose decimal separator is a comma, compiled into a private folder so the test needs no
// locale installed on the machine.
TEST(ReadDouble, IgnoresTheProcessLocale) {
    namespace fs = std::filesystem;
    const testing::ScopedTempDir scratch("fw_locale");
    const fs::path& folder = scratch.path();
    const int built = run_process({"localedef", "-i", "de_DE", "-f", "UTF-8", (folder / "de_DE.UTF-8").string()});
    ASSERT_EQ(built, 0) << "localedef could not build de_DE.UTF-8";
    ::setenv("LOCPATH", folder.c_str(), 1);
    // The C library looks at LOCPATH during this call, so the variable has to be set before it.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    // Proves that the comma is in force. Without this the checks below could pass under a plain
    // locale and show nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    // strtod and printf follow the process locale: they would stop at the point here and write
    // 2,50 further down.
    EXPECT_EQ(read_double("2.5"), 2.5);
    EXPECT_FALSE(read_double("2,5").has_value());
    EXPECT_EQ(format_fixed(2.5, 2), "2.50");
    EXPECT_EQ(format_scientific(1234.5, 2), "1.23e+03");
    EXPECT_EQ(repr(0.1), "0.1");

    // The locale is shared by the whole process, so later tests would inherit the comma.
    std::setlocale(LC_NUMERIC, "C");
    ::unsetenv("LOCPATH");
}

TEST(ReadInt, DigitsOnly) {
    EXPECT_EQ(read_int(" 42 "), 42);
    EXPECT_EQ(read_int("+7"), 7);
    // The smallest value has no positive counterpart, so reading the digits as a signed number and
    // negating afterwards would overflow. The same digits without the minus are refused below.
    EXPECT_EQ(read_int("-9223372036854775808"), std::numeric_limits<long long>::min());
    // Whole values in decimal or exponent form are refused too, as Python's int does with text.
    for (const char* text : {"", "3.0", "1e3", "0x1", "9223372036854775808", "- 1", "abc"})
        EXPECT_FALSE(read_int(text).has_value()) << text;
}

TEST(ParseNumber, ReadsOrNamesTheTextInPythonsWords) {
    EXPECT_EQ(parse_number(" 1e-9 "), 1e-9);
    EXPECT_EQ(parse_number("+120.0"), 120.0);
    EXPECT_EQ(parse_whole_number(" -40 "), -40);
    // The form's rule: every comma is a decimal point, never a thousands separator.
    EXPECT_EQ(parse_number("12,5", DecimalComma::accept), 12.5);
    // The comma turns into a point and gives 1.000, so what looks like a thousand reads as one.
    EXPECT_EQ(parse_number("1,000", DecimalComma::accept), 1.0);
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // Messages quote the text as Python's repr does, switching to double quotes when it holds an
    // apostrophe. Spaces are kept in the quote. With DecimalComma::accept the text is quoted after
    // the commas were replaced, so 1.000,5 appears as 1.000.5.
    const Case cases[] = {
        {[] { parse_number("abc"); }, "could not convert string to float: 'abc'"},
        {[] { parse_number(""); }, "could not convert string to float: ''"},
        {[] { parse_number("nan"); }, "could not convert string to float: 'nan'"},
        {[] { parse_number("1e999"); }, "could not convert string to float: '1e999'"},
        {[] { parse_number("12,5"); }, "could not convert string to float: '12,5'"},
        {[] { parse_number("1.000,5", DecimalComma::accept); }, "could not convert string to float: '1.000.5'"},
        {[] { parse_number("it's"); }, "could not convert string to float: \"it's\""},
        {[] { parse_whole_number("2.0"); }, "invalid literal for int() with base 10: '2.0'"},
        {[] { parse_whole_number("2,0"); }, "invalid literal for int() with base 10: '2,0'"},
        {[] { parse_whole_number(" "); }, "invalid literal for int() with base 10: ' '"},
    };
    for (const auto& c : cases) testing::expect_error(c.call, c.message);
}

TEST(RequireValue, BoundsWithTheFormsSentences) {
    // Tiny values count as positive; there is no tolerance around zero. The limits in the next
    // lines are themselves allowed, at both ends of a range.
    EXPECT_EQ(require_positive(1e-300, "Chord"), 1e-300);
    EXPECT_EQ(require_at_least(2, 2, "Points per side"), 2);
    EXPECT_EQ(require_between(0, 0, 12, "Decimals"), 0);
    EXPECT_EQ(require_between(12, 0, 12, "Decimals"), 12);
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // NaN compares false with everything, so a test for value <= 0 would let it through; it has to
    // be refused because it is not greater than zero. Negative zero equals zero and is refused as
    // well.
    const Case cases[] = {
        {[] { require_positive(0.0, "Chord"); }, "Chord must be greater than zero."},
        {[] { require_positive(-0.0, "Span"); }, "Span must be greater than zero."},
        {[] { require_positive(std::nan(""), "Span"); }, "Span must be greater than zero."},
        {[] { require_at_least(1, 2, "Points per side"); }, "Points per side must be at least 2."},
        {[] { require_at_least(-1, 0, "Decimals"); }, "Decimals must be at least 0."},
        {[] { require_between(13, 0, 12, "Decimals"); }, "Decimals must be between 0 and 12."},
        {[] { require_between(-1, 0, 12, "Decimals"); }, "Decimals must be between 0 and 12."},
    };
    for (const auto& c : cases) testing::expect_error(c.call, c.message);
}

TEST(FormatNumber, MatchesPythonFormatSpecs) {
    struct Case {
        std::string got;
        const char* want;
    };
    // 12345 with three decimals is an exact tie between 1.234 and 1.235 and goes to the even
    // digit. The general format turns to an exponent below -4 or from the precision upwards:
    // 0.0001 stays plain, 0.00001 does not, and 1234567 has exponent 6 at precision 6. Precision 0
    // counts as 1, so 2.5 gives 2.
    const Case cases[] = {
        {format_fixed(2.675, 2), "2.67"},  // stored value is below the tie
        {format_fixed(0.125, 2), "0.12"},  // exact tie goes to even
        {format_fixed(0.375, 2), "0.38"},
        {format_fixed(-0.0, 3), "-0.000"},
        {format_fixed(1e21, 1), "1000000000000000000000.0"},
        {format_fixed(std::nan(""), 2), "nan"},
        {format_fixed(-INFINITY, 2), "-inf"},
        {format_scientific(12345.0, 3), "1.234e+04"},
        {format_scientific(1.5e-300, 2), "1.50e-300"},
        {format_scientific(0.0, 9), "0.000000000e+00"},
        {format_general(1234567.0, 6), "1.23457e+06"},
        {format_general(0.0001, 6), "0.0001"},
        {format_general(0.00001, 6), "1e-05"},
        {format_general(100.0, 6), "100"},
        {format_general(2.5, 0), "2"},
        {format_general(0.5, 3), "0.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Short fixed formats take an integer road of their own; it must give to_chars' text for every
// double: ties, values just around them, the largest it takes and the smallest, signs.
TEST(FormatNumber, FixedWithFewDecimalsMatchesToChars) {
    // The buffer has room for the 309 digits of the largest doubles. to_chars writes no
    // terminating zero, so the end comes from the returned pointer.
    const auto to_chars_fixed = [](double value, int precision) {
        std::array<char, 512> buffer{};
        const auto result =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, precision);
        return std::string(buffer.data(), result.ptr);
    };
    // A negative value that rounds to zero keeps its sign: -0.04 with one decimal is -0.0.
    std::vector<double> values{0.0,
                               -0.0,
                               0.05,
                               0.25,
                               2.5,
                               3.5,
                               -2.5,
                               0.0005,
                               1234.5678,
                               99.95,
                               -0.04,
                               std::ldexp(1.0, 53) - 1,
                               std::ldexp(1.0, 53),
                               std::ldexp(1.0, 52) + 0.5,
                               std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::min(),
                               1e-20,
                               1e300};
    // Eighths are exact in binary, so 0.5 is a true tie with no decimals, 0.25 with one and 0.125
    // with two.
    for (int k = -2000; k <= 2000; ++k) values.push_back(k / 8.0);  // exact ties at every precision
    // The fixed seed repeats the same values on each run with the same library, so a failure can
    // be reproduced.
    std::mt19937_64 random(20261218);
    // Drawing the exponent spreads the values evenly over the powers of two, from about 1e-9 to
    // 1e18, instead of crowding them at the large end.
    std::uniform_real_distribution<double> exponent(-30.0, 60.0);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::exp2(exponent(random)) * ((random() & 1) ? -1.0 : 1.0);
        values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, INFINITY)});
        // For 1.2344 this rounds 1234.4 to 1234 and gives 1.234 + 0.0005 = 1.2345, halfway between
        // two texts of three decimals.
        const double tie = std::round(v * 1000.0) / 1000.0 + 0.0005;  // near decimal ties
        values.insert(values.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, INFINITY)});
    }
    for (const double v : values) {
        for (int precision = 0; precision <= 4; ++precision) {
            // Stops at the first mismatch, since one fault could otherwise print a failure for
            // many of the 620,000 or so comparisons.
            ASSERT_EQ(format_fixed(v, precision), to_chars_fixed(v, precision)) << v << " to " << precision;
        }
    }
}

TEST(Repr, ShortestRoundTripInPythonLayout) {
    struct Case {
        double value;
        const char* want;
    };
    // Plain notation runs from 0.0001 up to but not including 1e16, and whole values get .0 there.
    // Exponents have a sign and at least two digits. 0.1 + 0.2 needs all 17 digits, as fewer would
    // read back as another double.
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0, "1.0"},
        {-0.0, "-0.0"},
        {100.0, "100.0"},
        {1e16, "1e+16"},
        {1.5e-5, "1.5e-05"},
        {0.0001, "0.0001"},
        {123456789012345.6, "123456789012345.6"},
        {1e15, "1000000000000000.0"},
        {2.5e-310, "2.5e-310"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.1 + 0.2, "0.30000000000000004"},
        {INFINITY, "inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(repr(c.value), c.want);
}

TEST(RoundHalfEven, MatchesPythonRound) {
    struct Case {
        double value;
        int ndigits;
        double want;
    };
    // Rounding must go by the stored value: 2.675 lies just below the tie and gives 2.67, whereas
    // multiplying by 100 first lands on 267.5 and would end at 2.68.
    const Case cases[] = {
        {2.5, 0, 2.0},    {3.5, 0, 4.0},           {-2.5, 0, -2.0},     {0.125, 2, 0.12},
        {2.675, 2, 2.67}, {1.23456789, 4, 1.2346}, {0.1 + 0.2, 8, 0.3}, {1e300, 3, 1e300},
    };
    for (const auto& c : cases) EXPECT_EQ(round_half_even(c.value, c.ndigits), c.want) << c.value;
    // NaN is unequal to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(round_half_even(std::nan(""), 2)));
    // Python's round takes negative digit counts; here they are an error.
    EXPECT_THROW(round_half_even(1.0, -1), std::invalid_argument);
}

}  // namespace
}  // namespace fw
