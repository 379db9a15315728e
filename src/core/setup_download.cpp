// One GET request into one file, with libcurl.
#include "core/setup.hpp"

#include "core/errors.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <curl/curl.h>

namespace fw {
namespace {

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The body is kept in memory and written in one go; the destination is opened when the first
// byte of a success response arrives (an error status fails before any body is delivered).
struct Transfer {
    std::filesystem::path destination;
    std::unique_ptr<std::FILE, FileCloser> file;
    int open_errno = 0;
    std::string body;

    bool open_destination() {
        file.reset(std::fopen(destination.c_str(), "wb"));
        if (!file) open_errno = errno;
        return static_cast<bool>(file);
    }
};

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

void download_to_path(const std::string& url, const std::filesystem::path& destination,
                      const SetupSettings& settings) {
    if (destination.has_parent_path()) std::filesystem::create_directories(destination.parent_path());
    initialise_curl_once();
    const std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) throw std::runtime_error("Unable to start the HTTP client.");

    Transfer transfer{.destination = destination};
    char error_text[CURL_ERROR_SIZE] = {};
    CURL* h = handle.get();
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
    set_option(h, CURLOPT_WRITEFUNCTION, &receive_body);
    set_option(h, CURLOPT_WRITEDATA, static_cast<void*>(&transfer));

    const CURLcode result = curl_easy_perform(h);
    if (result != CURLE_OK) {
        if (transfer.open_errno != 0) throw OsError(transfer.open_errno, destination);
        throw std::runtime_error(error_text[0] ? error_text : curl_easy_strerror(result));
    }
    // A success response with an empty body delivered no byte, so nothing opened the file yet.
    if (!transfer.file && !transfer.open_destination()) throw OsError(transfer.open_errno, destination);
    std::FILE* file = transfer.file.get();
    if (!transfer.body.empty() && std::fwrite(transfer.body.data(), 1, transfer.body.size(), file) != transfer.body.size())
        throw OsError(errno, destination);
    const int closed = std::fclose(transfer.file.release());
    if (closed != 0) throw OsError(errno, destination);
}

}  // namespace fw
