// A page that scrolls up and down, for a window taller than the screen may show: a plain canvas
// with a themed scroll bar at its right, showing one themed frame, the page, as wide as the canvas.
#pragma once

#include <string>
#include <vector>

#include "tk/canvas.hpp"
#include "tk/widget.hpp"

namespace fw::tk {

class ScrollingPage {
public:
    ScrollingPage() = default;  // no page
    // Packs the canvas (filling `parent`) and its scroll bar into `parent`. The scroll region
    // follows the page's height, so the bar always spans exactly the page.
    ScrollingPage(const Widget& parent, const std::string& background, const Args& page_options);

    const Canvas& canvas() const { return canvas_; }
    const Widget& page() const { return page_; }
    int page_item() const { return page_item_; }  // the canvas's window item that shows the page

    // For a filled page: the wheel over the page or any window on it scrolls the page, ahead of the
    // windows' own wheel bindings (a combo box or a spin box would change its value under a pointer
    // the page scrolls along), except over the windows of `own_wheel` and theirs, which keep it (a
    // text that scrolls itself, a plot that zooms); and the keyboard's traversal to a window outside
    // the visible part scrolls the page to show it. Windows made on the page later are left out.
    void claim_wheel_and_traversal(const std::vector<Widget>& own_wheel) const;
    // Scrolls the least that shows a window of the page whole (its top, if it is taller than the
    // view); nothing when it is in view already.
    void show(const Widget& window) const;

private:
    Canvas canvas_;
    int page_item_ = 0;
    Widget page_;
};

}  // namespace fw::tk
