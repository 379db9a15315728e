// The application object of the main window. Its methods are grouped by topic, one source file
// per group; for now it builds the titled, empty main window on the root.
#pragma once

#include "tk/interp.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

class App {
public:
    // Builds the main window on `root`; errors reach the caller. The object must outlive the
    // event loop of the root's interpreter.
    explicit App(tk::Widget root);

    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const tk::Widget& root() const { return root_; }

private:
    tk::Widget root_;
};

}  // namespace fw::gui
