/*
 * Ties a uniquely named Tcl global variable to a C++ object that owns it and its write traces. A
 * write from either side makes Tcl call trace_proc, which runs the stored handler before the write
 * returns. The typed classes only convert on the way in and out; storage, traces and errors are
 * handled in Variable. A non-empty name_ marks ownership: release() untraces and unsets only then,
 * and only while the interpreter is alive.
 */
#include "tk/variables.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <tcl.h>

namespace fw::tk {

// Tcl holds the address of this record as client data, so it lives behind a unique_ptr and stays
// put when traces_ grows or the variable is moved.
struct Variable::Trace {
    TraceId id;
    std::string variable;
    std::function<void()> fn;
};

namespace {

char* trace_proc(ClientData client_data, Tcl_Interp*, const char*, const char*, int flags) {
    if ((flags & TCL_INTERP_DESTROYED) != 0) {
        return nullptr;
    }
    auto* trace = static_cast<Variable::Trace*>(client_data);
    // The handler may drop the variable (and this trace): run a copy.
    std::string where;
    // An exception must not unwind through Tcl's C frames, so even building the text happens
    // inside the try.
    try {
        where = "trace of " + trace->variable;
        const std::function<void()> fn = trace->fn;
        fn();
    } catch (...) {
        report_callback_exception(where);
    }
    return nullptr;
}

// Tcl removes a trace only if flags, procedure and client data match those it was set with, so
// setting and removing share this constant.
constexpr int kTraceFlags = TCL_GLOBAL_ONLY | TCL_TRACE_WRITES;

}  // namespace

// name_ takes its serial from the member interp_, not from the moved-from parameter; this relies
// on interp_ being declared first. Prefix "int" and serial 7 give ::fw_int7.
Variable::Variable(Interp interp, std::string_view prefix, const Obj& initial)
    : interp_(std::move(interp)), name_("::fw_" + std::string(prefix) + std::to_string(interp_.next_serial())) {
    set_obj(initial);
}

Variable::Variable(Variable&& other) noexcept
    : interp_(std::move(other.interp_)), name_(std::move(other.name_)), traces_(std::move(other.traces_)) {
    // A moved-from string may keep its text; the empty name makes release() leave the Tcl variable
    // to the new owner.
    other.name_.clear();
}

Variable& Variable::operator=(Variable&& other) noexcept {
    if (this != &other) {
        // Runs while interp_ and name_ still refer to the variable being given up.
        release();
        interp_ = std::move(other.interp_);
        name_ = std::exchange(other.name_, {});
        traces_ = std::move(other.traces_);
    }
    return *this;
}

Variable::~Variable() {
    release();
}

void Variable::release() noexcept {
    if (!name_.empty() && interp_.alive()) {
        Tcl_Interp* interp = interp_.raw();
        // The traces have to go before traces_.clear() frees the records Tcl points to.
        for (const auto& trace : traces_) {
            Tcl_UntraceVar2(interp, name_.c_str(), nullptr, kTraceFlags, trace_proc, trace.get());
        }
        Tcl_UnsetVar2(interp, name_.c_str(), nullptr, TCL_GLOBAL_ONLY);
    }
    traces_.clear();
    name_.clear();
}

TraceId Variable::trace_write(std::function<void()> fn) {
    auto trace = std::make_unique<Trace>(Trace{TraceId{interp_.next_serial()}, name_, std::move(fn)});
    if (Tcl_TraceVar2(interp_.raw(), name_.c_str(), nullptr, kTraceFlags, trace_proc, trace.get()) != TCL_OK) {
        throw TclError("cannot trace variable " + name_);
    }
    traces_.push_back(std::move(trace));
    return traces_.back()->id;
}

void Variable::remove_trace(TraceId id) {
    for (auto it = traces_.begin(); it != traces_.end(); ++it) {
        if ((*it)->id == id) {
            if (interp_.alive()) {
                Tcl_UntraceVar2(interp_.raw(), name_.c_str(), nullptr, kTraceFlags, trace_proc, it->get());
            }
            traces_.erase(it);
            return;
        }
    }
}

Obj Variable::get_obj() const {
    Tcl_Obj* value = Tcl_GetVar2Ex(interp_.raw(), name_.c_str(), nullptr, TCL_GLOBAL_ONLY);
    // A variable that a script has unset reads as an empty Obj, not as an error.
    return value != nullptr ? Obj(value) : Obj();
}

void Variable::set_obj(const Obj& value) const {
    Tcl_Interp* interp = interp_.raw();
    // A trace may shut the interpreter down: Tcl must not free it while the write goes on.
    Tcl_Preserve(interp);
    const bool written =
        Tcl_SetVar2Ex(interp, name_.c_str(), nullptr, value.get(), TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG) != nullptr;
    Obj message;
    if (!written) {
        // Copied out before the reset and the release, after which neither the result nor the
        // interpreter can be relied on.
        message = Obj(Tcl_GetObjResult(interp));
        Tcl_ResetResult(interp);
    }
    Tcl_Release(interp);
    if (!written) {
        throw TclError(message.str());
    }
}

StringVar::StringVar(Interp interp, std::string_view initial) : Variable(std::move(interp), "string", initial) {}
std::string StringVar::get() const {
    return get_obj().str();
}
void StringVar::set(std::string_view value) const {
    set_obj(value);
}

IntVar::IntVar(Interp interp, int initial) : Variable(std::move(interp), "int", initial) {}
int IntVar::get() const {
    const Obj value = get_obj();
    int result = 0;
    // No interpreter is passed, so a failed attempt leaves no error message behind in it.
    if (Tcl_GetIntFromObj(nullptr, value.get(), &result) == TCL_OK) {
        return result;
    }
    // A spin box or scale may write "3.0".
    double number = 0.0;
    // The bound keeps the cast below defined: 2147483647.9 still truncates to 2147483647, while
    // 2147483648.0 is refused.
    if (Tcl_GetDoubleFromObj(nullptr, value.get(), &number) != TCL_OK || !std::isfinite(number) ||
        std::fabs(number) >= 2147483648.0) {
        throw std::invalid_argument("expected integer but got \"" + value.str() + "\"");
    }
    return static_cast<int>(number);
}
void IntVar::set(int value) const {
    set_obj(value);
}

DoubleVar::DoubleVar(Interp interp, double initial) : Variable(std::move(interp), "double", initial) {}
double DoubleVar::get() const {
    return get_obj().as_double();
}
void DoubleVar::set(double value) const {
    set_obj(value);
}

BoolVar::BoolVar(Interp interp, bool initial) : Variable(std::move(interp), "bool", initial) {}
bool BoolVar::get() const {
    return get_obj().as_bool();
}
void BoolVar::set(bool value) const {
    set_obj(value);
}

}  // namespace fw::tk
