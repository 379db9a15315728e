// A Tcl interpreter, with or without Tk, and everything that runs on its one thread: calls as
// object lists, C++ callbacks behind Tcl commands, event bindings, timers and the event loop.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tk/obj.hpp"

namespace fw::tk {

namespace detail {
struct InterpState;
}

class Widget;

// The fields of a Tk event that handlers need. Fields the event kind does not carry are 0 / "".
struct Event {
    int x = 0, y = 0;            // %x %y: pointer position in the widget
    int x_root = 0, y_root = 0;  // %X %Y: pointer position on the screen
    int width = 0, height = 0;   // %w %h: the new size of a <Configure>
    int delta = 0;               // %D: <MouseWheel> delta
    int num = 0;                 // %b: mouse button number (4 and 5 are the X11 wheel)
    int state = 0;               // %s: modifier and button state
    std::string keysym;          // %K
    std::string char_text;       // %A: the character typed, if any
    std::string widget;          // %W: path name of the widget that got the event
    bool stop = false;           // set by a handler (see break_chain) to stop further bindings

    void break_chain() { stop = true; }  // like Tcl's "break" in a binding script
};

using EventHandler = std::function<void(Event&)>;
using CommandHandler = std::function<void()>;
// For commands Tk calls with extra words: a scale's -command gets its value.
using CommandArgsHandler = std::function<void(const std::vector<std::string>& args)>;

// A pending after / after_idle callback. Default-constructed means "none".
struct TimerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TimerId, TimerId) = default;
};

// Writes "Exception in Tk callback (where): what" to standard error. Used by every trampoline.
void report_callback_exception(std::string_view where) noexcept;

// Owns one Tcl interpreter; copies share it. The interpreter lives until shutdown() or until the
// last copy (and every Widget, variable and style holding one) is gone. Callbacks that capture a
// copy keep it alive, so a program ends with shutdown().
class Interp {
public:
    Interp() = default;  // no interpreter: every call throws std::runtime_error
    // Tcl with Tk and ttk. Throws std::runtime_error ("Tk is not available: ...") without a display.
    static Interp create_with_tk();
    // Plain Tcl (variables, traces, timers, commands): needs no display.
    static Interp create_tcl_only();
    // True when a Tk main window can be opened (a display is reachable).
    static bool has_display();

    bool has_tk() const;
    bool alive() const;       // false after shutdown()
    Tcl_Interp* raw() const;  // throws std::runtime_error after shutdown()

    // Runs one command given as a list of words; returns its result. Throws TclError.
    Obj call(const Args& words) const;
    // Runs the command whose first word is head and whose other words are rest.
    Obj call(const Obj& head, const Args& rest) const;
    // Same, but returns false on a Tcl error instead of throwing (cosmetic steps).
    bool try_call(const Args& words) const noexcept;

    // Registers a C++ function as a fresh Tcl command and returns its name (for -command etc.).
    // With an owner widget path, the command is deleted when that widget is destroyed.
    std::string command(CommandHandler handler, std::string_view owner = {}) const;
    std::string command_args(CommandArgsHandler handler, std::string_view owner = {}) const;
    void delete_command(const std::string& name) const;

    // bind TARGET SEQUENCE: target is a widget path, a class ("TEntry") or "all". Replaces the
    // target's earlier binding for the sequence unless add is true. A window's commands go when
    // Tk tells that it is destroyed, before its bindings see that: a window's own <Destroy>
    // binding does not run (use on_destroyed instead).
    void bind(const std::string& target, const std::string& sequence, EventHandler handler, bool add = false) const;
    // bind TAG SEQUENCE for a bind tag that only windows below `owner` carry (Widget::put_bindtag_first):
    // the commands go when that window is destroyed.
    void bind_tag(const std::string& tag, const std::string& sequence, EventHandler handler,
                  std::string_view owner) const;
    void unbind(const std::string& target, const std::string& sequence) const;
    // Runs callback once when the window at path is destroyed, however that happens (destroy,
    // the window manager's close, a destroyed parent, shutdown()), after the window's own
    // commands are gone. TclError when path names no window.
    void on_destroyed(const std::string& path, CommandHandler callback) const;
    // A binding script calling handler with the event's fields, for bind-like commands
    // (canvas tag bindings); the command goes with the owner window.
    std::string event_script(EventHandler handler, std::string_view owner) const;

    // Timers on the event loop. Cancelling a fired, cancelled or empty id does nothing.
    TimerId after(int ms, std::function<void()> fn) const;
    TimerId after_idle(std::function<void()> fn) const;
    void after_cancel(TimerId id) const noexcept;
    bool timer_pending(TimerId id) const noexcept;  // false once it runs or is cancelled
    std::size_t pending_timers() const noexcept;    // after and after_idle callbacks still to run
    // Holds input methods off until the first key or button press, which turns them back on
    // before Tk handles it. Tk gives every window an input context at its first event, one round
    // trip to the X server each, so a window of many widgets would otherwise wait on them before it
    // first shows; a key only ever reaches a widget after a click or a key has focused it.
    void defer_input_methods() const;
    void update_idletasks() const;  // runs pending idle callbacks and redraws (no input events)
    void update() const;            // processes all pending events
    // Drops the keys, mouse buttons and pointer motion that have reached the program and wait to be
    // handled, and handles the other window events among them; no timer or idle work runs. For the
    // end of a command that kept the event loop waiting: what the user did meanwhile is not replayed.
    void discard_pending_input() const;

    // The event loop: runs until the Tk main window is destroyed or quit() is called.
    void mainloop() const;
    void quit() const;                                       // makes mainloop() return
    bool do_one_event(bool wait) const;                      // one event; false when none was ready
    void run_for(std::chrono::milliseconds duration) const;  // processes events for a while
    // Processes events until done() is true or the timeout passes; returns done().
    bool run_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) const;

    Widget root() const;  // the main window "."
    // Destroys the windows, deletes the commands, cancels the timers (also those started while
    // the windows close) and deletes the interpreter. A callback may call it; a second call does
    // nothing.
    void shutdown() const;

    std::uint64_t next_serial() const;  // unique numbers for generated names
    const std::shared_ptr<detail::InterpState>& state() const { return state_; }

private:
    Obj call_words(const Obj* head, const Args& rest) const;
    void bind_owned(const std::string& target, const std::string& sequence, EventHandler handler, bool add,
                    std::string_view owner) const;

    explicit Interp(std::shared_ptr<detail::InterpState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::InterpState> state_;
};

}  // namespace fw::tk
