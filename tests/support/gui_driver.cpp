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

// --- Secondary windows, lists, sliders, canvases and window pictures ---

tk::Widget MainWindowDriver::by_text_in(const tk::Widget& top, const std::string& text) const {
    std::vector<tk::Widget> every;
    collect(top, every);
    std::vector<tk::Widget> matches;
    for (const tk::Widget& w : every) {
        if (option_or_empty(w, "-text") == text) matches.push_back(w);
    }
    return the_one(matches, "text \"" + text + "\" in " + top.path());
}

std::vector<tk::Widget> MainWindowDriver::all_of_class_in(const tk::Widget& top,
                                                          const std::string& window_class) const {
    std::vector<tk::Widget> every;
    collect(top, every);
    std::vector<tk::Widget> matches;
    for (const tk::Widget& w : every) {
        if (w.winfo("class").str() == window_class) matches.push_back(w);
    }
    return matches;
}

tk::Widget MainWindowDriver::showing(const tk::Widget& top, const std::string& prefix) const {
    std::vector<tk::Widget> every;
    collect(top, every);
    std::vector<tk::Widget> matches;
    for (const tk::Widget& w : every) {
        if (shown(w).starts_with(prefix)) matches.push_back(w);
    }
    return the_one(matches, "a text starting \"" + prefix + "\" in " + top.path());
}

std::optional<tk::Widget> MainWindowDriver::await_toplevel(const std::string& title) const {
    settle_until([&] {
        const auto top = toplevel_titled(title);
        return top && top->winfo_int("ismapped") == 1;
    });
    interp_.update();
    return toplevel_titled(title);
}

void MainWindowDriver::close_window(const tk::Widget& toplevel) const {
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
    listbox.call({"see", index});
    interp_.update();
    const auto box = listbox.call({"bbox", index}).as_ints();
    ASSERT_EQ(box.size(), 4U) << "line " << index << " is not shown";
    const int x = box[0] + 5, y = box[1] + box[3] / 2;
    for (int i = 0; i < clicks; ++i) {
        listbox.event_generate("<ButtonPress-1>", {"-x", x, "-y", y});
        listbox.event_generate("<ButtonRelease-1>", {"-x", x, "-y", y});
    }
    interp_.update();
}

void MainWindowDriver::click_at(const tk::Widget& widget, int x, int y) const {
    ASSERT_TRUE(widget);
    widget.event_generate("<Motion>", {"-x", x, "-y", y});
    widget.event_generate("<ButtonPress-1>", {"-x", x, "-y", y});
    widget.event_generate("<ButtonRelease-1>", {"-x", x, "-y", y});
    interp_.update();
}

void MainWindowDriver::move_pointer(const tk::Widget& widget, int x, int y) const {
    ASSERT_TRUE(widget);
    widget.event_generate("<Motion>", {"-x", x, "-y", y});
    interp_.update();
}

void MainWindowDriver::slide_to(const tk::Widget& scale, double value) const {
    ASSERT_TRUE(scale);
    interp_.update();
    const auto from = scale.call({"coords"}).as_ints();
    const auto to = scale.call({"coords", value}).as_ints();
    ASSERT_EQ(from.size(), 2U);
    ASSERT_EQ(to.size(), 2U);
    constexpr int kButton1Held = 256;
    scale.event_generate("<ButtonPress-1>", {"-x", from[0], "-y", from[1]});
    scale.event_generate("<Motion>", {"-x", to[0], "-y", to[1], "-state", kButton1Held});
    scale.event_generate("<ButtonRelease-1>", {"-x", to[0], "-y", to[1], "-state", kButton1Held});
    // A pixel may stand for more than one value: the arrow keys step to it exactly.
    scale.focus_force();
    interp_.update();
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

std::vector<MainWindowDriver::CanvasItem> MainWindowDriver::canvas_items(const tk::Widget& canvas) const {
    std::vector<CanvasItem> items;
    for (const std::string& id : canvas.call({"find", "all"}).as_strings()) {
        const auto item_option = [&](const char* option) {
            try {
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
    const std::string at = "%[hex:p{" + std::to_string(x) + "," + std::to_string(y) + "}]";
    EXPECT_EQ(run_process({"convert", png.string(), "-format", at, "info:"},
                          SpawnOptions{.stdout_path = out, .stderr_path = folder_ / "pixel.err"}),
              0);
    std::string hex = read_file(out).substr(0, 6);
    for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "#" + hex;
}

// --- Read-outs, packed neighbours, watching a shown text, the wheel and drags ---

namespace {

// The windows right of each caption (matched by what it shows) in its grid that pass `keep`.
std::vector<tk::Widget> right_of_caption(const MainWindowDriver& driver, const std::string& caption,
                                         const std::function<bool(const std::string&)>& keep) {
    std::vector<tk::Widget> every;
    collect(driver.interp().root(), every);
    std::vector<tk::Widget> found;
    for (const tk::Widget& w : every) {
        if (driver.shown(w) != caption) continue;
        const auto cell = w.grid_info();
        if (!cell) continue;
        const tk::Widget parent(driver.interp(), cell->in);
        for (const tk::Widget& control : parent.grid_slaves(cell->row, cell->column + cell->columnspan)) {
            if (keep(control.winfo("class").str())) found.push_back(control);
        }
    }
    return found;
}

bool is_label(const std::string& kind) {
    return kind == "TLabel" || kind == "Label";
}

}  // namespace

tk::Widget MainWindowDriver::readout(const std::string& caption) const {
    std::vector<tk::Widget> found = right_of_caption(*this, caption, is_label);
    if (found.empty()) {
        // A row kept out of the grid: its read-out is the label made right after the caption.
        std::vector<tk::Widget> every;
        collect(interp_.root(), every);
        for (const tk::Widget& w : every) {
            if (!is_label(w.winfo("class").str()) || shown(w) != caption || w.grid_info()) continue;
            const auto siblings = tk::Widget(interp_, w.winfo("parent").str()).children();
            const auto it = std::find(siblings.begin(), siblings.end(), w);
            if (it != siblings.end() && it + 1 != siblings.end() && is_label((it + 1)->winfo("class").str())) {
                found.push_back(*(it + 1));
            }
        }
    }
    return the_one(found, "the read-out of \"" + caption + "\"");
}

tk::Widget MainWindowDriver::field_shown(const std::string& caption) const {
    return the_one(right_of_caption(*this, caption, [](const std::string& kind) { return !is_label(kind); }),
                   "the field of \"" + caption + "\"");
}

tk::Widget MainWindowDriver::packed_after(const tk::Widget& widget) const {
    const std::string parent = widget.winfo("parent").str();
    const auto packed = interp_.call({"pack", "slaves", parent}).as_strings();
    const auto it = std::find(packed.begin(), packed.end(), widget.path());
    if (it == packed.end() || it + 1 == packed.end()) {
        ADD_FAILURE() << "nothing is packed after " << widget.path();
        return {};
    }
    return tk::Widget(interp_, *(it + 1));
}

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
    interp_.call({"trace", "remove", "variable", "::" + variable, "write", watch});
    interp_.delete_command(watch);
}

void MainWindowDriver::press_at(const tk::Widget& widget, int x, int y, int button) const {
    ASSERT_TRUE(widget);
    widget.event_generate("<ButtonPress-" + std::to_string(button) + ">", {"-x", x, "-y", y});
}

void MainWindowDriver::release_at(const tk::Widget& widget, int x, int y, int button) const {
    ASSERT_TRUE(widget);
    widget.event_generate("<ButtonRelease-" + std::to_string(button) + ">", {"-x", x, "-y", y});
}

void MainWindowDriver::wheel_at(const tk::Widget& widget, int x, int y, int steps) const {
    for (int i = 0; i < std::abs(steps); ++i) press_at(widget, x, y, steps > 0 ? 4 : 5);
}

}  // namespace fw::testing
