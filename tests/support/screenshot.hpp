// The whole screen of a GUI test's display as a PNG in the build folder, to be looked at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/process.hpp"

namespace fw::testing {

// Writes <build>/screenshots/NAME.png; the capture tool's output goes to files in `scratch`.
inline void save_screenshot(const std::string& name, const std::filesystem::path& scratch) {
    const auto png = std::filesystem::path(FW_BINARY_DIR) / "screenshots" / (name + ".png");
    std::filesystem::create_directories(png.parent_path());
    EXPECT_EQ(run_process({"import", "-window", "root", png.string()},
                          SpawnOptions{.stdout_path = scratch / "import.out", .stderr_path = scratch / "import.err"}),
              0);
    EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace fw::testing
