#include "support/gui_driver.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>

#include "core/process.hpp"
#include "db_fixture.hpp"
#include "foilwright/gui/app.hpp"

namespace fw::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The longest a settle may wait for the program's timers to run out.
constexpr auto kSettleLimit = 10s;

// Every window below `parent`, depth first, toplevels included.
void collect(const tk::Widget& parent, std::vector<tk::Widget>& out) {
    for (const tk::Widget& child : parent.children()) {
        out.push_back(child);
        collect(child, out);
    }
}

std::string option_or_empty(const tk::Widget& widget, std::string_view option) {
    try {
        return widget.cget(option).str();
    } catch (const tk::TclError&) {
        return {};  // the widget has no such option
    }
}

// The keysym of a character typed on a plain keyboard, or empty when it has none there.
std::string keysym_of(char c) {
    static const std::map<char, std::string> kNamed{
        {' ', "space"},      {'.', "period"}, {',', "comma"}, {'-', "minus"},     {'+', "plus"},
        {'_', "underscore"}, {'/', "slash"},  {':', "colon"}, {'(', "parenleft"}, {')', "parenright"},
    };
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return std::string(1, c);
    const auto it = kNamed.find(c);
    return it == kNamed.end() ? std::string() : it->second;
}

// One window of the matches, failing the test when there is none or more than one.
tk::Widget the_one(const std::vector<tk::Widget>& matches, const std::string& what) {
    if (matches.size() == 1) return matches.front();
    ADD_FAILURE() << matches.size() << " windows match " << what;
    return {};
}

}  // namespace

GuiDialogs::GuiDialogs(tk::Interp interp) : display_(std::move(interp)) {}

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
    if (!options.fixtures.empty() || !options.extra_sql.empty()) {
        fs::create_directories(database.parent_path());
        std::string sql;
        for (const std::string& name : options.fixtures) sql += read_file(fixture(name)) + "\n";
        exec_sql(database, sql + options.extra_sql);
    }
    interp_ = tk::Interp::create_with_tk();
    dialogs_ = std::make_unique<GuiDialogs>(interp_);
    app_ = std::make_unique<gui::App>(interp_.root(), gui::AppContext{.dialogs = *dialogs_,
                                                                      .database_path = database,
                                                                      .setup = std::move(options.setup),
                                                                      .program_folder = folder_.path()});
    interp_.update();
}

MainWindowDriver::~MainWindowDriver() {
    interp_.shutdown();  // no callback may outlive the window object
    app_.reset();
    dialogs_.reset();
    if (checking_stderr_) EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

std::string MainWindowDriver::take_stderr() {
    if (!checking_stderr_) return {};
    checking_stderr_ = false;
    return ::testing::internal::GetCapturedStderr();
}

std::vector<tk::Widget> MainWindowDriver::all_of_class(const std::string& window_class) const {
    std::vector<tk::Widget> every;
    collect(interp_.root(), every);
    std::vector<tk::Widget> matches;
    for (const tk::Widget& w : every) {
        if (w.winfo("class").str() == window_class) matches.push_back(w);
    }
    return matches;
}

tk::Widget MainWindowDriver::by_class(const std::string& window_class) const {
    return the_one(all_of_class(window_class), "class " + window_class);
}

tk::Widget MainWindowDriver::by_text(const std::string& text) const {
    std::vector<tk::Widget> every;
    collect(interp_.root(), every);
    std::vector<tk::Widget> matches;
    for (const tk::Widget& w : every) {
        if (option_or_empty(w, "-text") == text) matches.push_back(w);
    }
    return the_one(matches, "text \"" + text + "\"");
}

tk::Widget MainWindowDriver::by_variable(const std::string& variable) const {
    std::vector<tk::Widget> every;
    collect(interp_.root(), every);
    std::vector<tk::Widget> matches;
    for (const tk::Widget& w : every) {
        if (option_or_empty(w, "-textvariable") == variable || option_or_empty(w, "-variable") == variable) {
            matches.push_back(w);
        }
    }
    return the_one(matches, "variable " + variable);
}

tk::Widget MainWindowDriver::field(const std::string& caption) const {
    std::vector<tk::Widget> every;
    collect(interp_.root(), every);
    std::vector<tk::Widget> fields;
    for (const tk::Widget& w : every) {
        if (option_or_empty(w, "-text") != caption) continue;
        const auto cell = w.grid_info();
        if (!cell) continue;  // a caption stands in a grid beside its control
        const tk::Widget parent(interp_, cell->in);
        for (const tk::Widget& control : parent.grid_slaves(cell->row, cell->column + cell->columnspan)) {
            const std::string kind = control.winfo("class").str();
            if (kind != "TLabel" && kind != "Label") fields.push_back(control);  // a read-out is no field
        }
    }
    return the_one(fields, "the field of \"" + caption + "\"");
}

std::optional<tk::Widget> MainWindowDriver::toplevel_titled(const std::string& title) const {
    for (const tk::Widget& w : all_of_class("Toplevel")) {
        if (w.wm("title").str() == title) return w;
    }
    return std::nullopt;
}

std::string MainWindowDriver::shown(const tk::Widget& widget) const {
    const std::string variable = option_or_empty(widget, "-textvariable");
    if (!variable.empty()) return interp_.call({"set", "::" + variable}).str();
    return option_or_empty(widget, "-text");
}

void MainWindowDriver::type(const tk::Widget& entry, const std::string& text) const {
    ASSERT_TRUE(entry);
    entry.focus_force();
    interp_.update();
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
            entry.event_generate("<KeyRelease>");
        } else {
            key(keysym);
        }
    }
}

void MainWindowDriver::click(const tk::Widget& widget) const {
    ASSERT_TRUE(widget);
    interp_.update();
    ASSERT_EQ(widget.winfo_int("ismapped"), 1) << widget.path() << " is not on screen";
    const int x = widget.winfo_int("width") / 2;
    const int y = widget.winfo_int("height") / 2;
    widget.event_generate("<Enter>", {"-x", x, "-y", y});
    widget.event_generate("<ButtonPress-1>", {"-x", x, "-y", y});
    widget.event_generate("<ButtonRelease-1>", {"-x", x, "-y", y});
    interp_.update();
}

void MainWindowDriver::choose(const tk::Widget& combobox, const std::string& value) const {
    ASSERT_TRUE(combobox);
    combobox.call({"set", value});
    combobox.event_generate("<<ComboboxSelected>>");
    interp_.update();
}

bool MainWindowDriver::settle_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) const {
    return interp_.run_until(done, timeout);
}

void MainWindowDriver::settle() const {
    interp_.update();
    EXPECT_TRUE(settle_until([this] { return interp_.pending_timers() == 0; }, kSettleLimit))
        << "timers still pending after " << kSettleLimit.count() << " s";
    interp_.update();
}

fs::path MainWindowDriver::screenshot(const std::string& name) const {
    interp_.update();
    const fs::path png = fs::path(FW_BINARY_DIR) / "screenshots" / (name + ".png");
    fs::create_directories(png.parent_path());
    EXPECT_EQ(run_process({"import", "-window", "root", png.string()},
                          SpawnOptions{.stdout_path = folder_ / "import.out", .stderr_path = folder_ / "import.err"}),
              0);
    return png;
}

// Within one window, keys, the wheel, drags and pictures of one window.

namespace {

bool is_toplevel(const tk::Widget& widget) {
    return widget.winfo("toplevel").str() == widget.path();
}

// Every window below `parent` that `pick` accepts, depth first, not entering toplevels.
void collect_in(const tk::Widget& parent, const std::function<bool(const tk::Widget&)>& pick,
                std::vector<tk::Widget>& out) {
    for (const tk::Widget& child : parent.children()) {
        if (is_toplevel(child)) continue;
        if (pick(child)) out.push_back(child);
        collect_in(child, pick, out);
    }
}

}  // namespace

std::vector<tk::Widget> MainWindowDriver::find_in(const tk::Widget& window,
                                                  const std::function<bool(const tk::Widget&)>& pick) const {
    std::vector<tk::Widget> found;
    if (!window) {
        ADD_FAILURE() << "no window to search";
        return found;
    }
    collect_in(window, pick, found);
    return found;
}

std::vector<tk::Widget> MainWindowDriver::all_of_class_in(const tk::Widget& window,
                                                          const std::string& window_class) const {
    return find_in(window, [&](const tk::Widget& w) { return w.winfo("class").str() == window_class; });
}

tk::Widget MainWindowDriver::by_class_in(const tk::Widget& window, const std::string& window_class) const {
    return the_one(all_of_class_in(window, window_class), "class " + window_class + " in " + window.path());
}

namespace {

std::function<bool(const tk::Widget&)> with_text(const std::string& text) {
    return [text](const tk::Widget& w) { return option_or_empty(w, "-text") == text; };
}

// The controls (no read-out labels) gridded beside the captions: in their row right of them, or
// in the row below and their first column.
enum class Beside { right, below };
std::vector<tk::Widget> controls_of(const std::vector<tk::Widget>& captions, Beside where) {
    std::vector<tk::Widget> controls;
    for (const tk::Widget& caption : captions) {
        const auto cell = caption.grid_info();
        if (!cell) continue;  // a caption stands in a grid beside its control
        const tk::Widget parent(caption.interp(), cell->in);
        const int row = where == Beside::below ? cell->row + 1 : cell->row;
        const int column = where == Beside::right ? cell->column + cell->columnspan : cell->column;
        for (const tk::Widget& control : parent.grid_slaves(row, column)) {
            const std::string kind = control.winfo("class").str();
            if (kind != "TLabel" && kind != "Label") controls.push_back(control);
        }
    }
    return controls;
}

}  // namespace

tk::Widget MainWindowDriver::by_text_in(const tk::Widget& window, const std::string& text) const {
    return the_one(find_in(window, with_text(text)), "text \"" + text + "\" in " + window.path());
}

tk::Widget MainWindowDriver::showing_in(const tk::Widget& window, const std::string& text) const {
    const auto shows = [&](const tk::Widget& w) {
        try {
            return shown(w) == text;
        } catch (const tk::TclError&) {
            return false;  // its variable is not set
        }
    };
    return the_one(find_in(window, shows), "a window showing \"" + text + "\" in " + window.path());
}

tk::Widget MainWindowDriver::field_in(const tk::Widget& window, const std::string& caption) const {
    return the_one(controls_of(find_in(window, with_text(caption)), Beside::right),
                   "the field of \"" + caption + "\" in " + window.path());
}

tk::Widget MainWindowDriver::field_under(const tk::Widget& window, const std::string& caption) const {
    return the_one(controls_of(find_in(window, with_text(caption)), Beside::below),
                   "the control under \"" + caption + "\" in " + window.path());
}

std::vector<tk::Widget> MainWindowDriver::secondary_windows() const {
    std::vector<tk::Widget> windows;
    for (const tk::Widget& child : interp_.root().children()) {
        if (is_toplevel(child)) windows.push_back(child);
    }
    return windows;
}

tk::Widget MainWindowDriver::window_titled(const std::string& title) const {
    std::vector<tk::Widget> matches;
    for (const tk::Widget& w : secondary_windows()) {
        if (w.wm("title").str() == title) matches.push_back(w);
    }
    return the_one(matches, "the window titled \"" + title + "\"");
}

void MainWindowDriver::press(const tk::Widget& widget, const std::string& keysym) const {
    ASSERT_TRUE(widget);
    widget.focus_force();
    interp_.update();
    widget.event_generate("<KeyPress>", {"-keysym", keysym});
    widget.event_generate("<KeyRelease>", {"-keysym", keysym});
    interp_.update();
}

void MainWindowDriver::click_at(const tk::Widget& widget, int x, int y) const {
    ASSERT_TRUE(widget);
    interp_.update();
    ASSERT_EQ(widget.winfo_int("ismapped"), 1) << widget.path() << " is not on screen";
    widget.event_generate("<Enter>", {"-x", x, "-y", y});
    widget.event_generate("<ButtonPress-1>", {"-x", x, "-y", y});
    widget.event_generate("<ButtonRelease-1>", {"-x", x, "-y", y});
    interp_.update();
}

void MainWindowDriver::wheel(const tk::Widget& widget, int notches) const {
    ASSERT_TRUE(widget);
    interp_.update();
    // X reports a notch as a press and release of button 4 (up) or 5 (down).
    const int button = notches < 0 ? 4 : 5;
    const tk::Args at{"-x", widget.winfo_int("width") / 2, "-y", widget.winfo_int("height") / 2};
    for (int i = 0; i < std::abs(notches); ++i) {
        widget.event_generate("<ButtonPress-" + std::to_string(button) + ">", at);
        widget.event_generate("<ButtonRelease-" + std::to_string(button) + ">", at);
    }
    interp_.update();
}

void MainWindowDriver::drag(const tk::Widget& widget, int from_x, int from_y, int to_x, int to_y) const {
    ASSERT_TRUE(widget);
    interp_.update();
    ASSERT_EQ(widget.winfo_int("ismapped"), 1) << widget.path() << " is not on screen";
    widget.event_generate("<Enter>", {"-x", from_x, "-y", from_y});
    widget.event_generate("<ButtonPress-1>", {"-x", from_x, "-y", from_y});
    constexpr int kSteps = 4;  // a hand moves through points between
    for (int step = 1; step <= kSteps; ++step) {
        widget.event_generate("<B1-Motion>", {"-x", from_x + (to_x - from_x) * step / kSteps, "-y",
                                              from_y + (to_y - from_y) * step / kSteps});
    }
    widget.event_generate("<ButtonRelease-1>", {"-x", to_x, "-y", to_y});
    interp_.update();
}

void MainWindowDriver::close_window(const tk::Widget& window) const {
    ASSERT_TRUE(window);
    const std::string handler = window.wm("protocol", {"WM_DELETE_WINDOW"}).str();
    if (handler.empty()) {
        window.destroy();
    } else {
        interp_.call({"uplevel", "#0", handler});  // as Tk runs it when the message comes
    }
    interp_.update();
}

fs::path MainWindowDriver::screenshot_of(const tk::Widget& window, const std::string& name) const {
    std::vector<tk::Widget> hidden;
    std::vector<tk::Widget> toplevels = secondary_windows();
    toplevels.push_back(interp_.root());
    for (const tk::Widget& other : toplevels) {
        if (other != window && other.winfo_int("ismapped") == 1) {
            other.withdraw();
            hidden.push_back(other);
        }
    }
    window.deiconify();
    window.raise();
    EXPECT_TRUE(settle_until([&] { return window.winfo_int("ismapped") == 1; }, 3s)) << window.path();
    interp_.update();  // its exposure drawn
    const fs::path png = fs::path(FW_BINARY_DIR) / "screenshots" / (name + ".png");
    fs::create_directories(png.parent_path());
    EXPECT_EQ(run_process({"import", "-window", window.winfo("id").str(), png.string()},
                          SpawnOptions{.stdout_path = folder_ / "import.out", .stderr_path = folder_ / "import.err"}),
              0);
    for (const tk::Widget& other : hidden) other.deiconify();
    interp_.update();
    return png;
}

std::string MainWindowDriver::pixel(const fs::path& png, const tk::Widget& widget, int x, int y) const {
    const tk::Widget top(interp_, widget.winfo("toplevel").str());
    const int at_x = widget.winfo_int("rootx") - top.winfo_int("rootx") + x;
    const int at_y = widget.winfo_int("rooty") - top.winfo_int("rooty") + y;
    const fs::path out = folder_ / "pixel.out";
    const std::string format = "%[hex:p{" + std::to_string(at_x) + "," + std::to_string(at_y) + "}]";
    EXPECT_EQ(run_process({"convert", png.string(), "-format", format, "info:"},
                          SpawnOptions{.stdout_path = out, .stderr_path = folder_ / "pixel.err"}),
              0);
    std::string hex = read_file(out).substr(0, 6);  // an alpha channel's two digits follow
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::tolower(c); });
    return "#" + hex;
}

}  // namespace fw::testing
