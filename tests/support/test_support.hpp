// Helpers every test suite shares: expected-error assertions and a scoped temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace fw::testing {

// The message of the error of type E that the call raises, or "no error" when it raises none.
// Other exception types pass through and fail the test that called it.
template <typename E = std::invalid_argument, typename F>
std::string error_of(F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const E& e) {
        return e.what();
    }
    return "no error";
}

// The call raises an error of type E with exactly this message.
template <typename E = std::invalid_argument, typename F>
void expect_error(F&& call, std::string_view message) {
    EXPECT_EQ(error_of<E>(std::forward<F>(call)), message);
}

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes, also when an assertion ends the test early.
class ScopedTempDir {
public:
    explicit ScopedTempDir(std::string_view prefix = "fw_test");
    ~ScopedTempDir();
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Reads a FIFO on a thread of its own. The read end is open once the object exists, so a writer
// that may not wait finds a reader; everything written until the writer closes is kept.
class FifoReader {
public:
    explicit FifoReader(const std::filesystem::path& fifo);
    ~FifoReader();
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    // Call once the writer is done: what it wrote. A writer that never came leaves it empty.
    std::string take();

private:
    std::filesystem::path fifo_;
    std::string received_;
    std::thread reader_;
};

}  // namespace fw::testing
