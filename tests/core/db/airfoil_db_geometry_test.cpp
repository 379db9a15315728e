/*
 * Tests how a stored airfoil outline becomes coordinates. The first tests build small SQLite files
 * and read them through get_profile_geometry, covering the choice between the JSON pair and the
 * raw text, the refusal messages and the point limit. The later ones call the two decoders and
 * ensure_geometry directly with literal input. Failures are compared by their full message, so
 * rewording an error in the reader means changing the tables here too.
 */
#include "core/airfoil_db_geometry.hpp"
#include "core/airfoil_db_sqlite.hpp"

#include "db_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace fw {
namespace {

using Points = std::pair<std::vector<double>, std::vector<double>>;
using testing::error_of;
using testing::ScopedTempDir;

// Serves both as an expected decoding result and as a bad coordinate for ensure_geometry.
constexpr double INF = std::numeric_limits<double>::infinity();

// --- the stored columns through the reader -------------------------------------------------------------

TEST(AirfoilDbGeometry, ChoosesTheRepresentationAndKeepsStoredOrder) {
    // Declared before the reader, so it is destroyed after it and the directory object outlives
    // the database that lies in it.
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    struct Case {
        const char* name;
        std::vector<double> x, y;
        const char* source;
    };
    // Points are expected in stored order, with no sorting, closing or removal of repeats:
    // geo_closed keeps its two points at (1, 0). The last name has blanks around it and still
    // finds its row.
    const std::vector<Case> cases = {
        {"NACA 2412", {1.0, 0.5, 0.0, 0.5, 1.0}, {0.0, 0.08, 0.0, -0.04, 0.0}, "json"},  // JSON wins over raw_dat
        {"NACA 0012", {1.0, 0.5, 0.0, 1.0, 0.0}, {0.0, 0.06, -0.0, 0.5, -0.1}, "json"},  // strings and booleans
        {"Clark Y", {1.0, 0.5, 0.0, 0.5, 1.0}, {0.0015, 0.06, 0.0, -0.04, -0.0015}, "raw_dat"},
        {"geo_closed", {1.0, 0.0, 0.5, 1.0}, {0.0, 0.0, 0.1, 0.0}, "json"},
        {"geo_x_only_raw", {1, 0, 1}, {0, 0, 0.1}, "raw_dat"},
        {"geo_blank_json_raw", {1, 0, 1}, {0, 0, 0.1}, "raw_dat"},  // empty text is absent
        {"  axb\t", {0, 1, 0}, {0, 0, 1}, "json"},
    };
    for (const auto& c : cases) {
        const ProfileGeometry g = db.get_profile_geometry(c.name);
        EXPECT_EQ(g.x, c.x) << c.name;
        EXPECT_EQ(g.y, c.y) << c.name;
        EXPECT_EQ(g.source, c.source) << c.name;
    }
    const ProfileGeometry n0012 = db.get_profile_geometry("NACA 0012");
    EXPECT_EQ(n0012.name, "NACA 0012");
    EXPECT_EQ(n0012.title, DbValue("Symmetric 12%"));
    EXPECT_EQ(n0012.family, DbValue("NACA 4-digit"));
    EXPECT_EQ(n0012.n_points, DbValue(99));  // as stored, not the decoded count
    // The vector comparison above takes 0.0 and -0.0 as equal, so the sign of the third y value
    // needs its own check.
    EXPECT_TRUE(std::signbit(n0012.y[2]));
    const ProfileGeometry clark = db.get_profile_geometry("Clark Y");
    // Missing metadata comes back as a null value and does not stop the geometry from being read.
    EXPECT_TRUE(clark.family.is_null());
    EXPECT_TRUE(clark.n_points.is_null());
    // The result carries the trimmed name, not the text that was asked for.
    EXPECT_EQ(db.get_profile_geometry("  axb\t").name, "axb");
}

TEST(AirfoilDbGeometry, EveryRefusalHasItsSentence) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    // The name is trimmed before it is tested for emptiness, so blanks alone count as no name, and
    // messages quote the trimmed form: \" nobody \" is reported as nobody. The match is
    // case-sensitive, as \"naca 2412\" shows.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"  \t ", "profile_name is required."},
        {"", "profile_name is required."},
        {" nobody ", "Profile not found: nobody"},
        {"naca 2412", "Profile not found: naca 2412"},
        {"geo_x_only", "No geometry data for profile: geo_x_only"},
        {"geo_nothing", "No geometry data for profile: geo_nothing"},
        {"geo_bad_json", "Invalid x_json/y_json for profile: geo_bad_json"},  // raw_dat is not consulted
        {"geo_space_json", "Invalid x_json/y_json for profile: geo_space_json"},
        {"geo_null_element", "Invalid x_json/y_json for profile: geo_null_element"},
        {"geo_object", "Invalid x_json/y_json for profile: geo_object"},
        {"geo_empty_arrays", "Geometry must contain at least 3 points."},  // no fallback to raw_dat
        {"geo_mismatch", "Geometry length mismatch between x and y arrays."},
        {"geo_nan", "Geometry contains non-finite values."},
        {"geo_infinity", "Geometry contains non-finite values."},
        {"geo_huge", "Geometry contains non-finite values."},
        {"geo_inf_string", "Geometry contains non-finite values."},
        {"geo_raw_comments", "Geometry must contain at least 3 points."},
        {"geo_raw_nonfinite", "Geometry contains non-finite values in raw_dat."},
    };
    for (const auto& [name, message] : cases) {
        EXPECT_EQ(error_of<AirfoilDbError>([&] { db.get_profile_geometry(name); }), message) << name;
    }
}

TEST(AirfoilDbGeometry, InvalidJsonCarriesTheDecodingErrorAsCause) {
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_full_db(dir.path() / "airfoil.db"));
    try {
        db.get_profile_geometry("geo_null_element");
        FAIL() << "no error";
    } catch (const AirfoilDbError& e) {
        // rethrow_if_nested does nothing when the exception carries no cause, so this fails both
        // for a missing cause and for one of another type.
        EXPECT_THROW(std::rethrow_if_nested(e), JsonCoordinatesError);
    }
}

// The longest NACA outline has 100000 intervals on each surface, sharing the leading edge: 200001 points.
TEST(AirfoilDbGeometry, OutlinesLongerThanTheLongestNacaOutlineAreRefused) {
    const struct {
        const char* name;
        int points;
        bool as_json;
        const char* refusal;  // empty: read
    } cases[] = {
        {"json longest", 200001, true, ""},
        {"json longer", 200002, true,
         "The stored profile 'json longer' has 200002 points; at most 200001 are supported."},
        {"raw longest", 200001, false, ""},
        {"raw longer", 200002, false,
         "The stored profile 'raw longer' has 200002 points; at most 200001 are supported."},
    };
    // One script inserts the four profiles before the reader opens the file. Generating the points
    // inside SQLite keeps the long outlines out of the C++ source.
    std::string sql;
    for (const auto& c : cases) {
        // A series of points along a line; the JSON pair as two arrays, the raw text as one line per point.
        sql += "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(c.points) +
               ") INSERT INTO airfoils (name, x_json, y_json, raw_dat) SELECT '" + c.name + "', " +
               (c.as_json ? "'[' || group_concat(i, ',') || ']', '[' || group_concat(0, ',') || ']', NULL"
                          : "NULL, NULL, group_concat(i || ' 0', char(10))") +
               " FROM n;\n";
    }
    ScopedTempDir dir;
    const AirfoilDb db(testing::make_core_db(dir.path() / "airfoil.db", sql));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tests the first character: an empty refusal starts with the terminator, which is false,
        // so the profile has to be read in full.
        if (*c.refusal) {
            EXPECT_EQ(error_of<AirfoilDbError>([&] { db.get_profile_geometry(c.name); }), c.refusal);
        } else {
            const ProfileGeometry g = db.get_profile_geometry(c.name);
            EXPECT_EQ(g.x.size(), static_cast<std::size_t>(c.points));
            EXPECT_EQ(g.y.size(), static_cast<std::size_t>(c.points));
        }
    }
}

// Columns without a declared type keep numbers and blobs as they are: a numeric zero and an empty blob
// count as absent, any other value as present.
TEST(AirfoilDbGeometry, PresenceOfValuesOutsideText) {
    ScopedTempDir dir;
    const AirfoilDb db(
        testing::make_db(dir.path() / "untyped.db", {},
                         "CREATE TABLE airfoils (name, title, family, n_points, x_json, y_json, raw_dat);"
                         "INSERT INTO airfoils VALUES "
                         "('int_zero', NULL, NULL, NULL, 0, '[0, 0, 1]', '1 0' || char(10) || '0 0' || "
                         "char(10) || '1 0.1'),"
                         "('real_zero', NULL, NULL, NULL, '[1, 0, 1]', 0.0, '1 0' || char(10) || '0 0' "
                         "|| char(10) || '1 0.1'),"
                         "('empty_blob', NULL, NULL, NULL, X'', '[0, 0, 1]', '1 0' || char(10) || '0 0' "
                         "|| char(10) || '1 0.1'),"
                         "('number', NULL, NULL, NULL, 5, '[0, 0, 1]', '1 0' || char(10) || '0 0' "
                         "|| char(10) || '1 0.1'),"
                         "('nothing', NULL, NULL, NULL, 0, 0, X'');"));
    // One absent half of the JSON pair is enough to switch to the raw text, whichever half it is.
    for (const char* name : {"int_zero", "real_zero", "empty_blob"}) {
        const ProfileGeometry g = db.get_profile_geometry(name);
        EXPECT_EQ(g.source, "raw_dat") << name;
        // The raw text ends in 0.1 where the y_json of int_zero ends in 1, so the values also show
        // which column was read.
        EXPECT_EQ(g.y, (std::vector<double>{0, 0, 0.1})) << name;
    }
    // The number 5 counts as present, so the JSON pair is chosen and fails to decode. The valid
    // raw text beside it is not used as a second try.
    EXPECT_EQ(error_of<AirfoilDbError>([&] { db.get_profile_geometry("number"); }),
              "Invalid x_json/y_json for profile: number");
    EXPECT_EQ(error_of<AirfoilDbError>([&] { db.get_profile_geometry("nothing"); }),
              "No geometry data for profile: nothing");
}

// --- raw coordinate text ---------------------------------------------------------------------------------

TEST(RawDatPoints, LinesFieldsAndNumbers) {
    // The expected pair holds all x values first and then all y values, not one pair per point.
    struct Case {
        const char* what;
        std::string text;
        Points expected;
    };
    // Literals are split after some hex escapes because such an escape takes in every hex digit
    // that follows: \"\x1c\" joined to \"7\" would be read as one longer escape. A line gives a
    // point only if its first two fields are numbers. \"3,,4\" gives (3, 4), since the empty field
    // between the commas vanishes, while \"5;6 7\" is skipped because \"5;6\" is not a number.
    // 1e-400 is too small for a double and becomes 0.
    const std::vector<Case> cases = {
        {"every line break",
         "1 2\v3 4\f5 6\x1c"
         "7 8\x1d"
         "9 10\x1e"
         "11 12\xc2\x85"
         "13 14\xe2\x80\xa8"
         "15 16\xe2\x80\xa9"
         "17 18\r"
         "19 20\r\n21 22\n",
         {{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21}, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22}}},
        {"unit separator and Unicode spaces separate fields",
         "1\x1f"
         "2\n\xe3\x80\x80 3\xc2\xa0"
         "4 \xe2\x80\x89\n",
         {{1, 3}, {2, 4}}},
        {"comments after trimming", "#1 2\n  !3 4\n;5 6\n\t//7 8\n/9 10\n11 12", {{11}, {12}}},
        {"commas separate, semicolons do not", "1,2\n3,,4\n5;6 7\n8 , 9", {{1, 3, 8}, {2, 4, 9}}},
        {"extra fields ignored, even nan", "0.3 0.1 nan\n0.4 0.2 lower", {{0.3, 0.4}, {0.1, 0.2}}},
        {"number forms", "61. 61.\n.5 -.25\n+1 -2E-1\n1e-400 -0", {{61, 0.5, 1, 0}, {61, -0.25, -2e-1, -0.0}}},
        {"not numbers skip the line",
         "1.0D-02 0.5\n0x1 2\n1_0 2\n- 1\n. 1\ninf abc\nnan\n1 2abc\nTitle 12%\n\xd9\xa1 2",
         {{}, {}}},
        {"a first line of two numbers is a point", "0 1\nName\n2 3", {{0, 2}, {1, 3}}},
    };
    for (const auto& c : cases) {
        // Skipped lines raise nothing, so text without a single usable line gives two empty
        // vectors here. Refusing too few points is left to ensure_geometry.
        const Points p = parse_raw_dat_points(c.text);
        EXPECT_EQ(p, c.expected) << c.what;
    }
}

// A line whose first two fields are both numbers, at least one of them not finite, is an error and
// not a skipped line. Compare \"inf abc\" and a lone \"nan\" above, which lack a second number and
// are passed over. 1e400 overflows to infinity and so counts as well.
TEST(RawDatPoints, NonFiniteCoordinateStopsParsing) {
    for (const char* bad : {"1 inf", "-Infinity 0", "NaN 1", "1 1e400", "0 +INF", "-1e999 0", "nan nan extra"}) {
        // Good points stand before and after the bad line, so the error cannot come from a lack of
        // points, and the points already read are not returned.
        const std::string text = std::string("1 0\n0 0\n") + bad + "\n1 0.1\n";
        EXPECT_EQ(error_of<AirfoilDbError>([&] { parse_raw_dat_points(text); }),
                  "Geometry contains non-finite values in raw_dat.")
            << bad;
    }
}

// --- JSON coordinate arrays ------------------------------------------------------------------------------

TEST(JsonCoordinates, AcceptedForms) {
    struct Case {
        const char* text;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"[]", {}},
        {" \n[ 1 , -2.5e1 ,0.125 ]\r\t", {1, -25, 0.125}},
        {"[true, false]", {1, 0}},
        {R"(["1", " 2 ", "+.5", "\u0033", "\u00a04\u2003", "-0"])", {1, 2, 0.5, 3, 4, -0.0}},
        {"[1e-400, -0.0]", {0, -0.0}},
        {"[12345678901234567890]", {12345678901234567890.0}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_json_coordinates(c.text), c.expected) << c.text;

    // Only a JSON integer zero is unsigned; == cannot tell the zeros apart, signbit can.
    const auto zeros = decode_json_coordinates(R"([-0, -0.0, -0e0, "-0", 0])");
    // A fatal check, because the lines below index the vector.
    ASSERT_EQ(zeros.size(), 5u);
    // A bare -0 is an integer and loses its sign. A fraction, an exponent or quotes make it a
    // floating-point zero, which keeps it.
    EXPECT_FALSE(std::signbit(zeros[0]));
    EXPECT_TRUE(std::signbit(zeros[1]));
    EXPECT_TRUE(std::signbit(zeros[2]));
    EXPECT_TRUE(std::signbit(zeros[3]));
    EXPECT_FALSE(std::signbit(zeros[4]));

    // Non-finite values are valid for the decoder, both as bare words and inside strings. Turning
    // them away is the task of ensure_geometry, which has its own message for them.
    const auto special = decode_json_coordinates(R"([NaN, Infinity, -Infinity, 1e999, -1E+999, "inf", "-nan"])");
    ASSERT_EQ(special.size(), 7u);
    // NaN is unequal even to itself, so EXPECT_EQ could never pass here.
    EXPECT_TRUE(std::isnan(special[0]));
    EXPECT_EQ(special[1], INF);
    EXPECT_EQ(special[2], -INF);
    EXPECT_EQ(special[3], INF);
    EXPECT_EQ(special[4], -INF);
    EXPECT_EQ(special[5], INF);
    EXPECT_TRUE(std::isnan(special[6]));
}

TEST(JsonCoordinates, RefusedForms) {
    // Outside strings the grammar is strict: \"[.5]\" and \"[+1]\" fail although the strings
    // \".5\" and \"+.5\" would be numbers, and bare words must be spelt NaN and Infinity exactly.
    // An integer with 400 zeros is refused because it does not fit a double, whereas 1e999,
    // written with an exponent, becomes infinity.
    const std::vector<std::string> cases = {
        "",           "   ",         "1",          "true",       "null",
        R"("[1]")",   R"({"a": 1})", "[1,]",       "[,1]",       "[1 2]",
        "[01]",       "[1.]",        "[.5]",       "[+1]",       "[1e]",
        "[null]",     "[[1]]",       "[{}]",       R"(["abc"])", R"(["1_0"])",
        R"([""])",    "[1] x",       "[1",         "[nan]",      "[-NaN]",
        "[infinity]", R"(["1\x"])",  "[\"a\tb\"]", R"(["1)",     "[1" + std::string(400, '0') + "]",
        "[0x10]",
    };
    for (const auto& text : cases) EXPECT_THROW(decode_json_coordinates(text), JsonCoordinatesError) << text;
}

// --- the point limit of both decoders --------------------------------------------------------------------

// Beyond the limit nothing more is kept, but every value is still read: the whole count is reported,
// and a fault anywhere in the text comes first, as it would without a limit.
TEST(CoordinateLimit, TheWholeCountIsReportedAfterEveryOtherFault) {
    // Folds the outcome of a decoding call into one string: \"read\", the count, or the message of
    // another error. Handlers are tried from the top, so the count error is looked for before the
    // general one.
    const auto count_of = [](const std::function<void()>& decode) -> std::string {
        try {
            decode();
        } catch (const CoordinateCountError& e) {
            return std::to_string(e.count());
        } catch (const std::exception& e) {
            return e.what();
        }
        return "read";
    };
    // The limit is 3. Three points are still read, so the limit itself is allowed. With five the
    // error reports 5, not 4 where the limit was first passed, and the title line is not counted.
    const struct {
        const char* json;
        const char* raw_dat;
        const char* outcome;
    } cases[] = {
        {"[1, 2, 3]", "1 0\n2 0\n3 0", "read"},
        {"[1, 2, 3, 4, 5]", "1 0\n2 0\ntitle\n3 0\n4 0\n5 0\n", "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(count_of([&] { decode_json_coordinates(c.json, 3); }), c.outcome) << c.json;
        EXPECT_EQ(count_of([&] { parse_raw_dat_points(c.raw_dat, 3); }), c.outcome) << c.raw_dat;
    }
    // The fourth value already exceeds the limit, yet the syntax error behind it wins. The raw
    // text below does the same with a nan on its fifth line.
    EXPECT_THROW(decode_json_coordinates("[1, 2, 3, 4, x]", 3), JsonCoordinatesError);
    EXPECT_EQ(count_of([&] { parse_raw_dat_points("1 0\n2 0\n3 0\n4 0\nnan 0", 3); }),
              "Geometry contains non-finite values in raw_dat.");
}

// --- validation ------------------------------------------------------------------------------------------

TEST(EnsureGeometry, ChecksInOrder) {
    // A variable, because the case table uses it in several rows.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> x, y;
        const char* message;
    };
    // Most rows break two rules at once, and the message shows which is tested first: equal
    // lengths, then at least 3 points, then finite values. {1, nan} with two points is therefore
    // reported as too short, and its nan is not mentioned.
    const std::vector<Case> cases = {
        {{1, 2}, {1}, "Geometry length mismatch between x and y arrays."},  // before the count
        {{1, 2, nan, 4}, {1, 2, 3}, "Geometry length mismatch between x and y arrays."},
        {{1, 2}, {1, 2}, "Geometry must contain at least 3 points."},
        {{}, {}, "Geometry must contain at least 3 points."},
        {{1, nan}, {1, 2}, "Geometry must contain at least 3 points."},
        {{1, 2, 3}, {1, INF, 3}, "Geometry contains non-finite values."},
    };
    for (const auto& c : cases) EXPECT_EQ(error_of<AirfoilDbError>([&] { ensure_geometry(c.x, c.y); }), c.message);
    EXPECT_NO_THROW(ensure_geometry({0.5, 0.5, 0.5}, {0, 0, 0}));  // repeated points pass
}

}  // namespace
}  // namespace fw
