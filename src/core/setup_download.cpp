// One GET request into one file, with libcurl.
#include "core/setup.hpp"

#include "core/errors.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <curl/curl.h>

namespace fw {
namespace {

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The body is kept in memory and written in one go; the destination is opened as soon as the
// headers of a success response are complete, so a body lost on the way leaves it empty.
struct Transfer {
    CURL* handle = nullptr;
    std::filesystem::path destination;
    std::unique_ptr<std::FILE, FileCloser> file;
    int open_errno = 0;
    std::optional<long> refused_status;  // a final status outside 2xx that sent a body (a 3xx not followed)
    std::string body;

    long status() const {
        long code = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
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
        if (!file) open_errno = errno;
        return static_cast<bool>(file);
    }

    bool failed_to_open() const { return open_errno != 0 || refused_status; }

    [[noreturn]] void throw_open_failure() const {
        if (open_errno != 0) throw OsError(open_errno, destination);
        throw std::runtime_error("The requested URL returned error: " + std::to_string(refused_status.value_or(0)));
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
    transfer.body.append(data, size * count);
    return size * count;
}

void initialise_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("Unable to initialise the HTTP client.");
    });
}

template <typename Value>
void set_option(CURL* handle, CURLoption option, Value value) {
    if (curl_easy_setopt(handle, option, value) != CURLE_OK)
        throw std::runtime_error("Unable to configure the HTTP client.");
}

}  // namespace

void download_to_path(const std::string& url, const std::filesystem::path& destination, const SetupSettings& settings) {
    if (destination.has_parent_path()) std::filesystem::create_directories(destination.parent_path());
    initialise_curl_once();
    const std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) throw std::runtime_error("Unable to start the HTTP client.");

    CURL* h = handle.get();
    Transfer transfer{.handle = h, .destination = destination};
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
    set_option(h, CURLOPT_HEADERFUNCTION, &receive_header);
    set_option(h, CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    set_option(h, CURLOPT_WRITEFUNCTION, &receive_body);
    set_option(h, CURLOPT_WRITEDATA, static_cast<void*>(&transfer));

    const CURLcode result = curl_easy_perform(h);
    if (result != CURLE_OK) {
        if (transfer.failed_to_open()) transfer.throw_open_failure();
        throw std::runtime_error(error_text[0] ? error_text : curl_easy_strerror(result));
    }
    // A response with an empty body delivered no byte, so nothing opened the file yet.
    if (!transfer.file && !transfer.open_destination()) transfer.throw_open_failure();
    std::FILE* file = transfer.file.get();
    if (!transfer.body.empty() &&
        std::fwrite(transfer.body.data(), 1, transfer.body.size(), file) != transfer.body.size())
        throw OsError(errno, destination);
    const int closed = std::fclose(transfer.file.release());
    if (closed != 0) throw OsError(errno, destination);
}

}  // namespace fw
