// Helpers every test suite shares: expected-error assertions and a scoped temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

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

}  // namespace fw::testing
