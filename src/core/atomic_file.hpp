// Files that are complete or absent: the content goes to a temporary file in the target's folder,
// which is renamed over the target only when everything was written. A failure leaves an existing
// target untouched and removes the temporary file.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace fw {

class AtomicFile {
public:
    // Creates the temporary file; throws OsError when the folder cannot take it.
    explicit AtomicFile(std::filesystem::path target);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // Removes the temporary file unless commit() succeeded.
    ~AtomicFile();

    void write(std::string_view data);
    // Flushes, syncs and renames over the target; throws OsError on failure.
    void commit();

    const std::filesystem::path& temporary_path() const noexcept { return temp_path_; }

private:
    std::filesystem::path target_;
    std::filesystem::path temp_path_;
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

// Writes the whole text as one complete file.
void write_file_atomically(const std::filesystem::path& target, std::string_view content);

}  // namespace fw
