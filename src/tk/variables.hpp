// Observable variables: Tcl global variables with unique names that widgets bind to
// (-textvariable, -variable) and whose write traces run synchronously on every write.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tk/interp.hpp"
#include "tk/obj.hpp"

namespace fw::tk {

struct TraceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TraceId, TraceId) = default;
};

// Common part of the typed variables. Move-only; the destructor removes the traces and unsets
// the Tcl variable.
class Variable {
public:
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    Variable(Variable&& other) noexcept;
    Variable& operator=(Variable&& other) noexcept;
    ~Variable();

    const std::string& name() const { return name_; }  // pass as -textvariable / -variable
    const Interp& interp() const { return interp_; }

    // Runs fn after every write (from C++ or from a widget), also when the value is unchanged.
    // Exceptions from fn go to standard error.
    TraceId trace_write(std::function<void()> fn);
    void remove_trace(TraceId id);

    Obj get_obj() const;                   // the raw value
    void set_obj(const Obj& value) const;  // fires the write traces

    struct Trace;  // one registered write trace (internal)

protected:
    Variable(Interp interp, std::string_view prefix, const Obj& initial);

private:
    void release() noexcept;
    Interp interp_;
    std::string name_;
    std::vector<std::unique_ptr<Trace>> traces_;
};

class StringVar : public Variable {
public:
    explicit StringVar(Interp interp, std::string_view initial = "");
    std::string get() const;
    void set(std::string_view value) const;
};

class IntVar : public Variable {
public:
    explicit IntVar(Interp interp, int initial = 0);
    // Reads integer text, and number text truncated toward zero ("3.0" gives 3);
    // std::invalid_argument for anything else.
    int get() const;
    void set(int value) const;
};

class DoubleVar : public Variable {
public:
    explicit DoubleVar(Interp interp, double initial = 0.0);
    double get() const;  // std::invalid_argument when not a number
    void set(double value) const;
};

class BoolVar : public Variable {
public:
    explicit BoolVar(Interp interp, bool initial = false);
    bool get() const;  // Tcl booleans: 1/0, true/false, yes/no...
    void set(bool value) const;
};

// Write traces on variables that someone else owns, removed when the holder goes, so no trace can
// call into an object that is gone.
class VariableTraces {
public:
    VariableTraces() = default;
    ~VariableTraces() {
        for (const auto& [var, id] : traces_) var->remove_trace(id);
    }
    VariableTraces(const VariableTraces&) = delete;
    VariableTraces& operator=(const VariableTraces&) = delete;

    // Runs `fn` after every write of `var`; the variable must outlive this object.
    void add(Variable& var, std::function<void()> fn) { traces_.emplace_back(&var, var.trace_write(std::move(fn))); }

private:
    std::vector<std::pair<Variable*, TraceId>> traces_;
};

}  // namespace fw::tk
