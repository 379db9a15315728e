#include "core/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fw {
namespace {

int status_from_wait(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return -WTERMSIG(raw);
    return -1;
}

std::vector<std::string> child_environment(const SpawnOptions& options) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        const auto name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& [key, value] : options.extra_env)
            if (key == name) replaced = true;
        if (!replaced) env.push_back(std::move(entry));
    }
    for (const auto& [key, value] : options.extra_env) env.push_back(key + "=" + value);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

}  // namespace

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_), status_(other.status_) {
    other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        if (pid_ > 0 && !status_) kill();
        pid_ = other.pid_;
        status_ = other.status_;
        other.pid_ = -1;
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) kill();
}

std::optional<int> ChildProcess::poll() {
    if (status_ || pid_ <= 0) return status_;
    int raw = 0;
    pid_t r;
    do r = waitpid(pid_, &raw, WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == pid_) status_ = status_from_wait(raw);
    return status_;
}

int ChildProcess::wait() {
    if (status_ || pid_ <= 0) return status_.value_or(-1);
    int raw = 0;
    pid_t r;
    do r = waitpid(pid_, &raw, 0);
    while (r < 0 && errno == EINTR);
    status_ = r == pid_ ? status_from_wait(raw) : -1;
    return *status_;
}

std::optional<int> ChildProcess::wait_for(std::chrono::nanoseconds timeout) {
    if (status_ || pid_ <= 0) return status_;
    // A pidfd becomes readable when the child ends; without one (an old kernel) the wait is a sleep.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (pidfd < 0) {
        std::this_thread::sleep_for(timeout);
        return poll();
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd entry{.fd = pidfd, .events = POLLIN, .revents = 0};
    for (;;) {
        const auto left = std::max(deadline - std::chrono::steady_clock::now(), std::chrono::nanoseconds(0));
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec wait{.tv_sec = seconds.count(), .tv_nsec = (left - seconds).count()};
        if (::ppoll(&entry, 1, &wait, nullptr) >= 0 || errno != EINTR) break;
    }
    ::close(pidfd);
    return poll();
}

void ChildProcess::kill() {
    if (pid_ <= 0 || status_) return;
    // The child leads its own group when started so; killing the group takes its children too.
    if (::kill(-pid_, SIGKILL) != 0) ::kill(pid_, SIGKILL);
    wait();
}

ChildProcess spawn_process(const std::vector<std::string>& argv, const SpawnOptions& options) {
    if (argv.empty()) throw std::invalid_argument("empty command");
    FileActions actions;
    if (!options.stdin_path.empty())
        posix_spawn_file_actions_addopen(actions.get(), 0, options.stdin_path.c_str(), O_RDONLY, 0);
    if (!options.stdout_path.empty())
        posix_spawn_file_actions_addopen(actions.get(), 1, options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    if (!options.stderr_path.empty() && options.stderr_path == options.stdout_path)
        posix_spawn_file_actions_adddup2(actions.get(), 1, 2);
    else if (!options.stderr_path.empty())
        posix_spawn_file_actions_addopen(actions.get(), 2, options.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    // Descriptors the program left inheritable (sockets, database files, locks) stay with the program.
    if (options.close_other_descriptors) posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
    if (!options.working_dir.empty()) posix_spawn_file_actions_addchdir_np(actions.get(), options.working_dir.c_str());

    SpawnAttributes attributes;
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (options.own_process_group) {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(attributes.get(), 0);
    }
    sigset_t defaults, empty;
    sigemptyset(&empty);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(attributes.get(), &defaults);
    posix_spawnattr_setsigmask(attributes.get(), &empty);
    posix_spawnattr_setflags(attributes.get(), flags);

    std::vector<std::string> args = argv;
    std::vector<std::string> env = child_environment(options);
    auto arg_ptrs = pointers(args);
    auto env_ptrs = pointers(env);
    pid_t pid = -1;
    const int rc =
        posix_spawnp(&pid, args[0].c_str(), actions.get(), attributes.get(), arg_ptrs.data(), env_ptrs.data());
    if (rc != 0) throw std::runtime_error("Cannot start " + argv[0] + ": " + std::strerror(rc));
    return ChildProcess(pid);
}

int run_process(const std::vector<std::string>& argv, const SpawnOptions& options) {
    return spawn_process(argv, options).wait();
}

bool spawn_detached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // A middle child starts the program and leaves at once; the program is then adopted and
    // reaped by the system, and only the short-lived middle child is waited for here.
    std::vector<std::string> args = argv;
    auto arg_ptrs = pointers(args);
    const pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        setsid();
        pid_t pid;
        const int rc = posix_spawnp(&pid, arg_ptrs[0], nullptr, nullptr, arg_ptrs.data(), environ);
        _exit(rc == 0 ? 0 : 127);
    }
    int raw = 0;
    while (waitpid(middle, &raw, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

}  // namespace fw
