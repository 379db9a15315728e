/*
 * Shows a frame as a window item of a canvas and scrolls it with a bar; canvas and bar drive each
 * other through Tcl command prefixes. Two <Configure> bindings keep the sizes in step. Once the
 * page is filled, claim_wheel_and_traversal() puts a bind tag in front of the windows that exist
 * by then, and its traversal binding calls show() to bring the focused window into view.
 */
#include "tk/scrolling_page.hpp"

#include <algorithm>
#include <utility>

namespace fw::tk {
namespace {

// The windows below `window` that share its toplevel: a combo box's drop-down list, a toplevel
// of its own, keeps its bindings.
void collect_windows(const Widget& window, std::vector<Widget>& found) {
    // `window` may be an element of `found`, which push_back can move, so it must not be used once
    // the loop has begun.
    for (Widget& child : window.children()) {
        if (child.winfo("toplevel").str() == child.path()) continue;
        found.push_back(child);
        collect_windows(found.back(), found);
    }
}

// The dot keeps siblings apart: ".a.bc" is not inside ".a.b", but ".a.b.c" is.
bool inside(const std::string& path, const Widget& window) {
    return path == window.path() || path.starts_with(window.path() + ".");
}

// Notches of an event: X11 reports a wheel notch as button 4 (up) or 5 (down), other systems as
// a <MouseWheel> delta, positive up.
int notches_down(const Event& e) {
    if (e.num == 4) return -1;
    if (e.num == 5) return 1;
    // Only the sign counts: a delta of 240 still gives one notch up, and 0 gives none.
    return e.delta > 0 ? -1 : (e.delta < 0 ? 1 : 0);
}

}  // namespace

ScrollingPage::ScrollingPage(const Widget& parent, const std::string& background, const Args& page_options)
    : canvas_(Canvas::create(parent, {"-bg", background, "-highlightthickness", 0, "-borderwidth", 0})) {
    const Widget scroll =
        parent.create("ttk::scrollbar", {"-orient", "vertical", "-command", Obj::list(Args{canvas_, "yview"})});
    canvas_.configure({"-yscrollcommand", Obj::list(Args{scroll, "set"})});
    canvas_.pack({"-side", "left", "-fill", "both", "-expand", true});
    scroll.pack({"-side", "right", "-fill", "y"});
    page_ = canvas_.create("ttk::frame", page_options);
    page_item_ = canvas_.create_window(0, 0, {"-window", page_, "-anchor", "nw"});
    // The scroll region follows the page's height; the page follows the canvas's width.
    page_.bind("<Configure>", [canvas = canvas_](Event&) {
        if (const auto box = canvas.bbox("all")) canvas.set_scrollregion((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
    });
    canvas_.bind("<Configure>", [canvas = canvas_, item = page_item_](Event& e) {
        canvas.itemconfigure(item, {"-width", e.width});
    });
}

void ScrollingPage::claim_wheel_and_traversal(const std::vector<Widget>& own_wheel) const {
    // The serial keeps two pages on one interpreter from sharing a tag and so each other's
    // bindings.
    const std::string tag = "fw_page" + std::to_string(canvas_.interp().next_serial());
    const Interp& interp = canvas_.interp();
    for (const char* wheel : {"<Button-4>", "<Button-5>", "<MouseWheel>"}) {
        interp.bind_tag(
            tag, wheel,
            [canvas = canvas_, own_wheel](Event& e) {
                if (std::any_of(own_wheel.begin(), own_wheel.end(),
                                [&e](const Widget& keeper) { return inside(e.widget, keeper); })) {
                    // Returning without break_chain() lets the window's own wheel bindings run.
                    return;
                }
                if (const int notches = notches_down(e)) canvas.yview_scroll(notches, "units");
                e.break_chain();
            },
            canvas_.path());
    }
    interp.bind_tag(
        tag, "<<TraverseIn>>", [page = *this](Event& e) { page.show(Widget(page.canvas().interp(), e.widget)); },
        canvas_.path());
    std::vector<Widget> windows{canvas_, page_};
    collect_windows(page_, windows);
    for (const Widget& window : windows) window.put_bindtag_first(tag);
}

void ScrollingPage::show(const Widget& window) const {
    const int height = canvas_.winfo_int("height");
    const int page_height = page_.winfo_int("height");
    // An unmapped canvas is still 1 pixel high, and a page that fits has nothing to scroll.
    if (height <= 1 || page_height <= height) return;
    // Both screen positions move together when scrolling, so the difference is the window's fixed
    // offset in the page.
    const int top = window.winfo_int("rooty") - page_.winfo_int("rooty");
    const int bottom = top + window.winfo_int("height");
    const double visible_top = canvas_.canvasy(0);
    if (top < visible_top) {
        canvas_.yview_moveto(static_cast<double>(top) / page_height);
    } else if (bottom > visible_top + height) {
        // In a view of 400 on a page of 1000, a window from 700 to 740 gives min(700, 340), so the
        // view starts at 340. One from 300 to 800 is taller than the view and gives min(300, 400),
        // its top.
        canvas_.yview_moveto(static_cast<double>(std::min(top, bottom - height)) / page_height);
    }
}

}  // namespace fw::tk
