/*
 * Gives the XFOIL run tests fake programs to start and ways to observe what a run leaves behind. A
 * test builds polar text from rows, wraps it in a shell command and writes that as an executable
 * script. The other helpers look at child processes, files, memory and disk use, and rely on
 * Linux's /proc and POSIX calls.
 */
#include "xfoil_stand_in.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/number_text.hpp"
#include "core/xfoil_run.hpp"

namespace fw::testing {

namespace fs = std::filesystem;

fs::path write_stand_in(const fs::path& path, std::string_view body) {
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it can be started; Linux refuses to execute a file still open for writing.
    std::ofstream(path) << "#!/bin/sh\n" << body << '\n';
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    return path;
}

std::string polar_file_text(std::span<const PolarRow> rows) {
    std::string text =
        "  \n       XFOIL         Version 6.99\n  \n Calculated polar for: BrenlowProfile\n  \n"
        " 1 1 Reynolds number fixed          Mach number fixed         \n  \n"
        " xtrf =   1.000 (top)        1.000 (bottom)  \n"
        " Mach =   0.000     Re =     0.250 e 6     Ncrit =   9.000  9.000\n  \n"
        "   alpha    CL        CD       CDp       CM     Top_Xtr  Bot_Xtr  Top_Itr  Bot_Itr\n"
        "  ------ -------- --------- --------- -------- -------- -------- -------- --------\n";
    // Only the angle, CL, CD and CM come from the row; the other five columns are constants, as
    // are the header's Reynolds number and Ncrit whatever the test uses.
    for (const auto& r : rows)
        text += "  " + format_fixed(r.alpha, 3) + "   " + format_fixed(r.cl, 4) + "   " + format_fixed(r.cd, 5) +
                "   0.00100   " + format_fixed(r.cm, 4) + "   0.5000   1.0000  30.0000 160.0000\n";
    return text;
}

std::string write_polar_command(std::span<const PolarRow> rows) {
    // The quoted delimiter keeps the shell from expanding anything in the text. The polar text
    // ends with a line feed, even without rows, so the closing POLAR stands on its own line.
    return "cat > polar.txt <<'POLAR'\n" + polar_file_text(rows) + "POLAR\n";
}

fs::path real_xfoil() {
    for (const char* path : {"/usr/bin/xfoil", "/usr/games/xfoil"})
        if (fs::exists(path)) return path;
    return {};
}

fs::path built_preload_library() {
    return fs::path(FW_BINARY_DIR) / "bin" / kXfoilPreloadFileName;
}

bool no_child_left() {
    // waitpid gives 0 while a child runs and a process id for one that has ended, which it also
    // reaps. A false answer can therefore be followed by a true one.
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

bool process_ends(long pid) {
    // Up to 100 looks, 10 ms apart. The state is the third field of the stat file; a file that
    // cannot be read means the process is gone.
    for (int i = 0; i < 100; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string pid_field, name, state;
        if (!(stat >> pid_field >> name >> state) || state == "Z" || state == "X") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<long> read_pids(const fs::path& path) {
    std::ifstream in(path);
    std::vector<long> pids;
    // Stops at the first text that is no number; a missing file gives an empty list.
    for (long pid = 0; in >> pid;) pids.push_back(pid);
    return pids;
}

long long peak_memory_bytes() {
    std::ifstream status("/proc/self/status");
    // The number follows the six characters of the label and is in kB, hence the 1024; stoll skips
    // the blanks before it and ignores the unit after it.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6)) * 1024;
    return 0;
}

std::uintmax_t disk_usage(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code ec;
    // The scratch folder comes and goes while this looks: whatever vanishes meanwhile counts as nothing.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // lstat measures a symbolic link itself, not its target. Counting 512-byte blocks gives
        // the space allocated, which can differ from the file's length.
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) == 0) bytes += static_cast<std::uintmax_t>(info.st_blocks) * 512;
    }
    return bytes;
}

}  // namespace fw::testing
