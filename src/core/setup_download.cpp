// One GET request into one file, with libcurl.
#include "core/setup.hpp"

#include "core/errors.hpp"
#include "core/setup_libraries.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <curl/curl.h>

namespace fw {
namespace {

// The libcurl functions used, loaded with the library on the first download.
struct Curl {
    decltype(curl_global_init)* global_init;
    decltype(curl_easy_init)* easy_init;
    decltype(curl_easy_setopt)* easy_setopt;
    decltype(curl_easy_perform)* easy_perform;
    decltype(curl_easy_getinfo)* easy_getinfo;
    decltype(curl_easy_strerror)* easy_strerror;
    decltype(curl_easy_cleanup)* easy_cleanup;
};

const Curl& curl() {
    static const Curl functions = [] {
        const LoadedLibrary library(curl_library_file(), "Downloading");
        Curl loaded{};
        library.bind(loaded.global_init, "curl_global_init");
        library.bind(loaded.easy_init, "curl_easy_init");
        library.bind(loaded.easy_setopt, "curl_easy_setopt");
        library.bind(loaded.easy_perform, "curl_easy_perform");
        library.bind(loaded.easy_getinfo, "curl_easy_getinfo");
        library.bind(loaded.easy_strerror, "curl_easy_strerror");
        library.bind(loaded.easy_cleanup, "curl_easy_cleanup");
        if (loaded.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("Unable to initialise the HTTP client.");
        return loaded;
    }();
    return functions;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl().easy_cleanup(handle); }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// "2048 MiB" for whole mebibytes, else the byte count.
std::string size_text(std::uint64_t bytes) {
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

// The body goes straight to the file, chunk by chunk. The destination is opened as soon as the
// headers of a success response are complete, so a body lost on the way leaves it empty.
struct Transfer {
    CURL* handle = nullptr;
    std::filesystem::path destination;
    std::uint64_t max_bytes = 0;
    std::unique_ptr<std::FILE, FileCloser> file;
    int open_errno = 0;
    int write_errno = 0;
    bool too_large = false;
    std::uint64_t written = 0;
    std::optional<long> refused_status;  // a final status outside 2xx that sent a body (a 3xx not followed)

    long status() const {
        long code = 0;
        curl().easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
    static bool is_success(long code) { return code >= 200 && code <= 299; }

    // Opens the destination once the final response is known to be a success.
    bool open_destination() {
        if (const long code = status(); !is_success(code)) {
            refused_status = code;
            return false;
        }
        file.reset(std::fopen(destination.c_str(), "wb"));
        if (!file) {
            open_errno = errno;
            return false;
        }
        // libcurl hands over chunks of many kilobytes; each goes to the file as it comes.
        std::setvbuf(file.get(), nullptr, _IONBF, 0);
        return true;
    }

    bool write(const char* data, std::size_t size) {
        if (size > max_bytes - written) {
            too_large = true;
            return false;
        }
        if (std::fwrite(data, 1, size, file.get()) != size) {
            write_errno = errno;
            return false;
        }
        written += size;
        return true;
    }

    [[noreturn]] void throw_failure(CURLcode result, const char* error_text) const {
        if (too_large || result == CURLE_FILESIZE_EXCEEDED)
            throw std::runtime_error("The file is larger than the limit of " + size_text(max_bytes) + ".");
        if (open_errno != 0) throw OsError(open_errno, destination);
        if (write_errno != 0) throw OsError(write_errno, destination);
        if (refused_status)
            throw std::runtime_error("The requested URL returned error: " + std::to_string(*refused_status));
        throw std::runtime_error(error_text[0] ? error_text : curl().easy_strerror(result));
    }
};

// The blank line ends a response's headers; the final response's status is known there.
std::size_t receive_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    const bool headers_end = line == "\r\n" || line == "\n";
    if (headers_end && !transfer.file && Transfer::is_success(transfer.status()) && !transfer.open_destination())
        return 0;
    return size * count;
}

std::size_t receive_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (!transfer.file && !transfer.open_destination()) return 0;  // makes curl stop with a write error
    return transfer.write(data, size * count) ? size * count : 0;
}

template <typename Value>
void set_option(CURL* handle, CURLoption option, Value value) {
    if (curl().easy_setopt(handle, option, value) != CURLE_OK)
        throw std::runtime_error("Unable to configure the HTTP client.");
}

}  // namespace

void download_to_path(const std::string& url, const std::filesystem::path& destination, std::uint64_t max_bytes,
                      const SetupSettings& settings) {
    if (destination.has_parent_path()) std::filesystem::create_directories(destination.parent_path());
    const std::unique_ptr<CURL, CurlDeleter> handle(curl().easy_init());
    if (!handle) throw std::runtime_error("Unable to start the HTTP client.");

    CURL* h = handle.get();
    Transfer transfer{.handle = h, .destination = destination, .max_bytes = max_bytes};
    char error_text[CURL_ERROR_SIZE] = {};
    set_option(h, CURLOPT_URL, url.c_str());
    set_option(h, CURLOPT_ERRORBUFFER, error_text);
    set_option(h, CURLOPT_FOLLOWLOCATION, 1L);
    set_option(h, CURLOPT_MAXREDIRS, 20L);
    // Only web addresses, also after a redirect.
    set_option(h, CURLOPT_PROTOCOLS_STR, "http,https");
    set_option(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set_option(h, CURLOPT_FAILONERROR, 1L);
    set_option(h, CURLOPT_NOSIGNAL, 1L);
    set_option(h, CURLOPT_CONNECTTIMEOUT, settings.download.connect_timeout_seconds);
    set_option(h, CURLOPT_LOW_SPEED_LIMIT, settings.download.low_speed_bytes);
    set_option(h, CURLOPT_LOW_SPEED_TIME, settings.download.low_speed_seconds);
    set_option(h, CURLOPT_TIMEOUT, settings.download.total_seconds);
    // An announced length over the limit ends the request before any byte of the body.
    set_option(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_bytes));
    set_option(h, CURLOPT_HEADERFUNCTION, &receive_header);
    set_option(h, CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    set_option(h, CURLOPT_WRITEFUNCTION, &receive_body);
    set_option(h, CURLOPT_WRITEDATA, static_cast<void*>(&transfer));

    const CURLcode result = curl().easy_perform(h);
    if (result != CURLE_OK) transfer.throw_failure(result, error_text);
    // A response with an empty body delivered no byte, so nothing opened the file yet.
    if (!transfer.file && !transfer.open_destination()) transfer.throw_failure(result, error_text);
    const int closed = std::fclose(transfer.file.release());
    if (closed != 0) throw OsError(errno, destination);
}

}  // namespace fw
