// The signals that ask the program to end (SIGTERM, SIGINT, SIGHUP), held back while a task that
// owns children and scratch files ends them first.
#pragma once

#include <array>
#include <csignal>
#include <stdexcept>

namespace fw {

// A signal that asked the program to end arrived during the task.
class TerminationRequest : public std::runtime_error {
public:
    explicit TerminationRequest(int signal_number);
    int signal_number() const noexcept { return signal_number_; }
    // The usual status of a program ended by the signal: 128 + its number.
    int exit_status() const noexcept { return 128 + signal_number_; }

private:
    int signal_number_;
};

// While it lives, the three signals are caught instead of taking effect, and check() turns a caught
// one into a TerminationRequest at a point where the task can still clean up. One at a time.
class TerminationSignals {
public:
    TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;
    // Gives the signals back their earlier handling; one caught but never checked takes effect then.
    ~TerminationSignals();

    // Throws TerminationRequest when one of the signals has arrived.
    void check() const;

private:
    std::array<struct sigaction, 3> previous_{};
};

// Leaves the program at once with the request's status, the standard streams flushed and nothing
// else run: the task that saw the request has cleaned up, and nothing may run on into a window
// whose callback was cut short.
[[noreturn]] void exit_for(const TerminationRequest& request);

}  // namespace fw
