// The main window under a real display: built in-process by the start-up steps, and opened and
// closed by the window manager's delete request when the program runs as a process.
#include "e2e_support.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/startup.hpp"

#include "core/process.hpp"

#include <gtest/gtest.h>
// After gtest: Xlib defines macros (None, Bool) that gtest's own names would collide with.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <thread>

namespace fw {
namespace {

TEST(StartupGuiTest, WindowStartBuildsTheAppAndEndsWithZeroWhenTheWindowCloses) {
    const SetupSettings setup;
    TkWindowStart window(setup);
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
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                std::function<void()> check = [&, root] {
                    mapped = root.winfo_int("ismapped") == 1;
                    if (!mapped && std::chrono::steady_clock::now() < deadline) {
                        window.interp().after(20, check);
                        return;
                    }
                    title = root.wm("title").str();
                    root.destroy();
                };
                window.interp().after(20, check);
                window.run_event_loop();
            },
    };
    EXPECT_EQ(run_main({}, steps), 0);
    EXPECT_TRUE(mapped);
    EXPECT_EQ(title, "Foilwright");
    ASSERT_NE(window.app(), nullptr);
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

TEST(StartupGuiTest, ProgramOpensItsWindowAndEndsWithZeroWhenItIsClosed) {
    testing::ProgramFolder folder("gui");
    testing::write_text(folder.prog() / "database" / "airfoil.db", "present");  // no database question
    ChildProcess child = spawn_process({folder.exe().string()}, SpawnOptions{.stdin_path = "/dev/null",
                                                                             .stdout_path = folder.root() / "out",
                                                                             .stderr_path = folder.root() / "err",
                                                                             .working_dir = folder.work()});
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window window = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!window && std::chrono::steady_clock::now() < deadline && !child.poll()) {
        window = find_window(display, DefaultRootWindow(display), "Foilwright");
        if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(window, 0u) << testing::slurp(folder.root() / "err");

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);

    std::optional<int> status;
    while (!(status = child.poll()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!status) child.kill();
    EXPECT_EQ(status, 0) << testing::slurp(folder.root() / "err");
    EXPECT_EQ(testing::slurp(folder.root() / "out"), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder.prog() / "xfoil"));
}

}  // namespace
}  // namespace fw
