// Error types shared by every module.
// Value errors are std::invalid_argument and run-time failures std::runtime_error, each with the
// sentence the user sees; the database reader adds AirfoilDbError of its own. What the parsers and
// value checks refuse of the user's input is an InputError, and a database value that does not read
// as what its column holds a StoredValueError, so a window can tell both from a fault.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fw {

// The user's input refused, with the sentence that says why.
class InputError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A value stored in the database that does not read as what its column holds (an empty or
// unreadable number): the data's fault, not the program's.
class StoredValueError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A lookup by a key that is not there. what() is the key as the user wrote it, quoted.
class KeyError : public std::runtime_error {
public:
    explicit KeyError(const std::string& key) : std::runtime_error("'" + key + "'"), key_(key) {}
    const std::string& key() const noexcept { return key_; }

private:
    std::string key_;
};

// A failed operating-system call on a path, worded "[Errno 2] No such file or directory: 'PATH'",
// with the note in brackets after it when one is given.
class OsError : public std::runtime_error {
public:
    OsError(int error_number, const std::filesystem::path& path, std::string_view note = {});
    int error_number() const noexcept { return error_number_; }

private:
    int error_number_;
};

}  // namespace fw
