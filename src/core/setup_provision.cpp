// Provisioning of the airfoil database and the XFOIL executable.
#include "core/setup_internal.hpp"

#include "core/airfoil_db_sqlite.hpp"
#include "core/atomic_file.hpp"
#include "core/errors.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <variant>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDbTempSuffix = ".airfoil.db.tmp";
// Temporaries a killed run may have left: downloads beside the database, executables being installed.
constexpr std::string_view kDbTempPatterns[] = {"*.airfoil.db.tmp"};
constexpr std::string_view kXfoilTempPatterns[] = {kAtomicTemporaryPattern};
// quick_check reads the whole file, which may be large; it is the download's own file, so only an
// endless check is cut short.
constexpr DbTimeLimits kDownloadedDbCheckLimits{.statement = std::chrono::minutes(10)};

// Everything below a folder in a fixed order: a folder's entries sorted by name, its files (every
// entry but a real folder) before the contents of its subfolders, each subfolder depth first.
// Linked folders count as files and are not entered; unreadable folders are passed over.
struct FolderTree {
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
};

void list_tree(const fs::path& folder, FolderTree& tree) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return;
    std::vector<fs::path> entries;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end());
    std::vector<fs::path> subfolders;
    for (const auto& entry : entries) {
        if (fs::is_directory(fs::symlink_status(entry, error)))
            subfolders.push_back(entry);
        else
            tree.files.push_back(entry);
    }
    for (const auto& subfolder : subfolders) {
        tree.folders.push_back(subfolder);
        list_tree(subfolder, tree);
    }
}

FolderTree ordered_tree(const fs::path& folder) {
    FolderTree tree;
    list_tree(folder, tree);
    return tree;
}

// An exclusive lock on the program folder's lock file, held while assets are provisioned, so two
// setups at once take turns: the second waits, then finds what the first put in place.
class ProgramFolderLock {
public:
    explicit ProgramFolderLock(const SetupSettings& settings) {
        const fs::path path = settings.lock_path();
        // Never through a link: the lock file is created only in the program folder itself.
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0 && (errno == EACCES || errno == EROFS))
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // A program folder this process may not write in goes unlocked: the steps that would
        // change it fail on their own, and one that finds everything in place still succeeds.
        if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == ENOENT)) return;
        if (fd_ < 0) throw OsError(errno, path);
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd_);
            throw OsError(error, path);
        }
    }
    ~ProgramFolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

private:
    int fd_ = -1;
};

// A new file in a folder that is removed again unless it was renamed to its place.
class TemporaryFile {
public:
    TemporaryFile(const fs::path& folder, const std::string& prefix, std::string_view suffix, mode_t mode) {
        std::string pattern = (folder / (prefix + "XXXXXX" + std::string(suffix))).string();
        fd_ = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
        if (fd_ < 0) throw OsError(errno, folder);
        path_ = pattern;
        // mkstemps makes it private.
        if (::fchmod(fd_, mode) != 0) {
            const int error = errno;
            discard();
            throw OsError(error, path_);
        }
    }
    ~TemporaryFile() { discard(); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const fs::path& path() const { return path_; }

    void write(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw OsError(errno, path_);
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }

    // Closes the file (synced when written here) and renames it onto `target`; a link standing
    // at `target` is replaced, not followed.
    void rename_to(const fs::path& target) {
        const int fd = std::exchange(fd_, -1);
        const bool synced = ::fsync(fd) == 0;
        const int sync_errno = errno;
        if (::close(fd) != 0 || !synced) throw OsError(synced ? errno : sync_errno, path_);
        if (::rename(path_.c_str(), target.c_str()) != 0) throw OsError(errno, target);
        path_.clear();
    }

private:
    void discard() noexcept {
        if (fd_ >= 0) ::close(std::exchange(fd_, -1));
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    int fd_ = -1;
    fs::path path_;
};

// A linked "xfoil" folder would lead pruning to delete whatever it points to.
void check_xfoil_folder(const SetupSettings& settings) {
    const fs::path folder = settings.xfoil_dir();
    if (fs::is_symlink(fs::symlink_status(folder)))
        throw std::runtime_error("The XFOIL folder is a symbolic link; nothing is installed or deleted through it: " +
                                 folder.string());
}

// Writes the executable beside its place under a temporary name and renames it there with mode
// 0755, so a half-written or non-executable file never stands at that path.
std::optional<fs::path> install_executable(const detail::ByteSource& source, std::uint64_t size,
                                           const SetupSettings& settings) {
    if (size == 0 || size > settings.xfoil_max_bytes) return std::nullopt;
    const fs::path exe = settings.xfoil_exe_path();
    // Named like every other temporary the program writes, so a killed run's leftover is found again.
    TemporaryFile out(settings.xfoil_dir(), ".xfoil.fwtmp.", "", 0755);
    std::array<char, 65536> buffer;
    std::uint64_t total = 0;
    while (const std::size_t got = source(buffer.data(), buffer.size())) {
        total += got;
        if (total > settings.xfoil_max_bytes)
            throw std::runtime_error("The XFOIL executable is larger than " + std::to_string(settings.xfoil_max_bytes) +
                                     " bytes.");
        out.write(buffer.data(), got);
    }
    if (total == 0) throw std::runtime_error("The XFOIL executable is empty.");
    // An archive folder of the executable's name would block the rename.
    if (fs::is_directory(fs::symlink_status(exe))) fs::remove_all(exe);
    out.rename_to(exe);
    prune_xfoil_directory(exe, settings);
    return exe;
}

std::optional<fs::path> install_copy_of(const fs::path& file, const SetupSettings& settings) {
    std::FILE* raw = std::fopen(file.c_str(), "rb");
    if (!raw) throw OsError(errno, file);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(raw, &std::fclose);
    const auto read = [&](char* buffer, std::size_t size) {
        const std::size_t got = std::fread(buffer, 1, size, in.get());
        if (got == 0 && std::ferror(in.get())) throw OsError(EIO, file);
        return got;
    };
    return install_executable(read, fs::file_size(file), settings);
}

bool is_executable_file(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

// The system's XFOIL: a path taken as it is, a bare name looked up on PATH.
std::optional<fs::path> find_system_xfoil(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos)
        return is_executable_file(name) ? std::optional<fs::path>(name) : std::nullopt;
    const char* search_path = std::getenv("PATH");
    if (!search_path) return std::nullopt;
    std::stringstream folders(search_path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty or relative element means a place below the working folder, which is not trusted.
        if (!fs::path(folder).is_absolute()) continue;
        const fs::path candidate = fs::path(folder) / name;
        if (is_executable_file(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> install_system_xfoil(const SetupSettings& settings) {
    const auto system_xfoil = find_system_xfoil(settings.system_xfoil);
    return system_xfoil ? install_copy_of(*system_xfoil, settings) : std::nullopt;
}

// The executable already in place (anything but a folder at its path) after pruning, or none.
std::optional<fs::path> existing_executable(const SetupSettings& settings) {
    const fs::path exe = settings.xfoil_exe_path();
    std::error_code error;
    const auto exe_status = fs::status(exe, error);
    if (!fs::exists(exe_status) || fs::is_directory(exe_status)) return std::nullopt;
    prune_xfoil_directory(exe, settings);
    return exe;
}

std::optional<fs::path> install_from_local_archive(const SetupSettings& settings) {
    const fs::path archive = settings.xfoil_local_zip_path();
    // Only a file is read: a FIFO or a device there would block or never end.
    std::error_code error;
    if (!fs::is_regular_file(archive, error)) return std::nullopt;
    try {
        return detail::install_from_archive(archive, [&](const detail::ByteSource& source, std::uint64_t size) {
            return install_executable(source, size, settings);
        });
    } catch (const OsError&) {
        throw;  // writing the executable failed
    } catch (const fs::filesystem_error&) {
        throw;  // pruning failed
    } catch (const std::exception&) {
        return std::nullopt;  // a broken hand-placed archive is passed over
    }
}

// The sources that need no question: the executable in place, the local archive, the system's copy.
std::optional<fs::path> provide_xfoil_without_asking(const SetupSettings& settings) {
    if (auto exe = existing_executable(settings)) return exe;
    if (auto exe = install_from_local_archive(settings)) return exe;
    return install_system_xfoil(settings);
}

struct Failure {
    std::string title;
    std::string message;
};

// Installs the distribution's package and copies its executable in; the failure to report otherwise.
std::variant<fs::path, Failure> install_xfoil_package(const SetupSettings& settings) {
    const ProgramFolderLock lock(settings);
    // Another setup may have put it in place while the question was open.
    if (auto exe = existing_executable(settings)) return *exe;
    if (!run_package_install({settings.xfoil_package}, settings))
        return Failure{"Download failed",
                       "Unable to download or extract XFOIL.\n\nThe package installer could not "
                       "install " +
                           settings.xfoil_package + "."};
    if (auto exe = install_system_xfoil(settings)) return *exe;
    return Failure{"Install failed",
                   "XFOIL was downloaded but xfoil was not found under:\n" + settings.xfoil_dir().string()};
}

// Downloads the newest release beside the database and renames it onto "airfoil.db" once SQLite
// has found it sound and usable; the temporary file is gone afterwards in every case.
void replace_database(const SetupSettings& settings) {
    TemporaryFile temp(settings.database_dir(), "", kDbTempSuffix, 0644);
    download_to_path(settings.airfoil_db_url, temp.path(), settings.download.airfoil_db_max_bytes, settings);
    // An error page or an empty body must not replace a working database.
    if (!looks_like_sqlite_database(temp.path()))
        throw std::runtime_error("The downloaded file is not an SQLite database.");
    check_airfoil_db_file(temp.path(), kDownloadedDbCheckLimits);
    temp.rename_to(settings.airfoil_db_path());
}

}  // namespace

void prune_xfoil_directory(const fs::path& keep_exe, const SetupSettings& settings) {
    check_xfoil_folder(settings);
    const fs::path root = fs::canonical(settings.xfoil_dir());
    // Only the folder part is resolved: a link named like the executable is not the executable.
    const fs::path keep = fs::weakly_canonical(fs::absolute(keep_exe).parent_path()) / keep_exe.filename();
    for (const auto& file : ordered_tree(root).files)
        if (file != keep) fs::remove(file);
    // Listed again after the deletions; deepest first, so a folder emptied of folders can go too.
    std::vector<fs::path> folders = ordered_tree(root).folders;
    std::sort(folders.rbegin(), folders.rend());
    for (const auto& folder : folders) {
        std::error_code ignored;  // a folder that is not empty (or cannot go) stays
        fs::remove(folder, ignored);
    }
}

std::optional<fs::path> ensure_airfoil_db(const AirfoilDbOptions& options, const SetupSettings& settings) {
    ensure_local_directories(settings);
    const fs::path db_path = settings.airfoil_db_path();
    const bool db_exists = fs::exists(db_path);
    if (db_exists && !options.refresh_if_exists) return db_path;

    const auto [title, text] =
        db_exists ? std::pair<std::string, std::string>{"Update airfoil database",
                                                        "Local airfoil database found.\nDownload and replace it with "
                                                        "the latest release?\n\nTarget:\n"}
                  : std::pair<std::string, std::string>{
                        "Install airfoil database", "The local airfoil database is missing.\nDownload it now to:\n"};
    if (!prompt_yes_no(title, text + db_path.string(), options.assume_yes, settings)) return std::nullopt;

    try {
        const ProgramFolderLock lock(settings);
        remove_stale_temporaries(settings.database_dir(), kDbTempPatterns);
        // Another setup may have installed it while the question was open.
        if (db_exists || !fs::exists(db_path)) replace_database(settings);
    } catch (const std::exception& e) {
        show_error("Download failed", "Unable to download airfoil.db.\n\n" + std::string(e.what()), settings);
        return std::nullopt;
    }
    return db_path;
}

std::optional<fs::path> ensure_xfoil(const XfoilOptions& options, const SetupSettings& settings) {
    ensure_local_directories(settings);
    check_xfoil_folder(settings);
    {
        const ProgramFolderLock lock(settings);
        remove_stale_temporaries(settings.xfoil_dir(), kXfoilTempPatterns);
        if (auto exe = provide_xfoil_without_asking(settings)) return exe;
    }
    if (!prompt_yes_no("Install XFOIL",
                       "XFOIL is missing.\nDownload and extract it now to:\n" + settings.xfoil_dir().string(),
                       options.assume_yes, settings))
        return std::nullopt;
    // The lock is let go before a failure is shown, so a report left open blocks no other setup.
    auto outcome = install_xfoil_package(settings);
    if (auto* exe = std::get_if<fs::path>(&outcome)) return *exe;
    const auto& failure = std::get<Failure>(outcome);
    show_error(failure.title, failure.message, settings);
    return std::nullopt;
}

}  // namespace fw
