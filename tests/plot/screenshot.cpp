/*
 * Takes pictures of a Tk canvas by running xwd on its X window id, either handing back the raw
 * dump or turning it into a PNG with convert. The comparison draws one figure twice, first with
 * covered items hidden and then with every item, and compares the two dumps as bytes. Each draw is
 * followed by an update of the interpreter, so that the X window shows the new items before xwd
 * reads it.
 */
#include "screenshot.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/process.hpp"

namespace fw::plot::testing {
namespace {

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "";
    // The end is clamped to the string's size, so the last entry moves start past it and ends the
    // loop: "/bin:/usr" (9 characters) gives start 0, 5, then 10.
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool screenshot_tools_available() {
    return on_path("xwd") && on_path("convert");
}

std::string window_dump(const tk::Canvas& canvas) {
    // The process id in the name keeps test processes that run side by side from overwriting each
    // other's dump.
    const std::filesystem::path xwd =
        std::filesystem::temp_directory_path() / ("fw_window." + std::to_string(::getpid()) + ".xwd");
    EXPECT_EQ(run_process({"xwd", "-silent", "-id", canvas.winfo("id").str(), "-out", xwd.string()}), 0);
    std::ifstream in(xwd, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(xwd);
    return bytes;
}

void save_screenshot(const tk::Canvas& canvas, const std::string& folder, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(FW_BINARY_DIR) / folder;
    std::filesystem::create_directories(dir);
    const std::filesystem::path xwd = dir / (name + "." + std::to_string(::getpid()) + ".xwd");
    const std::filesystem::path png = dir / (name + ".png");
    ASSERT_EQ(run_process({"xwd", "-silent", "-id", canvas.winfo("id").str(), "-out", xwd.string()}), 0);
    ASSERT_EQ(run_process({"convert", "xwd:" + xwd.string(), png.string()}), 0);
    std::filesystem::remove(xwd);
    EXPECT_GT(std::filesystem::file_size(png), 2000u) << png;
}

std::size_t expect_same_picture_with_every_item(FigureCanvas& canvas, tk::Interp& interp) {
    canvas.set_hide_covered(true);
    canvas.draw();
    interp.update();
    std::size_t hidden = 0;
    for (int item : canvas.widget().find_withtag("all")) {
        hidden += canvas.widget().itemcget(item, "-state").str() == "hidden" ? 1 : 0;
    }
    const std::string with_hidden = window_dump(canvas.widget());
    canvas.set_hide_covered(false);
    canvas.draw();
    interp.update();
    const std::string every_item = window_dump(canvas.widget());
    EXPECT_GT(every_item.size(), 1000u);
    // Comparing inside EXPECT_TRUE keeps the binary dumps out of the failure message.
    EXPECT_TRUE(with_hidden == every_item) << hidden << " items hidden";
    // Hiding is left on, whatever the canvas had before the call.
    canvas.set_hide_covered(true);
    return hidden;
}

}  // namespace fw::plot::testing
