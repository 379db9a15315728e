// Runtime assets: the program's folders, yes/no questions and error reports with or without a
// window, downloads, runtime package installation, and provisioning of the airfoil database and
// the XFOIL executable. Every operation takes a SetupSettings value so tests can move the program
// folder, the endpoints, the installer and the prompts; production code uses the defaults.
#pragma once

#include <cstdint>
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
// The environment variable that replaces AIRFOIL_DB_URL (a mirror, a local server).
inline constexpr const char* kAirfoilDbUrlVariable = "FOILWRIGHT_AIRFOIL_DB_URL";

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

// Limits that keep a stalled, trickling or endless server from blocking the caller forever.
struct DownloadLimits {
    long connect_timeout_seconds = 30;  // time allowed to establish the connection
    long low_speed_bytes = 1;           // abort when fewer bytes per second than this arrive ...
    long low_speed_seconds = 60;        // ... for this many seconds in a row
    long total_seconds = 3600;          // the whole request, however fast the bytes come
    std::uint64_t airfoil_db_max_bytes = std::uint64_t{2} << 30;  // 2 GiB
};

// Everything the setup operations take from their surroundings.
struct SetupSettings {
    std::filesystem::path repo_root = default_repo_root();                   // REPO_ROOT
    std::string airfoil_db_url{AIRFOIL_DB_URL};                              // AIRFOIL_DB_URL
    std::vector<std::string> installer_command{"apt-get", "install", "-y"};  // package names are appended
    std::string system_xfoil = "xfoil";   // the system's XFOIL, looked up on PATH without "/"; empty: none
    std::string xfoil_package = "xfoil";  // the distribution's package that provides the system's XFOIL
    std::uint64_t xfoil_max_bytes = std::uint64_t{64} << 20;  // a larger (or empty) executable is not installed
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
    }                                                                              // XFOIL_LOCAL_ZIP_PATH
    std::filesystem::path lock_path() const { return repo_root / ".setup.lock"; }  // held while provisioning
};

// The settings with the endpoint that the environment names (kAirfoilDbUrlVariable); an unset or
// empty variable keeps the built-in address. Read once, where the program makes its settings.
SetupSettings with_environment(SetupSettings settings);

// Creates the folders "database" and then "xfoil" in the program folder, with missing parents;
// existing folders are no error. Throws std::filesystem::filesystem_error when one cannot be made.
void ensure_local_directories(const SetupSettings& settings = {});

// Asks a yes/no question (window first, then console); assume_yes answers yes without showing anything.
bool prompt_yes_no(const std::string& title, const std::string& message, bool assume_yes = false,
                   const SetupSettings& settings = {});

// Reports an error (window first, then one line on the console's error stream).
void show_error(const std::string& title, const std::string& message, const SetupSettings& settings = {});

// Downloads `url` to `destination` (parent folders created), streaming the body to the file.
// Redirects are followed; a final status outside 2xx fails before `destination` is opened; a body
// over `max_bytes` or a request over the time limits fails. Throws std::runtime_error with the reason.
void download_to_path(const std::string& url, const std::filesystem::path& destination, std::uint64_t max_bytes,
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
    bool assume_yes = false;  // install without asking
};

// Puts the XFOIL executable in place: an existing one, the executable in the local archive, the
// system's copy, then (after the question) the distribution's package through the package
// installer, copied in. Returns its path or none (a failed installation is reported to the user);
// install and pruning errors, and an "xfoil" folder that is a link, propagate.
std::optional<std::filesystem::path> ensure_xfoil(const XfoilOptions& options = {}, const SetupSettings& settings = {});

// Deletes every file below the "xfoil" folder except `keep_exe`, then every folder that is empty.
// Throws std::runtime_error, deleting nothing, when the folder is a symbolic link.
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

// True when the file starts with a valid SQLite header and its size is a whole number of pages.
bool looks_like_sqlite_database(const std::filesystem::path& file);

}  // namespace fw
