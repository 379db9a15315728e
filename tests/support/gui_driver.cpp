#include "support/gui_driver.hpp"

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

}  // namespace fw::testing
