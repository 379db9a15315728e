// One driver for the window tests: the main window on a real fixture database in a scratch
// program folder, recorded dialogs, and the moves of a user (find a control by what it shows,
// type, click, choose, wait for what should follow). Tests that use it reach no window internals.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/setup.hpp"
#include "support/test_support.hpp"
#include "support/widget_finder.hpp"
#include "tk/tk.hpp"

namespace fw {
struct RequiredDeps;
}

namespace fw::gui {
class App;
}

namespace fw::plot {
class Figure;
}

namespace fw::testing {

// Recorded boxes, save dialogs and links; the clipboard is the display's own, so a test reads it
// back as another program would.
class GuiDialogs final : public tk::Dialogs {
public:
    explicit GuiDialogs(tk::Interp interp);
    tk::RecordingDialogs recorded;

    void show_info(const tk::Message& m) override { recorded.show_info(m); }
    void show_warning(const tk::Message& m) override { recorded.show_warning(m); }
    void show_error(const tk::Message& m) override { recorded.show_error(m); }
    bool ask_yes_no(const tk::Message& m) override { return recorded.ask_yes_no(m); }
    std::optional<std::filesystem::path> ask_save_file(const tk::SaveFileRequest& r) override {
        return recorded.ask_save_file(r);
    }
    void set_clipboard(const std::string& text) override { display_.set_clipboard(text); }
    bool open_url(const std::string& url) override { return recorded.open_url(url); }

private:
    tk::TkDialogs display_;
};

struct MainWindowOptions {
    // SQL fixtures (tests/fixtures) the database file is made of, then extra SQL; no fixtures
    // and no SQL leave the program without a database file.
    std::vector<std::string> fixtures{"airfoil_db_core.sql"};
    std::string extra_sql;
    SetupSettings setup;
    bool icon = true;  // images/ico.png in the program folder

    // --- Start-up facilities and a start that fails ---
    // The facilities the start-up left (none: the process's own).
    std::shared_ptr<RequiredDeps> facilities;
    // The window's construction may throw: the driver keeps the error (start_error()) and the
    // interpreter with whatever was built, instead of passing the error on.
    bool start_may_fail = false;
};

// The main window under the display of the test. Standard error must stay empty while it lives;
// the interpreter is shut down before the window object goes.
class MainWindowDriver {
public:
    explicit MainWindowDriver(MainWindowOptions options = {});
    ~MainWindowDriver();
    MainWindowDriver(const MainWindowDriver&) = delete;
    MainWindowDriver& operator=(const MainWindowDriver&) = delete;

    const tk::Interp& interp() const { return interp_; }
    tk::RecordingDialogs& dialogs() { return dialogs_->recorded; }
    const std::filesystem::path& program_folder() const { return folder_.path(); }
    std::filesystem::path scratch(const std::string& name) const { return folder_ / name; }
    // Standard error so far (and no longer checked at the end): for tests that expect a report.
    std::string take_stderr();

    // Finding what a user sees. Each fails the test (and returns an empty widget) when nothing or
    // more than one window matches, so a test cannot drive the wrong control.
    tk::Widget by_text(const std::string& text) const;           // -text of a label, button, check
    tk::Widget by_variable(const std::string& variable) const;   // -textvariable or -variable
    tk::Widget field(const std::string& caption) const;          // the control right of a gridded caption
    tk::Widget by_class(const std::string& window_class) const;  // the one window of a class
    std::vector<tk::Widget> all_of_class(const std::string& window_class) const;
    std::optional<tk::Widget> toplevel_titled(const std::string& title) const;

    // What a control shows: its text variable's value, else its -text.
    std::string shown(const tk::Widget& widget) const;

    // A user's moves. type() replaces an entry's text key by key, as typing does after selecting it
    // all; click() presses and releases button 1 over the middle of a mapped widget.
    void type(const tk::Widget& entry, const std::string& text) const;
    void click(const tk::Widget& widget) const;
    void choose(const tk::Widget& combobox, const std::string& value) const;

    // Runs the event loop until the condition holds (true) or the timeout passes (false).
    bool settle_until(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Runs the events that are due now and those the delayed preview schedules.
    void settle() const;

    // Writes <build>/screenshots/NAME.png of the whole screen and returns its path.
    std::filesystem::path screenshot(const std::string& name) const;

    // --- Secondary windows, lists, sliders, canvases and window pictures ---
    // The finders above, kept to the windows below `top` (a secondary window, say).
    tk::Widget by_text_in(const tk::Widget& top, const std::string& text) const;
    std::vector<tk::Widget> all_of_class_in(const tk::Widget& top, const std::string& window_class) const;
    // The one control below `top` whose shown text starts with `prefix`.
    tk::Widget showing(const tk::Widget& top, const std::string& prefix) const;
    // Waits until a window titled so is on the screen.
    std::optional<tk::Widget> await_toplevel(const std::string& title) const;
    // Closes a toplevel as the window manager's close button does.
    void close_window(const tk::Widget& toplevel) const;

    // A listbox's lines and the indices of its selected ones.
    std::vector<std::string> lines(const tk::Widget& listbox) const;
    std::vector<int> selected_lines(const tk::Widget& listbox) const;
    // Clicks a listbox line (scrolled into view first) once or twice in a row.
    void click_line(const tk::Widget& listbox, int index, int clicks = 1) const;

    // Presses and releases button 1 at a point of a widget; moves the pointer there.
    void click_at(const tk::Widget& widget, int x, int y) const;
    void move_pointer(const tk::Widget& widget, int x, int y) const;
    // Drags a scale's slider to a value, then steps it with the arrow keys until it shows it.
    void slide_to(const tk::Widget& scale, double value) const;

    // A canvas item as drawn: its kind, coordinates, text (texts only) and colours.
    struct CanvasItem {
        int id = 0;
        std::string type, text, fill, outline;
        std::vector<double> coords;
        std::vector<std::string> tags;
    };
    std::vector<CanvasItem> canvas_items(const tk::Widget& canvas) const;

    // Writes <build>/screenshots/NAME.png of one window, raised first, and returns its path.
    std::filesystem::path screenshot_window(const tk::Widget& window, const std::string& name) const;
    // The colour ("#rrggbb") of a pixel of a PNG, read back by an independent tool.
    std::string pixel(const std::filesystem::path& png, int x, int y) const;

    // --- A window's own widgets, keys, the wheel, drags and pixels of widgets ---
    // The widgets of `window` that `pick` accepts, depth first, leaving out the secondary windows
    // it holds: below the root, the main window's own widgets.
    std::vector<tk::Widget> find_in(const tk::Widget& window, const std::function<bool(const tk::Widget&)>& pick) const;
    // field() within `window`'s own widgets, and the control gridded under a caption there; captions
    // are matched by what they show (their text or text variable).
    tk::Widget field_in(const tk::Widget& window, const std::string& caption) const;
    tk::Widget field_under(const tk::Widget& window, const std::string& caption) const;
    // The captions among `window`'s own widgets that show `caption`.
    std::vector<tk::Widget> captions_in(const tk::Widget& window, const std::string& caption) const;
    // The one window of a class below `top`, as all_of_class_in() finds them.
    tk::Widget by_class_in(const tk::Widget& top, const std::string& window_class) const;

    // A key pressed and released with the focus on the widget.
    void press(const tk::Widget& widget, const std::string& keysym) const;
    // Wheel notches over the middle of a widget: positive turns it down (towards the end), negative up.
    void wheel(const tk::Widget& widget, int notches) const;
    // Button 1 pressed at one point of a mapped widget, moved to another and released there.
    void drag(const tk::Widget& widget, int from_x, int from_y, int to_x, int to_y) const;

    // The colour of the point (x, y) of a widget in a PNG of its toplevel.
    std::string pixel(const std::filesystem::path& png, const tk::Widget& widget, int x, int y) const;

    // --- Read-outs and keys ---
    // The window made right after the one caption below `top` that shows `caption` (its text or
    // text variable), or `places` windows after it: a field or read-out beside a caption that
    // carries a unit, also in a row the window keeps hidden (where nothing else shows the value).
    tk::Widget after_caption(const tk::Widget& top, const std::string& caption, int places = 1) const;
    // Takes the focus from a widget, as moving to another field does.
    void leave(const tk::Widget& widget) const;
    // The read-out (a label) right of a gridded caption of the main window (for a row kept out of
    // the grid, the label made right after its caption), and the control in the grid cell under
    // one (a slider under its name, say); captions are matched by what they show.
    tk::Widget readout(const std::string& caption) const;
    tk::Widget below(const std::string& caption) const;
    // The figure the plot canvas paints: for the wing's 3-D limits and camera, which nothing shown
    // gives back exactly. The one reach into the window.
    plot::Figure& figure();
    // The error the window's construction threw (MainWindowOptions::start_may_fail), else empty.
    const std::string& start_error() const { return start_error_; }

    // --- Packed neighbours, watching a shown text, buttons at a point ---
    // The window packed right after this one in their parent.
    tk::Widget packed_after(const tk::Widget& widget) const;
    // Calls `seen` with the shown text at every write of a control's text variable, until
    // stop_watching() with the returned name.
    std::string watch_shown(const tk::Widget& widget, const std::function<void(const std::string&)>& seen) const;
    void stop_watching(const tk::Widget& widget, const std::string& watch) const;
    // Mouse buttons at a point of a widget, as the X server delivers them (4 and 5 are the wheel).
    void press_at(const tk::Widget& widget, int x, int y, int button = 1) const;
    void release_at(const tk::Widget& widget, int x, int y, int button = 1) const;
    // Wheel notches at a point: positive turns it down (towards the end), negative up, as wheel().
    void wheel_at(const tk::Widget& widget, int x, int y, int notches) const;

private:
    ScopedTempDir folder_{"fw_gui"};
    tk::Interp interp_;
    std::unique_ptr<GuiDialogs> dialogs_;
    std::unique_ptr<gui::App> app_;
    bool checking_stderr_ = true;
    std::string start_error_;
};

}  // namespace fw::testing
