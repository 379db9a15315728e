// Files that are complete or absent: the content of a regular (or missing) target goes to a
// temporary file in the target's folder, which is renamed over the target only when everything was
// written. A failure leaves an existing target untouched and removes the temporary file.
// Any other existing target (a device, a FIFO, a pipe behind /dev/stdout) cannot be replaced by a
// rename; it is opened and written in place, as a plain write would. So is a regular file whose
// folder cannot take its replacement (a folder the user may not write, or a sticky folder such as
// /tmp when neither the file nor the folder is the user's). A file the user may not write is
// refused, as a plain write would refuse it.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string_view>

namespace fw {

struct AtomicFileOptions {
    // A FIFO's open waits until something reads it, as a shell's redirection does. Without waiting
    // the open fails at once when nothing reads it, so a window never freezes on one.
    bool wait_for_reader = true;
};

class AtomicFile {
public:
    // Opens the target or creates the temporary file; throws OsError naming the target when the
    // path cannot be resolved (a dangling link, a link loop), the target may not be written or the
    // folder cannot take a new file, and std::runtime_error for a FIFO without a reader when it may
    // not wait for one.
    explicit AtomicFile(std::filesystem::path target, AtomicFileOptions options = {});
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // Removes the temporary file unless commit() succeeded.
    ~AtomicFile();

    void write(std::string_view data);
    // Flushes, syncs and renames over the target (flushes and closes a target written in place);
    // throws OsError on failure.
    void commit();

    // The file being written: the temporary file, or the target itself when it is written in place.
    const std::filesystem::path& temporary_path() const noexcept { return temp_path_; }

private:
    std::filesystem::path target_;
    std::filesystem::path temp_path_;
    std::FILE* file_ = nullptr;
    bool in_place_ = false;
    bool committed_ = false;
};

// Writes the whole text as one complete file.
void write_file_atomically(const std::filesystem::path& target, std::string_view content,
                           AtomicFileOptions options = {});

// The fnmatch pattern of the writer's temporary files.
inline constexpr std::string_view kAtomicTemporaryPattern = ".*.fwtmp.??????";

// Removes the temporaries a killed run left in `folder`: regular files (links are never followed)
// whose names match one of the fnmatch patterns and that were last modified at least `min_age`
// ago. Not recursive; anything that cannot be read or removed is left alone.
void remove_stale_temporaries(const std::filesystem::path& folder, std::span<const std::string_view> name_patterns,
                              std::chrono::minutes min_age = std::chrono::minutes(10)) noexcept;

}  // namespace fw
