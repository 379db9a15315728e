/*
 * Wraps a Tcl interpreter, with or without Tk, so that C++ closures serve as commands, event
 * bindings, timers and destroy callbacks. Commands and bindings get a generated Tcl name; Tcl
 * enters them through command_proc, which reports exceptions to stderr instead of letting them
 * unwind through C code. Copies of an Interp share one InterpState, which holds the timers, the
 * binding commands and a record for each window that owns something. A destroyed window takes its
 * commands and bindings along. Shutdown has a fixed order: timers, windows, records, the
 * interpreter, and then timers started meanwhile.
 */
#include "tk/interp.hpp"

#include <array>
#include <cstdio>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <tk.h>

#include "core/number_text.hpp"
#include "tk/interp_state.hpp"
#include "tk/widget.hpp"

namespace fw::tk {

namespace detail {

// Owned by the state's timers map under its id, while Tcl holds a raw pointer to it as client
// data. Unless Tcl has just fired it, it must be cancelled there before it is freed.
struct TimerRecord {
    InterpState* owner = nullptr;
    std::uint64_t id = 0;
    std::function<void()> fn;
    Tcl_TimerToken token = nullptr;  // null for an idle callback
};

// What ends together with one window. The window's event handler holds a raw pointer to this
// record, so the handler has to be removed before the record is freed.
struct OwnerRecord {
    InterpState* owner = nullptr;
    std::string path;
    Tk_Window window = nullptr;
    std::vector<std::string> commands;
    std::vector<CommandHandler> destroyed;  // on_destroyed callbacks, in order
};

}  // namespace detail

using detail::InterpState;
using detail::OwnerRecord;
using detail::TimerRecord;

namespace {

// The -errorcode of the interpreter's return options after a call that ended with `code`.
std::string return_error_code(Tcl_Interp* interp, int code) {
    // Must run before Tcl_ResetResult, which clears the error state these options are built from.
    Obj options(Tcl_GetReturnOptions(interp, code));
    Obj key("-errorcode");
    Tcl_Obj* value = nullptr;
    // The null interpreter keeps a failed lookup from writing its own message over the result. The
    // value found belongs to the dictionary, so its text is copied out while options still holds
    // it.
    if (Tcl_DictObjGet(nullptr, options.get(), key.get(), &value) != TCL_OK || value == nullptr) return "NONE";
    return Obj(value).str();
}

// What a Tcl command runs: the objv it was called with, returning a Tcl completion code.
using RawHandler = std::function<int(int objc, Tcl_Obj* const objv[])>;

// Client data of one Tcl command, freed by command_deleted when Tcl drops the command. The handler
// is shared so that a running call can keep it past that moment.
struct CommandData {
    std::string name;
    std::shared_ptr<const RawHandler> fn;
};

int command_proc(ClientData client_data, Tcl_Interp* /*interp*/, int objc, Tcl_Obj* const objv[]) {
    auto* data = static_cast<CommandData*>(client_data);
    // The handler may delete its own command (a window destroyed from its own button), which
    // frees data: hold the handler and the name until it returns.
    const std::shared_ptr<const RawHandler> fn = data->fn;
    // Declared outside the try so the catch can report it, but filled inside, since copying a
    // string may throw.
    std::string name;
    try {
        name = data->name;
        return (*fn)(objc, objv);
    } catch (...) {
        report_callback_exception(name);
        // A failed handler still counts as completed for Tcl: the script or binding that called it
        // goes on, and no Tcl error follows the report on stderr.
        return TCL_OK;
    }
}

// Tcl calls this however the command ends: deleted by name, replaced, or gone with its
// interpreter.
void command_deleted(ClientData client_data) {
    delete static_cast<CommandData*>(client_data);
}

void write_stderr(const std::string& text) noexcept {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::string result_text(Tcl_Interp* interp) {
    return Obj(Tcl_GetObjResult(interp)).str();
}

void init_tcl_library() {
    // Tcl wants this call before the first interpreter is created, and once per process is enough,
    // however many interpreters follow.
    static std::once_flag once;
    std::call_once(once, [] { Tcl_FindExecutable(nullptr); });
}

// Values are never evaluated, but make sure no path of "unknown" can start a program either.
void harden(Tcl_Interp* interp) {
    Tcl_SetVar2Ex(interp, "tcl_interactive", nullptr, Tcl_NewIntObj(0), TCL_GLOBAL_ONLY);
    // Tcl's "unknown" tests only whether auto_noexec exists, so setting it is what counts, not the
    // value 1.
    Tcl_SetVar2Ex(interp, "auto_noexec", nullptr, Tcl_NewIntObj(1), TCL_GLOBAL_ONLY);
}

// Tcl calls this with the error message and the return options as its two arguments. The stack
// trace is in the options under -errorinfo and is printed after the message when present.
int bgerror_proc(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    try {
        std::string text = "Background error: ";
        text += objc > 1 ? Obj(objv[1]).str() : std::string("(no message)");
        text += '\n';
        if (objc > 2) {
            Tcl_Obj* info = nullptr;
            Obj key("-errorinfo");
            if (Tcl_DictObjGet(nullptr, objv[2], key.get(), &info) == TCL_OK && info != nullptr) {
                text += Obj(info).str();
                text += '\n';
            }
        }
        write_stderr(text);
    } catch (...) {
        report_callback_exception("bgerror");
    }
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// From here on owner_record makes no more records, shutdown skips destroying ".", and mainloop
// ends.
void main_window_destroyed(ClientData client_data, XEvent* event) {
    if (event->type == DestroyNotify) {
        static_cast<InterpState*>(client_data)->main_window_gone = true;
    }
}

void owner_destroyed(ClientData client_data, XEvent* event) {
    // StructureNotifyMask also delivers moves, resizes and mapping of the window, which must leave
    // the record alone.
    if (event->type != DestroyNotify) {
        return;
    }
    auto* record = static_cast<OwnerRecord*>(client_data);
    Tk_DeleteEventHandler(record->window, StructureNotifyMask, owner_destroyed, record);
    InterpState* state = record->owner;
    // Path, commands and callbacks are taken out first because the erase below frees the record,
    // and the callbacks may change the owners map themselves.
    const std::string path = record->path;
    const std::vector<std::string> commands = std::move(record->commands);
    const std::vector<CommandHandler> destroyed = std::move(record->destroyed);
    state->owners.erase(path);  // frees record
    for (const std::string& name : commands) {
        Tcl_DeleteCommand(state->interp, name.c_str());
    }
    // Forgets the names kept for this path, so a later window with the same path starts with no
    // old binding commands.
    std::erase_if(state->bindings, [&](const auto& entry) { return entry.first.first == path; });
    // Last, so a callback may do anything to the windows, also shut the interpreter down.
    for (const CommandHandler& callback : destroyed) {
        try {
            callback();
        } catch (...) {
            report_callback_exception("<Destroy> " + path);
        }
    }
}

// The record of the window at path, made on first need; null when path names no window.
OwnerRecord* owner_record(InterpState& state, const std::string& path) {
    if (!state.tk || state.main_window_gone) {
        return nullptr;
    }
    auto it = state.owners.find(path);
    if (it == state.owners.end()) {
        Tk_Window main = Tk_MainWindow(state.interp);
        Tk_Window window = main != nullptr ? Tk_NameToWindow(state.interp, path.c_str(), main) : nullptr;
        // Tk_NameToWindow leaves an error message in the result for an unknown path; it must not
        // leak into the next call.
        Tcl_ResetResult(state.interp);
        if (window == nullptr) {
            return nullptr;
        }
        auto record = std::make_unique<OwnerRecord>(OwnerRecord{&state, path, window, {}, {}});
        // Tk keeps the raw pointer. It stays valid when the map grows, because the map holds a
        // unique_ptr and the record itself does not move.
        Tk_CreateEventHandler(window, StructureNotifyMask, owner_destroyed, record.get());
        it = state.owners.emplace(path, std::move(record)).first;
    }
    return it->second.get();
}

void own_command(InterpState& state, std::string_view owner, const std::string& name) {
    if (owner.empty()) {
        return;
    }
    // Not a window (a class or "all"): the command stays for the program's life.
    if (OwnerRecord* record = owner_record(state, std::string(owner))) {
        record->commands.push_back(name);
    }
}

// The common entry check: throws both for an empty handle and after shutdown, when interp is null.
InterpState& live_state(const std::shared_ptr<InterpState>& state) {
    if (!state || state->interp == nullptr) {
        throw std::runtime_error("The Tcl interpreter is not available.");
    }
    return *state;
}

std::string create_command(InterpState& state, RawHandler fn, std::string_view owner) {
    // The serial only grows, so a name is not reused. Deleting a name whose command is already
    // gone therefore cannot hit a newer command.
    const std::string name = "fw_cb" + std::to_string(++state.serial);
    auto* data = new CommandData{name, std::make_shared<const RawHandler>(std::move(fn))};
    Tcl_CreateObjCommand(state.interp, name.c_str(), command_proc, data, command_deleted);
    own_command(state, owner, name);
    return name;
}

void timer_fired(ClientData client_data) {
    auto* record = static_cast<TimerRecord*>(client_data);
    // The record leaves the map before fn runs: inside its own callback the timer is no longer
    // pending, cancelling it does nothing, and a shutdown there does not touch it.
    auto node = record->owner->timers.extract(record->id);
    const std::function<void()> fn = std::move(node.mapped()->fn);
    // Frees the record now; fn was moved to this frame and does not need it.
    node = {};
    try {
        fn();
    } catch (...) {
        report_callback_exception("after");
    }
}

// Idle callbacks have no token. Tcl finds them by function and client data, and since each record
// has its own address, only this one is cancelled.
void cancel_timer(TimerRecord& record) {
    if (record.token != nullptr) {
        Tcl_DeleteTimerHandler(record.token);
    } else {
        Tcl_CancelIdleCall(timer_fired, &record);
    }
}

TimerId add_timer(InterpState& state, std::optional<int> ms, std::function<void()> fn) {
    const std::uint64_t id = ++state.serial;
    auto record = std::make_unique<TimerRecord>(TimerRecord{&state, id, std::move(fn), nullptr});
    TimerRecord* raw = record.get();
    // The map owns the record before Tcl learns its address, so a failing insertion leaves no
    // pointer behind in Tcl.
    state.timers.emplace(id, std::move(record));
    if (ms) {
        // A negative delay is raised to 0, so -5 fires on the next pass of the event loop.
        raw->token = Tcl_CreateTimerHandler(std::max(*ms, 0), timer_fired, raw);
    } else {
        Tcl_DoWhenIdle(timer_fired, raw);
    }
    return TimerId{id};
}

void set_flag(ClientData client_data) {
    *static_cast<bool*>(client_data) = true;
}

int event_int(Tcl_Obj* obj) {
    return static_cast<int>(read_int(Obj(obj).str()).value_or(0));
}

std::string event_text(Tcl_Obj* obj) {
    std::string text = Obj(obj).str();
    return text == "??" ? std::string() : text;
}

// The %-fields the event handlers read, in the order event_proc expects them.
constexpr const char* kEventFields = " %x %y %X %Y %w %h %D %b %s %K %A %W";

RawHandler event_proc(EventHandler handler) {
    return [handler = std::move(handler)](int objc, Tcl_Obj* const objv[]) -> int {
        Event event;
        // Twelve fields plus the command name. With any other count the handler gets a default
        // Event rather than shifted fields.
        if (objc == 13) {
            event.x = event_int(objv[1]);
            event.y = event_int(objv[2]);
            event.x_root = event_int(objv[3]);
            event.y_root = event_int(objv[4]);
            event.width = event_int(objv[5]);
            event.height = event_int(objv[6]);
            event.delta = event_int(objv[7]);
            event.num = event_int(objv[8]);
            event.state = event_int(objv[9]);
            event.keysym = event_text(objv[10]);
            event.char_text = event_text(objv[11]);
            event.widget = event_text(objv[12]);
        }
        handler(event);
        // TCL_BREAK ends Tk's processing of this event, so bindings on later tags of the widget,
        // such as its class, do not run.
        return event.stop ? TCL_BREAK : TCL_OK;
    };
}

}  // namespace

// Meant to be called from within a catch block: it rethrows the exception being handled to find
// its type and text. Called elsewhere, it reports that no exception is being handled.
void report_callback_exception(std::string_view where) noexcept {
    try {
        std::string what;
        try {
            if (!std::current_exception()) {
                throw std::logic_error("no exception is being handled");
            }
            throw;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
            what = "unknown exception";
        }
        write_stderr("Exception in Tk callback " + std::string(where) + ": " + what + "\n");
    } catch (...) {
        // Building the full text can itself throw, for example when memory runs out; this fixed
        // line is the fallback.
        write_stderr("Exception in Tk callback\n");
    }
}

namespace detail {

InterpState::~InterpState() {
    shutdown();
}

// Called after Tk has accepted the new script. Without add, the script replaced the earlier ones,
// so their commands go: {fw_cb3, fw_cb4} becomes {fw_cb9}. With add the earlier ones still run,
// and the list becomes {fw_cb3, fw_cb4, fw_cb9}.
void InterpState::keep_binding_command(const std::string& target, const std::string& slot, const std::string& name,
                                       bool add) {
    std::vector<std::string>& names = bindings[{target, slot}];
    if (!add) {
        for (const std::string& old : names) {
            Tcl_DeleteCommand(interp, old.c_str());
        }
        names.clear();
    }
    names.push_back(name);
}

void InterpState::cancel_timers() noexcept {
    for (auto& [id, record] : timers) {
        // Tcl still points at each record, so all are cancelled before clear() frees them.
        cancel_timer(*record);
    }
    timers.clear();
}

namespace {

// A generic handler sees every event before Tk handles it: the first key or button press turns
// input methods back on, so that very event already goes through them.
int restore_input_methods_on_input(ClientData data, XEvent* event) {
    if (event->type == KeyPress || event->type == ButtonPress) {
        static_cast<InterpState*>(data)->restore_input_methods();
    }
    // Zero passes the event on to Tk; a nonzero return would swallow it.
    return 0;
}

// A generic handler that keeps the user's input from Tk.
int drop_input(ClientData, XEvent* event) {
    switch (event->type) {
    case KeyPress:
    case KeyRelease:
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
        return 1;
    default:
        return 0;
    }
}

}  // namespace

void InterpState::restore_input_methods() noexcept {
    // Emptying the field first makes this a one-time action: a second call finds nothing to
    // restore and returns.
    const std::optional<bool> setting = std::exchange(deferred_input_methods, std::nullopt);
    if (!setting) return;
    Tk_DeleteGenericHandler(restore_input_methods_on_input, this);
    if (interp == nullptr) return;
    Obj tk("tk");
    Obj option("useinputmethods");
    Obj value(*setting ? 1 : 0);
    // Evaluated directly instead of through Interp::call, which throws on a Tcl error; here a
    // failure is ignored, as the function is noexcept.
    Tcl_Obj* words[] = {tk.get(), option.get(), value.get()};
    Tcl_EvalObjv(interp, 3, words, TCL_EVAL_GLOBAL);
}

void InterpState::shutdown() noexcept {
    // A <Destroy> handler may call shutdown again while the windows go.
    if (interp == nullptr || closing) {
        return;
    }
    closing = true;
    cancel_timers();
    if (deferred_input_methods) {
        deferred_input_methods.reset();
        Tk_DeleteGenericHandler(restore_input_methods_on_input, this);
    }
    // The windows go while the interpreter and the owner records still exist, so owner_destroyed
    // can delete commands and run the on_destroyed callbacks. If the main window is already gone,
    // there is nothing left to destroy.
    if (tk && !main_window_gone) {
        Obj destroy("destroy");
        Obj root(".");
        Tcl_Obj* words[] = {destroy.get(), root.get()};
        // Keeps the interpreter's memory in place until the evaluation has returned, whatever the
        // destroy callbacks do.
        Tcl_Preserve(interp);
        Tcl_EvalObjv(interp, 2, words, TCL_EVAL_GLOBAL);
        Tcl_Release(interp);
    }
    // Any record still here has a handler pointing at it, which must be removed before clear()
    // frees the record.
    for (auto& [path, record] : owners) {
        Tk_DeleteEventHandler(record->window, StructureNotifyMask, owner_destroyed, record.get());
    }
    owners.clear();
    bindings.clear();
    // Cleared before the deletion, so whatever runs during it sees alive() as false and gets an
    // exception from raw() instead of a half-deleted interpreter.
    Tcl_Interp* doomed = std::exchange(interp, nullptr);
    Tcl_DeleteInterp(doomed);
    // Handlers that ran while the windows and commands went may have started timers: Tcl's
    // timers belong to the thread, not to the interpreter, and would fire later.
    cancel_timers();
    closing = false;
}

}  // namespace detail

Interp Interp::create_tcl_only() {
    init_tcl_library();
    // If a later step throws, the state's destructor runs shutdown and deletes the interpreter.
    auto state = std::make_shared<InterpState>();
    state->interp = Tcl_CreateInterp();
    if (Tcl_Init(state->interp) != TCL_OK) {
        throw std::runtime_error("Tcl is not available: " + result_text(state->interp));
    }
    harden(state->interp);
    Tcl_CreateObjCommand(state->interp, "fw_bgerror", bgerror_proc, nullptr, nullptr);
    Interp interp(state);
    interp.call({"interp", "bgerror", "", "fw_bgerror"});
    return interp;
}

Interp Interp::create_with_tk() {
    Interp interp = create_tcl_only();
    InterpState& state = *interp.state_;
    if (Tk_Init(state.interp) != TCL_OK) {
        throw std::runtime_error("Tk is not available: " + result_text(state.interp));
    }
    // Set only once Tk_Init has succeeded. On failure, shutdown must not try to destroy a main
    // window that was never made.
    state.tk = true;
    Tk_CreateEventHandler(Tk_MainWindow(state.interp), StructureNotifyMask, main_window_destroyed, &state);
    // Tk's bgerror dialog must never appear: keep our handler in force after Tk's scripts.
    interp.call({"interp", "bgerror", "", "fw_bgerror"});
    return interp;
}

// Finds out by trying: it starts a complete Tk interpreter and shuts it down again, so each call
// costs a connection to the display.
bool Interp::has_display() {
    try {
        Interp probe = create_with_tk();
        probe.shutdown();
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool Interp::has_tk() const {
    return state_ && state_->tk;
}
bool Interp::alive() const {
    return state_ && state_->interp != nullptr;
}
Tcl_Interp* Interp::raw() const {
    return live_state(state_).interp;
}

Obj Interp::call(const Args& words) const {
    return call_words(nullptr, words);
}

Obj Interp::call(const Obj& head, const Args& rest) const {
    return call_words(&head, rest);
}

// Words go to Tcl as separate objects and are not parsed as a script. Spaces, "$" or "[" in a
// value stay plain text unless the called command itself evaluates its argument. head, when given,
// becomes the first word.
Obj Interp::call_words(const Obj* head, const Args& rest) const {
    Tcl_Interp* interp = raw();
    const std::size_t count = rest.size() + (head ? 1 : 0);
    if (count == 0) {
        throw std::invalid_argument("A Tcl call needs at least one word.");
    }
    // Most calls have a handful of words: those need no allocation.
    constexpr std::size_t kWordsOnStack = 16;
    std::array<Tcl_Obj*, kWordsOnStack> stack_words{};
    std::vector<Tcl_Obj*> heap_words;
    Tcl_Obj** objv = stack_words.data();
    // Sixteen words still fit on the stack; with seventeen, all of them go into the vector.
    if (count > kWordsOnStack) {
        heap_words.resize(count);
        objv = heap_words.data();
    }
    std::size_t n = 0;
    if (head) objv[n++] = head->get();
    for (const Obj& word : rest) objv[n++] = word.get();
    // A callback of this call may shut the interpreter down: Tcl must not free it before the
    // call has read its result (nor while the call is still running, which aborts).
    Tcl_Preserve(interp);
    const int code = Tcl_EvalObjv(interp, static_cast<int>(count), objv, TCL_EVAL_GLOBAL);
    // Holds the result object itself, so it survives the reset below and anything a later call
    // leaves in the interpreter.
    Obj result(Tcl_GetObjResult(interp));
    std::string error_code;
    if (code == TCL_ERROR) error_code = return_error_code(interp, code);
    Tcl_ResetResult(interp);
    Tcl_Release(interp);
    // Only TCL_ERROR throws. Another code, such as a break, returns its result like a normal
    // completion.
    if (code == TCL_ERROR) {
        throw TclError(result.str(), std::move(error_code));
    }
    return result;
}

bool Interp::try_call(const Args& words) const noexcept {
    try {
        call(words);
        return true;
    } catch (...) {
        return false;
    }
}

// Returns the generated name to put into a widget option. With an owning window the command goes
// when that window is destroyed; otherwise it stays until delete_command or shutdown.
std::string Interp::command(CommandHandler handler, std::string_view owner) const {
    return create_command(
        live_state(state_),
        [handler = std::move(handler)](int, Tcl_Obj* const[]) {
            handler();
            return TCL_OK;
        },
        owner);
}

std::string Interp::command_args(CommandArgsHandler handler, std::string_view owner) const {
    return create_command(
        live_state(state_),
        [handler = std::move(handler)](int objc, Tcl_Obj* const objv[]) {
            std::vector<std::string> args;
            // Starts at 1 because objv[0] is the command's own name.
            for (int i = 1; i < objc; ++i) {
                args.push_back(Obj(objv[i]).str());
            }
            handler(args);
            return TCL_OK;
        },
        owner);
}

void Interp::delete_command(const std::string& name) const {
    Tcl_DeleteCommand(raw(), name.c_str());
}

void Interp::bind(const std::string& target, const std::string& sequence, EventHandler handler, bool add) const {
    // Only a window path starts with ".". A class or "all" has no window to own the command, which
    // then lasts until it is rebound or unbound.
    bind_owned(target, sequence, std::move(handler), add, target.starts_with('.') ? target : std::string_view());
}

void Interp::bind_tag(const std::string& tag, const std::string& sequence, EventHandler handler,
                      std::string_view owner) const {
    bind_owned(tag, sequence, std::move(handler), false, owner);
}

void Interp::bind_owned(const std::string& target, const std::string& sequence, EventHandler handler, bool add,
                        std::string_view owner) const {
    InterpState& state = live_state(state_);
    const std::string script = event_script(std::move(handler), owner);
    // The script reads "fw_cb7 %x %y ...", so the text before the first space is the command name,
    // "fw_cb7".
    const std::string name = script.substr(0, script.find(' '));
    try {
        call({"bind", target, sequence, (add ? "+" : "") + script});
    } catch (...) {
        // A rejected sequence leaves the earlier binding as it was; only the command just made for
        // this one is dropped.
        delete_command(name);
        throw;
    }
    state.keep_binding_command(target, sequence, name, add);
}

std::string Interp::event_script(EventHandler handler, std::string_view owner) const {
    return create_command(live_state(state_), event_proc(std::move(handler)), owner) + kEventFields;
}

void Interp::unbind(const std::string& target, const std::string& sequence) const {
    InterpState& state = live_state(state_);
    // An empty script removes the binding in Tk. That comes first, so no event can reach a command
    // deleted below.
    call({"bind", target, sequence, ""});
    auto it = state.bindings.find({target, sequence});
    if (it != state.bindings.end()) {
        for (const std::string& old : it->second) {
            Tcl_DeleteCommand(state.interp, old.c_str());
        }
        state.bindings.erase(it);
    }
}

TimerId Interp::after(int ms, std::function<void()> fn) const {
    return add_timer(live_state(state_), ms, std::move(fn));
}

TimerId Interp::after_idle(std::function<void()> fn) const {
    return add_timer(live_state(state_), std::nullopt, std::move(fn));
}

void Interp::after_cancel(TimerId id) const noexcept {
    if (!state_ || !id) {
        return;
    }
    // An id that has fired or was cancelled before is not found, and the call does nothing.
    // Otherwise the node keeps the record alive until cancel_timer has detached it from Tcl.
    auto node = state_->timers.extract(id.value);
    if (!node.empty()) {
        cancel_timer(*node.mapped());
    }
}

bool Interp::timer_pending(TimerId id) const noexcept {
    return state_ && id && state_->timers.contains(id.value);
}

void Interp::defer_input_methods() const {
    detail::InterpState& state = *state_;
    // A second call would read back the 0 set by the first and lose the user's real setting.
    if (state.deferred_input_methods) return;
    const bool setting = call({"tk", "useinputmethods"}).as_bool();
    call({"tk", "useinputmethods", 0});
    state.deferred_input_methods = setting;
    Tk_CreateGenericHandler(detail::restore_input_methods_on_input, &state);
}

std::size_t Interp::pending_timers() const noexcept {
    return state_ ? state_->timers.size() : 0;
}

void Interp::update_idletasks() const {
    call({"update", "idletasks"});
}
void Interp::update() const {
    call({"update"});
}

void Interp::discard_pending_input() const {
    live_state(state_);
    // A round trip: the server answers after every event it sent before, so all of them are read in.
    call({"winfo", "pointerxy", "."});
    Tk_CreateGenericHandler(detail::drop_input, nullptr);
    // Handles the window events already read in and does not wait for more; timers and idle
    // callbacks are left for later.
    while (Tcl_DoOneEvent(TCL_WINDOW_EVENTS | TCL_DONT_WAIT) != 0) {}
    Tk_DeleteGenericHandler(detail::drop_input, nullptr);
}

void Interp::mainloop() const {
    InterpState& state = live_state(state_);
    // Checked between events, so quit() takes effect once the current handler has returned. A
    // quit() made before the loop starts ends it at once.
    while (!state.quit_requested && state.interp != nullptr && !(state.tk && state.main_window_gone)) {
        Tcl_DoOneEvent(TCL_ALL_EVENTS);
    }
    // Reset so that a later mainloop can run again.
    state.quit_requested = false;
}

void Interp::quit() const {
    if (state_) {
        state_->quit_requested = true;
    }
}

bool Interp::do_one_event(bool wait) const {
    live_state(state_);
    return Tcl_DoOneEvent(wait ? TCL_ALL_EVENTS : (TCL_ALL_EVENTS | TCL_DONT_WAIT)) != 0;
}

// With a condition that is never met, only the timeout or a shutdown of the interpreter ends the
// wait.
void Interp::run_for(std::chrono::milliseconds duration) const {
    run_until([] { return false; }, duration);
}

bool Interp::run_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) const {
    live_state(state_);
    // The wake-up timer points into this frame: it goes when the frame goes, also when done()
    // throws.
    struct Wake {
        bool timed_out = false;
        Tcl_TimerToken token = nullptr;
        ~Wake() {
            if (!timed_out) {
                Tcl_DeleteTimerHandler(token);
            }
        }
    } wake;
    // Besides setting the flag, the timer wakes Tcl_DoOneEvent, which would otherwise block past
    // the timeout when no event arrives.
    wake.token = Tcl_CreateTimerHandler(static_cast<int>(timeout.count()), set_flag, &wake.timed_out);
    // Tested before any event is handled, so a condition already met returns true at once, even
    // with a timeout of 0.
    bool finished = done();
    while (!finished && !wake.timed_out && alive()) {
        Tcl_DoOneEvent(TCL_ALL_EVENTS);
        // Tested again after each event, also the one that timed out, so a condition met at the
        // last moment still counts as finished.
        finished = done();
    }
    return finished;
}

void Interp::on_destroyed(const std::string& path, CommandHandler callback) const {
    OwnerRecord* record = owner_record(live_state(state_), path);
    if (record == nullptr) {
        throw TclError("bad window path name \"" + path + "\"");
    }
    // Callbacks run in the order added, after the window's commands and bindings have been
    // removed.
    record->destroyed.push_back(std::move(callback));
}

Widget Interp::root() const {
    return Widget(*this, ".");
}

void Interp::shutdown() const {
    if (state_) {
        state_->shutdown();
    }
}

// Draws from the counter that also numbers commands and timers, so a value is not handed out twice
// within one interpreter.
std::uint64_t Interp::next_serial() const {
    return ++live_state(state_).serial;
}

}  // namespace fw::tk
