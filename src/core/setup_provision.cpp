// Provisioning of the airfoil database and the XFOIL executable.
#include "core/setup.hpp"

#include "core/atomic_file.hpp"
#include "core/errors.hpp"
#include "core/text.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view xfoil_exe_name = "xfoil";
constexpr std::string_view db_temp_suffix = ".airfoil.db.tmp";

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

std::string read_whole_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw OsError(errno ? errno : EIO, file);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw OsError(EIO, file);
    return content;
}

// Copies `source` to the executable's place under a temporary name and renames it there with mode
// 0755, so a half-written or non-executable file never stands at that path.
fs::path install_executable(const fs::path& source, const SetupSettings& settings) {
    const std::string bytes = read_whole_file(source);
    const fs::path exe = settings.xfoil_exe_path();
    // An archive folder of the executable's name would block the install; its content was read.
    if (fs::is_directory(fs::symlink_status(exe))) fs::remove_all(exe);
    AtomicFile out(exe);
    out.write(bytes);
    fs::permissions(out.temporary_path(), fs::perms(0755), fs::perm_options::replace);
    out.commit();
    prune_xfoil_directory(exe, settings);
    return exe;
}

std::optional<fs::path> search_and_install(const SetupSettings& settings) {
    const auto match = find_xfoil_executable(settings.xfoil_dir());
    if (!match) return std::nullopt;
    return install_executable(*match, settings);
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

fs::path make_temporary_folder(const fs::path& root) {
    const fs::path base = root.empty() ? fs::temp_directory_path() : root;
    std::string pattern = (base / "fw-xfoil-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw OsError(errno, base);
    return pattern;
}

// Downloads the archive into a temporary folder, checks its digest and extracts it into the
// "xfoil" folder. Returns the failure's text, or none on success.
std::optional<std::string> download_and_extract_xfoil(const SetupSettings& settings) {
    std::optional<std::string> failure;
    fs::path temp_folder;
    try {
        temp_folder = make_temporary_folder(settings.temp_root);
        const fs::path archive = temp_folder / "xfoil.zip";
        download_to_path(settings.xfoil_zip_url, archive, settings);
        const std::string digest = file_sha256_hex(archive);
        if (digest != ascii_lower(settings.xfoil_zip_sha256))
            throw std::runtime_error("SHA-256 mismatch for xfoil.zip: expected " +
                                     ascii_lower(settings.xfoil_zip_sha256) + ", got " + digest + ".");
        extract_zip_archive(archive, settings.xfoil_dir());
    } catch (const std::exception& e) {
        failure = e.what();
    }
    std::error_code ignored;
    if (!temp_folder.empty()) fs::remove_all(temp_folder, ignored);
    return failure;
}

fs::path make_database_temp_file(const fs::path& folder) {
    std::string pattern = (folder / ("XXXXXX" + std::string(db_temp_suffix))).string();
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(db_temp_suffix.size()));
    if (fd < 0) throw OsError(errno, folder);
    // mkstemps makes it private; the database is an ordinary readable file.
    const int chmod_errno = ::fchmod(fd, 0644) == 0 ? 0 : errno;
    ::close(fd);
    if (chmod_errno != 0) {
        ::unlink(pattern.c_str());  // not yet known to the caller, so removed here
        throw OsError(chmod_errno, pattern);
    }
    return pattern;
}

}  // namespace

std::optional<fs::path> find_xfoil_executable(const fs::path& folder) {
    for (const auto& file : ordered_tree(folder).files) {
        std::error_code error;
        if (file.filename() == xfoil_exe_name && fs::is_regular_file(fs::symlink_status(file, error))) return file;
    }
    return std::nullopt;
}

void prune_xfoil_directory(const fs::path& keep_exe, const SetupSettings& settings) {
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

    std::optional<std::string> failure;
    fs::path temp_file;
    try {
        temp_file = make_database_temp_file(settings.database_dir());
        download_to_path(settings.airfoil_db_url, temp_file, settings);
        // An error page or an empty body must not replace a working database.
        if (!looks_like_sqlite_database(temp_file))
            throw std::runtime_error("The downloaded file is not an SQLite database.");
        fs::rename(temp_file, db_path);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    std::error_code ignored;
    if (!temp_file.empty() && fs::exists(fs::symlink_status(temp_file, ignored))) fs::remove(temp_file, ignored);
    if (failure) {
        show_error("Download failed", "Unable to download airfoil.db.\n\n" + *failure, settings);
        return std::nullopt;
    }
    return db_path;
}

std::optional<fs::path> ensure_xfoil(const XfoilOptions& options, const SetupSettings& settings) {
    ensure_local_directories(settings);
    const fs::path exe = settings.xfoil_exe_path();
    // A folder of that name (left by an archive) is not an executable.
    std::error_code error;
    const auto exe_status = fs::status(exe, error);
    if (fs::exists(exe_status) && !fs::is_directory(exe_status)) {
        prune_xfoil_directory(exe, settings);
        return exe;
    }

    if (fs::exists(settings.xfoil_local_zip_path())) {
        try {
            extract_zip_archive(settings.xfoil_local_zip_path(), settings.xfoil_dir());
        } catch (const std::exception&) {
            // A broken hand-placed archive is passed over; what it yielded is still searched.
        }
        if (auto installed = search_and_install(settings)) return installed;
    }

    if (const auto system_xfoil = find_system_xfoil(settings.system_xfoil))
        return install_executable(*system_xfoil, settings);

    if (!prompt_yes_no("Install XFOIL",
                       "XFOIL is missing.\nDownload and extract it now to:\n" + settings.xfoil_dir().string(),
                       options.assume_yes, settings))
        return std::nullopt;

    if (const auto failure = download_and_extract_xfoil(settings)) {
        show_error("Download failed", "Unable to download or extract XFOIL.\n\n" + *failure, settings);
        return std::nullopt;
    }
    if (auto installed = search_and_install(settings)) return installed;
    show_error("Install failed",
               "XFOIL was downloaded but xfoil was not found under:\n" + settings.xfoil_dir().string(), settings);
    return std::nullopt;
}

}  // namespace fw
