/*
 * Turns method calls on a window path into Tcl commands run through the widget's interpreter, and
 * their results into C++ values. A Widget is only a handle: copies name the same window, and
 * dropping one destroys nothing. OwnedWidget adds ownership and destroys the window when it is
 * reset, assigned over or goes. Handlers become named Tcl commands tied to the path, and that name
 * is what Tk options and wm receive. Tcl errors come out as exceptions except in the noexcept
 * methods and exists().
 */
#include "tk/widget.hpp"

#include <stdexcept>
#include <utility>

#include "tk/interp_state.hpp"

namespace fw::tk {
namespace {

// grid info gives one number for equal sides, else a list of two.
Padding padding(const Obj& value) {
    // A value of "5" gives {5, 5} and "2 8" gives {2, 8}; an empty list or three amounts throw.
    const std::vector<Obj> sides = value.as_list();
    if (sides.size() == 1) {
        return {sides[0].as_int(), sides[0].as_int()};
    }
    if (sides.size() == 2) {
        return {sides[0].as_int(), sides[1].as_int()};
    }
    throw std::invalid_argument("expected one or two pad amounts but got \"" + value.str() + "\"");
}

// Writes two elements even for equal sides, so {5, 5} becomes "5 5", which grid reads the same as
// "5".
Obj padding_obj(const Padding& pad) {
    return Obj::list(Args{pad.before, pad.after});
}

std::vector<Widget> widgets(const Interp& interp, const Obj& paths) {
    std::vector<Widget> found;
    for (std::string& path : paths.as_strings()) {
        found.emplace_back(interp, std::move(path));
    }
    return found;
}

}  // namespace

// Default values are written out too, so that options the widget has gained since grid_info() are
// overwritten and not left in force.
Args GridInfo::options() const {
    Args words{"-row",     row,       "-column", column,  "-rowspan",        rowspan, "-columnspan",
               columnspan, "-sticky", sticky,    "-padx", padding_obj(padx), "-pady", padding_obj(pady),
               "-ipadx",   ipadx,     "-ipady",  ipady};
    // An empty string names no master; without -in, grid keeps the current master or falls back to
    // the parent.
    if (!in.empty()) {
        words.insert(words.end(), {"-in", in});
    }
    return words;
}

// command_ is built from path_, not from the moved-from parameter, which needs path_ to be
// declared before it.
Widget::Widget(Interp interp, std::string path)
    : interp_(std::move(interp)), path_(std::move(path)), command_(std::in_place, path_) {}

Widget Widget::create(std::string_view kind, const Args& options) const {
    const std::string name = "fw" + std::to_string(interp_.next_serial());
    // The root's path is itself a dot, so its child is ".fw7" and not "..fw7"; a child of ".fw7"
    // is ".fw7.fw8".
    std::string child = path_ == "." ? "." + name : path_ + "." + name;
    // A bad kind or option throws here, so no Widget is returned for a window that was not made.
    interp_.call(concat({kind, child}, options));
    return Widget(interp_, std::move(child));
}

Obj Widget::call(const Args& words) const {
    return command_ ? interp_.call(*command_, words) : interp_.call(Obj(path_), words);
}
void Widget::configure(const Args& options) const {
    call(concat({"configure"}, options));
}
Obj Widget::cget(std::string_view option) const {
    return call({"cget", option});
}
bool Widget::exists() const {
    // With no path, no Tk or a shut-down interpreter there is no window to ask about, and no Tcl
    // call is made.
    if (path_.empty() || !interp_.has_tk() || !interp_.alive()) {
        return false;
    }
    try {
        return interp_.call({"winfo", "exists", path_}).as_bool();
    } catch (const TclError&) {
        return false;  // the main window is gone, and Tk's commands with it
    }
}
void Widget::destroy() const {
    // The check lets this be called on a default Widget, twice in a row, or after the interpreter
    // has shut down.
    if (exists()) {
        interp_.call({"destroy", path_});
    }
}

void Widget::state(const std::vector<std::string>& flags) const {
    call({"state", Obj::list(flags)});
}
bool Widget::instate(std::string_view flag) const {
    return call({"instate", flag}).as_bool();
}

void Widget::put_bindtag_first(std::string_view tag) const {
    Args tags{tag};
    // bindtags replaces the whole list, so the old tags are read and put back behind the new one:
    // tag "a" before ".fw7 TFrame . all" gives "a .fw7 TFrame . all".
    for (Obj& old : interp_.call({"bindtags", path_}).as_list()) tags.push_back(std::move(old));
    interp_.call({"bindtags", path_, Obj::list(tags)});
}

std::vector<Widget> Widget::children() const {
    return widgets(interp_, winfo("children"));
}

void Widget::grid(const Args& options) const {
    interp_.call(concat({"grid", "configure", path_}, options));
}

std::optional<GridInfo> Widget::grid_info() const {
    const std::vector<Obj> words = interp_.call({"grid", "info", path_}).as_list();
    if (words.empty()) {
        return std::nullopt;
    }
    GridInfo info;
    // Names and values alternate, so i steps by two and i + 1 must stay in range. A name not
    // listed below is skipped, and a field whose name does not appear keeps its default.
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        const std::string option = words[i].str();
        const Obj& value = words[i + 1];
        if (option == "-in") {
            info.in = value.str();
        } else if (option == "-row") {
            info.row = value.as_int();
        } else if (option == "-column") {
            info.column = value.as_int();
        } else if (option == "-rowspan") {
            info.rowspan = value.as_int();
        } else if (option == "-columnspan") {
            info.columnspan = value.as_int();
        } else if (option == "-sticky") {
            info.sticky = value.str();
        } else if (option == "-padx") {
            info.padx = padding(value);
        } else if (option == "-pady") {
            info.pady = padding(value);
        } else if (option == "-ipadx") {
            info.ipadx = value.as_int();
        } else if (option == "-ipady") {
            info.ipady = value.as_int();
        }
    }
    return info;
}

std::vector<Widget> Widget::grid_slaves(int row, int column) const {
    Args words{"grid", "slaves", path_};
    // Row 0 is a real row, so only a negative number drops the filter.
    if (row >= 0) {
        words.insert(words.end(), {"-row", row});
    }
    if (column >= 0) {
        words.insert(words.end(), {"-column", column});
    }
    return widgets(interp_, interp_.call(words));
}
void Widget::grid_remove() const {
    interp_.call({"grid", "remove", path_});
}
void Widget::grid_forget() const {
    interp_.call({"grid", "forget", path_});
}
void Widget::grid_columnconfigure(int index, const Args& options) const {
    // Here path_ is the master whose column is set up, not a widget being placed in it.
    interp_.call(concat({"grid", "columnconfigure", path_, index}, options));
}
void Widget::grid_rowconfigure(int index, const Args& options) const {
    interp_.call(concat({"grid", "rowconfigure", path_, index}, options));
}
void Widget::pack(const Args& options) const {
    interp_.call(concat({"pack", "configure", path_}, options));
}
void Widget::pack_forget() const {
    interp_.call({"pack", "forget", path_});
}
void Widget::place(const Args& options) const {
    interp_.call(concat({"place", "configure", path_}, options));
}

Obj Widget::winfo(std::string_view what) const {
    return interp_.call({"winfo", what, path_});
}
int Widget::winfo_int(std::string_view what) const {
    return winfo(what).as_int();
}

Obj Widget::wm(std::string_view what, const Args& args) const {
    // The path goes between the subcommand and its arguments: wm("minsize", {300, 200}) runs wm
    // minsize PATH 300 200.
    return interp_.call(concat({"wm", what, path_}, args));
}
void Widget::title(std::string_view text) const {
    wm("title", {text});
}
void Widget::geometry(std::string_view spec) const {
    wm("geometry", {spec});
}
void Widget::minsize(int width, int height) const {
    wm("minsize", {width, height});
}
void Widget::resizable(bool width, bool height) const {
    wm("resizable", {width, height});
}
void Widget::protocol(std::string_view name, CommandHandler handler) const {
    const std::string script = command(std::move(handler));
    try {
        wm("protocol", {name, script});
    } catch (...) {
        // The command had to exist before wm could refer to it, so when wm fails it is deleted
        // here; otherwise it would stay until the widget goes.
        interp_.delete_command(script);
        throw;
    }
    // Reached only once wm has accepted the script, so a failed call records nothing.
    interp_.state()->keep_binding_command(path_, "wm protocol " + std::string(name), script, false);
}

bool Widget::set_icon_photo(const std::filesystem::path& image) const noexcept {
    try {
        std::error_code error;
        // The error_code form makes a path that cannot be examined count as false instead of
        // throwing.
        if (!std::filesystem::is_regular_file(image, error)) {
            return false;
        }
        const Obj photo = interp_.call({"image", "create", "photo", "-file", image.string()});
        // The window manager gets a copy of the pixels: the image itself is not kept.
        const bool set = interp_.try_call({"wm", "iconphoto", path_, photo});
        interp_.try_call({"image", "delete", photo});
        return set;
    } catch (...) {
        return false;
    }
}

void Widget::withdraw() const {
    wm("withdraw");
}
void Widget::deiconify() const {
    wm("deiconify");
}
void Widget::focus() const {
    interp_.call({"focus", path_});
}
void Widget::focus_force() const {
    interp_.call({"focus", "-force", path_});
}
void Widget::raise() const {
    interp_.call({"raise", path_});
}

void Widget::bind(const std::string& sequence, EventHandler handler, bool add) const {
    interp_.bind(path_, sequence, std::move(handler), add);
}
void Widget::event_generate(std::string_view sequence, const Args& options) const {
    interp_.call(concat({"event", "generate", path_, sequence}, options));
}
void Widget::on_destroyed(CommandHandler callback) const {
    interp_.on_destroyed(path_, std::move(callback));
}
std::string Widget::command(CommandHandler handler) const {
    return interp_.command(std::move(handler), path_);
}
std::string Widget::command_args(CommandArgsHandler handler) const {
    return interp_.command_args(std::move(handler), path_);
}

OwnedWidget& OwnedWidget::operator=(OwnedWidget&& other) noexcept {
    if (this != &other) {
        // The window held so far is destroyed before the new one is taken over; the self check
        // keeps a self-move from destroying it.
        reset();
        widget_ = std::exchange(other.widget_, {});
    }
    return *this;
}

void OwnedWidget::reset() noexcept {
    // Emptied before the destroy, since callbacks run by it may reach this object again and must
    // then find no widget.
    const Widget widget = std::exchange(widget_, {});
    // The destructor and the noexcept assignment end up here, so a Tcl error must not be thrown.
    if (widget && widget.interp().alive()) widget.interp().try_call({"destroy", widget});
}

}  // namespace fw::tk
