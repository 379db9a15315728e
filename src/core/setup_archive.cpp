// File checks and the XFOIL archive, read entry by entry.
#include "core/setup_internal.hpp"

#include "core/errors.hpp"
#include "core/setup_libraries.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <zip.h>

namespace fw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kXfoilName = "xfoil";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The libzip functions used, loaded with the library on the first archive read.
struct Zip {
    decltype(zip_discard)* discard;
    decltype(zip_fclose)* fclose;
    decltype(zip_error_init_with_code)* error_init_with_code;
    decltype(zip_error_strerror)* error_strerror;
    decltype(zip_error_fini)* error_fini;
    decltype(zip_file_get_external_attributes)* file_get_external_attributes;
    decltype(zip_open)* open;
    decltype(zip_get_num_entries)* get_num_entries;
    decltype(zip_get_name)* get_name;
    decltype(zip_strerror)* strerror;
    decltype(zip_stat_init)* stat_init;
    decltype(zip_stat_index)* stat_index;
    decltype(zip_fopen_index)* fopen_index;
    decltype(zip_fread)* fread;
    decltype(zip_file_strerror)* file_strerror;
};

// The static is initialised once, on the first call, and later calls only return it. If the
// library cannot be loaded or lacks a function, the exception leaves the static unset and the next
// call tries again. The pointers outlive the local `library` because a LoadedLibrary never closes
// its handle.
const Zip& zip() {
    static const Zip functions = [] {
        const LoadedLibrary library(zip_library_file(), "Reading the XFOIL archive");
        Zip loaded{};
        library.bind(loaded.discard, "zip_discard");
        library.bind(loaded.fclose, "zip_fclose");
        library.bind(loaded.error_init_with_code, "zip_error_init_with_code");
        library.bind(loaded.error_strerror, "zip_error_strerror");
        library.bind(loaded.error_fini, "zip_error_fini");
        library.bind(loaded.file_get_external_attributes, "zip_file_get_external_attributes");
        library.bind(loaded.open, "zip_open");
        library.bind(loaded.get_num_entries, "zip_get_num_entries");
        library.bind(loaded.get_name, "zip_get_name");
        library.bind(loaded.strerror, "zip_strerror");
        library.bind(loaded.stat_init, "zip_stat_init");
        library.bind(loaded.stat_index, "zip_stat_index");
        library.bind(loaded.fopen_index, "zip_fopen_index");
        library.bind(loaded.fread, "zip_fread");
        library.bind(loaded.file_strerror, "zip_file_strerror");
        return loaded;
    }();
    return functions;
}

// Discarding closes the archive without writing anything back, which suits one that is only read.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip().discard(archive); }
};

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip().fclose(entry); }
};

// Turns the code zip_open reports into text. The message belongs to `error`, so it is copied into
// `text` before error_fini releases it.
std::string zip_open_error_text(int code) {
    zip_error_t error;
    zip().error_init_with_code(&error, code);
    std::string text = zip().error_strerror(&error);
    zip().error_fini(&error);
    return text;
}

// The entry's name as a path relative to the extraction folder: separators of both kinds,
// a drive letter, leading separators and "." or ".." components are dropped.
fs::path confined_entry_path(std::string_view name) {
    // Cuts "C:" off "C:\tools\xfoil", which ends as "tools/xfoil". The cast matters because
    // isalpha is undefined for negative char values.
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) name.remove_prefix(2);
    fs::path result;
    std::size_t start = 0;
    // After a trailing separator `start` equals the size, which yields one empty part that is
    // skipped; after the last part it is one past the size and the loop ends. "../bin//xfoil"
    // becomes "bin/xfoil".
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (!part.empty() && part != "." && part != "..") result /= std::string(part);
        start = end + 1;
    }
    return result;
}

// Entries made on Unix keep the file mode in the upper 16 bits of the attributes: 0xA1FF0000
// shifted gives octal 120777, a link. Other systems' attributes are not read as a mode, and an
// entry whose attributes cannot be fetched counts as no link.
bool is_symbolic_link_entry(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip().file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// The order in which a search of the extracted tree meets two files: at the first level where
// their paths part, a file comes before a subfolder, and otherwise names go in sorted order.
bool searched_first(const fs::path& a, const fs::path& b) {
    auto ia = a.begin();
    auto ib = b.begin();
    for (; ia != a.end() && ib != b.end(); ++ia, ++ib) {
        const bool a_is_file = std::next(ia) == a.end();
        const bool b_is_file = std::next(ib) == b.end();
        // "xfoil" comes before "bin/xfoil" because one path ends here and the other goes on;
        // "a/xfoil" and "b/xfoil" are left to the name comparison below.
        if (a_is_file != b_is_file) return a_is_file;
        if (*ia != *ib) return *ia < *ib;
    }
    // Reached only for equal paths, where a strict ordering has to answer false.
    return false;
}

// The index is kept because `path` may differ from the name stored in the archive, so it could not
// be used to find the entry again.
struct Candidate {
    zip_uint64_t index = 0;
    fs::path path;
};

}  // namespace

// One pass over the directory gathers the candidates, then only the chosen entry is opened and
// streamed through `install`. The reader handed over refers to locals of this call, so `install`
// must not keep it after returning.
std::optional<fs::path> detail::install_from_archive(const fs::path& archive_path, const ExecutableInstaller& install) {
    int open_error = 0;
    const std::unique_ptr<zip_t, ArchiveCloser> archive(zip().open(archive_path.c_str(), ZIP_RDONLY, &open_error));
    // A failed open leaves no archive to ask, so the reason comes from `open_error` instead of
    // zip_strerror.
    if (!archive)
        throw std::runtime_error("Cannot open archive " + archive_path.string() + ": " +
                                 zip_open_error_text(open_error));
    std::vector<Candidate> candidates;
    const zip_int64_t count = zip().get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw_name = zip().get_name(archive.get(), index, 0);
        if (!raw_name) throw std::runtime_error("Damaged archive entry: " + std::string(zip().strerror(archive.get())));
        const std::string_view name(raw_name);
        // Folders and links are never executables.
        if (name.empty() || name.back() == '/' || name.back() == '\\' || is_symbolic_link_entry(archive.get(), index))
            continue;
        fs::path path = confined_entry_path(name);
        // Compared after confinement, so "bin\xfoil" matches too; the match is exact, and "XFOIL"
        // or "xfoil.exe" do not.
        if (path.filename() != kXfoilName) continue;
        // A later entry of the same path would have overwritten an earlier one.
        std::erase_if(candidates, [&](const Candidate& c) { return c.path == path; });
        candidates.push_back({index, std::move(path)});
    }
    // Besides telling the caller to try its next source, this keeps min_element from returning an
    // end iterator that is dereferenced below.
    if (candidates.empty()) return std::nullopt;
    const Candidate& chosen =
        *std::min_element(candidates.begin(), candidates.end(),
                          [](const Candidate& a, const Candidate& b) { return searched_first(a.path, b.path); });

    zip_stat_t stat;
    zip().stat_init(&stat);
    // The size field means something only when its flag is set in `valid`, so a missing size is an
    // error like a failed call.
    if (zip().stat_index(archive.get(), chosen.index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
        throw std::runtime_error("Cannot read archive entry " + chosen.path.string() + ": " +
                                 zip().strerror(archive.get()));
    // Declared after `archive`, so the entry is closed before the archive is discarded.
    const std::unique_ptr<zip_file_t, EntryCloser> entry(zip().fopen_index(archive.get(), chosen.index, 0));
    if (!entry)
        throw std::runtime_error("Cannot read archive entry " + chosen.path.string() + ": " +
                                 zip().strerror(archive.get()));
    // A negative count must throw here: cast to size_t it would look like a huge successful read.
    // Zero passes through as the end of the data.
    const auto read = [&](char* buffer, std::size_t size) -> std::size_t {
        const zip_int64_t got = zip().fread(entry.get(), buffer, size);
        if (got < 0)
            throw std::runtime_error("Cannot read archive entry " + chosen.path.string() + ": " +
                                     zip().file_strerror(entry.get()));
        return static_cast<std::size_t>(got);
    };
    // This is the uncompressed size the archive states; install_executable uses it to refuse early
    // and still counts the bytes that arrive.
    return install(read, stat.size);
}

// A cheap test of header and length, done before SQLite opens a download. Whatever cannot be
// measured, opened or read in full gives false, not an exception.
bool looks_like_sqlite_database(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error || size < 100) return false;
    std::FILE* raw = std::fopen(file.c_str(), "rb");
    if (!raw) return false;
    const FileHandle handle(raw);
    std::array<unsigned char, 100> header{};
    if (std::fread(header.data(), 1, header.size(), handle.get()) != header.size()) return false;
    // The explicit length keeps the closing NUL, which is the sixteenth byte of the signature.
    static constexpr std::string_view magic("SQLite format 3\0", 16);
    if (!std::equal(magic.begin(), magic.end(), header.begin())) return false;
    // The page size is big-endian at offset 16; 1 stands for 65536.
    unsigned long page_size = (static_cast<unsigned long>(header[16]) << 8) | header[17];
    if (page_size == 1) page_size = 65536;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0.
    const bool power_of_two = page_size >= 512 && page_size <= 65536 && (page_size & (page_size - 1)) == 0;
    // A database is a whole number of pages: with 4096-byte pages 8192 bytes pass, while a file
    // cut off at 10000 leaves 1808 over and fails. Testing `power_of_two` first also keeps a page
    // size of 0 out of the division.
    return power_of_two && size % page_size == 0;
}

}  // namespace fw
