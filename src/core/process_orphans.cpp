#include "core/process_orphans.hpp"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace fw {
namespace {

// Every process whose parent is this program: the kernel lists them per thread, and an orphan may be
// handed to any of the program's threads.
std::vector<pid_t> child_pids() {
    std::vector<pid_t> pids;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream children(task.path() / "children");
        for (pid_t pid = 0; children >> pid;) pids.push_back(pid);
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
    end_caught();
    ::prctl(PR_SET_CHILD_SUBREAPER, previous_setting_);
}

void OrphanCatcher::end_caught() {
    for (int round = 0; round < kMaxRounds; ++round) {
        std::vector<pid_t> caught;
        for (const pid_t pid : child_pids())
            if (!std::binary_search(earlier_.begin(), earlier_.end(), pid)) caught.push_back(pid);
        if (caught.empty()) return;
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
