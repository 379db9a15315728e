#include "support/test_support.hpp"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace fw::testing {

ScopedTempDir::ScopedTempDir(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = buffer.data();
}

ScopedTempDir::~ScopedTempDir() {
    std::error_code ignored;
    // A test may have taken write or search rights away; give them back so the folder can go.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::remove_all(path_, ignored);
}

FifoReader::FifoReader(const std::filesystem::path& fifo) : fifo_(fifo) {
    // Without O_NONBLOCK the open would wait for a writer.
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + fifo.string());
    reader_ = std::thread([this, fd] {
        char buffer[4096];
        for (;;) {
            // Until a writer has come and gone, no data and no writer is "wait", not the end.
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR) break;
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                received_.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                break;
            }
        }
        ::close(fd);
    });
}

FifoReader::~FifoReader() {
    (void)take();
}

std::string FifoReader::take() {
    if (!reader_.joinable()) return received_;
    // A writer of our own that comes and goes ends the reading also when no other writer came;
    // after one has closed, the reader drains what is left and stops all the same.
    const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    reader_.join();
    return received_;
}

}  // namespace fw::testing
