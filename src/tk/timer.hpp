// Timers with an owner: the callback is cancelled when its owner re-arms it, cancels it or goes,
// so a window's pending work can never run after the window's C++ side is gone.
#pragma once

#include <functional>

#include "tk/interp.hpp"

namespace fw::tk {

// At most one pending after / after-idle callback. Move-only; destruction cancels.
class Timer {
public:
    Timer() = default;  // bound to no interpreter: start() throws std::runtime_error
    explicit Timer(Interp interp) : interp_(std::move(interp)) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    Timer(Timer&& other) noexcept;
    Timer& operator=(Timer&& other) noexcept;  // cancels this timer's own callback first
    ~Timer() { cancel(); }

    // Runs fn once after ms milliseconds (or when the loop is next idle), replacing a pending one.
    void start(int ms, std::function<void()> fn);
    void start_idle(std::function<void()> fn);
    void cancel() noexcept;
    // True until the callback starts running: a callback may re-arm its own timer.
    bool pending() const;

private:
    Interp interp_;
    TimerId id_;
};

// One callback delay_ms after the last of a burst of calls (typing, resizing). Its callback
// refers to it, so it stays where it was made.
class Debouncer {
public:
    Debouncer(Interp interp, int delay_ms, std::function<void()> fn);
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    void trigger();  // (re)starts the delay
    void cancel() noexcept { timer_.cancel(); }
    bool pending() const { return timer_.pending(); }

private:
    Timer timer_;
    int delay_ms_;
    std::function<void()> fn_;
};

}  // namespace fw::tk
