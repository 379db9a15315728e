// Child processes started from an argument vector: no shell ever parses a command.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "core/file_descriptor.hpp"

namespace fw {

struct SpawnOptions {
    // Empty: the child shares the program's stream; else the file is opened for it
    // (standard input read-only, the outputs created or truncated).
    std::filesystem::path stdin_path;
    std::filesystem::path stdout_path;
    std::filesystem::path stderr_path;  // the same path as stdout_path: one shared stream, as "2>&1"
    // An open descriptor the child gets as standard output and standard error together, in place of
    // the two paths (a CappedOutput's pipe); -1: the paths apply.
    int output_fd = -1;
    std::filesystem::path working_dir;                           // empty: the program's own
    std::vector<std::pair<std::string, std::string>> extra_env;  // added to (or replacing in) the environment
    bool own_process_group = true;                               // so the whole group can be killed
    bool close_other_descriptors = true;                         // the child gets only its three standard streams
    // When the child has ended, what is left of its process group is killed before the child is
    // reaped: the ended child still holds its number then, so no other group can have taken it.
    bool end_group_with_child = false;
};

// A child's standard output and error through a pipe into a file that keeps only their first
// `limit` bytes. The rest is read and dropped, so the file stays small and the child never waits
// on a full pipe as long as the caller pumps (ChildProcess::wait_for does while it waits).
class CappedOutput {
public:
    // Creates (or empties) the file and the pipe; OsError when the file cannot be opened.
    CappedOutput(const std::filesystem::path& file, std::size_t limit);

    // The pipe's writing end, for SpawnOptions::output_fd; closed here once the child holds it, so
    // the pipe ends when the child and whatever it started are gone.
    int child_end() const noexcept { return child_end_.get(); }
    void close_child_end() noexcept { child_end_.reset(); }
    // The reading end, to wait on.
    int fd() const noexcept { return read_end_.get(); }
    // Moves what has arrived into the file without waiting, a bounded amount per call so a flood
    // cannot hold the caller. False once every writer has closed the pipe.
    bool pump();

private:
    FileDescriptor file_;
    FileDescriptor read_end_;
    FileDescriptor child_end_;
    std::size_t limit_;
    std::size_t kept_ = 0;
};

// A started child. Its exit status follows Python's returncode: the exit code, or minus the signal number.
class ChildProcess {
public:
    ChildProcess() = default;
    explicit ChildProcess(pid_t pid, bool end_group_with_child = false)
        : pid_(pid), end_group_with_child_(end_group_with_child) {}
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
    // Waits at most the given time for the end, woken by the end itself rather than a fixed sleep,
    // and pumps `output` meanwhile; the status if the child has ended by then. A caught signal ends
    // the wait early, so the caller can act on it.
    std::optional<int> wait_for(std::chrono::nanoseconds timeout, CappedOutput* output = nullptr);
    // SIGKILL to the child's process group (or the child alone), then reaps it.
    void kill();

private:
    // Takes the status of an ended child (waiting for the end when `block`), ending its group first
    // when asked to.
    std::optional<int> reap(bool block);

    pid_t pid_ = -1;
    bool end_group_with_child_ = false;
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
