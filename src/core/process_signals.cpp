#include "core/process_signals.hpp"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace fw {
namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t caught_signal = 0;
// Whether check() has reported the caught signal, so it is not delivered a second time.
bool reported = false;

extern "C" void catch_signal(int signal_number) {
    if (caught_signal == 0) caught_signal = signal_number;
}

}  // namespace

TerminationRequest::TerminationRequest(int signal_number)
    : std::runtime_error("Ended by signal " + std::to_string(signal_number) + "."), signal_number_(signal_number) {}

TerminationSignals::TerminationSignals() {
    caught_signal = 0;
    reported = false;
    struct sigaction action {};
    action.sa_handler = catch_signal;
    // Interrupted system calls go on; the waits that poll for the child return early.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : kSignals) sigaddset(&action.sa_mask, signal_number);
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
    if (caught_signal != 0 && !reported) ::raise(caught_signal);
}

void TerminationSignals::check() const {
    if (caught_signal == 0) return;
    reported = true;
    throw TerminationRequest(caught_signal);
}

void exit_for(const TerminationRequest& request) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(request.exit_status());
}

}  // namespace fw
