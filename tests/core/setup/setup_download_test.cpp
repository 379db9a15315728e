// Downloads against a local HTTP server.
#include "setup_test_support.hpp"

#include "core/setup_libraries.hpp"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace fw::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Checks download_to_path against a local server that redirects, fails, cuts bodies short, stalls
// or trickles, and then checks how shared libraries are loaded by name. A response without a
// success status leaves the destination as it was, but the body of an accepted one goes straight
// into the destination, so a later failure can leave a partial file there. A caller that needs all
// or nothing has to download to another name and rename. Failures arrive as std::runtime_error.
// kLimit is 2^30 bytes, far above the bodies used here, so the size check stays out of tests that
// are not about it.
constexpr std::uint64_t kLimit = std::uint64_t{1} << 30;

class DownloadTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // A test starts without either parent folder, so a successful download also shows that
        // missing folders are created.
        destination_ = scratch_ / "deep" / "er" / "file.bin";
    }
    LocalHttpServer server_;
    fs::path destination_;
};

TEST_F(DownloadTest, WritesTheBodyCreatingMissingFolders) {
    std::string body(300000, '\0');
    // The bytes run through all 256 values, zero and line feeds included, because 7 and 256 share
    // no factor; i = 37 gives 259, stored as 3. A text-mode write, or one that stops at a zero
    // byte, would show up in the comparison.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
    server_.route("/file", {.body = body});
    download_to_path(server_.url("/file"), destination_, kLimit, settings_);
    EXPECT_EQ(read_file(destination_), body);
}

TEST_F(DownloadTest, FollowsRedirects) {
    // The redirect carries a body of its own, which must not end up in the file.
    server_.route("/old", {.status = 302, .body = "moved", .headers = {{"Location", "/new"}}});
    server_.route("/new", {.body = "payload"});
    download_to_path(server_.url("/old"), destination_, kLimit, settings_);
    EXPECT_EQ(read_file(destination_), "payload");
    EXPECT_EQ(server_.hits("/new"), 1);
}

TEST_F(DownloadTest, ErrorStatusLeavesTheDestinationAlone) {
    // /missing has no route, so the server answers 404. /gone reaches it through a redirect, which
    // shows that the status of the last response decides, not the first.
    server_.route("/gone", {.status = 302, .headers = {{"Location", "/missing"}}});
    for (const std::string path : {"/missing", "/gone"}) {
        SCOPED_TRACE(path);
        // The previous pass left a file behind; removing the folder lets each path start without a
        // destination.
        fs::remove_all(scratch_ / "deep");
        EXPECT_THAT([&] { download_to_path(server_.url(path), destination_, kLimit, settings_); },
                    ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("404")));
        EXPECT_FALSE(fs::exists(destination_));

        // The same request is repeated with a file in place, which must be neither truncated nor
        // removed.
        write_file(destination_, "old content");
        EXPECT_THROW(download_to_path(server_.url(path), destination_, kLimit, settings_), std::runtime_error);
        EXPECT_EQ(read_file(destination_), "old content");
    }
}

TEST_F(DownloadTest, FinalStatusThatIsNoSuccessLeavesTheDestinationAlone) {
    // Redirect statuses that cannot be followed end the request with a body that is not the file.
    server_.route("/nowhere", {.status = 302, .body = "<html>moved</html>"});
    // 302 and 300 are both below 400, so a test for error statuses alone would save these pages as
    // the file.
    server_.route("/choices", {.status = 300, .body = "<html>pick one</html>"});
    for (const std::string path : {"/nowhere", "/choices"}) {
        SCOPED_TRACE(path);
        fs::remove_all(scratch_ / "deep");
        EXPECT_THAT([&] { download_to_path(server_.url(path), destination_, kLimit, settings_); },
                    ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(path == "/nowhere" ? "302" : "300")));
        EXPECT_FALSE(fs::exists(destination_));

        write_file(destination_, "old content");
        EXPECT_THROW(download_to_path(server_.url(path), destination_, kLimit, settings_), std::runtime_error);
        EXPECT_EQ(read_file(destination_), "old content");
    }
}

TEST_F(DownloadTest, BodyCutShortFailsAndLeavesWhatArrived) {
    // With zero bytes delivered the old content is gone as well: an accepted response empties the
    // destination even if no data follows. Only the exception tells the caller that the file is
    // incomplete.
    for (const std::size_t delivered : {std::size_t{5000}, std::size_t{0}}) {
        SCOPED_TRACE(delivered);
        write_file(destination_, "old content");
        server_.route("/cut", {.body = std::string(delivered, 'x'), .mode = HttpRoute::Mode::cut_short});
        EXPECT_THROW(download_to_path(server_.url("/cut"), destination_, kLimit, settings_), std::runtime_error);
        EXPECT_EQ(read_file(destination_), std::string(delivered, 'x'));
    }
}

TEST_F(DownloadTest, StalledServerIsAbandoned) {
    server_.route("/stall", {.mode = HttpRoute::Mode::silent});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(download_to_path(server_.url("/stall"), destination_, kLimit, settings_), std::runtime_error);
    // The bound is loose on purpose: it shows that the call gives up by itself, not exactly when.
    // steady_clock keeps changes of the system time out of the measurement.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_FALSE(fs::exists(destination_));
}

TEST_F(DownloadTest, BodyOverTheSizeLimitFails) {
    // Announced or not, a body over the limit stops the download; one of exactly the limit is fine.
    struct Case {
        HttpRoute::Mode mode;
        std::size_t size;
        bool fits;
    };
    // 4097 bytes with an announced length is one over the limit; with an unknown length the excess
    // can be noticed only by counting what arrives. Exactly 4096 passes both ways, so the
    // comparison must be "greater than".
    const std::vector<Case> cases = {
        {HttpRoute::Mode::complete, 4097, false},
        {HttpRoute::Mode::unknown_length, 300000, false},
        {HttpRoute::Mode::complete, 4096, true},
        {HttpRoute::Mode::unknown_length, 4096, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        server_.route("/big", {.body = std::string(c.size, 'b'), .mode = c.mode});
        if (c.fits) {
            download_to_path(server_.url("/big"), destination_, 4096, settings_);
            EXPECT_EQ(fs::file_size(destination_), c.size);
        } else {
            EXPECT_THAT([&] { download_to_path(server_.url("/big"), destination_, 4096, settings_); },
                        ::testing::ThrowsMessage<std::runtime_error>(
                            ::testing::StrEq("The file is larger than the limit of 4096 bytes.")));
            // A failed download may leave a part, but never more than the limit. file_size throws
            // for a missing file, hence the check with exists first.
            EXPECT_LE(fs::exists(destination_) ? fs::file_size(destination_) : 0u, 4096u);
        }
    }
}

TEST_F(DownloadTest, TricklingServerIsGivenUpAtTheOverallTimeLimit) {
    // One byte a second never falls below the low-speed limit; the overall limit ends it.
    settings_.download.low_speed_seconds = 60;
    settings_.download.total_seconds = 2;
    server_.route("/slow", {.body = std::string(1000, 's'), .mode = HttpRoute::Mode::trickle});
    // The bytes reach the file as they arrive, not at the end.
    std::uintmax_t on_disk_meanwhile = 0;
    // The download blocks this thread, so a second one looks at the file. At 1.5 seconds a server
    // sending a byte a second has delivered something, and the limit of 2 seconds has not yet
    // ended the transfer.
    std::thread watcher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // With an error_code file_size returns the largest value instead of throwing; an exception
        // leaving the thread would end the whole test program.
        std::error_code error;
        on_disk_meanwhile = fs::file_size(destination_, error);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(download_to_path(server_.url("/slow"), destination_, kLimit, settings_), std::runtime_error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // on_disk_meanwhile is written by the watcher and may be read only after join.
    watcher.join();
    EXPECT_GT(on_disk_meanwhile, 0u);
    // The error value of file_size is also greater than zero, so it has to be ruled out
    // separately.
    EXPECT_NE(on_disk_meanwhile, static_cast<std::uintmax_t>(-1));
}

TEST_F(DownloadTest, UnreachableAddressAndUnsupportedSchemeFail) {
    const std::vector<std::string> urls = {"http://127.0.0.1:" + std::to_string(closed_port()) + "/x",
                                           "file://" + scratch_.string()};
    // Neither address yields a response, so the destination must not even be created.
    for (const auto& url : urls) {
        EXPECT_THROW(download_to_path(url, destination_, kLimit, settings_), std::runtime_error) << url;
        EXPECT_FALSE(fs::exists(destination_)) << url;
    }
}

TEST_F(DownloadTest, UnwritableDestinationIsAFileSystemError) {
    server_.route("/file", {.body = "payload"});
    fs::create_directories(destination_);  // a folder stands where the file should go
    // filesystem_error derives from runtime_error, so callers catch file and network failures
    // alike with one handler.
    EXPECT_THROW(download_to_path(server_.url("/file"), destination_, kLimit, settings_), std::runtime_error);
}

// libcurl and libzip are loaded at need; a library that is missing, or lacks a function, is an error
// that names it, not a crash.
TEST(LoadedLibrary, AMissingLibraryOrFunctionIsAnErrorNamingIt) {
    try {
        // The constructor does the loading and throws. FAIL() returns from the test without an
        // exception, so the handler below cannot swallow it.
        const LoadedLibrary absent("libfoilwright-absent.so.0", "Downloading");
        FAIL() << "an absent library was loaded";
    } catch (const std::runtime_error& error) {
        // The part after the second colon is the dynamic loader's own text, so this expectation
        // follows the wording of glibc.
        EXPECT_THAT(error.what(), HasSubstr("Downloading needs the library libfoilwright-absent.so.0, which cannot be "
                                            "loaded: libfoilwright-absent.so.0: cannot open shared object file"));
    }
    const LoadedLibrary curl(curl_library_file(), "Downloading");
    // The pointer starts as null, so the check at the end shows that a failed bind does not write
    // to it.
    void (*function)() = nullptr;
    try {
        curl.bind(function, "curl_no_such_function");
        FAIL() << "a missing function was found";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "The library " + curl_library_file() + " lacks curl_no_such_function.");
    }
    EXPECT_EQ(function, nullptr);
}

TEST(LoadedLibrary, TheProgramLoadsLibcurlAndLibzipAtNeed) {
    EXPECT_THAT(libraries_loaded_at_need(), ::testing::ElementsAre(HasSubstr("libcurl.so."), HasSubstr("libzip.so.")));
    for (const std::string& file : libraries_loaded_at_need()) {
        // Each listed name is really opened, so a library missing on the test machine fails here
        // by name.
        EXPECT_NO_THROW(LoadedLibrary(file, "Testing")) << file;
    }
}

}  // namespace
}  // namespace fw::testing
