// The child-process waits the XFOIL run polls with.
#include <gtest/gtest.h>

#include <chrono>

#include "core/process.hpp"

namespace fw {
namespace {

using namespace std::chrono_literals;

TEST(XfoilChild, WaitForEndsWithTheChildOrTheTimeLimit) {
    auto running = spawn_process({"sleep", "30"});
    EXPECT_FALSE(running.wait_for(50ms).has_value());
    running.kill();
    EXPECT_EQ(running.wait_for(50ms), -9);

    // Woken by the exit itself: a limit far beyond the child's life is never slept out.
    auto quick = spawn_process({"sh", "-c", "exit 3"});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(quick.wait_for(300s), 3);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 60s);
}

}  // namespace
}  // namespace fw
