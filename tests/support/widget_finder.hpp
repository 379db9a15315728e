// Finding the windows of a widget tree by what they show, and waiting for a condition while the
// event loop runs. The tree may be the main window, a secondary window or a bare panel in a frame.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tk/tk.hpp"

namespace fw::testing {

using WidgetPick = std::function<bool(const tk::Widget&)>;

// An option's value, empty for a window without that option.
std::string option_or_empty(const tk::Widget& widget, std::string_view option);
// What a control shows: its text variable's value, else its -text.
std::string shown(const tk::Widget& widget);
bool is_label(const tk::Widget& widget);

// The one window of the matches; fails the test (and returns an empty widget) when there is none
// or more than one, so a test cannot drive the wrong control.
tk::Widget the_one(const std::vector<tk::Widget>& matches, const std::string& what);

// The windows below one window. Finders of one window fail the test as the_one() does.
class WidgetFinder {
public:
    // Whether the search enters the secondary windows below the top one.
    enum class Toplevels { entered, skipped };
    explicit WidgetFinder(tk::Widget top, Toplevels toplevels = Toplevels::entered);

    // Every window `pick` accepts, depth first in creation order.
    std::vector<tk::Widget> all(const WidgetPick& pick) const;
    std::vector<tk::Widget> all_of_class(const std::string& window_class) const;
    // The windows that show `text` (their text variable or -text).
    std::vector<tk::Widget> showing_all(const std::string& text) const;

    tk::Widget by_text(const std::string& text) const;          // -text of a label, button, check
    tk::Widget by_variable(const std::string& variable) const;  // -textvariable or -variable
    tk::Widget by_class(const std::string& window_class) const;
    // The one control whose shown text starts with `prefix`.
    tk::Widget showing(const std::string& prefix) const;
    // The control right of a gridded caption, and the one in the grid cell under it (a slider under
    // its name, say); captions are matched by what they show.
    tk::Widget field(const std::string& caption) const;
    tk::Widget field_under(const std::string& caption) const;
    // The read-outs (labels) right of gridded captions that show `caption`.
    std::vector<tk::Widget> readouts(const std::string& caption) const;
    // The window made right after the one label that shows `caption` (or `places` windows after
    // it): a field or read-out beside a caption, also in a row kept out of the grid.
    tk::Widget after_caption(const std::string& caption, int places = 1) const;

private:
    tk::Widget top_;
    Toplevels toplevels_;
};

// Runs the event loop until the condition holds (true) or the timeout passes (false); the condition
// may also be one outside the loop (a file, another process).
bool wait_until(const tk::Interp& interp, const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(10));
// The same wait inside a loop the test does not run (a dialog's, the program's own), where the
// interpreter's timers still do: calls `then` from a timer once the condition holds (true) or the
// timeout has passed (false).
void when_true(const tk::Interp& interp, std::function<bool()> done, std::function<void(bool held)> then,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace fw::testing
