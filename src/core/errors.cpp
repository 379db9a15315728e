/*
 * Words a failed system call as one message with its path and optional note, and keeps the error
 * number.
 */
#include "core/errors.hpp"

#include <cstring>

namespace fw {

OsError::OsError(int error_number, const std::filesystem::path& path, std::string_view note)
    : std::runtime_error("[Errno " + std::to_string(error_number) + "] " + std::strerror(error_number) + ": '" +
                         path.string() + "'" + (note.empty() ? "" : " (" + std::string(note) + ")")),
      error_number_(error_number) {}

}  // namespace fw
