/*
 * Exercises the number formatting and the four point-list writers that turn contour coordinates
 * into text. Number cases come first because the text of each coordinate follows those rules. The
 * writers then run through one table of forms, so a single set of expected lines is checked with
 * tabs or commas, with and without a z column. The last test goes from a NACA code to finished
 * text in one call.
 */
#include "core/exporters.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw {
namespace {

struct NumberCase {
    double value;
    int decimals;
    const char* text;
};

TEST(FormatNumber, FollowsTheZeroIntegerAndFixedPointRules) {
    // The cases fit a tolerance of half a unit in the last decimal, 5e-07 at six decimals. A value
    // closer to zero than that prints "0", and one closer to an integer prints that integer bare:
    // 0.9999996 is 4e-07 from 1 and gives "1", while 0.9999994 is 6e-07 away and keeps its
    // decimals. With zero decimals the tolerance is 0.5, so 0.49 counts as zero but 0.5 goes on to
    // ordinary rounding.
    const NumberCase cases[] = {
        {0.0, 6, "0"},
        {-0.0, 6, "0"},
        {-0.0000004, 6, "0"},
        {-0.0000006, 6, "-0.000001"},
        {0.9999996, 6, "1"},
        {-1.9999996, 6, "-2"},
        {0.9999994, 6, "0.999999"},
        {2.0000000000001, 12, "2"},
        {1.25, 6, "1.250000"},
        {0.1, 12, "0.100000000000"},
        {123.456789, 3, "123.457"},
        {0.06125, 4, "0.0612"},  // stored just below the tie
        {0.25, 1, "0.2"},        // exact ties go to the even digit
        {0.375, 2, "0.38"},
        {0.49, 0, "0"},
        {-0.6, 0, "-1"},
        {0.5, 0, "0"},
        {1.5, 0, "2"},
        {2.5, 0, "2"},
        {-0.5, 0, "-0"},
        {-1.5, 0, "-2"},
        // The tolerance itself is not below the tolerance; the minus sign stays on a zero text.
        {5e-07, 6, "0.000000"},
        {-5e-07, 6, "-0.000000"},
        {1e-07, 12, "0.000000100000"},
        // Large integers with every digit, never in exponent form.
        {1e22, 6, "10000000000000000000000"},
        {-123456789012345678.0, 2, "-123456789012345680"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(format_number(c.value, c.decimals), c.text) << c.value << " at " << c.decimals;
    }
    // Leaving out the second argument must give six decimals.
    EXPECT_EQ(format_number(1.0 / 3.0), "0.333333");
    const std::string huge = format_number(1e300, 6);
    // 1e300 has 301 digits. The nonzero digits after the run of zeros belong to the exact value of
    // the nearest double, so padding a short form with zeros would fail here.
    EXPECT_EQ(huge.size(), 301u);
    EXPECT_EQ(huge.substr(0, 20), "10000000000000000525");
}

TEST(FormatNumber, RefusesNonFiniteValues) {
    for (double v : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(format_number(v, 6), std::invalid_argument);
    }
}

using Writer = TextExportResult (*)(std::span<const double>, std::span<const double>, int);

// One row per output form. The writers share a signature, so each test can loop over the forms and
// call through the pointer.
struct FormCase {
    const char* name;
    Writer writer;
    char separator;
    // Decides both whether each line ends in a "0" column and whether the result is expected to
    // hold a z array.
    bool with_z;
};

const FormCase kForms[] = {
    {"pts", write_pts_text, '\t', true},
    {"pts_xy", write_pts_xy_text, '\t', false},
    {"csv_xyz", write_csv_xyz_text, ',', true},
    {"csv_xy", write_csv_xy_text, ',', false},
};

// Lines as fields; the separator and the z column are added per form.
std::string expected_text(const std::vector<std::vector<std::string>>& lines, const FormCase& form) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The newline goes between lines and not after the last, so an empty list gives an empty
        // text.
        if (i > 0) text += '\n';
        text += lines[i][0] + form.separator + lines[i][1];
        // The separator becomes a string first, since adding a char to a literal would move a
        // pointer instead of joining text. A tab form turns {"1", "0"} into 1, tab, 0, tab, 0.
        if (form.with_z) text += std::string(1, form.separator) + "0";
    }
    return text;
}

TEST(PointListWriters, WriteTheOpenExampleClosedInEveryForm) {
    const std::vector<double> x{1.0, 0.5, 0.0, 0.99996};
    const std::vector<double> y{0.0, 0.06125, -0.00004, -0.0041};
    // Copies taken before the calls, compared at the end to show that the inputs keep their
    // values.
    const std::vector<double> x_in = x, y_in = y;
    struct DecimalsCase {
        int decimals;
        std::vector<std::vector<std::string>> lines;
        // Expected text lengths with and without z. For four decimals the two-column lines take 3
        // + 13 + 3 + 9 + 3 characters plus 4 newlines, which is 35; a separator and a zero on five
        // lines add 10, giving 45.
        std::size_t size3, size2;
    };
    // The input has four points and the text five lines, because the first point is repeated to
    // close the outline. The value 0.99996 lies 0.00004 from 1, so it prints "1" at four decimals
    // but "0.999960" at six.
    const DecimalsCase decimal_cases[] = {
        {4, {{"1", "0"}, {"0.5000", "0.0612"}, {"0", "0"}, {"1", "-0.0041"}, {"1", "0"}}, 45, 35},
        {6, {{"1", "0"}, {"0.500000", "0.061250"}, {"0", "-0.000040"}, {"0.999960", "-0.004100"}, {"1", "0"}}, 66, 56},
        {0, {{"1", "0"}, {"0", "0"}, {"0", "0"}, {"1", "0"}, {"1", "0"}}, 29, 19},
    };
    for (const FormCase& form : kForms) {
        for (const DecimalsCase& d : decimal_cases) {
            SCOPED_TRACE(std::string(form.name) + " at " + std::to_string(d.decimals));
            const TextExportResult r = form.writer(x, y, d.decimals);
            EXPECT_EQ(r.text, expected_text(d.lines, form));
            EXPECT_EQ(r.text.size(), form.with_z ? d.size3 : d.size2);
            // The returned arrays include the closing point and keep the unrounded values whatever
            // the decimals; only the text is shortened.
            EXPECT_EQ(r.x, (std::vector<double>{1.0, 0.5, 0.0, 0.99996, 1.0}));
            EXPECT_EQ(r.y, (std::vector<double>{0.0, 0.06125, -0.00004, -0.0041, 0.0}));
            if (form.with_z) {
                EXPECT_EQ(r.z, std::vector<double>(5, 0.0));
            } else {
                EXPECT_FALSE(r.z.has_value());
            }
        }
    }
    EXPECT_EQ(x, x_in);
    EXPECT_EQ(y, y_in);
}

TEST(PointListWriters, HandleEmptySinglePointAndAlreadyClosedContours) {
    struct ContourCase {
        const char* name;
        std::vector<double> x, y;
        std::vector<std::vector<std::string>> lines;
    };
    // An empty contour gives no lines, and a single point is written once, without a closing copy.
    const ContourCase cases[] = {
        {"empty", {}, {}, {}},
        {"one point", {0.25}, {-0.5}, {{"0.250000", "-0.500000"}}},
        {"closed",
         {1.0, 0.0, 0.5, 1.0},
         {0.0, 0.1, -0.1, 0.0},
         {{"1", "0"}, {"0", "0.100000"}, {"0.500000", "-0.100000"}, {"1", "0"}}},
        // Within the closing tolerance: no line added, the last line keeps its own value.
        {"nearly closed",
         {1.0, 0.0, 0.5, 1.000005},
         {0.0, 0.1, -0.1, 0.0},
         {{"1", "0"}, {"0", "0.100000"}, {"0.500000", "-0.100000"}, {"1.000005", "0"}}},
    };
    for (const FormCase& form : kForms) {
        for (const ContourCase& c : cases) {
            SCOPED_TRACE(std::string(form.name) + ", " + c.name);
            const TextExportResult r = form.writer(c.x, c.y, 6);
            EXPECT_EQ(r.text, expected_text(c.lines, form));
            // Here the line count equals the input count in each case, so this also shows that no
            // closing point was added to the arrays.
            EXPECT_EQ(r.x.size(), c.lines.size());
            if (form.with_z) {
                EXPECT_EQ(r.z->size(), c.lines.size());
            }
        }
    }
}

TEST(PointListWriters, RefuseNonFiniteCoordinates) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // The NaN sits in x and the infinity in y, both at a middle point, so checking just one
    // coordinate or just the end points would not pass.
    for (const FormCase& form : kForms) {
        EXPECT_THROW(form.writer(std::vector<double>{0.0, nan, 1.0}, std::vector<double>{0.0, 0.1, 0.0}, 6),
                     std::invalid_argument)
            << form.name;
        EXPECT_THROW(form.writer(std::vector<double>{0.0, 0.5, 1.0}, std::vector<double>{0.0, -inf, 0.0}, 6),
                     std::invalid_argument)
            << form.name;
    }
}

TEST(BuildPtsText, WritesTheTransformedNacaSection) {
    const TextExportResult r = build_pts_text("0012", 4, 1.0, 0.0, false, true, 4);
    // Nine points, the last closing the outline, mirrored in x: trailing edge at x = -1, leading edge at the origin.
    EXPECT_EQ(r.x.size(), 9u);
    EXPECT_THAT(r.text, ::testing::StartsWith("-1\t"));
    // The newlines on both sides make this match a whole line inside the text, not the tail of a
    // longer number.
    EXPECT_NE(r.text.find("\n0\t0\t0\n"), std::string::npos);
    // Eight newlines separate nine lines, so there is none after the last.
    EXPECT_EQ(std::count(r.text.begin(), r.text.end(), '\n'), 8);
    // A letter inside the code is refused with an exception, not skipped.
    EXPECT_THROW(build_pts_text("12a4", 4, 1.0, 0.0, false, false), std::invalid_argument);
}

}  // namespace
}  // namespace fw
