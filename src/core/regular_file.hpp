// Reading a file the program did not write itself (a program's output, a file of the program
// folder) without letting what sits at its path hang or flood the program.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace fw {

// The bytes of the regular file at the path. It is opened without blocking, so a FIFO in its place
// cannot hang the caller, and a file larger than `max_bytes` is refused before any of it is read.
// OsError when it cannot be opened or read (ENOENT when nothing is there), EISDIR for a folder,
// EINVAL for anything else that is not a regular file, EFBIG when it holds more than `max_bytes`.
std::string read_regular_file(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace fw
