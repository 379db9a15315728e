/*
 * Blocks on an XSync round trip over the main window's display connection, and throws when Tk is
 * absent.
 */
#include "tk/display_sync.hpp"

#include <stdexcept>

#include <tk.h>

namespace fw::tk {

void sync_display(const Interp& interp) {
    const Tk_Window main_window = Tk_MainWindow(interp.raw());
    if (main_window == nullptr) throw std::runtime_error("Tk is not loaded in this interpreter");
    // False leaves the events already queued in place for Tk to handle.
    XSync(Tk_Display(main_window), False);
}

}  // namespace fw::tk
