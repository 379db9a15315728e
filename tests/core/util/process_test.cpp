#include "core/process.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fw {
namespace {

std::string read_all(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProcessTest : public ::testing::Test {
protected:
    testing::ScopedTempDir dir_{"fw_process"};
};

TEST_F(ProcessTest, RedirectsStreamsAndReportsTheExitCode) {
    std::ofstream(dir_ / "in.txt") << "hello; $(touch pwned)\n";
    SpawnOptions options{.stdin_path = dir_ / "in.txt",
                         .stdout_path = dir_ / "out.txt",
                         .working_dir = dir_.path(),
                         .extra_env = {{"FW_VALUE", "a b'c"}}};
    const int status = run_process({"sh", "-c", "cat; printf '%s' \"$FW_VALUE\"; exit 3"}, options);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(read_all(dir_ / "out.txt"), "hello; $(touch pwned)\na b'c");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

TEST_F(ProcessTest, ArgumentsReachTheChildVerbatim) {
    SpawnOptions options{.stdout_path = dir_ / "out.txt"};
    EXPECT_EQ(run_process({"printf", "%s|", "; rm -rf /", "$(id)", "a b"}, options), 0);
    EXPECT_EQ(read_all(dir_ / "out.txt"), "; rm -rf /|$(id)|a b|");
}

TEST_F(ProcessTest, PollKillAndSignalStatus) {
    auto child = spawn_process({"sleep", "30"});
    EXPECT_FALSE(child.poll().has_value());
    child.kill();
    EXPECT_EQ(child.poll(), -9);
}

TEST_F(ProcessTest, KillTakesTheWholeGroup) {
    // The shell starts a grandchild that writes a file after a moment; killing the group stops it.
    auto child = spawn_process({"sh", "-c", "(sleep 0.5; touch late) & wait", "x"}, {.working_dir = dir_.path()});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    child.kill();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "late"));
}

TEST_F(ProcessTest, MissingProgramIsAnError) {
    EXPECT_THROW(spawn_process({"/nonexistent/program"}), std::runtime_error);
    EXPECT_FALSE(spawn_detached({"/nonexistent/program"}));
}

TEST_F(ProcessTest, DetachedProgramRunsOn) {
    EXPECT_TRUE(spawn_detached({"sh", "-c", "touch '" + (dir_ / "detached").string() + "'"}));
    for (int i = 0; i < 100 && !std::filesystem::exists(dir_ / "detached"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "detached"));
}

}  // namespace
}  // namespace fw
