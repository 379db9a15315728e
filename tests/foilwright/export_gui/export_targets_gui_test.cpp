// The main window's saves to a FIFO, pressed through its export buttons under Xvfb: without a
// reader the save fails at once with an error box and changes nothing; with one it goes through.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/gui_driver.hpp"
#include "support/test_support.hpp"

namespace fw::gui {
namespace {

namespace fs = std::filesystem;

// Reads the FIFO when the call has not returned within a few seconds, so a save that waits for a
// reader ends (and fails the test) instead of hanging it.
class Unblocker {
public:
    explicit Unblocker(fs::path fifo)
        : watcher_([this, fifo = std::move(fifo)] {
              std::unique_lock lock(mutex_);
              const auto done = [this] { return done_; };
              if (done_changed_.wait_for(lock, std::chrono::seconds(5), done)) return;
              unblocked_ = true;
              // The waiting open goes through, and what it writes is drained.
              const fw::testing::FifoReader reader(fifo);
              done_changed_.wait(lock, done);
          }) {}
    ~Unblocker() { finish(); }
    Unblocker(const Unblocker&) = delete;
    Unblocker& operator=(const Unblocker&) = delete;

    // True when the call had to be unblocked.
    bool finish() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_changed_.notify_all();
        if (watcher_.joinable()) watcher_.join();
        return unblocked_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_changed_;
    bool done_ = false;
    bool unblocked_ = false;
    std::thread watcher_;
};

class ExportTargetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(window_.scratch("out"));
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
        window_.settle();
    }

    // Presses the export button with this text, the save dialog answering the FIFO.
    void press(const std::string& label) {
        window_.dialogs().save_file_answers.push_back(fifo_);
        window_.click(window_.by_text(label));
    }
    std::string preview_text() const { return window_.by_class("Text").call({"get", "1.0", "end-1c"}).str(); }
    // The header's status line, below the profile's name beside "Current profile".
    std::string header_status() const {
        return window_.shown(window_.after_caption(window_.interp().root(), "Current profile", 2));
    }

    fw::testing::MainWindowDriver window_;
    fs::path fifo_ = window_.scratch("out") / "fifo";
};

TEST_F(ExportTargetsTest, SavingToAFifoWithoutAReaderFailsAtOnceAndChangesNothing) {
    const std::string text_before = preview_text();
    const std::string header_before = header_status();
    auto& dialogs = window_.dialogs();
    for (const std::string label : {"PTS", "CSV", "DXF", "STL"}) {
        dialogs.calls.clear();
        Unblocker unblocker(fifo_);
        press(label);
        EXPECT_FALSE(unblocker.finish()) << label << ": the save waited for a reader";
        ASSERT_EQ(dialogs.calls.size(), 2U) << label;
        EXPECT_EQ(dialogs.calls[1].kind, "error") << label << ": " << dialogs.calls[1].message.message;
        EXPECT_EQ(dialogs.calls[1].message.title, "Error");
        EXPECT_EQ(dialogs.calls[1].message.message, "Nothing is reading from the named pipe '" + fifo_.string() +
                                                        "'. Start the program that reads it, then save again.");
    }
    EXPECT_TRUE(fs::is_fifo(fifo_));
    EXPECT_EQ(std::distance(fs::directory_iterator(window_.scratch("out")), {}), 1);
    window_.settle();
    EXPECT_EQ(preview_text(), text_before);
    EXPECT_EQ(header_status(), header_before);
}

TEST_F(ExportTargetsTest, SavingToAFifoWithAReaderDeliversTheWholeFile) {
    auto& dialogs = window_.dialogs();
    for (const std::string label : {"PTS", "STL"}) {
        dialogs.calls.clear();
        fw::testing::FifoReader reader(fifo_);
        press(label);
        const std::string received = reader.take();
        ASSERT_EQ(dialogs.calls.size(), 2U) << label;
        EXPECT_EQ(dialogs.calls[1].kind, "info") << label << ": " << dialogs.calls[1].message.message;
        if (label == "PTS") {
            EXPECT_EQ(received, preview_text());
        } else {
            // The whole wing, more than a pipe holds at once.
            EXPECT_GT(received.size(), 65536U);
            EXPECT_EQ(received.rfind("solid NACA2412\n", 0), 0U);
            EXPECT_TRUE(received.ends_with("endsolid NACA2412\n"));
        }
    }
}

}  // namespace
}  // namespace fw::gui
