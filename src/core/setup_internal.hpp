// Pieces shared by the setup module's source files.
#pragma once

#include "core/setup.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace fw::detail {

// Fills `buffer` with up to `size` bytes and returns how many; 0 at the end. Throws on a read error.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;

// Installs an executable of `size` bytes read from a source; returns where it stands, or none when
// an executable of that size is not installed.
using ExecutableInstaller =
    std::function<std::optional<std::filesystem::path>(const ByteSource& source, std::uint64_t size)>;

// Reads the zip archive's directory and hands the XFOIL executable to `install`: of the file
// entries named "xfoil" (entry names confined as an extraction would place them), the first in the
// search order of an extracted tree. Nothing else of the archive is read or written. None when the
// archive holds no such entry. Throws std::runtime_error when the archive cannot be read.
std::optional<std::filesystem::path> install_from_archive(const std::filesystem::path& archive,
                                                          const ExecutableInstaller& install);

}  // namespace fw::detail
