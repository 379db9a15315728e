/*
 * Gives Tcl's reference-counted values C++ ownership: an Obj holds one reference, taken through
 * hold() on construction and given back by the destructor. A moved-from Obj holds a null pointer
 * instead, so it may be destroyed, assigned to or passed to assign_doubles(), but not copied or
 * read. The readers let Tcl convert the value without an interpreter to report to, and turn a
 * failure into std::invalid_argument; the typed vector readers go through as_list() first.
 */
#include "tk/obj.hpp"

#include <algorithm>
#include <utility>

#include <tcl.h>

namespace fw::tk {
namespace {

// A fresh Tcl value has a count of zero, so this first reference is what makes the Obj its owner.
Tcl_Obj* hold(Tcl_Obj* obj) {
    Tcl_IncrRefCount(obj);
    return obj;
}

Tcl_Obj* text_obj(std::string_view text) {
    return hold(Tcl_NewStringObj(text.data(), static_cast<int>(text.size())));
}

}  // namespace

Obj::Obj() : obj_(hold(Tcl_NewObj())) {}
// A null pointer becomes the empty text, as a string_view must not be built from one.
Obj::Obj(const char* text) : obj_(text_obj(text == nullptr ? std::string_view() : std::string_view(text))) {}
Obj::Obj(const std::string& text) : obj_(text_obj(text)) {}
Obj::Obj(std::string_view text) : obj_(text_obj(text)) {}
Obj::Obj(int value) : obj_(hold(Tcl_NewWideIntObj(value))) {}
Obj::Obj(long value) : obj_(hold(Tcl_NewWideIntObj(value))) {}
Obj::Obj(long long value) : obj_(hold(Tcl_NewWideIntObj(value))) {}
Obj::Obj(unsigned long value) : obj_(hold(Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(value)))) {}
Obj::Obj(double value) : obj_(hold(Tcl_NewDoubleObj(value))) {}
Obj::Obj(Tcl_Obj* obj) : obj_(hold(obj != nullptr ? obj : Tcl_NewObj())) {}
Obj::Obj(const Obj& other) : obj_(hold(other.obj_)) {}
Obj::Obj(Obj&& other) noexcept : obj_(std::exchange(other.obj_, nullptr)) {}

// The parameter is already a copy or a moved value; after the swap its destructor releases the old
// one, so self-assignment works too.
Obj& Obj::operator=(Obj other) noexcept {
    std::swap(obj_, other.obj_);
    return *this;
}

Obj::~Obj() {
    if (obj_ != nullptr) {
        Tcl_DecrRefCount(obj_);
    }
}

Obj Obj::from_bool(bool value) {
    return Obj(Tcl_NewBooleanObj(value ? 1 : 0));
}

template <class Items>
static Obj make_list(const Items& items) {
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (const auto& item : items) {
        Obj element(item);
        // The list takes its own reference, so the element outlives this Obj and, when made from a
        // number, ends up held by the list alone.
        Tcl_ListObjAppendElement(nullptr, list, element.get());
    }
    return Obj(list);
}

Obj Obj::list(const std::vector<Obj>& items) {
    return make_list(items);
}
Obj Obj::list(const std::vector<std::string>& items) {
    return make_list(items);
}
Obj Obj::list(const std::vector<double>& items) {
    return make_list(items);
}

void assign_doubles(Obj& list, const std::vector<double>& values) {
    Tcl_Obj* raw = list.get();
    int count = 0;
    Tcl_Obj** numbers = nullptr;
    // Tcl_SetDoubleObj() panics on a shared value, so one element held elsewhere, or twice in this
    // list, sends the whole call to the rebuild below.
    if (raw != nullptr && !Tcl_IsShared(raw) && Tcl_ListObjGetElements(nullptr, raw, &count, &numbers) == TCL_OK &&
        static_cast<std::size_t>(count) == values.size() &&
        std::none_of(numbers, numbers + count, [](Tcl_Obj* n) { return Tcl_IsShared(n) != 0; })) {
        for (int i = 0; i < count; ++i) Tcl_SetDoubleObj(numbers[i], values[static_cast<std::size_t>(i)]);
        // The list may have cached its text, which would still show the old numbers.
        Tcl_InvalidateStringRep(raw);
        return;
    }
    list = Obj::list(values);
}

std::string Obj::str() const {
    int length = 0;
    const char* text = Tcl_GetStringFromObj(obj_, &length);
    return std::string(text, static_cast<std::size_t>(length));
}

int Obj::as_int() const {
    int value = 0;
    if (Tcl_GetIntFromObj(nullptr, obj_, &value) != TCL_OK) {
        throw std::invalid_argument("expected integer but got \"" + str() + "\"");
    }
    return value;
}

double Obj::as_double() const {
    double value = 0.0;
    if (Tcl_GetDoubleFromObj(nullptr, obj_, &value) != TCL_OK) {
        throw std::invalid_argument("expected floating-point number but got \"" + str() + "\"");
    }
    return value;
}

bool Obj::as_bool() const {
    int value = 0;
    if (Tcl_GetBooleanFromObj(nullptr, obj_, &value) != TCL_OK) {
        throw std::invalid_argument("expected boolean value but got \"" + str() + "\"");
    }
    return value != 0;
}

std::vector<Obj> Obj::as_list() const {
    int count = 0;
    Tcl_Obj** elements = nullptr;
    if (Tcl_ListObjGetElements(nullptr, obj_, &count, &elements) != TCL_OK) {
        throw std::invalid_argument("expected a list but got \"" + str() + "\"");
    }
    // The array belongs to the list; each Obj takes its own reference, so the result outlives the
    // list.
    return std::vector<Obj>(elements, elements + count);
}

Args concat(Args head, const Args& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::vector<std::string> Obj::as_strings() const {
    std::vector<std::string> texts;
    for (const Obj& item : as_list()) {
        texts.push_back(item.str());
    }
    return texts;
}

std::vector<int> Obj::as_ints() const {
    std::vector<int> values;
    for (const Obj& item : as_list()) {
        values.push_back(item.as_int());
    }
    return values;
}

std::vector<double> Obj::as_doubles() const {
    std::vector<double> values;
    for (const Obj& item : as_list()) {
        values.push_back(item.as_double());
    }
    return values;
}

}  // namespace fw::tk
