// Waiting on the X server, for timing what it draws. Apart from the rest of the layer, so only the
// benchmarks that use it link Xlib.
#pragma once

#include "tk/interp.hpp"

namespace fw::tk {

// Returns once the X server has carried out every request sent so far.
void sync_display(const Interp& interp);

}  // namespace fw::tk
