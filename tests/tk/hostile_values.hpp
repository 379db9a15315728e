// Texts that would run Tcl or break a script if they were ever spliced into one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fw::tk::testing {

// Each value would create `marker` (or fail to parse) if evaluated as Tcl.
inline std::vector<std::string> hostile_values(const std::filesystem::path& marker) {
    std::string long_text;
    while (long_text.size() < std::size_t{10} * 1024) {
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
