// A flag set while a handler writes variables whose own handlers must then stand still.
#pragma once

namespace fw::gui {

// Sets the flag for the writes of one handler and clears it on leaving, also on failure.
class SyncGuard {
public:
    explicit SyncGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~SyncGuard() { flag_ = false; }
    SyncGuard(const SyncGuard&) = delete;
    SyncGuard& operator=(const SyncGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace fw::gui
