#include "core/atomic_file.hpp"

#include "core/errors.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fw {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("fw_atomic_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }
    fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesTheTargetWhenComplete) {
    std::ofstream(dir_ / "out.txt") << "old";
    write_file_atomically(dir_ / "out.txt", "new content");
    EXPECT_EQ(read_all(dir_ / "out.txt"), "new content");
    EXPECT_EQ(entries(), 1u);
    const auto perms = fs::status(dir_ / "out.txt").permissions();
    EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none);
}

TEST_F(AtomicFileTest, AbandonedWriteLeavesTheOldFile) {
    std::ofstream(dir_ / "out.txt") << "old";
    {
        AtomicFile file(dir_ / "out.txt");
        file.write("half");
    }
    EXPECT_EQ(read_all(dir_ / "out.txt"), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, MissingFolderIsAnOsError) {
    try {
        write_file_atomically(dir_ / "no" / "such" / "out.txt", "x");
        FAIL() << "no error";
    } catch (const OsError& e) {
        EXPECT_EQ(e.error_number(), ENOENT);
        EXPECT_NE(std::string(e.what()).find("[Errno 2] "), std::string::npos);
    }
}

TEST_F(AtomicFileTest, TargetThatIsAFolderFailsCleanly) {
    fs::create_directory(dir_ / "sub");
    try {
        write_file_atomically(dir_ / "sub", "x");
        FAIL() << "no error";
    } catch (const OsError& e) {
        EXPECT_EQ(e.error_number(), EISDIR);
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "sub"));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, WritesThroughALinkAndKeepsIt) {
    fs::create_directory(dir_ / "real");
    std::ofstream(dir_ / "real" / "out.txt") << "old";
    fs::create_symlink(dir_ / "real" / "out.txt", dir_ / "link.txt");
    write_file_atomically(dir_ / "link.txt", "new");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
    EXPECT_EQ(read_all(dir_ / "real" / "out.txt"), "new");
    EXPECT_EQ(entries(), 2u);
}

}  // namespace
}  // namespace fw
