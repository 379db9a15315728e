/*
 * Walks the tree of Tk windows below a top window and keeps those a predicate accepts; the lookups
 * differ in the predicate and in what they do with the matches. Lookups for a single widget pass
 * their list through the_one(), which turns no match or several into a test failure and an empty
 * widget. Caption lookups first find the widgets showing the caption, then go on from each one's
 * grid cell or place among its siblings. The waits at the end run on the interpreter's timers:
 * wait_until() runs the event loop itself, while when_true() returns at once and needs a loop
 * running elsewhere.
 */
#include "support/widget_finder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace fw::testing {
namespace {

using Toplevels = WidgetFinder::Toplevels;

// Depth first, a parent before its children; `parent` itself is not offered to `pick`, and a
// rejected widget's children are still searched.
void collect(const tk::Widget& parent, const WidgetPick& pick, Toplevels toplevels, std::vector<tk::Widget>& out) {
    for (const tk::Widget& child : parent.children()) {
        // A toplevel is its own "winfo toplevel". Skipping it before the recursion leaves out
        // everything inside it too.
        if (toplevels == Toplevels::skipped && child.winfo("toplevel").str() == child.path()) continue;
        if (pick(child)) out.push_back(child);
        collect(child, pick, toplevels, out);
    }
}

// The windows gridded beside the captions, in their row right of them or in the cell under them:
// the controls, or the read-out labels.
enum class Beside { right, below };
enum class Kind { control, readout };
// A caption at row 2, column 0 with columnspan 2 looks right at row 2, column 2, and below at row
// 3, column 0. Two captions with the same text both add their neighbours, so the_one() reports the
// ambiguity.
std::vector<tk::Widget> gridded_beside(const std::vector<tk::Widget>& captions, Beside where, Kind kind) {
    std::vector<tk::Widget> found;
    for (const tk::Widget& caption : captions) {
        const auto cell = caption.grid_info();
        if (!cell) continue;  // a caption stands in a grid beside its control
        // The cell numbers count in the grid's container, which Tk allows to be another window
        // than the caption's parent.
        const tk::Widget parent(caption.interp(), cell->in);
        const int row = where == Beside::below ? cell->row + cell->rowspan : cell->row;
        const int column = where == Beside::right ? cell->column + cell->columnspan : cell->column;
        for (const tk::Widget& w : parent.grid_slaves(row, column)) {
            if (is_label(w) == (kind == Kind::readout)) found.push_back(w);
        }
    }
    return found;
}

}  // namespace

std::string option_or_empty(const tk::Widget& widget, std::string_view option) {
    try {
        return widget.cget(option).str();
    } catch (const tk::TclError&) {
        return {};  // the widget has no such option
    }
}

// A text variable wins even when its value is empty. The "::" reads it as a global, whatever
// namespace is current.
std::string shown(const tk::Widget& widget) {
    const std::string variable = option_or_empty(widget, "-textvariable");
    if (!variable.empty()) return widget.interp().call({"set", "::" + variable}).str();
    return option_or_empty(widget, "-text");
}

bool is_label(const tk::Widget& widget) {
    const std::string window_class = widget.winfo("class").str();
    return window_class == "TLabel" || window_class == "Label";
}

tk::Widget the_one(const std::vector<tk::Widget>& matches, const std::string& what) {
    if (matches.size() == 1) return matches.front();
    // A non-fatal failure: the test runs on with the empty widget.
    ADD_FAILURE() << matches.size() << " windows match " << what;
    return {};
}

WidgetFinder::WidgetFinder(tk::Widget top, Toplevels toplevels) : top_(std::move(top)), toplevels_(toplevels) {}

std::vector<tk::Widget> WidgetFinder::all(const WidgetPick& pick) const {
    std::vector<tk::Widget> found;
    if (top_) {
        collect(top_, pick, toplevels_, found);
    } else {
        ADD_FAILURE() << "no window to search";
    }
    return found;
}

std::vector<tk::Widget> WidgetFinder::all_of_class(const std::string& window_class) const {
    return all([&](const tk::Widget& w) { return w.winfo("class").str() == window_class; });
}

std::vector<tk::Widget> WidgetFinder::showing_all(const std::string& text) const {
    return all([&](const tk::Widget& w) { return shown(w) == text; });
}

// Compares the -text option alone, whereas showing() and the caption lookups prefer the text
// variable's value.
tk::Widget WidgetFinder::by_text(const std::string& text) const {
    return the_one(all([&](const tk::Widget& w) { return option_or_empty(w, "-text") == text; }),
                   "text \"" + text + "\" in " + top_.path());
}

tk::Widget WidgetFinder::by_variable(const std::string& variable) const {
    const auto bound = [&](const tk::Widget& w) {
        return option_or_empty(w, "-textvariable") == variable || option_or_empty(w, "-variable") == variable;
    };
    return the_one(all(bound), "variable " + variable + " in " + top_.path());
}

tk::Widget WidgetFinder::by_class(const std::string& window_class) const {
    return the_one(all_of_class(window_class), "class " + window_class + " in " + top_.path());
}

tk::Widget WidgetFinder::showing(const std::string& prefix) const {
    return the_one(all([&](const tk::Widget& w) { return shown(w).starts_with(prefix); }),
                   "a text starting \"" + prefix + "\" in " + top_.path());
}

tk::Widget WidgetFinder::field(const std::string& caption) const {
    return the_one(gridded_beside(showing_all(caption), Beside::right, Kind::control),
                   "the field of \"" + caption + "\" in " + top_.path());
}

tk::Widget WidgetFinder::field_under(const std::string& caption) const {
    return the_one(gridded_beside(showing_all(caption), Beside::below, Kind::control),
                   "the control under \"" + caption + "\" in " + top_.path());
}

// Hands back the whole list, so finding none is no failure here.
std::vector<tk::Widget> WidgetFinder::readouts(const std::string& caption) const {
    return gridded_beside(showing_all(caption), Beside::right, Kind::readout);
}

tk::Widget WidgetFinder::after_caption(const std::string& caption, int places) const {
    std::vector<tk::Widget> matches;
    for (const tk::Widget& w : all([&](const tk::Widget& w) { return is_label(w) && shown(w) == caption; })) {
        const std::vector<tk::Widget> siblings = tk::Widget(w.interp(), w.winfo("parent").str()).children();
        const auto at = std::find(siblings.begin(), siblings.end(), w);
        // With five siblings and the caption at index 3, the distance to the end is 2: one place
        // on gives index 4, two places on is past the end and adds no match.
        if (at != siblings.end() && siblings.end() - at > places) matches.push_back(*(at + places));
    }
    return the_one(matches, "the window after \"" + caption + "\" in " + top_.path());
}

namespace {

// How often a wait looks at a condition that no event of the loop may change.
constexpr int kLookEveryMs = 20;

}  // namespace

bool wait_until(const tk::Interp& interp, const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    // Ticks wake the loop, so a condition outside it (a file, another process) is looked at too.
    struct Ticks {
        const tk::Interp& interp;
        tk::TimerId next{};
        void schedule() {
            next = interp.after(kLookEveryMs, [this] { schedule(); });
        }
        // The pending timer holds `this`, so it must be cancelled before the object leaves the
        // stack.
        ~Ticks() { interp.after_cancel(next); }
    } ticks{interp};
    ticks.schedule();
    return interp.run_until(done, timeout);
}

namespace {

// Each look is a one-shot timer that sets up the next, so `then` runs once. With a 50 ms timeout
// the looks come at about 20, 40 and 60 ms, and the last one gives up.
void look_until(const tk::Interp& interp, std::function<bool()> done, std::function<void(bool)> then,
                std::chrono::steady_clock::time_point deadline) {
    interp.after(kLookEveryMs, [interp, done = std::move(done), then = std::move(then), deadline]() mutable {
        const bool held = done();
        // The condition is looked at before the clock, so one that holds at the last look counts
        // even past the deadline.
        if (held || std::chrono::steady_clock::now() >= deadline) {
            then(held);
        } else {
            look_until(interp, std::move(done), std::move(then), deadline);
        }
    });
}

}  // namespace

// Both functions run later from the event loop, so whatever they refer to must live until `then`
// has run. The deadline is fixed here once; later looks do not extend it.
void when_true(const tk::Interp& interp, std::function<bool()> done, std::function<void(bool held)> then,
               std::chrono::milliseconds timeout) {
    look_until(interp, std::move(done), std::move(then), std::chrono::steady_clock::now() + timeout);
}

}  // namespace fw::testing
