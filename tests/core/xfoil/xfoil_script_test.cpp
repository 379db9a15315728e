/*
 * Checks the command text that drives XFOIL's prompts, first as one complete script and then line
 * by line. The later tests cut a script into lines and look at fixed positions: indexes 0 to 14
 * are the set-up and index 15 is the first operation line. Adding or removing a set-up line
 * therefore shifts the indexes those tests rely on.
 */
#include "core/xfoil_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fw {
namespace {

const XfoilScriptCommon kCommon{.dat_name = "profile.dat", .polar_name = "polar.txt", .reynolds = 250000.0};

// A blank line comes back as an empty string, so it keeps its index. After the last line feed
// start equals the size; a tail without a line feed is reported and left out of the result.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the text must end with a line feed";
    return lines;
}

TEST(XfoilScript, SingleAngleScriptLineByLine) {
    EXPECT_EQ(build_xfoil_single_alpha_input(kCommon, 4.0),
              "PLOP\nG F\n\nLOAD profile.dat\nPANE\nOPER\nVISC 250000.000000\nMACH 0.0000\nVPAR\nN 9.000\n\n"
              "ITER 150\nPACC\npolar.txt\n\nALFA 4.000000\n\nPACC\n\nQUIT\n");
}

TEST(XfoilScript, RampsWithAndWithoutInit) {
    const auto plain = lines_of(build_xfoil_aseq_input(kCommon, 4.0));
    const auto init = lines_of(build_xfoil_aseq_input(kCommon, -3.0, true));
    // A wrong size must stop the test here, because the begin() + 15 iterators below would be
    // invalid on a shorter list. Twenty is 15 set-up lines plus five; INIT and its blank line make
    // 22.
    ASSERT_EQ(plain.size(), 20u);
    ASSERT_EQ(init.size(), 22u);
    EXPECT_EQ(std::vector<std::string>(plain.begin() + 15, plain.end()),
              (std::vector<std::string>{"ASEQ 0.000000 4.000000 0.500000", "", "PACC", "", "QUIT"}));
    EXPECT_EQ(std::vector<std::string>(init.begin() + 15, init.end()),
              (std::vector<std::string>{"INIT", "", "ASEQ 0.000000 -3.000000 -0.500000", "", "PACC", "", "QUIT"}));
    // The set-up lines are the same for every variant.
    EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + 15, init.begin()));
    for (const auto& line : init) EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
}

TEST(XfoilScript, NumbersAndSigns) {
    struct Case {
        double alpha;
        const char* alfa_line;
        const char* aseq_line;
    };
    // The step takes its sign from the angle's value, not from its printed text: -1e-9 prints as
    // -0.000000 yet steps by -0.5, while -0.0 is not below zero and steps by 0.5.
    for (const Case& c : {Case{0.0, "ALFA 0.000000", "ASEQ 0.000000 0.000000 0.500000"},
                          Case{-0.0, "ALFA -0.000000", "ASEQ 0.000000 -0.000000 0.500000"},
                          Case{-1e-9, "ALFA -0.000000", "ASEQ 0.000000 -0.000000 -0.500000"},
                          Case{12.3456789, "ALFA 12.345679", "ASEQ 0.000000 12.345679 0.500000"}}) {
        EXPECT_EQ(lines_of(build_xfoil_single_alpha_input(kCommon, c.alpha))[15], c.alfa_line);
        EXPECT_EQ(lines_of(build_xfoil_aseq_input(kCommon, c.alpha))[15], c.aseq_line);
    }
    struct Header {
        double reynolds, mach, ncrit;
        const char *visc, *mach_line, *n_line;
    };
    // A negative Mach number becomes 0.0000, whereas a Reynolds number of -5 is written as given.
    for (const Header& h : {Header{2.5e5, -0.2, 9.0, "VISC 250000.000000", "MACH 0.0000", "N 9.000"},
                            Header{123456.7891234, 0.3, 11.12345, "VISC 123456.789123", "MACH 0.3000", "N 11.123"},
                            Header{-5.0, 0.0, 0.0, "VISC -5.000000", "MACH 0.0000", "N 0.000"}}) {
        const auto lines = lines_of(build_xfoil_single_alpha_input(
            {.dat_name = "a b.dat", .polar_name = "p", .reynolds = h.reynolds, .mach = h.mach, .ncrit = h.ncrit}, 1.0));
        EXPECT_EQ(lines[3], "LOAD a b.dat");
        EXPECT_EQ(lines[6], h.visc);
        EXPECT_EQ(lines[7], h.mach_line);
        EXPECT_EQ(lines[9], h.n_line);
        EXPECT_EQ(lines[13], "p");
    }
}

TEST(XfoilScript, GeneralBuilderInsertsOperationLinesVerbatim) {
    const auto none = lines_of(build_xfoil_input(kCommon, {}));
    // Without operations there are 15 set-up lines plus PACC, a blank and QUIT. The blank after
    // ALFA or ASEQ thus belongs to the operations, and an empty entry still adds a line: 18 + 2 =
    // 20.
    ASSERT_EQ(none.size(), 18u);
    EXPECT_EQ(none[14], "");
    EXPECT_EQ(none[15], "PACC");
    const auto some = lines_of(build_xfoil_input(kCommon, {" x ", ""}));
    EXPECT_EQ(some[15], " x ");
    EXPECT_EQ(some.size(), 20u);
}

}  // namespace
}  // namespace fw
