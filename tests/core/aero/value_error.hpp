// The message of the value error a call raises, or "no value error".
#pragma once

#include <stdexcept>
#include <string>

namespace fw {

template <typename F>
std::string value_error_of(F&& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no value error";
}

}  // namespace fw
