// Child processes started from an argument vector: no shell ever parses a command.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace fw {

struct SpawnOptions {
    // Empty: the child shares the program's stream; else the file is opened for it
    // (standard input read-only, the outputs created or truncated).
    std::filesystem::path stdin_path;
    std::filesystem::path stdout_path;
    std::filesystem::path stderr_path;  // the same path as stdout_path: one shared stream, as "2>&1"
    std::filesystem::path working_dir;  // empty: the program's own
    std::vector<std::pair<std::string, std::string>> extra_env;  // added to (or replacing in) the environment
    bool own_process_group = true;                               // so the whole group can be killed
    bool close_other_descriptors = true;                         // the child gets only its three standard streams
};

// A started child. Its exit status follows Python's returncode: the exit code, or minus the signal number.
class ChildProcess {
public:
    ChildProcess() = default;
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Kills and reaps a child that is still running, so none is left behind.
    ~ChildProcess();

    pid_t pid() const noexcept { return pid_; }
    // The status if the child has ended, without waiting.
    std::optional<int> poll();
    // Waits for the end and returns the status.
    int wait();
    // Waits at most the given time for the end, woken by the end itself rather than a fixed sleep;
    // the status if the child has ended by then.
    std::optional<int> wait_for(std::chrono::nanoseconds timeout);
    // SIGKILL to the child's process group (or the child alone), then reaps it.
    void kill();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Starts argv[0] (looked up on PATH when it has no "/"). Throws std::runtime_error naming the
// program when it cannot be started.
ChildProcess spawn_process(const std::vector<std::string>& argv, const SpawnOptions& options = {});

// Starts and waits; returns the status.
int run_process(const std::vector<std::string>& argv, const SpawnOptions& options = {});

// Starts a program that outlives the call and is never waited for (a browser); it is reaped by
// the system, not left as a zombie. Returns false when it could not be started.
bool spawn_detached(const std::vector<std::string>& argv);

}  // namespace fw
