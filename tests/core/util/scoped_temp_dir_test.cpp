/*
 * Checks two test helpers: a scoped temporary folder is gone once its object leaves scope, and the
 * error helpers hand back a thrown message or the text "no error".
 */
#include "support/test_support.hpp"

#include <sys/stat.h>

#include <fstream>

namespace fw::testing {
namespace {

TEST(ScopedTempDirTest, RemovesItsFolderEvenWhenRightsWereTakenAway) {
    std::filesystem::path kept;
    {
        ScopedTempDir dir("fw_scoped");
        kept = dir.path();
        std::filesystem::create_directories(dir / "a" / "b");
        std::ofstream(dir / "a" / "b" / "file.txt") << "x";
        // Mode 0 stops an ordinary user from listing or entering "a", so removal must first give
        // the rights back.
        chmod((dir / "a").c_str(), 0);
        EXPECT_TRUE(std::filesystem::is_directory(kept));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(ErrorOfTest, NamesTheMessageOrItsAbsence) {
    EXPECT_EQ(error_of([] { throw std::invalid_argument("Chord must be greater than zero."); }),
              "Chord must be greater than zero.");
    EXPECT_EQ(error_of([] {}), "no error");
    expect_error<std::runtime_error>([] { throw std::runtime_error("boom"); }, "boom");
}

}  // namespace
}  // namespace fw::testing
