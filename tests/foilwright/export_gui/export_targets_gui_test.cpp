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

#include "db_fixture.hpp"
#include "foilwright/gui/app.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"

namespace fw::gui {
namespace {

namespace fs = std::filesystem;

// The first widget below `parent` whose text is `text`.
tk::Widget widget_with_text(const tk::Widget& parent, const std::string& text) {
    for (const tk::Widget& child : parent.children()) {
        try {
            if (child.cget("-text").str() == text) return child;
        } catch (const tk::TclError&) {}
        if (const tk::Widget found = widget_with_text(child, text)) return found;
    }
    return {};
}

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
        ::testing::internal::CaptureStderr();
        const fs::path db = fw::testing::make_core_db(dir_ / "airfoil.db");
        fs::create_directory(dir_ / "out");
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
        interp_ = tk::Interp::create_with_tk();
        app_ = std::make_unique<App>(
            interp_.root(),
            AppContext{.dialogs = dialogs_, .database_path = db, .setup = {}, .program_folder = dir_.path()});
        interp_.update();
    }
    void TearDown() override {
        interp_.shutdown();
        app_.reset();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }

    // Presses the export button with this text, the save dialog answering the FIFO.
    void press(const std::string& label) {
        const tk::Widget button = widget_with_text(interp_.root(), label);
        ASSERT_TRUE(button) << label;
        dialogs_.save_file_answers.push_back(fifo_);
        button.call({"invoke"});
    }

    fw::testing::ScopedTempDir dir_{"fw_export_targets"};
    fs::path fifo_ = dir_ / "out" / "fifo";
    tk::Interp interp_;
    tk::RecordingDialogs dialogs_;
    std::unique_ptr<App> app_;
};

TEST_F(ExportTargetsTest, SavingToAFifoWithoutAReaderFailsAtOnceAndChangesNothing) {
    const std::string text_before = app_->preview->last_pts_text;
    const std::string header_before = app_->preview->header_status.get();
    for (const std::string label : {"PTS", "CSV", "DXF", "STL"}) {
        dialogs_.calls.clear();
        Unblocker unblocker(fifo_);
        press(label);
        EXPECT_FALSE(unblocker.finish()) << label << ": the save waited for a reader";
        ASSERT_EQ(dialogs_.calls.size(), 2U) << label;
        EXPECT_EQ(dialogs_.calls[1].kind, "error") << label << ": " << dialogs_.calls[1].message.message;
        EXPECT_EQ(dialogs_.calls[1].message.title, "Error");
        EXPECT_EQ(dialogs_.calls[1].message.message, "Nothing is reading from the named pipe '" + fifo_.string() +
                                                         "'. Start the program that reads it, then save again.");
    }
    EXPECT_TRUE(fs::is_fifo(fifo_));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "out"), {}), 1);
    EXPECT_EQ(app_->preview->last_pts_text, text_before);
    EXPECT_EQ(app_->preview->header_status.get(), header_before);
}

TEST_F(ExportTargetsTest, SavingToAFifoWithAReaderDeliversTheWholeFile) {
    for (const std::string label : {"PTS", "STL"}) {
        dialogs_.calls.clear();
        fw::testing::FifoReader reader(fifo_);
        press(label);
        const std::string received = reader.take();
        ASSERT_EQ(dialogs_.calls.size(), 2U) << label;
        EXPECT_EQ(dialogs_.calls[1].kind, "info") << label << ": " << dialogs_.calls[1].message.message;
        if (label == "PTS") {
            EXPECT_EQ(received, app_->preview->last_pts_text);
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
