// Helpers of the XFOIL run tests: stand-in programs, polar texts, the real xfoil and its preload.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/xfoil_polar.hpp"

namespace fw::testing {

// An executable shell script "#!/bin/sh" plus the body, standing in for XFOIL.
std::filesystem::path write_stand_in(const std::filesystem::path& path, std::string_view body);

// A polar file as XFOIL writes it: its header, then one line of nine columns per row.
std::string polar_file_text(std::span<const PolarRow> rows);

// A shell command writing that polar file to "polar.txt" in the current folder.
std::string write_polar_command(std::span<const PolarRow> rows);

// Debian's xfoil; empty when it is not installed.
std::filesystem::path real_xfoil();

// The preload library the build put beside the executable.
std::filesystem::path built_preload_library();

// True when this process has no child left, neither running nor unreaped.
bool no_child_left();

// True when the process is gone or has ended (a zombie of another parent), within a second.
bool process_ends(long pid);

std::string read_file(const std::filesystem::path& path);

// The process ids a stand-in wrote to a file, one a line.
std::vector<long> read_pids(const std::filesystem::path& path);

// The most memory this process has held so far (VmHWM), in bytes.
long long peak_memory_bytes();

// The disk space the files below a folder take, in bytes.
std::uintmax_t disk_usage(const std::filesystem::path& folder);

}  // namespace fw::testing
