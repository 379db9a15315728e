// Runtime assets: the program's folders, yes/no questions and error reports with or without a
// window, downloads, runtime package installation, and provisioning of the airfoil database and
// the XFOIL executable. Every operation takes a SetupSettings value so tests can move the program
// folder, the endpoints, the installer and the prompts; production code uses the defaults.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Download endpoint of the newest published release of "airfoil.db".
inline constexpr std::string_view AIRFOIL_DB_URL =
    "https://github.com/foilwright/foilwright/releases/latest/download/airfoil.db";
// Download endpoint of the XFOIL 6.99 archive "XFOIL6.99.zip" (a Linux build holding "xfoil").
inline constexpr std::string_view XFOIL_ZIP_URL =
    "https://github.com/foilwright/foilwright/releases/download/xfoil-6.99/XFOIL6.99.zip";
// SHA-256 of the archive served at XFOIL_ZIP_URL, in hexadecimal; a download is extracted only on a match.
inline constexpr std::string_view XFOIL_ZIP_SHA256 = "0000000000000000000000000000000000000000000000000000000000000000";

// The program folder (REPO_ROOT): the running executable's folder, links resolved, computed once.
const std::filesystem::path& default_repo_root();

// One way of asking the user. The setup operations pick the window prompter when one is set and
// fall back to the console prompter when it throws.
class Prompter {
public:
    virtual ~Prompter() = default;
    // Asks a yes/no question; true means yes. Throws when this way of asking is not available.
    virtual bool ask_yes_no(const std::string& title, const std::string& message) = 0;
    // Reports an error to the user. Throws when this way of reporting is not available.
    virtual void show_error(const std::string& title, const std::string& message) = 0;
};

// Questions on text streams: message + " [y/N]: " on `out`, one line read from `in` (yes when it
// starts with "y" after trimming and lower-casing); errors as "title: message" lines on `err`.
// An end of input or a failed write throws std::runtime_error.
class ConsolePrompter : public Prompter {
public:
    ConsolePrompter(std::istream& in, std::ostream& out, std::ostream& err) : in_(in), out_(out), err_(err) {}
    bool ask_yes_no(const std::string& title, const std::string& message) override;
    void show_error(const std::string& title, const std::string& message) override;

private:
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
};

// The console prompter on the process's standard input, output and error.
std::shared_ptr<Prompter> standard_console_prompter();

// Limits that keep a stalled server from blocking the caller forever.
struct DownloadLimits {
    long connect_timeout_seconds = 30;  // time allowed to establish the connection
    long low_speed_bytes = 1;           // abort when fewer bytes per second than this arrive ...
    long low_speed_seconds = 60;        // ... for this many seconds in a row
};

// Everything the setup operations take from their surroundings.
struct SetupSettings {
    std::filesystem::path repo_root = default_repo_root();                   // REPO_ROOT
    std::string airfoil_db_url{AIRFOIL_DB_URL};                              // AIRFOIL_DB_URL
    std::string xfoil_zip_url{XFOIL_ZIP_URL};                                // XFOIL_ZIP_URL
    std::string xfoil_zip_sha256{XFOIL_ZIP_SHA256};                          // hex digest, either case
    std::vector<std::string> installer_command{"apt-get", "install", "-y"};  // package names are appended
    std::string system_xfoil = "xfoil";  // the system's XFOIL, looked up on PATH without "/"; empty: none
    std::filesystem::path temp_root;     // where download folders go; empty: the system's temporary folder
    DownloadLimits download;
    // The program's message boxes (tk/setup_prompt_tk.hpp); null: console only.
    std::shared_ptr<Prompter> window_prompter;
    std::shared_ptr<Prompter> console_prompter = standard_console_prompter();

    std::filesystem::path database_dir() const { return repo_root / "database"; }            // DATABASE_DIR
    std::filesystem::path xfoil_dir() const { return repo_root / "xfoil"; }                  // XFOIL_DIR
    std::filesystem::path airfoil_db_path() const { return database_dir() / "airfoil.db"; }  // AIRFOIL_DB_PATH
    std::filesystem::path xfoil_exe_path() const { return xfoil_dir() / "xfoil"; }           // XFOIL_EXE_PATH
    std::filesystem::path xfoil_local_zip_path() const {
        return xfoil_dir() / "XFOIL6.99.zip";
    }  // XFOIL_LOCAL_ZIP_PATH
};

// Creates the folders "database" and then "xfoil" in the program folder, with missing parents;
// existing folders are no error. Throws std::filesystem::filesystem_error when one cannot be made.
void ensure_local_directories(const SetupSettings& settings = {});

// Asks a yes/no question (window first, then console); assume_yes answers yes without showing anything.
bool prompt_yes_no(const std::string& title, const std::string& message, bool assume_yes = false,
                   const SetupSettings& settings = {});

// Reports an error (window first, then one line on the console's error stream).
void show_error(const std::string& title, const std::string& message, const SetupSettings& settings = {});

// Downloads `url` to `destination` (parent folders created). Redirects are followed; a final status
// outside 2xx fails before `destination` is opened. Throws std::runtime_error with the reason.
void download_to_path(const std::string& url, const std::filesystem::path& destination,
                      const SetupSettings& settings = {});

struct PackageInstallOptions {
    std::string context;      // a sentence saying why the packages are needed, appended to the question
    bool assume_yes = false;  // install without asking
    bool show_errors = true;  // report a failed installation with an "Install failed" error
};

// Offers to install the named packages (empty names dropped). True when nothing was missing or the
// installation succeeded; false when declined or failed. Errors of the question itself propagate.
bool ensure_runtime_packages(const std::vector<std::string>& packages, const PackageInstallOptions& options = {},
                             const SetupSettings& settings = {});

// Runs the installer command with the names appended, sharing the standard streams; true on exit status 0.
bool run_package_install(const std::vector<std::string>& packages, const SetupSettings& settings = {});

struct AirfoilDbOptions {
    bool assume_yes = false;         // download without asking
    bool refresh_if_exists = false;  // offer to replace an existing database with the newest release
};

// Puts "airfoil.db" in place. Returns its path when a database is in place at the end, none when
// declined or failed (failures are reported with a "Download failed" error, the old file kept).
std::optional<std::filesystem::path> ensure_airfoil_db(const AirfoilDbOptions& options = {},
                                                       const SetupSettings& settings = {});

struct XfoilOptions {
    bool assume_yes = false;  // download without asking
};

// Puts the XFOIL executable in place: an existing one, the local archive, the system's copy, then
// a download. Returns its path or none (download and extraction failures are reported as errors
// to the user); install and pruning errors propagate.
std::optional<std::filesystem::path> ensure_xfoil(const XfoilOptions& options = {}, const SetupSettings& settings = {});

// Deletes every file below the "xfoil" folder except `keep_exe`, then every folder that is empty.
void prune_xfoil_directory(const std::filesystem::path& keep_exe, const SetupSettings& settings = {});

struct AssetOptions {
    bool include_airfoil_db = true;
    bool include_xfoil = true;
    bool assume_yes = false;
    bool refresh_airfoil_db = false;
};

// What ensure_runtime_assets provided. A part not requested has its has_* flag false; a requested
// part whose step was declined or failed has the flag true and no path.
struct AssetResults {
    bool has_airfoil_db = false;
    std::optional<std::filesystem::path> airfoil_db;
    bool has_xfoil = false;
    std::optional<std::filesystem::path> xfoil;
};

// The single provisioning entry: the folders, then the database, then XFOIL, each when requested.
AssetResults ensure_runtime_assets(const AssetOptions& options = {}, const SetupSettings& settings = {});

// Building blocks, public for the tests and for callers that need them alone.

// Extracts every entry of a zip archive into `folder`, each confined to it: drive letters, leading
// separators, "." and ".." are dropped, symbolic-link entries are skipped, files are written whole
// or not at all. Throws std::runtime_error on an unreadable archive or an unwritable entry.
void extract_zip_archive(const std::filesystem::path& archive, const std::filesystem::path& folder);

// The SHA-256 digest of a file as lower-case hexadecimal. Throws OsError when it cannot be read.
std::string file_sha256_hex(const std::filesystem::path& file);

// True when the file starts with a valid SQLite header and its size is a whole number of pages.
bool looks_like_sqlite_database(const std::filesystem::path& file);

// The first regular file named like the XFOIL executable below `folder`, in a fixed order: each
// folder's entries sorted by name, its files before its subfolders; linked folders are not entered.
std::optional<std::filesystem::path> find_xfoil_executable(const std::filesystem::path& folder);

}  // namespace fw
