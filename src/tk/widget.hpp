// A Tk window by path name, with the geometry managers, winfo, wm and bindings as methods.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tk/interp.hpp"
#include "tk/obj.hpp"

namespace fw::tk {

// Outer padding on one axis: before (left/top) and after (right/bottom), in pixels.
struct Padding {
    int before = 0;
    int after = 0;
    friend bool operator==(const Padding&, const Padding&) = default;
};

// What grid info reports for a gridded widget; passing it back to grid() restores exactly that.
struct GridInfo {
    int row = 0;
    int column = 0;
    int rowspan = 1;
    int columnspan = 1;
    std::string sticky;  // "nsew" letters, "" for centred
    Padding padx;
    Padding pady;
    int ipadx = 0;
    int ipady = 0;
    std::string in;  // the master's path

    Args options() const;  // the flat option list of grid configure
    friend bool operator==(const GridInfo&, const GridInfo&) = default;
};

class Widget {
public:
    Widget() = default;                       // no window
    Widget(Interp interp, std::string path);  // an existing window

    const std::string& path() const { return path_; }
    const Interp& interp() const { return interp_; }
    explicit operator bool() const { return !path_.empty(); }
    operator Obj() const { return Obj(path_); }  // NOLINT: a widget is its path in calls

    // Creates a child: `kind` is the Tk command ("ttk::frame", "canvas", "toplevel") and
    // options a flat list ("-text", value, ...). The child gets a fresh unique path.
    Widget create(std::string_view kind, const Args& options = {}) const;

    // PATH WORDS...: a widget subcommand (insert, delete, get, set, state, xview ...).
    Obj call(const Args& words) const;
    void configure(const Args& options) const;
    Obj cget(std::string_view option) const;
    bool exists() const;   // winfo exists
    void destroy() const;  // no-op when already gone

    // Themed (ttk) widget state: state({"disabled"}) sets, state({"!disabled"}) clears a flag.
    void state(const std::vector<std::string>& flags) const;
    bool instate(std::string_view flag) const;  // "disabled", "!selected" ...

    // winfo children: the child windows, in stacking order.
    std::vector<Widget> children() const;

    // Geometry managers.
    void grid(const Args& options = {}) const;
    void grid(const GridInfo& info) const { grid(info.options()); }
    std::optional<GridInfo> grid_info() const;  // none when grid does not manage the widget
    // grid slaves: the widgets grid manages in this one, last gridded first; -1 means any.
    std::vector<Widget> grid_slaves(int row = -1, int column = -1) const;
    void grid_remove() const;  // hides, keeps the options
    void grid_forget() const;
    void grid_columnconfigure(int index, const Args& options) const;
    void grid_rowconfigure(int index, const Args& options) const;
    void pack(const Args& options = {}) const;
    void pack_forget() const;
    void place(const Args& options) const;

    // winfo SUBCOMMAND PATH (width, height, screenwidth, ismapped, class ...).
    Obj winfo(std::string_view what) const;
    int winfo_int(std::string_view what) const;

    // wm SUBCOMMAND PATH ARGS... for toplevels.
    Obj wm(std::string_view what, const Args& args = {}) const;
    void title(std::string_view text) const;
    void geometry(std::string_view spec) const;  // "WxH+X+Y"
    void minsize(int width, int height) const;
    void resizable(bool width, bool height) const;
    // wm protocol PATH NAME: the handler runs instead of Tk's default (e.g. WM_DELETE_WINDOW).
    void protocol(std::string_view name, CommandHandler handler) const;
    // wm iconphoto from a PNG/GIF file; false (and nothing changed) when it cannot be used.
    bool set_icon_photo(const std::filesystem::path& image) const noexcept;
    void withdraw() const;
    void deiconify() const;

    void focus() const;        // focus PATH
    void focus_force() const;  // focus -force PATH (also from another program)
    void raise() const;        // raise PATH
    void update_idletasks() const { interp_.update_idletasks(); }

    // Event bindings on this window; see Interp::bind.
    void bind(const std::string& sequence, EventHandler handler, bool add = false) const;
    // Puts a bind tag ahead of the window's others, so the tag's bindings run first and can stop
    // the window's own and its class's (see Interp::bind_tag).
    void put_bindtag_first(std::string_view tag) const;
    // event generate PATH SEQUENCE OPTIONS... (tests and virtual events).
    void event_generate(std::string_view sequence, const Args& options = {}) const;
    // See Interp::on_destroyed; for a secondary window's references, however it is closed.
    void on_destroyed(CommandHandler callback) const;
    // A command deleted together with this widget (for its -command options).
    std::string command(CommandHandler handler) const;
    std::string command_args(CommandArgsHandler handler) const;

    friend bool operator==(const Widget& a, const Widget& b) { return a.path_ == b.path_; }

private:
    Interp interp_;
    std::string path_;
    // The path as one object for the widget's own command: Tcl keeps the command it found inside
    // it, so calls after the first skip the lookup. None for a default widget.
    std::optional<Obj> command_;
};

// A widget destroyed with the object that holds it, and with it every command and binding of its
// windows, so no callback outlives its owner. Nothing happens once the interpreter is shut down.
class OwnedWidget {
public:
    OwnedWidget() = default;
    explicit OwnedWidget(Widget widget) : widget_(std::move(widget)) {}
    ~OwnedWidget() { reset(); }
    OwnedWidget(const OwnedWidget&) = delete;
    OwnedWidget& operator=(const OwnedWidget&) = delete;
    OwnedWidget(OwnedWidget&& other) noexcept : widget_(std::exchange(other.widget_, {})) {}
    OwnedWidget& operator=(OwnedWidget&& other) noexcept;

    const Widget& get() const { return widget_; }
    operator const Widget&() const { return widget_; }  // NOLINT: used wherever a widget is
    // Destroys the widget now, if there is one.
    void reset() noexcept;

private:
    Widget widget_;
};

}  // namespace fw::tk
