/*
 * Keeps at most one scheduled callback per timer: each start cancels the old id before it stores a
 * new one, and an empty id_ means nothing is scheduled, the state that cancel() and a move leave
 * behind.
 */
#include "tk/timer.hpp"

#include <utility>

namespace fw::tk {

Timer::Timer(Timer&& other) noexcept : interp_(std::move(other.interp_)), id_(std::exchange(other.id_, TimerId{})) {}

Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        // Must come before interp_ is replaced, since id_ belongs to the old interpreter.
        cancel();
        interp_ = std::move(other.interp_);
        id_ = std::exchange(other.id_, TimerId{});
    }
    return *this;
}

void Timer::start(int ms, std::function<void()> fn) {
    cancel();
    id_ = interp_.after(ms, std::move(fn));
}

void Timer::start_idle(std::function<void()> fn) {
    cancel();
    id_ = interp_.after_idle(std::move(fn));
}

void Timer::cancel() noexcept {
    // id_ is emptied before the call, so a second cancel passes an empty id and not a used one.
    interp_.after_cancel(std::exchange(id_, TimerId{}));
}

bool Timer::pending() const {
    return interp_.timer_pending(id_);
}

Debouncer::Debouncer(Interp interp, int delay_ms, std::function<void()> fn)
    : timer_(std::move(interp)), delay_ms_(delay_ms), fn_(std::move(fn)) {}

void Debouncer::trigger() {
    // The callback reads fn_ through this object, which owns the timer and so outlives it.
    timer_.start(delay_ms_, [this] { fn_(); });
}

}  // namespace fw::tk
