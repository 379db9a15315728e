/*
 * Gives each failure kind its default text and builds the exception from it, so that a caller can
 * throw with the kind alone.
 */
#include "core/xfoil_error.hpp"

namespace fw {
namespace {

const char* default_message(XfoilFailure kind) {
    switch (kind) {
    case XfoilFailure::executable_missing:
        return "xfoil_missing";
    case XfoilFailure::invalid_geometry:
        return "invalid_geometry";
    case XfoilFailure::no_polar_file:
        return "XFOIL did not produce a polar file.";
    case XfoilFailure::no_valid_rows:
        return "XFOIL produced no valid polar rows.";
    case XfoilFailure::non_converged:
        return "non_converged";
    case XfoilFailure::timeout:
        return "timeout";
    }
    // Reached only by a value outside the enumerators; each listed kind returns above.
    return "xfoil_error";
}

}  // namespace

// The base is initialised first, so the text is chosen from the parameter, not from kind_.
XfoilError::XfoilError(XfoilFailure kind) : std::runtime_error(default_message(kind)), kind_(kind) {}

}  // namespace fw
