#include "core/atomic_file.hpp"

#include "core/errors.hpp"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string>

namespace fw {
namespace {

mode_t current_umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    std::error_code ec;
    // Writing to a link writes to the file it names, as a plain write would; the link stays.
    if (std::filesystem::is_symlink(target_, ec)) target_ = std::filesystem::weakly_canonical(target_, ec);
    if (std::filesystem::is_directory(target_, ec)) throw OsError(EISDIR, target_);
    const auto folder = target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw OsError(errno, target_);
    // mkstemp creates 0600; a finished file gets the usual permissions.
    fchmod(fd, 0666 & ~current_umask());
    temp_path_ = pattern;
    file_ = fdopen(fd, "wb");
    if (!file_) {
        const int err = errno;
        close(fd);
        std::filesystem::remove(temp_path_);
        throw OsError(err, target_);
    }
}

AtomicFile::~AtomicFile() {
    if (file_) std::fclose(file_);
    if (!committed_) {
        std::error_code ignored;
        std::filesystem::remove(temp_path_, ignored);
    }
}

void AtomicFile::write(std::string_view data) {
    if (!file_) throw OsError(EBADF, target_);
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), file_) != data.size()) throw OsError(errno, target_);
}

void AtomicFile::commit() {
    if (!file_) throw OsError(EBADF, target_);
    if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0) throw OsError(errno, target_);
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) throw OsError(errno, target_);
    if (std::rename(temp_path_.c_str(), target_.c_str()) != 0) throw OsError(errno, target_);
    committed_ = true;
}

void write_file_atomically(const std::filesystem::path& target, std::string_view content) {
    AtomicFile file(target);
    file.write(content);
    file.commit();
}

}  // namespace fw
