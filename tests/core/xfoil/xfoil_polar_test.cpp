#include "core/xfoil_polar.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/xfoil_error.hpp"
#include "support/test_support.hpp"

namespace fw {
namespace {

using fw::testing::error_of;
using fw::testing::ScopedTempDir;
using Rows = std::vector<PolarRow>;

// What Debian's xfoil 6.99 writes for NACA 2412 at Re 500000 and 4 degrees.
constexpr const char* kRealPolar =
    "  \n       XFOIL         Version 6.99\n  \n Calculated polar for: NACA 2412"
    "                                       \n  \n 1 1 Reynolds number fixed          Mach number fixed         \n"
    "  \n xtrf =   1.000 (top)        1.000 (bottom)  \n"
    " Mach =   0.000     Re =     0.500 e 6     Ncrit =   9.000  9.000\n  \n"
    "   alpha    CL        CD       CDp       CM     Top_Xtr  Bot_Xtr  Top_Itr  Bot_Itr\n"
    "  ------ -------- --------- --------- -------- -------- -------- -------- --------\n"
    "   4.000   0.7063   0.00829   0.00138  -0.0552   0.4652   1.0000  34.9635 160.0000\n";

Rows parse(const std::string& text) {
    return parse_xfoil_polar_text(text);
}

TEST(XfoilPolar, ReadsXfoilsOwnFile) {
    EXPECT_EQ(parse(kRealPolar), (Rows{{4.0, 0.7063, 0.00829, -0.0552}}));
}

TEST(XfoilPolar, LineRules) {
    struct Case {
        const char* text;
        Rows rows;
    };
    const std::vector<Case> cases = {
        // Seven fields at least; fields 4 and 6 on are not read.
        {"1 2 3 4 5 6\n1 2 3 x 5 6 7\n", {{1, 2, 3, 5}}},
        {"1 2 3 4 5 6 7 8\n", {{1, 2, 3, 5}}},
        {"1 2 3 4 5 x y\n", {{1, 2, 3, 5}}},
        // A word in field 1, 2, 3 or 5 skips the line, as do XFOIL's header words in any case.
        {"x 2 3 4 5 6 7\n1 x 3 4 5 6 7\n1 2 x 4 5 6 7\n1 2 3 4 x 6 7\n-1 2 3 4 5 6 7\n", {{-1, 2, 3, 5}}},
        {"1 2 3 4 5 6 ALPHA\n1 2 3 4 5 6 Mach =\n1 2 3 4 5 6 re =\n1 2 3 4 5 6 mach=\n", {{1, 2, 3, 5}}},
        {"--- -- - -- --- - --\n 2 2 2 2 2 2 2 \n", {{2, 2, 2, 2}}},
        // Non-finite values never become a row.
        {"nan 1 1 1 1 1 1\n1 inf 1 1 1 1 1\n1 1 1e999 1 1 1 1\n1 1 1 1 -inf 1 1\n3 1 1 1 1 1 1\n", {{3, 1, 1, 1}}},
        // Line ends: LF, CRLF and a lone CR; separators are any white space, no-break space too.
        {"1 1 1 1 1 1 1\r\n2 2 2 2 2 2 2\r3\t3\v3\f3 3 3 3\n4\xc2\xa0"
         "4 4 4 4 4 4\n",
         {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}}},
        // Bytes that are not UTF-8 are dropped before reading; valid UTF-8 stays.
        {"1\xff 2 3 4 5 6 7\n1 2 3 4 5 6 \xc3\xa9\n9 9 9 9 \xe2\x82\xac 9 9\n", {{1, 2, 3, 5}, {1, 2, 3, 5}}},
        // File order, repeats kept.
        {"2 0 0 0 0 0 0\n1 0 0 0 0 0 0\n2 0 0 0 0 0 0", {{2, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.text), c.rows) << c.text;
}

TEST(XfoilPolar, NoUsableRowIsItsOwnFailure) {
    for (const char* text : {"", "\n\n", "   alpha    CL        CD       CDp       CM     Top_Xtr  Bot_Xtr\n",
                             "1 2 3 4 5 6\n", " XFOIL 1 2 3 4 5 6 7\n"}) {
        try {
            parse(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const XfoilError& e) {
            EXPECT_EQ(e.kind(), XfoilFailure::no_valid_rows);
            EXPECT_STREQ(e.what(), "XFOIL produced no valid polar rows.");
        }
    }
}

TEST(XfoilPolar, ReadsTheFileOrTellsWhyNot) {
    ScopedTempDir dir;
    std::ofstream(dir / "polar.txt") << kRealPolar;
    EXPECT_EQ(parse_xfoil_polar_rows(dir / "polar.txt").size(), 1u);
    EXPECT_EQ(error_of<XfoilError>([&] { parse_xfoil_polar_rows(dir / "none.txt"); }),
              "XFOIL did not produce a polar file.");
    // Only a regular file of a polar's size is read; a FIFO in its place does not block.
    std::filesystem::create_directory(dir / "folder.txt");
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    std::ofstream(dir / "huge.txt").put('x');
    std::filesystem::resize_file(dir / "huge.txt", kXfoilPolarMaxBytes + 1);  // sparse
    for (const auto& [name, error] : {std::pair{"folder.txt", EISDIR}, {"fifo.txt", EINVAL}, {"huge.txt", EFBIG}}) {
        try {
            parse_xfoil_polar_rows(dir / name);
            ADD_FAILURE() << name << " read as a polar file";
        } catch (const OsError& e) {
            EXPECT_EQ(e.error_number(), error) << name;
        }
    }
}

TEST(XfoilPolar, PicksTheNearestRowOnTheTargetsSide) {
    const Rows ramp = {{0.0, 0, 0, 0}, {0.5, 1, 0, 0}, {1.0, 2, 0, 0}, {1.5, 3, 0, 0},
                       {2.0, 4, 0, 0}, {2.5, 5, 0, 0}, {3.0, 6, 0, 0}, {3.5, 7, 0, 0}};
    EXPECT_EQ(pick_nearest_alpha_row(ramp, 5.0).alpha, 3.5);
    EXPECT_EQ(pick_nearest_alpha_row(ramp, 0.2).alpha, 0.5);  // a row at 0 is on neither side
    EXPECT_EQ(&pick_nearest_alpha_row(ramp, 1.2), &ramp[2]);  // the element itself

    const Rows zero_and_below = {{0.0, 1, 0, 0}, {-0.5, 2, 0, 0}};
    EXPECT_EQ(pick_nearest_alpha_row(zero_and_below, 0.3).cl, 1);
    EXPECT_EQ(pick_nearest_alpha_row(zero_and_below, -4.0).cl, 2);
    // Within 1e-06 of zero every row counts, on either side.
    EXPECT_EQ(pick_nearest_alpha_row(Rows{{0.4, 1, 0, 0}, {-0.2, 2, 0, 0}}, 1e-06).cl, 2);
    EXPECT_EQ(pick_nearest_alpha_row(Rows{{-0.4, 1, 0, 0}, {0.2, 2, 0, 0}}, -1e-06).cl, 2);

    // Ties go to the first row in the list.
    EXPECT_EQ(pick_nearest_alpha_row(Rows{{1.0, 1, 0, 0}, {3.0, 2, 0, 0}}, 2.0).cl, 1);
    EXPECT_EQ(pick_nearest_alpha_row(Rows{{3.0, 1, 0, 0}, {1.0, 2, 0, 0}}, 2.0).cl, 1);
    EXPECT_EQ(pick_nearest_alpha_row(Rows{{2.0, 1, 0, 0}, {2.0, 2, 0, 0}}, 2.0).cl, 1);

    for (double target : {0.5, 4.0, -0.5}) {
        const Rows other_side = {{-target, 1, 0, 0}, {0.0, 2, 0, 0}};
        try {
            pick_nearest_alpha_row(other_side, target);
            ADD_FAILURE() << target;
        } catch (const XfoilError& e) {
            EXPECT_EQ(e.kind(), XfoilFailure::non_converged);
            EXPECT_STREQ(e.what(), "non_converged");
        }
    }
}

}  // namespace
}  // namespace fw
