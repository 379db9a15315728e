#include "core/process_orphans.hpp"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/errors.hpp"
#include "core/regular_file.hpp"

namespace fw {
namespace {

// Far more numbers than one thread's children take.
constexpr std::size_t kChildrenListBytes = std::size_t{1} << 20;

// Every process whose parent is this program: the kernel lists them per thread, and an orphan may be
// handed to any of the program's threads.
std::vector<pid_t> child_pids() {
    std::vector<pid_t> pids;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::string listed;
        try {
            listed = read_regular_file(task.path() / "children", kChildrenListBytes);
        } catch (const OsError&) {
            continue;  // a thread that ended meanwhile
        }
        // Numbers separated by blanks.
        for (const char *next = listed.data(), *end = next + listed.size(); next != end;) {
            pid_t pid = 0;
            const auto [after, error] = std::from_chars(next, end, pid);
            if (error == std::errc()) pids.push_back(pid);
            next = error == std::errc() ? after : next + 1;
        }
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

// Each round ends one generation; a chain of helpers deeper than this is not a real program's.
constexpr int kMaxRounds = 1000;

}  // namespace

OrphanCatcher::OrphanCatcher() {
    ::prctl(PR_GET_CHILD_SUBREAPER, &previous_setting_);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    earlier_ = child_pids();
}

OrphanCatcher::~OrphanCatcher() {
    if (!all_ended_) end_caught();
    ::prctl(PR_SET_CHILD_SUBREAPER, previous_setting_);
}

void OrphanCatcher::end_caught() {
    for (int round = 0; round < kMaxRounds; ++round) {
        std::vector<pid_t> caught;
        for (const pid_t pid : child_pids())
            if (!std::binary_search(earlier_.begin(), earlier_.end(), pid)) caught.push_back(pid);
        // None left means no descendant is left to leave more.
        all_ended_ = caught.empty();
        if (all_ended_) return;
        for (const pid_t pid : caught) {
            // A helper that made a group (or session) of its own takes that group with it.
            if (::getpgid(pid) == pid) ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
        }
        for (const pid_t pid : caught)
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    }
}

}  // namespace fw
