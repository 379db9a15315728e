// The main window under a real display: built in-process by the start-up steps, and opened and
// closed by the window manager's delete request when the program runs as a process.
#include "../core/setup/setup_test_support.hpp"
#include "e2e_support.hpp"
#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/startup.hpp"

#include "core/errors.hpp"
#include "core/file_descriptor.hpp"
#include "core/process.hpp"
#include "support/widget_finder.hpp"
#include "tk/interp.hpp"
#include "tk/main_tk.hpp"
#include "tk/setup_prompt_tk.hpp"
#include "tk/widget.hpp"

#include <gtest/gtest.h>
// After gtest: Xlib defines macros (None, Bool) that gtest's own names would collide with.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace fw {
namespace {

TEST(StartupGuiTest, WindowStartBuildsTheAppAndEndsWithZeroWhenTheWindowCloses) {
    const SetupSettings setup;
    const auto facilities = std::make_shared<RequiredDeps>(make_process_required_deps());
    TkWindowStart window(setup, facilities);
    bool mapped = false;
    std::string title;
    const StartupSteps steps{
        .ensure_local_directories = [] {},
        .run_cli = [](const std::vector<std::string>&) { return std::optional<int>(); },
        .ensure_required_deps = [] { return true; },
        .ensure_runtime_assets = [] {},
        .create_root = [&] { window.create_root(); },
        .choose_widget_theme = [&] { window.choose_widget_theme(); },
        .build_app = [&] { window.build_app(); },
        .run_event_loop =
            [&] {
                // Close the window once it is on the screen (or after a generous wait).
                const auto root = window.interp().root();
                fw::testing::when_true(
                    window.interp(), [root] { return root.winfo_int("ismapped") == 1; },
                    [&, root](bool on_screen) {
                        mapped = on_screen;
                        title = root.wm("title").str();
                        root.destroy();
                    });
                window.run_event_loop();
            },
    };
    EXPECT_EQ(run_main({}, steps), 0);
    EXPECT_TRUE(mapped);
    EXPECT_EQ(title, "Foilwright");
    ASSERT_NE(window.app(), nullptr);
    // The window consults the facilities the start-up's package check keeps.
    EXPECT_EQ(window.app()->context().facilities, facilities);
}

TEST(StartupGuiTest, DialogsUpWhenTheMainWindowClosesEndQuietly) {
    // Each dialog is opened with the main window's close already queued, so it goes while the
    // dialog is up; a dialog asked for afterwards does not appear at all.
    const std::function<void(tk::Dialogs&)> dialogs[] = {
        [](tk::Dialogs& d) {
            d.show_info({"Saved", "File saved successfully:\n/tmp/x", {}});
        },
        [](tk::Dialogs& d) {
            d.show_warning({"Copy unavailable", "No preview text is available to copy.", {}});
        },
        [](tk::Dialogs& d) {
            d.show_error({"Error", "Chord must be greater than zero.", {}});
        },
        [](tk::Dialogs& d) {
            EXPECT_FALSE(d.ask_yes_no({"XFOIL", "Install it?", {}}));
        },
        [](tk::Dialogs& d) {
            EXPECT_EQ(d.ask_save_file({.title = "Save .pts file", .initial_file = "NACA2412.pts"}), std::nullopt);
        },
    };
    for (const auto& open : dialogs) {
        tk::MainTk main_tk;
        const tk::Widget root = main_tk.interp().root();
        root.deiconify();
        main_tk.interp().after(100, [root] { root.destroy(); });
        EXPECT_NO_THROW(open(main_tk.dialogs()));
        EXPECT_NO_THROW(open(main_tk.dialogs()));
    }
}

// The top-level window whose name is `name`, or 0.
Window find_window(Display* display, Window parent, const std::string& name) {
    char* window_name = nullptr;
    if (XFetchName(display, parent, &window_name) && window_name) {
        const bool match = name == window_name;
        XFree(window_name);
        if (match) return parent;
    }
    Window root_return = 0, parent_return = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root_return, &parent_return, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = find_window(display, children[i], name);
    if (children) XFree(children);
    return found;
}

// The window manager's close request, as its close button sends it.
void request_close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// Whether a top-level window named `name` is on the screen, as another client of the display sees it.
bool on_screen(const std::string& name) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const Window window = find_window(display, DefaultRootWindow(display), name);
    XWindowAttributes attributes{};
    const bool viewable =
        window != 0 && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    XCloseDisplay(display);
    return viewable;
}

TEST(StartupGuiTest, TheDatabaseQuestionIsOffTheScreenWhenTheDownloadStarts) {
    testing::ScopedTempDir folder("fw_db_question");
    testing::write_sqlite_database(folder / "served.db", "Served");
    testing::LocalHttpServer server;
    server.route("/airfoil.db", {.body = testing::read_file(folder / "served.db")});
    // Looked at from the server while the program waits for the first byte of the download.
    enum class Seen { nothing, box_gone, box_shown };
    std::atomic<Seen> seen{Seen::nothing};
    server.on_request(
        [&](const std::string&) { seen = on_screen("Install airfoil database") ? Seen::box_shown : Seen::box_gone; });

    // The start-up's way of asking: the program's one interpreter, its root window still withdrawn.
    tk::MainTk main_tk;
    SetupSettings settings;
    settings.repo_root = folder / "prog";
    settings.airfoil_db_url = server.url("/airfoil.db");
    settings.window_prompter = std::make_shared<DialogsPrompter>([&]() -> tk::Dialogs& { return main_tk.dialogs(); });
    std::istringstream no_input;
    std::ostringstream console;
    settings.console_prompter = std::make_shared<ConsolePrompter>(no_input, console, console);
    // "Yes" once the box is on the screen; the box waits in a loop of its own, where timers run.
    const tk::Interp interp = main_tk.interp();
    bool asked_on_screen = false;
    fw::testing::when_true(
        interp, [] { return on_screen("Install airfoil database"); },
        [&](bool shown) {
            asked_on_screen = shown;
            interp.call({".__tk__messagebox.yes", "invoke"});
        });

    EXPECT_EQ(ensure_airfoil_db({}, settings), settings.airfoil_db_path());
    EXPECT_TRUE(asked_on_screen);
    EXPECT_EQ(server.hits("/airfoil.db"), 1);
    EXPECT_EQ(seen, Seen::box_gone) << "the answered question was still on the screen";
    EXPECT_EQ(console.str(), "");
}

// The built program started from a scratch program folder, with its main window on the display.
class ProgramWindow {
public:
    ProgramWindow() {
        testing::write_text(folder.prog() / "database" / "airfoil.db", "present");  // no database question
        testing::write_text(folder.root() / "in", "");
        child = spawn_process({folder.exe().string()}, SpawnOptions{.stdin_path = folder.root() / "in",
                                                                    .stdout_path = folder.root() / "out",
                                                                    .stderr_path = folder.root() / "err",
                                                                    .working_dir = folder.work()});
        display = XOpenDisplay(nullptr);
        if (!display) return;
        while (!window && std::chrono::steady_clock::now() < deadline && !child.poll()) {
            window = find_window(display, DefaultRootWindow(display), "Foilwright");
            if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~ProgramWindow() {
        if (display) XCloseDisplay(display);
    }
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    // The exit status once the program has ended (none when it is still running at the deadline).
    std::optional<int> status() {
        const auto left = deadline - std::chrono::steady_clock::now();
        std::optional<int> status = child.wait_for(std::max(left, decltype(left)::zero()));
        if (!status) child.kill();
        return status;
    }
    std::string out() const { return testing::slurp(folder.root() / "out"); }
    std::string err() const { return testing::slurp(folder.root() / "err"); }

    testing::ProgramFolder folder{"gui"};
    ChildProcess child;
    Display* display = nullptr;
    Window window = 0;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
};

TEST(StartupGuiTest, ProgramOpensItsWindowAndEndsWithZeroWhenItIsClosed) {
    ProgramWindow program;
    ASSERT_NE(program.display, nullptr);
    ASSERT_NE(program.window, 0u) << program.err();
    request_close(program.display, program.window);
    EXPECT_EQ(program.status(), 0) << program.err();
    EXPECT_EQ(program.out(), "");
    EXPECT_TRUE(std::filesystem::is_directory(program.folder.prog() / "xfoil"));
}

// The program's Tk application, reached through Tk's own "send" from an interpreter of the test:
// the one whose main window is titled `title` (a stale name of an ended program does not answer).
class SendTarget {
public:
    SendTarget(tk::Interp own, const std::string& title) : own_(std::move(own)) {
        for (const std::string& name : own_.call({"winfo", "interps"}).as_strings()) {
            app_ = name;
            try {
                if (send({"wm", "title", "."}).str() == title) return;
            } catch (const tk::TclError&) {}
        }
        app_.clear();
    }
    bool found() const { return !app_.empty(); }
    // Runs the command `words` in the program; send takes it as one script, made as a list.
    tk::Obj send(const tk::Args& words) const { return own_.call({"send", app_, tk::Obj::list(words)}); }
    // The first widget under `parent` whose text is `text`.
    std::string widget_with_text(const std::string& parent, const std::string& text) const {
        for (const std::string& child : send({"winfo", "children", parent}).as_strings()) {
            const tk::Obj cget = tk::Obj::list(std::vector<std::string>{child, "cget", "-text"});
            if (send({"catch", cget, "fw_text"}).str() == "0" && send({"set", "fw_text"}).str() == text) return child;
            if (std::string found = widget_with_text(child, text); !found.empty()) return found;
        }
        return "";
    }

private:
    tk::Interp own_;
    std::string app_;
};

// The built program's window, reached through send; its save dialog and boxes are Tk's own.
class SentProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(program_.display, nullptr);
        ASSERT_NE(program_.window, 0u) << program_.err();
        app_.emplace(own_, "Foilwright");
        ASSERT_TRUE(app_->found());
    }
    void TearDown() override { own_.shutdown(); }

    // Runs `command` of a widget from the program's own event loop, so the send returns while a
    // dialog that it opens waits.
    void later(const std::string& widget, const std::string& command) const {
        app_->send({"after", "0", tk::Obj::list(std::vector<std::string>{widget, command})});
    }

    ProgramWindow program_;
    tk::Interp own_ = tk::Interp::create_with_tk();
    std::optional<SendTarget> app_;
};

TEST_F(SentProgramTest, ClosingTheWindowWhileTheSaveDialogIsUpEndsQuietly) {
    const std::string pts_button = app_->widget_with_text(".", "PTS");
    ASSERT_FALSE(pts_button.empty());
    later(pts_button, "invoke");
    while (app_->send({"winfo", "exists", ".__tk_filedialog"}).str() != "1") {
        ASSERT_LT(std::chrono::steady_clock::now(), program_.deadline) << "no save dialog";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    request_close(program_.display, program_.window);
    EXPECT_EQ(program_.status(), 0);
    EXPECT_EQ(program_.err(), "");
    EXPECT_EQ(program_.out(), "");
}

// Waits, sending nothing, until `condition` holds; false at the program's deadline.
bool wait_until(const ProgramWindow& program, const std::function<bool()>& condition) {
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= program.deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST_F(SentProgramTest, ReaderLeavingAPipeDuringASaveGivesAnErrorBoxAndTheWindowStays) {
    ProgramWindow& program = program_;
    const SendTarget& app = *app_;
    // The reader is there before the save; the wing's STL is far larger than the pipe holds.
    const auto fifo = program.folder.root() / "wing.stl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << errno;
    FileDescriptor reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_TRUE(reader) << errno;
    const int capacity = fcntl(reader.get(), F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);

    const auto shown = [&](const std::string& window) {
        return wait_until(program, [&] { return app.send({"winfo", "exists", window}).str() == "1"; });
    };
    const std::string stl_button = app.widget_with_text(".", "STL");
    ASSERT_FALSE(stl_button.empty());
    later(stl_button, "invoke");
    const std::string dialog = ".__tk_filedialog";
    ASSERT_TRUE(shown(dialog)) << "no save dialog";
    app.send({dialog + ".contents.f2.ent", "delete", "0", "end"});
    app.send({dialog + ".contents.f2.ent", "insert", "0", fifo.string()});
    later(dialog + ".contents.f2.ok", "invoke");
    // The pipe is there already, so Tk asks before it is written.
    const std::string overwrite = dialog + ".__tk__messagebox";
    ASSERT_TRUE(shown(overwrite)) << "no overwrite question";
    later(overwrite + ".yes", "invoke");

    // Once the pipe is full the program waits in its write; nothing is sent to it meanwhile.
    int held = 0;
    ASSERT_TRUE(wait_until(program, [&] { return ioctl(reader.get(), FIONREAD, &held) == 0 && held >= capacity; }))
        << "the pipe holds " << held << " of " << capacity << " bytes";
    reader.reset();

    // A program killed by the pipe no longer answers; one that lives shows its error box.
    const std::string box = ".__tk__messagebox";
    ASSERT_TRUE(wait_until(program, [&] {
        if (program.child.poll()) return true;
        try {
            return app.send({"winfo", "exists", box}).str() == "1" && app.send({"winfo", "ismapped", box}).str() == "1";
        } catch (const tk::TclError&) {
            return false;
        }
    })) << "no error box";
    const std::optional<int> ended = program.child.poll();
    ASSERT_FALSE(ended) << "the program ended with status " << *ended;
    EXPECT_EQ(app.send({"wm", "title", box}).str(), "Error");
    EXPECT_EQ(app.send({box + ".msg", "cget", "-text"}).str(), OsError(EPIPE, fifo).what());

    request_close(program_.display, program_.window);
    EXPECT_EQ(program_.status(), 0) << program_.err();
    EXPECT_EQ(program_.err(), "");
}

}  // namespace
}  // namespace fw
