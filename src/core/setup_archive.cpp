// File checks and zip extraction used by provisioning.
#include "core/setup.hpp"

#include "core/atomic_file.hpp"
#include "core/errors.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <sys/stat.h>
#include <zip.h>

namespace fw {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle open_for_reading(const fs::path& file) {
    FileHandle handle(std::fopen(file.c_str(), "rb"));
    if (!handle) throw OsError(errno, file);
    return handle;
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

std::string zip_open_error_text(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// The entry's name as a path relative to the extraction folder: separators of both kinds,
// a drive letter, leading separators and "." or ".." components are dropped.
fs::path confined_entry_path(std::string_view name) {
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) name.remove_prefix(2);
    fs::path result;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (!part.empty() && part != "." && part != "..") result /= std::string(part);
        start = end + 1;
    }
    return result;
}

bool is_symbolic_link_entry(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// Refuses a folder inside `folder` reached through a symbolic link already on disk, which could
// lead the write outside.
void check_no_linked_folder(const fs::path& folder, const fs::path& relative_folder, std::string_view name) {
    fs::path current = folder;
    for (const auto& part : relative_folder) {
        current /= part;
        if (fs::is_symlink(current))
            throw std::runtime_error("Archive entry " + std::string(name) + " leads through a symbolic link.");
    }
}

std::string read_entry(zip_t* archive, zip_uint64_t index, std::string_view name) {
    const std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        throw std::runtime_error("Cannot read archive entry " + std::string(name) + ": " + zip_strerror(archive));
    std::string content;
    std::array<char, 65536> buffer;
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (got < 0)
            throw std::runtime_error("Cannot read archive entry " + std::string(name) + ": " +
                                     zip_file_strerror(entry.get()));
        if (got == 0) break;
        content.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return content;
}

}  // namespace

void extract_zip_archive(const fs::path& archive_path, const fs::path& folder) {
    int open_error = 0;
    const std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(archive_path.c_str(), ZIP_RDONLY, &open_error));
    if (!archive)
        throw std::runtime_error("Cannot open archive " + archive_path.string() + ": " +
                                 zip_open_error_text(open_error));
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw_name = zip_get_name(archive.get(), index, 0);
        if (!raw_name) throw std::runtime_error("Damaged archive entry: " + std::string(zip_strerror(archive.get())));
        const std::string_view name(raw_name);
        // A link could point anywhere; it is never created.
        if (is_symbolic_link_entry(archive.get(), index)) continue;
        const fs::path relative = confined_entry_path(name);
        if (relative.empty()) continue;
        const bool is_folder = name.back() == '/' || name.back() == '\\';
        const fs::path parent = is_folder ? relative : relative.parent_path();
        check_no_linked_folder(folder, parent, name);
        fs::create_directories(folder / parent);
        if (is_folder) continue;
        const std::string content = read_entry(archive.get(), index, name);
        write_file_atomically(folder / relative, content);
    }
}

std::string file_sha256_hex(const fs::path& file) {
    const FileHandle handle = open_for_reading(file);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("Unable to compute a SHA-256 digest.");
    std::array<unsigned char, 65536> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), handle.get())) > 0)
        EVP_DigestUpdate(context.get(), buffer.data(), got);
    if (std::ferror(handle.get())) throw OsError(EIO, file);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &length);
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

bool looks_like_sqlite_database(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error || size < 100) return false;
    std::FILE* raw = std::fopen(file.c_str(), "rb");
    if (!raw) return false;
    const FileHandle handle(raw);
    std::array<unsigned char, 100> header{};
    if (std::fread(header.data(), 1, header.size(), handle.get()) != header.size()) return false;
    static constexpr std::string_view magic("SQLite format 3\0", 16);
    if (!std::equal(magic.begin(), magic.end(), header.begin())) return false;
    // The page size is big-endian at offset 16; 1 stands for 65536.
    unsigned long page_size = (static_cast<unsigned long>(header[16]) << 8) | header[17];
    if (page_size == 1) page_size = 65536;
    const bool power_of_two = page_size >= 512 && page_size <= 65536 && (page_size & (page_size - 1)) == 0;
    return power_of_two && size % page_size == 0;
}

}  // namespace fw
