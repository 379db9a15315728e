#include "foilwright/gui/widgets/secondary_window.hpp"

#include <exception>
#include <utility>

namespace fw::gui {

SecondaryWindow::SecondaryWindow(std::function<void()> forget) : forget_(std::move(forget)) {}

SecondaryWindow::~SecondaryWindow() {
    forget_ = nullptr;
    // A shut-down interpreter has destroyed the window already.
    if (window_ && window_.interp().alive()) window_.interp().try_call({"destroy", window_});
}

bool SecondaryWindow::raise() {
    if (!window_) return false;
    try {
        if (window_.exists()) {
            window_.raise();
            window_.focus_force();
            return true;
        }
    } catch (const std::exception&) {
        // Treated as a window that is gone.
    }
    forget(window_);
    return false;
}

void SecondaryWindow::create(const tk::Widget& parent, const SecondaryWindowLook& look,
                             const std::function<void(const tk::Widget&)>& build) {
    const tk::Widget window = parent.create("toplevel", {"-background", look.background});
    window_ = window;
    // However the window goes (its close request, a destroyed parent, the program's end), its
    // references go with it; an older window going late leaves a newer one's alone.
    window.on_destroyed([this, window] { forget(window); });
    try {
        window.title(look.title);
        window.set_icon_photo(look.icon);
        window.protocol("WM_DELETE_WINDOW", [this] { close(); });
        build(window);
    } catch (...) {
        // A half-built window would only be raised by the next request instead of being built whole;
        // the build's error is the one to report, not a failed destroy.
        forget(window);
        window.interp().try_call({"destroy", window});
        throw;
    }
}

void SecondaryWindow::close() {
    if (!window_) return;
    const tk::Widget window = window_;
    forget(window);
    window.destroy();
}

void SecondaryWindow::forget(const tk::Widget& window) {
    if (!window || window_ != window) return;
    window_ = {};
    if (forget_) forget_();
}

}  // namespace fw::gui
