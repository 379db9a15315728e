// Typed calls for the widgets the windows drive most: combobox, text, listbox and paned window. Any other
// subcommand stays available through Widget::call.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tk/widget.hpp"

namespace fw::tk {

// ttk::combobox
class Combobox : public Widget {
public:
    Combobox() = default;
    explicit Combobox(Widget widget) : Widget(std::move(widget)) {}
    static Combobox create(const Widget& parent, const Args& options = {});
    using Widget::create;

    void values(const std::vector<std::string>& items) const;  // -values, each item verbatim
    std::vector<std::string> values() const;
    int current() const;  // index of the shown value in the list, -1 when it is none of them
    void current(int index) const;
    std::string get() const;
    void set(std::string_view text) const;
};

// A Tk text widget.
class Text : public Widget {
public:
    Text() = default;
    explicit Text(Widget widget) : Widget(std::move(widget)) {}
    static Text create(const Widget& parent, const Args& options = {});
    using Widget::create;

    // Takes typed text, or refuses it while still showing and selecting its content (read-only).
    void set_editable(bool editable) const;
    // Replaces the whole content, also of a read-only widget, which stays so.
    void replace_all(std::string_view content) const;
    std::string read_all() const;  // the content without the newline Tk keeps at the end
    // Tab and Shift+Tab move the focus on, as they do from any other window, where the text's class
    // would insert a tab and keep the focus.
    void tab_traverses() const;
};

// A Tk listbox.
class Listbox : public Widget {
public:
    Listbox() = default;
    explicit Listbox(Widget widget) : Widget(std::move(widget)) {}
    static Listbox create(const Widget& parent, const Args& options = {});
    using Widget::create;

    // Removes every item, quickly for long lists. Item options set through itemconfigure are not
    // part of this class and stay with their indices.
    void clear() const;
    void set_items(const std::vector<std::string>& items) const;  // replaces every item
    int size() const;
    std::string get(int index) const;
    std::vector<int> curselection() const;  // selected indices, ascending
    void selection_set(int first, std::optional<int> last = std::nullopt) const;
    void selection_clear() const;  // of every item
    // Inserts items before the item at `index`; at the end for an index past the last.
    void insert(int index, std::span<const std::string> items) const;
    void see(int index) const;       // scrolls the list so that the item is in view
    void activate(int index) const;  // the item that the keyboard moves from
    void activate_last() const;
    void yview_moveto(double fraction) const;  // the fraction of the list above the view
};

// A ttk::panedwindow: panes side by side (or stacked) with a movable divider, a sash, between each two.
class PanedWindow : public Widget {
public:
    PanedWindow() = default;
    explicit PanedWindow(Widget widget) : Widget(std::move(widget)) {}
    static PanedWindow create(const Widget& parent, const Args& options = {});
    using Widget::create;

    // Adds `pane` after the others; a resize shares extra room out by the panes' weights.
    void add(const Widget& pane, int weight) const;
    // The sash's position in pixels from the window's left (or top) edge.
    int sash_position(int index) const;
    void set_sash_position(int index, int position) const;
};

}  // namespace fw::tk
