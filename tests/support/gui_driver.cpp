/*
 * Runs the whole program inside a test and works its windows the way a user would. The driver
 * prepares a program folder and database, starts a Tk interpreter and the app on them, and
 * captures stderr for its whole life. Tests look up widgets by class, text or caption, then send
 * them synthetic key, pointer and wheel events. Most actions run the interpreter's update so that
 * their effects are in place on return, and settle waits until no timers are left. Pictures and
 * pixel colours come from external X and ImageMagick tools.
 */
#include "support/gui_driver.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>

#include "core/process.hpp"
#include "db_fixture.hpp"
#include "foilwright/gui/main_window/app.hpp"

namespace fw::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The longest a settle may wait for the program's timers to run out.
constexpr auto kSettleLimit = 10s;

// The widgets of a window, leaving out the secondary windows it holds.
WidgetFinder own_widgets(const tk::Widget& window) {
    return WidgetFinder(window, WidgetFinder::Toplevels::skipped);
}

// The keysym of a character typed on a plain keyboard, or empty when it has none there.
std::string keysym_of(char c) {
    static const std::map<char, std::string> kNamed{
        {' ', "space"},      {'.', "period"}, {',', "comma"}, {'-', "minus"},     {'+', "plus"},
        {'_', "underscore"}, {'/', "slash"},  {':', "colon"}, {'(', "parenleft"}, {')', "parenright"},
    };
    // Letters and digits are their own keysyms. A character outside these and the table, such as
    // '=', gives an empty string, which type takes as a sign to insert it directly.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return std::string(1, c);
    const auto it = kNamed.find(c);
    return it == kNamed.end() ? std::string() : it->second;
}

}  // namespace

GuiDialogs::GuiDialogs(tk::Interp interp) : display_(std::move(interp)) {}

// The order matters: stderr is captured before anything else, so messages from the start are
// checked too, and the folder and database are filled before the app is built on them.
MainWindowDriver::MainWindowDriver(MainWindowOptions options) {
    ::testing::internal::CaptureStderr();
    const fs::path source(FW_SOURCE_DIR);
    if (options.icon) {
        fs::create_directories(folder_ / "images");
        fs::copy_file(source / "images" / "ico.png", folder_ / "images" / "ico.png");
    }
    fs::copy(source / "docs", folder_ / "docs", fs::copy_options::recursive);
    fs::copy_file(source / "LICENSE", folder_ / "LICENSE");
    const fs::path database = folder_ / "database" / "airfoil.db";
    // With neither fixtures nor SQL no database file is made here, yet the app still receives the
    // path, so a test can cover a start without one.
    if (!options.fixtures.empty() || !options.extra_sql.empty()) {
        fs::create_directories(database.parent_path());
        std::string sql;
        // Fixtures run in the order given and extra_sql comes last, so it can build on their
        // tables and rows. The newline keeps the end of one script apart from the start of the
        // next.
        for (const std::string& name : options.fixtures) sql += read_file(fixture(name)) + "\n";
        exec_sql(database, sql + options.extra_sql);
    }
    interp_ = tk::Interp::create_with_tk();
    dialogs_ = std::make_unique<GuiDialogs>(interp_);
    gui::AppContext context{.dialogs = *dialogs_,
                            .database_path = database,
                            .setup = std::move(options.setup),
                            .program_folder = folder_.path()};
    // Facilities are replaced only when the test supplies some; otherwise the context keeps its
    // defaults.
    if (options.facilities) context.facilities = std::move(options.facilities);
    try {
        app_ = std::make_unique<gui::App>(interp_.root(), std::move(context));
    } catch (const std::exception& e) {
        // An exception is kept as text only if the test allows it. In that case app_ stays null,
        // so figure() must not be called on this driver.
        if (!options.start_may_fail) throw;
        start_error_ = e.what();
    }
    // Handles the pending events and redraws, so the first window can be on screen before a test
    // clicks in it.
    interp_.update();
}

MainWindowDriver::~MainWindowDriver() {
    // The window goes first, with every widget and callback of its own; the interpreter after it.
    app_.reset();
    interp_.shutdown();
    dialogs_.reset();
    // Unless a test has taken the text with take_stderr, anything the program wrote to stderr
    // during its life fails the test here.
    if (checking_stderr_) {
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

// Ends the capture, so the destructor no longer expects silence. A test that provokes messages
// calls this to check them itself; a second call returns an empty string.
std::string MainWindowDriver::take_stderr() {
    if (!checking_stderr_) return {};
    checking_stderr_ = false;
    return ::testing::internal::GetCapturedStderr();
}

// This and the lookups below search from the root window with a new finder on each call, so
// widgets created since the last call are found.
std::vector<tk::Widget> MainWindowDriver::all_of_class(const std::string& window_class) const {
    return WidgetFinder(interp_.root()).all_of_class(window_class);
}

tk::Widget MainWindowDriver::by_class(const std::string& window_class) const {
    return WidgetFinder(interp_.root()).by_class(window_class);
}

tk::Widget MainWindowDriver::by_text(const std::string& text) const {
    return WidgetFinder(interp_.root()).by_text(text);
}

tk::Widget MainWindowDriver::by_variable(const std::string& variable) const {
    return WidgetFinder(interp_.root()).by_variable(variable);
}

tk::Widget MainWindowDriver::field(const std::string& caption) const {
    return WidgetFinder(interp_.root()).field(caption);
}

// The title must match exactly, and the first match wins if several windows share it.
std::optional<tk::Widget> MainWindowDriver::toplevel_titled(const std::string& title) const {
    for (const tk::Widget& w : all_of_class("Toplevel")) {
        if (w.wm("title").str() == title) return w;
    }
    return std::nullopt;
}

std::string MainWindowDriver::shown(const tk::Widget& widget) const {
    return testing::shown(widget);
}

// Replaces the whole content by sending keys, so the entry's key bindings run as they do for a
// person typing. Nothing is updated after the last key, so idle work waits for the next call that
// runs the event loop.
void MainWindowDriver::type(const tk::Widget& entry, const std::string& text) const {
    ASSERT_TRUE(entry);
    // Tk sends key events to the window that has the focus, so without this the keys could go
    // elsewhere.
    entry.focus_force();
    interp_.update();
    // Selecting everything lets the single BackSpace below clear the old text, however long it is.
    entry.call({"selection", "range", 0, "end"});
    entry.call({"icursor", "end"});
    const auto key = [&](const std::string& keysym) {
        entry.event_generate("<KeyPress>", {"-keysym", keysym});
        entry.event_generate("<KeyRelease>", {"-keysym", keysym});
    };
    key("BackSpace");  // deletes the selected text
    for (char c : text) {
        const std::string keysym = keysym_of(c);
        if (keysym.empty()) {
            entry.call({"insert", "insert", std::string(1, c)});  // no key for it on this keyboard
            // The insertion itself raises no key event, so a release is sent for bindings that
            // react after each key.
            entry.event_generate("<KeyRelease>");
        } else {
            key(keysym);
        }
    }
}

// Clicks the middle of the widget, which has to be on screen. The update beforehand lets a pending
// layout finish, so that the mapped state and the size are current.
void MainWindowDriver::click(const tk::Widget& widget) const {
    ASSERT_TRUE(widget);
    interp_.update();
    ASSERT_EQ(widget.winfo_int("ismapped"), 1) << widget.path() << " is not on screen";
    const int x = widget.winfo_int("width") / 2;
    const int y = widget.winfo_int("height") / 2;
    // Tk buttons act on a release only if the pointer has entered them, so the press and release
    // alone would do nothing.
    widget.event_generate("<Enter>", {"-x", x, "-y", y});
    widget.event_generate("<ButtonPress-1>", {"-x", x, "-y", y});
    widget.event_generate("<ButtonRelease-1>", {"-x", x, "-y", y});
    interp_.update();
}

void MainWindowDriver::choose(const tk::Widget& combobox, const std::string& value) const {
    ASSERT_TRUE(combobox);
    combobox.call({"set", value});
    // Setting the value from code does not raise this event, so it is sent by hand to run what the
    // program binds to a choice.
    combobox.event_generate("<<ComboboxSelected>>");
    interp_.update();
}

bool MainWindowDriver::settle_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) const {
    return wait_until(interp_, done, timeout);
}

// Runs the program until no timer is pending. The first update lets queued work start its timers,
// and the last one handles what those timers left behind. A timer that keeps re-arming itself
// never lets the count reach zero, so the test fails after 10 seconds.
void MainWindowDriver::settle() const {
    interp_.update();
    // The loop's own wait: the ticks of a wait for a condition outside it would keep a timer pending.
    EXPECT_TRUE(interp_.run_until([this] { return interp_.pending_timers() == 0; }, kSettleLimit))
        << "timers still pending after " << kSettleLimit.count() << " s";
    interp_.update();
}

fs::path MainWindowDriver::screenshot(const std::string& name) const {
    interp_.update();
    const fs::path png = fs::path(FW_BINARY_DIR) / "screenshots" / (name + ".png");
    fs::create_directories(png.parent_path());
    // The picture covers the whole screen. The tool's own messages go to files, apart from the
    // stderr text that the destructor expects to be empty.
    EXPECT_EQ(run_process({"import", "-window", "root", png.string()},
                          SpawnOptions{.stdout_path = folder_ / "import.out", .stderr_path = folder_ / "import.err"}),
              0);
    return png;
}

// --- Secondary windows, lists, sliders, canvases and window pictures ---

tk::Widget MainWindowDriver::by_text_in(const tk::Widget& top, const std::string& text) const {
    return WidgetFinder(top).by_text(text);
}

std::vector<tk::Widget> MainWindowDriver::all_of_class_in(const tk::Widget& top,
                                                          const std::string& window_class) const {
    return WidgetFinder(top).all_of_class(window_class);
}

tk::Widget MainWindowDriver::showing(const tk::Widget& top, const std::string& prefix) const {
    return WidgetFinder(top).showing(prefix);
}

std::optional<tk::Widget> MainWindowDriver::await_toplevel(const std::string& title) const {
    // The result of the wait is not used: after a timeout the lookup below still returns a window
    // that exists but is not mapped, or nullopt if there is none. Callers have to check the
    // result.
    settle_until([&] {
        const auto top = toplevel_titled(title);
        return top && top->winfo_int("ismapped") == 1;
    });
    interp_.update();
    return toplevel_titled(title);
}

void MainWindowDriver::close_window(const tk::Widget& toplevel) const {
    // A window with its own close handler gets that handler run, which may ask a question or
    // refuse. Without one, Tk's default is to destroy the window.
    const std::string handler = interp_.call({"wm", "protocol", toplevel, "WM_DELETE_WINDOW"}).str();
    if (handler.empty()) {
        interp_.call({"destroy", toplevel});
    } else {
        interp_.call({"uplevel", "#0", handler});  // the window manager runs it as a script
    }
    interp_.update();
}

std::vector<std::string> MainWindowDriver::lines(const tk::Widget& listbox) const {
    return listbox.call({"get", 0, "end"}).as_strings();
}

std::vector<int> MainWindowDriver::selected_lines(const tk::Widget& listbox) const {
    return listbox.call({"curselection"}).as_ints();
}

void MainWindowDriver::click_line(const tk::Widget& listbox, int index, int clicks) const {
    ASSERT_TRUE(listbox);
    // Scrolls the line into view first, because bbox returns nothing for a line that is not
    // visible.
    listbox.call({"see", index});
    interp_.update();
    const auto box = listbox.call({"bbox", index}).as_ints();
    ASSERT_EQ(box.size(), 4U) << "line " << index << " is not shown";
    // The box is x, y, width and height. With {2, 20, 80, 16} the click lands at (7, 28), just
    // inside the text and halfway down the line.
    const int x = box[0] + 5, y = box[1] + box[3] / 2;
    // Pairs sent at one spot with no pause let Tk recognise a double click when clicks is 2.
    for (int i = 0; i < clicks; ++i) {
        listbox.event_generate("<ButtonPress-1>", {"-x", x, "-y", y});
        listbox.event_generate("<ButtonRelease-1>", {"-x", x, "-y", y});
    }
    interp_.update();
}

// Moves the pointer there first, so that bindings on motion have run before the press. Unlike
// click, it takes any point and does not check that the widget is on screen.
void MainWindowDriver::click_at(const tk::Widget& widget, int x, int y) const {
    ASSERT_TRUE(widget);
    widget.event_generate("<Motion>", {"-x", x, "-y", y});
    press_at(widget, x, y);
    release_at(widget, x, y);
    interp_.update();
}

void MainWindowDriver::move_pointer(const tk::Widget& widget, int x, int y) const {
    ASSERT_TRUE(widget);
    widget.event_generate("<Motion>", {"-x", x, "-y", y});
    interp_.update();
}

// Drags the slider from its present place to that of the value, then corrects with the arrow keys.
// The value must be one the scale can report exactly, because the comparisons are exact.
void MainWindowDriver::slide_to(const tk::Widget& scale, double value) const {
    ASSERT_TRUE(scale);
    interp_.update();
    // Without an argument coords gives the slider's present position, and with a value the
    // position for that value.
    const auto from = scale.call({"coords"}).as_ints();
    const auto to = scale.call({"coords", value}).as_ints();
    ASSERT_EQ(from.size(), 2U);
    ASSERT_EQ(to.size(), 2U);
    constexpr int kButton1Held = 256;
    scale.event_generate("<ButtonPress-1>", {"-x", from[0], "-y", from[1]});
    // The state marks button 1 as held, without which Tk would not treat the motion as a drag.
    scale.event_generate("<Motion>", {"-x", to[0], "-y", to[1], "-state", kButton1Held});
    scale.event_generate("<ButtonRelease-1>", {"-x", to[0], "-y", to[1], "-state", kButton1Held});
    // A pixel may stand for more than one value: the arrow keys step to it exactly.
    scale.focus_force();
    interp_.update();
    // The bound ends the search for a value that cannot be hit: a scale moving in fives would
    // swing between 40 and 45 when asked for 42. The check at the end then fails the test.
    for (int step = 0; step < 200; ++step) {
        const double now = std::stod(scale.call({"get"}).str());
        if (now == value) break;
        const char* key = now < value ? "Right" : "Left";
        scale.event_generate("<KeyPress>", {"-keysym", key});
        scale.event_generate("<KeyRelease>", {"-keysym", key});
    }
    interp_.update();
    EXPECT_EQ(std::stod(scale.call({"get"}).str()), value) << scale.path();
}

// Items come in stacking order, the lowest first, as the canvas lists them. A test can therefore
// tell from their positions in the list what is drawn over what.
std::vector<MainWindowDriver::CanvasItem> MainWindowDriver::canvas_items(const tk::Widget& canvas) const {
    std::vector<CanvasItem> items;
    for (const std::string& id : canvas.call({"find", "all"}).as_strings()) {
        const auto item_option = [&](const char* option) {
            try {
                // Tk raises an error for an option that the item type lacks, such as -outline on a
                // line. It becomes an empty string, the same as an option that is set to nothing.
                return canvas.call({"itemcget", id, option}).str();
            } catch (const tk::TclError&) {
                return std::string();  // this kind of item has no such option
            }
        };
        CanvasItem item{.id = std::stoi(id), .type = canvas.call({"type", id}).str()};
        if (item.type == "text") item.text = item_option("-text");
        item.fill = item_option("-fill");
        item.outline = item_option("-outline");
        for (const std::string& c : canvas.call({"coords", id}).as_strings()) item.coords.push_back(std::stod(c));
        item.tags = canvas.call({"gettags", id}).as_strings();
        items.push_back(std::move(item));
    }
    return items;
}

fs::path MainWindowDriver::screenshot_window(const tk::Widget& window, const std::string& name) const {
    // The dump shows what is on the screen, so a window lying on top would otherwise appear in the
    // picture.
    window.raise();
    interp_.update();
    const fs::path png = fs::path(FW_BINARY_DIR) / "screenshots" / (name + ".png");
    fs::create_directories(png.parent_path());
    const fs::path xwd = folder_ / (name + ".xwd");
    const SpawnOptions quiet{.stdout_path = folder_ / "xwd.out", .stderr_path = folder_ / "xwd.err"};
    EXPECT_EQ(run_process({"xwd", "-silent", "-id", window.winfo("id").str(), "-out", xwd.string()}, quiet), 0);
    EXPECT_EQ(run_process({"convert", "xwd:" + xwd.string(), png.string()}, quiet), 0);
    return png;
}

std::string MainWindowDriver::pixel(const fs::path& png, int x, int y) const {
    const fs::path out = folder_ / "pixel.out";
    // For x 3 and y 4 the format reads %[hex:p{3,4}], which makes convert print that pixel's
    // channels as hex digits.
    const std::string at = "%[hex:p{" + std::to_string(x) + "," + std::to_string(y) + "}]";
    EXPECT_EQ(run_process({"convert", png.string(), "-format", at, "info:"},
                          SpawnOptions{.stdout_path = out, .stderr_path = folder_ / "pixel.err"}),
              0);
    // Keeps red, green and blue and drops an alpha value if there is one: "17C3B2FF" becomes
    // "#17c3b2". Lower case makes the result comparable with colours written that way.
    std::string hex = read_file(out).substr(0, 6);
    for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "#" + hex;
}

// --- A window's own widgets, keys, the wheel, drags and pixels of widgets ---

std::vector<tk::Widget> MainWindowDriver::find_in(const tk::Widget& window, const WidgetPick& pick) const {
    // These searches go through own_widgets, so a match inside a secondary window held by this one
    // does not count.
    return own_widgets(window).all(pick);
}

std::vector<tk::Widget> MainWindowDriver::captions_in(const tk::Widget& window, const std::string& caption) const {
    return own_widgets(window).showing_all(caption);
}

tk::Widget MainWindowDriver::field_in(const tk::Widget& window, const std::string& caption) const {
    return own_widgets(window).field(caption);
}

tk::Widget MainWindowDriver::field_under(const tk::Widget& window, const std::string& caption) const {
    return own_widgets(window).field_under(caption);
}

tk::Widget MainWindowDriver::readout(const std::string& caption) const {
    // Read-outs laid out in the grid are tried first. If there are several, the_one decides, with
    // the caption in its message.
    const auto gridded = own_widgets(interp_.root()).readouts(caption);
    if (gridded.empty()) return after_caption(interp_.root(), caption);  // a row kept out of the grid
    return the_one(gridded, "the read-out of \"" + caption + "\"");
}

tk::Widget MainWindowDriver::below(const std::string& caption) const {
    return field_under(interp_.root(), caption);
}

tk::Widget MainWindowDriver::by_class_in(const tk::Widget& top, const std::string& window_class) const {
    return WidgetFinder(top).by_class(window_class);
}

// --- Read-outs and keys ---

tk::Widget MainWindowDriver::after_caption(const tk::Widget& top, const std::string& caption, int places) const {
    return WidgetFinder(top).after_caption(caption, places);
}

// Sends one named key, such as Return, to the widget after giving it the focus. The text already
// in it is not selected or cleared, in contrast to type.
void MainWindowDriver::press(const tk::Widget& widget, const std::string& keysym) const {
    ASSERT_TRUE(widget);
    widget.focus_force();
    interp_.update();
    widget.event_generate("<KeyPress>", {"-keysym", keysym});
    widget.event_generate("<KeyRelease>", {"-keysym", keysym});
    interp_.update();
}

void MainWindowDriver::wheel(const tk::Widget& widget, int notches) const {
    ASSERT_TRUE(widget);
    interp_.update();
    // The wheel turns over the middle of the widget. Notches keep their sign, so -2 turns it up
    // twice and 2 turns it down twice.
    wheel_at(widget, widget.winfo_int("width") / 2, widget.winfo_int("height") / 2, notches);
    interp_.update();
}

// Drags with button 1 through points in between, so that bindings on motion see a path and not one
// jump.
void MainWindowDriver::drag(const tk::Widget& widget, int from_x, int from_y, int to_x, int to_y) const {
    ASSERT_TRUE(widget);
    interp_.update();
    ASSERT_EQ(widget.winfo_int("ismapped"), 1) << widget.path() << " is not on screen";
    widget.event_generate("<Enter>", {"-x", from_x, "-y", from_y});
    widget.event_generate("<ButtonPress-1>", {"-x", from_x, "-y", from_y});
    constexpr int kSteps = 4;  // a hand passes the points between
    for (int step = 1; step <= kSteps; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target despite
        // integer division: from 10 to 13 the points are 10, 11, 12 and 13.
        widget.event_generate("<B1-Motion>", {"-x", from_x + (to_x - from_x) * step / kSteps, "-y",
                                              from_y + (to_y - from_y) * step / kSteps});
    }
    widget.event_generate("<ButtonRelease-1>", {"-x", to_x, "-y", to_y});
    interp_.update();
}

// Takes a point within the widget and converts it to one within its toplevel. With the widget at
// 130 on the screen, its window at 100 and x 5, the column read is 35. The picture must therefore
// show that same toplevel alone, as screenshot_window makes it.
std::string MainWindowDriver::pixel(const fs::path& png, const tk::Widget& widget, int x, int y) const {
    const tk::Widget top(interp_, widget.winfo("toplevel").str());
    return pixel(png, widget.winfo_int("rootx") - top.winfo_int("rootx") + x,
                 widget.winfo_int("rooty") - top.winfo_int("rooty") + y);
}

void MainWindowDriver::leave(const tk::Widget& widget) const {
    ASSERT_TRUE(widget);
    // A synthetic focus change: the display may not hand the focus over while no window manager runs.
    widget.event_generate("<FocusOut>");
    interp_.update();
}

plot::Figure& MainWindowDriver::figure() {
    return app_->plot_panel().figure();
}

// --- Packed neighbours, watching a shown text, buttons at a point ---

tk::Widget MainWindowDriver::packed_after(const tk::Widget& widget) const {
    const std::string parent = widget.winfo("parent").str();
    // Pack lists its widgets in packing order, so the neighbour is the next entry. For the last
    // widget, or one that is not packed, the test fails and an empty widget is returned.
    const auto packed = interp_.call({"pack", "slaves", parent}).as_strings();
    const auto it = std::find(packed.begin(), packed.end(), widget.path());
    if (it == packed.end() || it + 1 == packed.end()) {
        ADD_FAILURE() << "nothing is packed after " << widget.path();
        return {};
    }
    return tk::Widget(interp_, *(it + 1));
}

// Calls seen with the widget's shown text after each write to its text variable, so even texts
// that are soon replaced are noticed. The returned name is needed for stop_watching. The callback
// uses this driver, so the watch must end before the driver goes.
std::string MainWindowDriver::watch_shown(const tk::Widget& widget,
                                          const std::function<void(const std::string&)>& seen) const {
    const std::string variable = option_or_empty(widget, "-textvariable");
    EXPECT_FALSE(variable.empty()) << widget.path() << " shows no text variable";
    const std::string command =
        interp_.command_args([this, widget, seen](const std::vector<std::string>&) { seen(shown(widget)); });
    interp_.call({"trace", "add", "variable", "::" + variable, "write", command});
    return command;
}

void MainWindowDriver::stop_watching(const tk::Widget& widget, const std::string& watch) const {
    const std::string variable = option_or_empty(widget, "-textvariable");
    // The trace goes before its command; the other way round, a write in between would call a
    // command that no longer exists. Tcl removes a trace only if the variable, operation and
    // command all match, so the widget must still have the same text variable.
    interp_.call({"trace", "remove", "variable", "::" + variable, "write", watch});
    interp_.delete_command(watch);
}

// Sends only the press and runs no update, so a test can look at the held state or build longer
// gestures; the caller updates when it needs to.
void MainWindowDriver::press_at(const tk::Widget& widget, int x, int y, int button) const {
    ASSERT_TRUE(widget);
    widget.event_generate("<ButtonPress-" + std::to_string(button) + ">", {"-x", x, "-y", y});
}

void MainWindowDriver::release_at(const tk::Widget& widget, int x, int y, int button) const {
    ASSERT_TRUE(widget);
    widget.event_generate("<ButtonRelease-" + std::to_string(button) + ">", {"-x", x, "-y", y});
}

void MainWindowDriver::wheel_at(const tk::Widget& widget, int x, int y, int notches) const {
    // X reports a notch as a press and release of button 4 (up) or 5 (down).
    const int button = notches < 0 ? 4 : 5;
    // Each notch is a full press and release, so -3 sends three pairs of button 4, and zero sends
    // nothing.
    for (int i = 0; i < std::abs(notches); ++i) {
        press_at(widget, x, y, button);
        release_at(widget, x, y, button);
    }
}

}  // namespace fw::testing
