/*
 * Gives a test suite one Tk interpreter, created before its first test and deleted after its last,
 * and destroys the root's children after each test so that no window reaches the next one. The
 * pointer is shared by the whole suite, so interp() is valid only between set-up and tear-down.
 * Windows are captured by running xwd on the window id and convert on its dump.
 */
#include "gui_support.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "core/process.hpp"
#include "support/widget_finder.hpp"

namespace fw::gui::testing {
namespace {

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "";
    std::size_t start = 0;
    // With "/a:/b" start goes 0, 3, 6 and stops past the size of 5; an empty entry looks in the
    // current directory.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (::access((std::filesystem::path(dirs.substr(start, end - start)) / program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// The suite's interpreter, from its set-up to its tear-down.
tk::Interp* suite_interp = nullptr;

}  // namespace

void TkSuite::SetUpTestSuite() {
    suite_interp = new tk::Interp(tk::Interp::create_with_tk());
    suite_interp->root().withdraw();  // the tests' windows stand alone, as secondary windows do
}

void TkSuite::TearDownTestSuite() {
    suite_interp->shutdown();
    delete suite_interp;
    suite_interp = nullptr;
}

tk::Interp& TkSuite::interp() {
    return *suite_interp;
}

void TkSuite::TearDown() {
    for (const tk::Widget& child : suite_interp->root().children()) child.destroy();
    suite_interp->update();
}

void screenshot(const tk::Widget& window, const std::string& name) {
    using namespace std::chrono_literals;
    if (!on_path("xwd") || !on_path("convert")) {
        // Returns from this function only: the caller's later statements still run.
        GTEST_SKIP() << "xwd or convert is not installed";
    }
    fw::testing::wait_until(
        window.interp(), [&] { return window.winfo_int("ismapped") == 1; }, 3000ms);
    // Mapped does not yet mean drawn, so the event loop gets time to paint.
    window.interp().run_for(150ms);
    window.update_idletasks();
    const std::filesystem::path dir = std::filesystem::path(FW_BINARY_DIR) / "themes_screenshots";
    std::filesystem::create_directories(dir);
    // The process id keeps parallel runs from overwriting each other's dump.
    const std::filesystem::path xwd = dir / (name + "." + std::to_string(::getpid()) + ".xwd");
    const std::filesystem::path png = dir / (name + ".png");
    ASSERT_EQ(run_process({"xwd", "-silent", "-id", window.winfo("id").str(), "-out", xwd.string()}), 0);
    ASSERT_EQ(run_process({"convert", "xwd:" + xwd.string(), png.string()}), 0);
    std::filesystem::remove(xwd);
    EXPECT_GT(std::filesystem::file_size(png), 2000u) << png;
}

}  // namespace fw::gui::testing
