// Tcl values as C++ objects. Every Tcl call of the program is a list of these, never a script
// built from text, so a value can never be read as Tcl code.
#pragma once

#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The Tcl types stay opaque outside the binding layer: only its own sources include <tcl.h>.
struct Tcl_Obj;
struct Tcl_Interp;

namespace fw::tk {

// A Tcl error raised by a call: its message is the interpreter's result, its code the
// interpreter's -errorcode list ("NONE" when the command set none).
class TclError : public std::runtime_error {
public:
    explicit TclError(const std::string& message, std::string error_code = "NONE")
        : std::runtime_error(message), error_code_(std::move(error_code)) {}
    const std::string& error_code() const noexcept { return error_code_; }

private:
    std::string error_code_;
};

// One reference-counted Tcl value. Converts implicitly from texts and numbers so calls read
// like Tcl: interp.call({"wm", "title", ".", title}).
class Obj {
public:
    Obj();                         // the empty text
    Obj(const char* text);         // NOLINT: implicit on purpose
    Obj(const std::string& text);  // NOLINT
    Obj(std::string_view text);    // NOLINT
    Obj(int value);                // NOLINT
    Obj(long value);               // NOLINT
    Obj(long long value);          // NOLINT
    Obj(unsigned long value);      // NOLINT: sizes
    Obj(double value);             // NOLINT
    template <class B>
    requires std::same_as<B, bool> Obj(B value) : Obj(from_bool(value)) {}  // NOLINT: only a real bool, never a pointer
    explicit Obj(Tcl_Obj* obj);                                             // takes a new reference
    Obj(const Obj& other);
    Obj(Obj&& other) noexcept;
    Obj& operator=(Obj other) noexcept;
    ~Obj();

    static Obj list(const std::vector<Obj>& items);  // a Tcl list of the items
    static Obj list(const std::vector<std::string>& items);
    static Obj list(const std::vector<double>& items);

    Tcl_Obj* get() const noexcept { return obj_; }
    std::string str() const;                      // the text form
    int as_int() const;                           // std::invalid_argument when not an integer
    double as_double() const;                     // std::invalid_argument when not a number
    bool as_bool() const;                         // std::invalid_argument when not a boolean
    std::vector<Obj> as_list() const;             // std::invalid_argument when not a list
    std::vector<std::string> as_strings() const;  // the list's elements as texts
    std::vector<int> as_ints() const;             // std::invalid_argument when one is no integer
    std::vector<double> as_doubles() const;       // std::invalid_argument when one is no number

private:
    static Obj from_bool(bool value);
    Tcl_Obj* obj_;
};

// The words of one call, or a flat option list ("-text", value, "-width", 12).
using Args = std::vector<Obj>;

// Puts the numbers into `list`: its elements are rewritten in place where it holds as many and
// neither it nor they are held elsewhere (Tk keeps none of a canvas's coordinates), which spares
// Tcl a new object per number; otherwise `list` becomes a new list.
void assign_doubles(Obj& list, const std::vector<double>& values);

// head followed by tail: a call's fixed words, then its caller's options.
Args concat(Args head, const Args& tail);

}  // namespace fw::tk
