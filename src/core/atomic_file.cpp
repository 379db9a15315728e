#include "core/atomic_file.hpp"

#include "core/errors.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fw {
namespace {

namespace fs = std::filesystem;

// At most this many bytes of the target's name go into the temporary's name, so that any name
// the folder accepts still leaves room for the prefix and suffix.
constexpr std::size_t kMaxNamePart = 100;

mode_t current_umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The file a write to `target` reaches and its status (none for a new file). A link is followed to
// the file it names, so the link itself stays; a regular file behind links is named by its real path,
// which is where the temporary has to go.
struct ResolvedTarget {
    fs::path path;
    std::optional<struct stat> status;
};

// Where a link that leads nowhere ends, through any links on the way, as a path from where the
// link was named.
fs::path missing_link_target(fs::path link) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code not_a_link;
        const fs::path next = fs::read_symlink(link, not_a_link);
        if (not_a_link) break;
        link = next.is_absolute() ? next : link.parent_path() / next;
    }
    return link;
}

ResolvedTarget resolve_target(const fs::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        const int err = errno;
        struct stat link {};
        if (err != ENOENT) throw OsError(err, target);
        // A missing file is created; a link that leads nowhere is not silently made into one.
        if (::lstat(target.c_str(), &link) != 0) return {target, std::nullopt};
        throw OsError(err, target, "the link's target '" + missing_link_target(target).string() + "' is missing");
    }
    struct stat link {};
    if (!S_ISREG(st.st_mode) || (::lstat(target.c_str(), &link) == 0 && !S_ISLNK(link.st_mode))) return {target, st};
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(target.c_str(), nullptr), &std::free);
    if (!real) throw OsError(errno, target);
    return {fs::path(real.get()), st};
}

// ".NAME.fwtmp.XXXXXX" with NAME cut short at a character boundary when it is long.
std::string temporary_name(const fs::path& target) {
    std::string name = target.filename().string();
    if (name.size() > kMaxNamePart) {
        std::size_t size = kMaxNamePart;
        while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0U) == 0x80U) --size;
        name.resize(size);
    }
    return "." + name + ".fwtmp.XXXXXX";
}

// A replacement keeps the old file's owner where the process may set it, and its permission bits;
// the set-id bits go, as they would on a write in place.
void take_over_owner_and_mode(int fd, const struct stat& old) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    (void)fchmod(fd, old.st_mode & 0777);
}

// Whether a file of the process may be renamed over `file` in `folder`: the folder must take new
// files, and a sticky folder (such as /tmp) lets only the owner of the file or of the folder replace it.
bool folder_takes_replacement(const fs::path& folder, const struct stat& file) {
    struct stat status {};
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 || ::stat(folder.c_str(), &status) != 0) {
        return false;
    }
    const uid_t self = geteuid();
    return (status.st_mode & S_ISVTX) == 0 || self == 0 || self == file.st_uid || self == status.st_uid;
}

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

// Opens a target that is written in place. Without waiting, a FIFO's open does not block; once a
// reader is there the writes block again, so a slow reader still gets everything.
int open_in_place(const fs::path& target, const AtomicFileOptions& options) {
    const int flags = O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC;
    if (options.wait_for_reader) {
        const int fd = ::open(target.c_str(), flags);
        if (fd < 0) throw OsError(errno, target);
        return fd;
    }
    const int fd = ::open(target.c_str(), flags | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        if (err == ENXIO && ::stat(target.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
            throw std::runtime_error("Nothing is reading from the named pipe '" + target.string() +
                                     "'. Start the program that reads it, then save again.");
        }
        throw OsError(err, target);
    }
    const int status = fcntl(fd, F_GETFL);
    if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        const int err = errno;
        close(fd);
        throw OsError(err, target);
    }
    return fd;
}

std::FILE* open_stream(int fd, const fs::path& target) {
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int err = errno;
        close(fd);
        throw OsError(err, target);
    }
    return file;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target, AtomicFileOptions options) : target_(std::move(target)) {
    const ResolvedTarget resolved = resolve_target(target_);
    if (resolved.status && S_ISDIR(resolved.status->st_mode)) throw OsError(EISDIR, target_);
    const bool regular = resolved.status && S_ISREG(resolved.status->st_mode);
    // A rename would replace a file the user may not write, as if it were writable.
    if (regular && ::faccessat(AT_FDCWD, resolved.path.c_str(), W_OK, AT_EACCESS) != 0) throw OsError(errno, target_);
    const fs::path folder = resolved.path.has_parent_path() ? resolved.path.parent_path() : fs::path(".");
    // A writable file in a folder that cannot take its replacement is still written, in place.
    if (resolved.status && (!regular || !folder_takes_replacement(folder, *resolved.status))) {
        const int fd = open_in_place(target_, options);
        in_place_ = true;
        temp_path_ = target_;
        file_ = open_stream(fd, target_);
        return;
    }
    const std::string_view own_pattern[] = {kAtomicTemporaryPattern};
    remove_stale_temporaries(folder, own_pattern);
    std::string pattern = (folder / temporary_name(resolved.path)).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw OsError(errno, target_);
    if (resolved.status) {
        take_over_owner_and_mode(fd, *resolved.status);
    } else {
        // mkstemp creates 0600; a new file gets the usual permissions.
        (void)fchmod(fd, 0666 & ~current_umask());
    }
    temp_path_ = pattern;
    target_ = resolved.path;
    try {
        file_ = open_stream(fd, target_);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temp_path_, ignored);
        throw;
    }
}

AtomicFile::~AtomicFile() {
    if (file_) std::fclose(file_);
    if (!committed_ && !in_place_) {
        std::error_code ignored;
        fs::remove(temp_path_, ignored);
    }
}

void AtomicFile::write(std::string_view data) {
    if (!file_) throw OsError(EBADF, target_);
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), file_) != data.size()) throw OsError(errno, target_);
}

void AtomicFile::commit() {
    if (!file_) throw OsError(EBADF, target_);
    // Pipes and devices cannot be synced; only a file that is about to replace another must be.
    if (std::fflush(file_) != 0 || (!in_place_ && fsync(fileno(file_)) != 0)) throw OsError(errno, target_);
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) throw OsError(errno, target_);
    if (!in_place_ && std::rename(temp_path_.c_str(), target_.c_str()) != 0) throw OsError(errno, target_);
    committed_ = true;
}

void write_file_atomically(const std::filesystem::path& target, std::string_view content, AtomicFileOptions options) {
    AtomicFile file(target, options);
    file.write(content);
    file.commit();
}

void remove_stale_temporaries(const std::filesystem::path& folder, std::span<const std::string_view> name_patterns,
                              std::chrono::minutes min_age) noexcept {
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder_fd < 0) return;
    const std::unique_ptr<DIR, FolderCloser> entries(fdopendir(folder_fd));
    if (!entries) {
        close(folder_fd);
        return;
    }
    try {
        const std::time_t now = std::time(nullptr);
        const std::vector<std::string> patterns(name_patterns.begin(), name_patterns.end());
        while (const dirent* entry = readdir(entries.get())) {
            const char* name = entry->d_name;
            bool own = false;
            for (const auto& pattern : patterns) own = own || fnmatch(pattern.c_str(), name, 0) == 0;
            struct stat st {};
            if (!own || fstatat(folder_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
            if (now - st.st_mtim.tv_sec >= std::chrono::seconds(min_age).count()) (void)unlinkat(folder_fd, name, 0);
        }
    } catch (...) {
        // Leaving a temporary behind is harmless; the next run tries again.
    }
}

}  // namespace fw
