/*
 * Each method builds one Tcl command as a list of typed words, sends it to the widget through call
 * and converts the reply where there is one. Items live in Tk alone: this class stores no ids,
 * tags or coordinates, which is why even methods that change the canvas are const. tag_bind is the
 * one that also leaves something in the interpreter, a command whose lifetime has to be tied to
 * the canvas.
 */
#include "tk/canvas.hpp"

#include <utility>

#include "tk/interp_state.hpp"

namespace fw::tk {
Canvas::Canvas(Widget widget) : Widget(std::move(widget)) {}

Canvas Canvas::create(const Widget& parent, const Args& options) {
    return Canvas(parent.create("canvas", options));
}

int Canvas::create_line(const std::vector<double>& coords, const Args& options) const {
    // The coordinates travel as one list word, which Tk accepts in place of separate numbers, and
    // the options follow them. Tk rejects a line of fewer than two points.
    return call(concat({"create", "line", Obj::list(coords)}, options)).as_int();
}
int Canvas::create_polygon(const std::vector<double>& coords, const Args& options) const {
    return call(concat({"create", "polygon", Obj::list(coords)}, options)).as_int();
}
int Canvas::create_rectangle(double x0, double y0, double x1, double y1, const Args& options) const {
    return call(concat({"create", "rectangle", x0, y0, x1, y1}, options)).as_int();
}
int Canvas::create_oval(double x0, double y0, double x1, double y1, const Args& options) const {
    return call(concat({"create", "oval", x0, y0, x1, y1}, options)).as_int();
}
int Canvas::create_text(double x, double y, const Args& options) const {
    return call(concat({"create", "text", x, y}, options)).as_int();
}
int Canvas::create_window(double x, double y, const Args& options) const {
    return call(concat({"create", "window", x, y}, options)).as_int();
}

void Canvas::itemconfigure(const Obj& item, const Args& options) const {
    call(concat({"itemconfigure", item}, options));
}
// If a tag names several items, Tk answers for the lowest one in the stacking order.
Obj Canvas::itemcget(const Obj& item, std::string_view option) const {
    return call({"itemcget", item, option});
}
std::vector<double> Canvas::coords(const Obj& item) const {
    return call({"coords", item}).as_doubles();
}
void Canvas::set_coords(const Obj& item, const std::vector<double>& coords) const {
    call({"coords", item, Obj::list(coords)});
}
void Canvas::delete_items(const Obj& item) const {
    call({"delete", item});
}
void Canvas::move(const Obj& item, double dx, double dy) const {
    call({"move", item, dx, dy});
}
// Items sharing the tag keep their order among themselves on the way to the top.
void Canvas::raise_items(const Obj& item) const {
    call({"raise", item});
}
void Canvas::lower_items(const Obj& item) const {
    call({"lower", item});
}
void Canvas::addtag_withtag(std::string_view new_tag, const Obj& item) const {
    call({"addtag", new_tag, "withtag", item});
}
// Takes the tag off the items; the items themselves stay.
void Canvas::dtag(const Obj& item, std::string_view tag) const {
    call({"dtag", item, tag});
}
// The ids come in stacking order, lowest first, and the list is empty when nothing matches.
std::vector<int> Canvas::find_withtag(const Obj& item) const {
    return call({"find", "withtag", item}).as_ints();
}
std::vector<int> Canvas::find_overlapping(double x0, double y0, double x1, double y1) const {
    return call({"find", "overlapping", x0, y0, x1, y1}).as_ints();
}
std::vector<std::string> Canvas::gettags(const Obj& item) const {
    return call({"gettags", item}).as_strings();
}

std::optional<std::array<int, 4>> Canvas::bbox(const Obj& item) const {
    const std::vector<Obj> box = call({"bbox", item}).as_list();
    // Tk answers with an empty string when there is nothing to enclose, so the list has no four
    // numbers to read.
    if (box.size() != 4) {
        return std::nullopt;
    }
    return std::array<int, 4>{box[0].as_int(), box[1].as_int(), box[2].as_int(), box[3].as_int()};
}

void Canvas::tag_bind(const Obj& item, const std::string& sequence, EventHandler handler) const {
    // The command lives as long as the canvas, or until the binding is replaced (a redraw).
    const std::string script = interp().event_script(std::move(handler), path());
    // The script starts with the name of its command, so the text before the first space is what
    // has to be deleted later.
    const std::string name = script.substr(0, script.find(' '));
    try {
        call({"bind", item, sequence, script});
    } catch (...) {
        // After a failed bind no binding refers to the new command, so it is removed before the
        // error goes on.
        interp().delete_command(name);
        throw;
    }
    // Recorded only once the bind has worked. The key joins item and sequence, such as "tag 7
    // <Button-1>", so bindings of other items or sequences keep their own commands.
    interp().state()->keep_binding_command(path(), "tag " + item.str() + " " + sequence, name, false);
}

void Canvas::set_scrollregion(double x0, double y0, double x1, double y1) const {
    // The option takes a single value, hence one list of four numbers.
    configure({"-scrollregion", Obj::list(std::vector<double>{x0, y0, x1, y1})});
}
std::pair<double, double> Canvas::yview() const {
    const std::vector<double> view = call({"yview"}).as_doubles();
    // A window 250 pixels high at the top of a region of 1000 gives 0 and 0.25. A reply of another
    // length is read as everything being visible.
    return view.size() == 2 ? std::pair{view[0], view[1]} : std::pair{0.0, 1.0};
}
void Canvas::yview_moveto(double fraction) const {
    call({"yview", "moveto", fraction});
}
void Canvas::yview_scroll(int count, std::string_view what) const {
    call({"yview", "scroll", count, what});
}
// Converts a window position, such as that of a mouse event, to canvas coordinates: with the view
// scrolled 300 pixels to the right, 10 becomes 310.
double Canvas::canvasx(double screen_x) const {
    return call({"canvasx", screen_x}).as_double();
}
double Canvas::canvasy(double screen_y) const {
    return call({"canvasy", screen_y}).as_double();
}

}  // namespace fw::tk
