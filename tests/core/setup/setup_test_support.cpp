/*
 * Gives the setup tests a scripted world to run in: a loopback HTTP server, writers for zip and
 * SQLite fixtures, a prompter with prepared answers and a fixture that ties settings to them. The
 * server answers on one background thread, one connection at a time, while the test thread changes
 * routes and reads counts under a shared mutex. A pipe tells that thread to stop. SetupTest::SetUp
 * builds a fresh scratch folder and settings for the running test, and TearDown removes the
 * folder.
 */
#include "setup_test_support.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sqlite3.h>
#include <zip.h>

namespace fw::testing {
namespace {

namespace fs = std::filesystem;

std::string reason_of(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has hung
// up into an error return; without it SIGPIPE could end the test process.
void send_all(int connection, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// Binding to port 0 lets the system pick a free port, and getsockname then writes that port into
// the caller's address in network byte order. The caller owns the returned descriptor.
int bound_socket(sockaddr_in& address) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    return fd;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    sockaddr_in address;
    listener_ = bound_socket(address);
    port_ = ntohs(address.sin_port);
    // Listening starts before the thread does, so a client may connect as soon as the constructor
    // returns; its connection waits in the queue until serve() accepts it.
    if (::listen(listener_, 16) != 0 || ::pipe(stop_pipe_) != 0) throw std::runtime_error("listen failed");
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The byte is never read, so the pipe stays readable: it first ends a running trickle() and
    // then serve() itself. The join must come before the closes, because the thread still polls
    // these descriptors and may add to held_connections_.
    const char stop = 's';
    (void)!::write(stop_pipe_[1], &stop, 1);
    thread_.join();
    for (const int fd : held_connections_) ::close(fd);
    ::close(listener_);
    ::close(stop_pipe_[0]);
    ::close(stop_pipe_[1]);
}

void LocalHttpServer::route(const std::string& path, HttpRoute response) {
    const std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
}

void LocalHttpServer::on_request(std::function<void(const std::string& path)> hook) {
    const std::lock_guard lock(mutex_);
    on_request_ = std::move(hook);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::hits(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

// Requests for paths without a route count too, since answer() counts before it looks the route
// up.
int LocalHttpServer::total_hits() const {
    const std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [path, count] : hits_) total += count;
    return total;
}

void LocalHttpServer::serve() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection >= 0) answer(connection);
        }
    }
}

void LocalHttpServer::trickle(int connection, const std::string& body) {
    for (const char byte : body) {
        if (::send(connection, &byte, 1, MSG_NOSIGNAL) != 1) return;
        pollfd stop{stop_pipe_[0], POLLIN, 0};
        // The wait on the stop pipe is also the pause between bytes: a timeout returns 0 after one
        // second and the next byte follows, so a body of 5 bytes takes about 5 seconds. Meanwhile
        // no other connection is accepted.
        if (::poll(&stop, 1, 1000) != 0) return;
    }
}

void LocalHttpServer::answer(int connection) {
    // A client that sends no complete header holds the only server thread for at most two seconds
    // per read; whatever has arrived by then is answered.
    timeval timeout{2, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    std::istringstream first_line(request.substr(0, request.find("\r\n")));
    std::string method, path;
    first_line >> method >> path;

    // The hook is copied under the lock but runs outside it, so it can call route() or hits()
    // itself. It runs before the lookup below, so a route it sets already serves this request.
    std::function<void(const std::string&)> hook;
    {
        const std::lock_guard lock(mutex_);
        hook = on_request_;
    }
    if (hook) hook(path);
    HttpRoute response{.status = 404, .body = "<html>not found</html>"};
    {
        const std::lock_guard lock(mutex_);
        ++hits_[path];
        if (const auto it = routes_.find(path); it != routes_.end()) response = it->second;
        // The client gets no byte and no close: the connection stays open until the destructor
        // closes it.
        if (response.mode == HttpRoute::Mode::silent) {
            held_connections_.push_back(connection);
            return;
        }
    }
    // For cut_short a body of 10 bytes is announced as 100010, so the close after the tenth byte
    // looks to the client like a broken transfer.
    const std::size_t announced =
        response.mode == HttpRoute::Mode::cut_short ? response.body.size() + 100000 : response.body.size();
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + reason_of(response.status) + "\r\n";
    // Without a length the client can tell the end of the body only by the connection closing.
    if (response.mode != HttpRoute::Mode::unknown_length)
        head += "Content-Length: " + std::to_string(announced) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    if (response.mode == HttpRoute::Mode::trickle) {
        send_all(connection, head + "\r\n");
        trickle(connection, response.body);
    } else {
        send_all(connection, head + "\r\n" + response.body);
    }
    ::close(connection);
}

// The port was free a moment ago and its socket is closed again, so a connection to it is normally
// refused at once.
int closed_port() {
    sockaddr_in address;
    const int fd = bound_socket(address);
    const int port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

void write_zip(const fs::path& archive, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("zip_open failed");
    for (const auto& entry : entries) {
        zip_int64_t index;
        if (entry.kind == ZipEntry::Kind::folder) {
            index = zip_dir_add(zip, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The final 0 leaves the buffer with the caller, and libzip reads it only in
            // zip_close, so the entries must stay alive and unchanged until then. A successful
            // zip_file_add takes over the source; only after a failure is it freed here.
            zip_source_t* source = zip_source_buffer(zip, entry.content.data(), entry.content.size(), 0);
            index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (index < 0) zip_source_free(source);
        }
        if (index < 0) throw std::runtime_error("zip add failed for " + entry.name + ": " + zip_strerror(zip));
        // A link is stored as a file whose content is the target. The Unix mode sits in the upper
        // 16 bits of the attributes: 0120777 is 0xA1FF, giving 0xA1FF0000.
        if (entry.kind == ZipEntry::Kind::symlink)
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    if (zip_close(zip) != 0) throw std::runtime_error("zip_close failed");
}

// An existing database is opened, not replaced, so creating a table it already has throws. The
// result is checked after the close so that the handle is released either way.
void write_sqlite_file(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("sqlite3_open failed");
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("sqlite3_exec failed");
}

void write_sqlite_database(const fs::path& file, const std::string& marker) {
    write_sqlite_file(file,
                      "CREATE TABLE airfoils(name TEXT, title TEXT, family TEXT, source TEXT, source_url TEXT, "
                      "n_points INTEGER, max_thickness REAL, max_thickness_x REAL, max_camber REAL, max_camber_x REAL, "
                      "is_valid_geometry INTEGER, is_xfoil_compatible INTEGER, exclude_from_final INTEGER, "
                      "x_json TEXT, y_json TEXT, raw_dat TEXT);"
                      "INSERT INTO airfoils(name) VALUES('" +
                          marker + "');");
}

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike.
std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void write_file(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

void write_old_file(const fs::path& file, const std::string& content) {
    write_file(file, content);
    // With the time an hour back, a later rewrite shows as a newer time even on a coarse file
    // clock.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

std::vector<std::string> tree_of(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).generic_string());
    // Directory iteration has no fixed order; sorting lets tests compare whole lists. Folders are
    // listed as well as files.
    std::sort(names.begin(), names.end());
    return names;
}

bool ScriptedPrompter::ask_yes_no(const std::string& title, const std::string& message) {
    // The call is recorded before the throw, so a test can see that an unavailable prompter was
    // tried. Answers are used front to back, and a question beyond the last one fails the test and
    // counts as no.
    calls.push_back({"question", title, message});
    if (unavailable) throw std::runtime_error("no display");
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << title;
        return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedPrompter::show_error(const std::string& title, const std::string& message) {
    calls.push_back({"error", title, message});
    if (unavailable) throw std::runtime_error("no display");
}

void SetupTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep tests running in parallel apart; the removal clears what an
    // earlier run with the same id may have left.
    scratch_ = fs::temp_directory_path() /
               ("fw_setup_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    prompter_ = std::make_shared<ScriptedPrompter>();
    settings_.repo_root = scratch_ / "program";
    // Nothing is set up to listen at this address, so a test that wants a download to succeed must
    // put its own server's URL here.
    settings_.airfoil_db_url = "http://127.0.0.1:" + std::to_string(closed_port()) + "/airfoil.db";
    // The false command does nothing and exits with a failure status, so running it installs
    // nothing.
    settings_.installer_command = {"false"};
    settings_.system_xfoil = "";
    settings_.download.connect_timeout_seconds = 2;
    settings_.download.low_speed_seconds = 1;
    settings_.download.total_seconds = 30;
    settings_.window_prompter = prompter_;
    settings_.console_prompter = std::make_shared<ConsolePrompter>(console_in_, console_out_, console_err_);
}

void SetupTest::TearDown() {
    fs::remove_all(scratch_);
}

}  // namespace fw::testing
