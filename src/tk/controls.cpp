#include "tk/controls.hpp"

#include <utility>

#include "tk/variables.hpp"

namespace fw::tk {

Combobox Combobox::create(const Widget& parent, const Args& options) {
    return Combobox(parent.create("ttk::combobox", options));
}
void Combobox::values(const std::vector<std::string>& items) const {
    configure({"-values", Obj::list(items)});
}
std::vector<std::string> Combobox::values() const {
    return cget("-values").as_strings();
}
int Combobox::current() const {
    return call({"current"}).as_int();
}
void Combobox::current(int index) const {
    call({"current", index});
}
std::string Combobox::get() const {
    return call({"get"}).str();
}
void Combobox::set(std::string_view text) const {
    call({"set", text});
}

Text Text::create(const Widget& parent, const Args& options) {
    return Text(parent.create("text", options));
}

void Text::set_editable(bool editable) const {
    configure({"-state", editable ? "normal" : "disabled"});
}
void Text::replace_all(std::string_view content) const {
    const std::string state = cget("-state").str();
    if (state != "normal") {
        configure({"-state", "normal"});
    }
    call({"delete", "1.0", "end"});
    call({"insert", "1.0", content});
    if (state != "normal") {
        configure({"-state", state});
    }
}

std::string Text::read_all() const {
    return call({"get", "1.0", "end-1c"}).str();
}

void Text::tab_traverses() const {
    // Tk's own traversal: the window before the focus hears <<TraverseOut>>, the next <<TraverseIn>>.
    const auto traverse = [text = *this](const char* neighbour) {
        return [text, neighbour](Event& e) {
            const Obj next = text.interp().call({neighbour, text});
            if (!next.str().empty()) text.interp().call({"tk::TabToWindow", next});
            e.break_chain();
        };
    };
    bind("<Tab>", traverse("tk_focusNext"));
    // X11 reports Shift+Tab as ISO_Left_Tab on most keyboards.
    for (const char* back : {"<Shift-Tab>", "<ISO_Left_Tab>"}) bind(back, traverse("tk_focusPrev"));
}

Listbox Listbox::create(const Widget& parent, const Args& options) {
    return Listbox(parent.create("listbox", options));
}
void Listbox::clear() const {
    // Tk's delete measures every line it removes, which costs as much as inserting it. A listbox
    // handed an empty list variable drops its lines unmeasured; it is let go of at once, while
    // the list is empty, so that nothing measures the lines inserted next twice. The selection
    // and the view are what delete would leave.
    selection_clear();
    const StringVar empty(interp(), "");
    configure({"-listvariable", empty.name()});
    configure({"-listvariable", ""});
    call({"yview", 0});
    call({"activate", 0});
}
void Listbox::set_items(const std::vector<std::string>& items) const {
    clear();
    if (!items.empty()) {
        Args words{"insert", "end"};
        words.insert(words.end(), items.begin(), items.end());
        call(words);
    }
}
int Listbox::size() const {
    return call({"size"}).as_int();
}
std::string Listbox::get(int index) const {
    return call({"get", index}).str();
}
std::vector<int> Listbox::curselection() const {
    return call({"curselection"}).as_ints();
}
void Listbox::selection_set(int first, std::optional<int> last) const {
    call({"selection", "set", first, last.value_or(first)});
}
void Listbox::selection_clear() const {
    call({"selection", "clear", 0, "end"});
}
void Listbox::insert(int index, std::span<const std::string> items) const {
    Args words{"insert", index};
    words.insert(words.end(), items.begin(), items.end());
    call(words);
}
void Listbox::see(int index) const {
    call({"see", index});
}
void Listbox::activate(int index) const {
    call({"activate", index});
}
void Listbox::activate_last() const {
    call({"activate", "end"});
}
void Listbox::yview_moveto(double fraction) const {
    call({"yview", "moveto", fraction});
}

PanedWindow PanedWindow::create(const Widget& parent, const Args& options) {
    return PanedWindow(parent.create("ttk::panedwindow", options));
}
void PanedWindow::add(const Widget& pane, int weight) const {
    call({"add", pane, "-weight", weight});
}
int PanedWindow::sash_position(int index) const {
    return call({"sashpos", index}).as_int();
}
void PanedWindow::set_sash_position(int index, int position) const {
    call({"sashpos", index, position});
}

}  // namespace fw::tk
