// Texts that would run Tcl or break a script if they were ever spliced into one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fw::tk::testing {

// A fresh folder per process and test, removed by the caller.
inline std::filesystem::path scratch_dir(const std::string& test_name) {
    auto dir = std::filesystem::temp_directory_path() / ("fw_tk_" + test_name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Each value would create `marker` (or fail to parse) if evaluated as Tcl.
inline std::vector<std::string> hostile_values(const std::filesystem::path& marker) {
    std::string long_text;
    while (long_text.size() < 10 * 1024) {
        long_text += "[exec touch " + marker.string() + "] { \" \\ $x ";
    }
    return {
        "[exec touch " + marker.string() + "]",
        "{",
        "}",
        "\"",
        "\\",
        "$::env(HOME)",
        "-text",
        "a;exec touch " + marker.string(),
        "",
        "Profil \xC3\xA9t\xC3\xA9 \xE2\x88\x85",
        long_text,
    };
}

}  // namespace fw::tk::testing
