// The lifecycle every secondary window of the main window shares: at most one open at a time,
// raised when asked for again, a failed build destroyed whole, its owner's references dropped
// however it goes, and the window destroyed with the object that owns it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "tk/widget.hpp"

namespace fw::gui {

// What every secondary window gets before its content is built.
struct SecondaryWindowLook {
    std::string_view title;
    std::string background;
    std::filesystem::path icon;  // a missing or unreadable icon leaves the toolkit's own
};

class SecondaryWindow {
public:
    // `forget` drops the owner's references into the window's widgets when the window goes.
    explicit SecondaryWindow(std::function<void()> forget = {});
    // Destroys the open window, and with it every command and binding of its widgets; `forget`
    // does not run then, since the owner is on its way out too.
    ~SecondaryWindow();
    SecondaryWindow(const SecondaryWindow&) = delete;
    SecondaryWindow& operator=(const SecondaryWindow&) = delete;

    // Raises and focuses the open window and says so. A window that is gone, or that cannot be
    // raised, is forgotten, so the caller builds a new one.
    bool raise();
    // Builds a new toplevel under `parent`: its look, and a close request of the window manager
    // that closes it; then `build` fills it. A build that fails destroys the half-built window, so
    // the next request builds it anew, and the error reaches the caller.
    void create(const tk::Widget& parent, const SecondaryWindowLook& look,
                const std::function<void(const tk::Widget&)>& build);
    // Destroys the window; the references are forgotten also when that fails.
    void close();

    // The open window, or no window.
    const tk::Widget& window() const { return window_; }

private:
    void forget(const tk::Widget& window);

    std::function<void()> forget_;
    tk::Widget window_;
};

}  // namespace fw::gui
