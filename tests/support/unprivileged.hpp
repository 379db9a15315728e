// Runs part of a test as a user without privileges, so that file permissions apply to it as they do
// to an ordinary user: a root process may write any file and folder.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace fw::testing {

// The user "nobody"; a test that runs as root becomes this user in its child process.
inline constexpr uid_t kUnprivilegedId = 65534;

// Runs `task` in a forked child, as kUnprivilegedId (no supplementary groups) when the test runs as
// root and as the test's own user otherwise, and returns the text it returned, or "error: " and the
// message of what it threw. Folders the task reaches must let that user in (see open_to_everyone).
inline std::string run_unprivileged(const std::function<std::string()>& task) {
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        std::string result;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0)) {
            result = "could not drop privileges";
        } else {
            try {
                result = task();
            } catch (const std::exception& e) {
                result = std::string("error: ") + e.what();
            }
        }
        const char* data = result.data();
        std::size_t left = result.size();
        while (left > 0) {
            const ssize_t written = ::write(ends[1], data, left);
            if (written <= 0) break;
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string result;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "child failed: " + result;
    return result;
}

// Lets every user through the folder and read it (the tests' temporary folders are private).
inline void open_to_everyone(const std::filesystem::path& folder) {
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
}

}  // namespace fw::testing
