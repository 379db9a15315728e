/*
 * Reads a whole file into a string under a size cap. Type and size are judged on the opened
 * descriptor, not the path, so the checks and the reads concern the same file even if the path is
 * replaced meanwhile.
 */
#include "core/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "core/errors.hpp"
#include "core/file_descriptor.hpp"

namespace fw {
std::string read_regular_file(const std::filesystem::path& path, std::size_t max_bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw OsError(errno, path);
    const FileDescriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw OsError(errno, path);
    if (S_ISDIR(info.st_mode)) throw OsError(EISDIR, path);
    if (!S_ISREG(info.st_mode)) throw OsError(EINVAL, path);
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) throw OsError(EFBIG, path);
    // Checked again while reading: the file may grow after the look at its size.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw OsError(errno, path);
        if (got == 0) return bytes;
        // The subtraction cannot wrap, since bytes never holds more than max_bytes. With a limit
        // of 10 and 8 bytes held, a read of 2 is kept and a read of 3 is refused.
        if (static_cast<std::size_t>(got) > max_bytes - bytes.size()) throw OsError(EFBIG, path);
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

}  // namespace fw
