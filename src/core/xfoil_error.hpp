// Failures of an XFOIL run that the status line tells apart. Each carries its kind, so the status
// never depends on the words of a message; every other failure of a run is a plain error.
#pragma once

#include <stdexcept>
#include <string>

namespace fw {

enum class XfoilFailure {
    executable_missing,  // no XFOIL executable, also after provisioning
    invalid_geometry,    // a section XFOIL cannot analyse (curved, mirrored about Y, degenerate)
    no_polar_file,       // XFOIL ended cleanly but wrote no polar file
    no_valid_rows,       // the polar file holds no usable row
    non_converged,       // a non-zero exit, or no row on the requested angle's side of zero
    timeout,             // the attempt's time limit was reached and XFOIL was killed
};

class XfoilError : public std::runtime_error {
public:
    // The kind's own message ("xfoil_missing", "timeout", "XFOIL did not produce a polar file." ...).
    explicit XfoilError(XfoilFailure kind);
    XfoilError(XfoilFailure kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    XfoilFailure kind() const noexcept { return kind_; }

private:
    XfoilFailure kind_;
};

}  // namespace fw
