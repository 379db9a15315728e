// Inside of Interp, shared by the layer's sources; not for the rest of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <tcl.h>

namespace fw::tk::detail {

struct TimerRecord;
struct OwnerRecord;

struct InterpState {
    Tcl_Interp* interp = nullptr;
    bool tk = false;
    bool main_window_gone = false;
    bool quit_requested = false;
    bool closing = false;  // inside shutdown()
    std::uint64_t serial = 0;
    std::map<std::uint64_t, std::unique_ptr<TimerRecord>> timers;
    std::map<std::string, std::unique_ptr<OwnerRecord>> owners;  // by window path
    // The commands behind the binding scripts, by target and slot (an event sequence, a canvas
    // tag with its sequence, a wm protocol): a replaced script's command is deleted with it.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> bindings;
    std::optional<std::vector<std::string>> font_families;
    // The display's input-method setting to restore at the first key or button press, while
    // input methods are held off (Interp::defer_input_methods).
    std::optional<bool> deferred_input_methods;

    InterpState() = default;
    InterpState(const InterpState&) = delete;
    InterpState& operator=(const InterpState&) = delete;
    ~InterpState();
    void shutdown() noexcept;
    void cancel_timers() noexcept;
    // Restores the held-off input methods and drops the handler waiting for the first input.
    void restore_input_methods() noexcept;
    // Records the command of target's new script in slot; unless add, deletes the earlier ones.
    void keep_binding_command(const std::string& target, const std::string& slot, const std::string& name, bool add);
};

}  // namespace fw::tk::detail
