// The benchmark runner gives the window benchmarks a display also when the shell has none.
#include "core/process.hpp"
#include "support/test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fw::testing {
namespace {

namespace fs = std::filesystem;

TEST(BenchRunner, BenchmarksRunUnderADisplayOfTheirOwnWithoutOne) {
    ScopedTempDir dir("fw_bench_runner");
    // A build folder with one benchmark, which notes the display it was started with.
    const fs::path bench = dir / "build" / "bench" / "window";
    fs::create_directories(bench);
    const fs::path exe = bench / "window_bench";
    std::ofstream(exe) << "#!/bin/sh\nprintf '%s' \"$DISPLAY\" >\"$(dirname \"$0\")/display\"\n";
    fs::permissions(exe, fs::perms::owner_all);

    // The timing scripts after the benchmarks stop at the program this build folder lacks, so only
    // the benchmark's display is looked at, not the runner's status.
    run_process({"/bin/bash", FW_SOURCE_DIR "/bench/run-all.sh", (dir / "build").string()},
                SpawnOptions{.stdout_path = dir / "out", .stderr_path = dir / "out", .extra_env = {{"DISPLAY", ""}}});
    std::string display;
    std::getline(std::ifstream(bench / "display"), display);
    EXPECT_THAT(display, ::testing::MatchesRegex(":[0-9]+"));
}

}  // namespace
}  // namespace fw::testing
