#include "core/process.hpp"

#include "core/errors.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <system_error>

extern char** environ;

namespace fw {
namespace {

// What CappedOutput asks of the pipe, and reads in one pump.
constexpr int kPipeBytes = 1 << 20;
constexpr std::size_t kPumpBytesPerCall = std::size_t{4} << 20;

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

// Start attributes of every child: the signals the program holds or ignores (Tcl ignores SIGPIPE,
// a run holds the termination signals) take their default effect again, and none is blocked.
class SpawnAttributes {
public:
    explicit SpawnAttributes(bool own_process_group = false) {
        posix_spawnattr_init(&attributes_);
        short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
        if (own_process_group) {
            flags |= POSIX_SPAWN_SETPGROUP;
            posix_spawnattr_setpgroup(&attributes_, 0);
        }
        sigset_t defaults, empty;
        sigemptyset(&empty);
        sigemptyset(&defaults);
        for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        posix_spawnattr_setsigmask(&attributes_, &empty);
        posix_spawnattr_setflags(&attributes_, flags);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

}  // namespace

CappedOutput::CappedOutput(const std::filesystem::path& file, std::size_t limit)
    : file_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)), limit_(limit) {
    if (!file_) throw OsError(errno, file);
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    read_end_ = FileDescriptor(ends[0]);
    child_end_ = FileDescriptor(ends[1]);
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    // Room for a burst of output while the caller repaints instead of pumping; the default size
    // serves when the system allows no more.
    ::fcntl(ends[0], F_SETPIPE_SZ, kPipeBytes);
}

bool CappedOutput::pump() {
    std::array<char, 65536> buffer{};
    for (std::size_t moved = 0; moved < kPumpBytesPerCall;) {
        const ssize_t got = ::read(read_end_.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EAGAIN;
        if (got == 0) return false;
        moved += static_cast<std::size_t>(got);
        std::string_view kept(buffer.data(), std::min(static_cast<std::size_t>(got), limit_ - kept_));
        while (!kept.empty()) {
            const ssize_t put = ::write(file_.get(), kept.data(), kept.size());
            if (put < 0 && errno == EINTR) continue;
            // Nobody reads the file back: what cannot be written (a full disk) is dropped too.
            if (put <= 0) {
                limit_ = kept_;
                break;
            }
            kept_ += static_cast<std::size_t>(put);
            kept.remove_prefix(static_cast<std::size_t>(put));
        }
    }
    return true;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), end_group_with_child_(other.end_group_with_child_), status_(other.status_) {
    other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        if (pid_ > 0 && !status_) kill();
        pid_ = other.pid_;
        end_group_with_child_ = other.end_group_with_child_;
        status_ = other.status_;
        other.pid_ = -1;
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) kill();
}

std::optional<int> ChildProcess::reap(bool block) {
    if (status_ || pid_ <= 0) return status_;
    const int no_hang = block ? 0 : WNOHANG;
    if (end_group_with_child_) {
        // Looked at without reaping: the group is ended while its number is still the child's.
        siginfo_t info{};
        int r;
        do r = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT | no_hang);
        while (r < 0 && errno == EINTR);
        if (r == 0 && info.si_pid == pid_) ::kill(-pid_, SIGKILL);
    }
    int raw = 0;
    pid_t r;
    do r = waitpid(pid_, &raw, no_hang);
    while (r < 0 && errno == EINTR);
    if (r == pid_) {
        status_ = status_from_wait(raw);
    } else if (block) {
        status_ = -1;
    }
    return status_;
}

std::optional<int> ChildProcess::poll() {
    return reap(false);
}

int ChildProcess::wait() {
    if (pid_ <= 0) return status_.value_or(-1);
    return *reap(true);
}

std::optional<int> ChildProcess::wait_for(std::chrono::nanoseconds timeout, CappedOutput* output) {
    if (status_ || pid_ <= 0) return status_;
    // A pidfd becomes readable when the child ends; without one (an old kernel) the wait runs to
    // its end, pumping the output if there is any.
    const FileDescriptor pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0)));
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool output_open = output != nullptr;
    for (;;) {
        std::array<pollfd, 2> entries{};
        nfds_t count = 0;
        if (pidfd) entries[count++] = {.fd = pidfd.get(), .events = POLLIN, .revents = 0};
        if (output_open) entries[count++] = {.fd = output->fd(), .events = POLLIN, .revents = 0};
        const auto left = std::max(deadline - std::chrono::steady_clock::now(), std::chrono::nanoseconds(0));
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec wait{.tv_sec = seconds.count(), .tv_nsec = (left - seconds).count()};
        // Ends on the time limit, on a signal and on the child's end; goes on after output.
        if (::ppoll(entries.data(), count, &wait, nullptr) <= 0) break;
        if (output_open && entries[count - 1].revents != 0) output_open = output->pump();
        if (pidfd && entries[0].revents != 0) break;
    }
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
    if (options.output_fd >= 0) {
        posix_spawn_file_actions_adddup2(actions.get(), options.output_fd, 1);
        posix_spawn_file_actions_adddup2(actions.get(), options.output_fd, 2);
    } else {
        if (!options.stdout_path.empty())
            posix_spawn_file_actions_addopen(actions.get(), 1, options.stdout_path.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!options.stderr_path.empty() && options.stderr_path == options.stdout_path)
            posix_spawn_file_actions_adddup2(actions.get(), 1, 2);
        else if (!options.stderr_path.empty())
            posix_spawn_file_actions_addopen(actions.get(), 2, options.stderr_path.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    // Descriptors the program left inheritable (sockets, database files, locks) stay with the program.
    if (options.close_other_descriptors) posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
    if (!options.working_dir.empty()) posix_spawn_file_actions_addchdir_np(actions.get(), options.working_dir.c_str());

    SpawnAttributes attributes(options.own_process_group);

    std::vector<std::string> args = argv;
    std::vector<std::string> env = child_environment(options);
    auto arg_ptrs = pointers(args);
    auto env_ptrs = pointers(env);
    pid_t pid = -1;
    const int rc =
        posix_spawnp(&pid, args[0].c_str(), actions.get(), attributes.get(), arg_ptrs.data(), env_ptrs.data());
    if (rc != 0) throw std::runtime_error("Cannot start " + argv[0] + ": " + std::strerror(rc));
    return ChildProcess(pid, options.end_group_with_child);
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
    SpawnAttributes attributes;
    const pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        setsid();
        pid_t pid;
        const int rc = posix_spawnp(&pid, arg_ptrs[0], nullptr, attributes.get(), arg_ptrs.data(), environ);
        _exit(rc == 0 ? 0 : 127);
    }
    int raw = 0;
    while (waitpid(middle, &raw, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

}  // namespace fw
