// Test doubles for the setup module: a local HTTP server, zip archives, a scripted prompter and a
// scratch program folder.
#pragma once

#include "core/setup.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fw::testing {

// How the server answers one path.
struct HttpRoute {
    enum class Mode {
        complete,        // status line, headers and the whole body
        cut_short,       // announces more than the body and closes the connection after the body
        silent,          // reads the request and never answers
        unknown_length,  // no Content-Length: the body ends when the connection closes
        trickle,         // announces the body and sends one byte of it a second
    };
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    Mode mode = Mode::complete;
};

// An HTTP server on 127.0.0.1 at a port chosen by the system, serving on a thread of its own.
// Paths without a route get 404.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void route(const std::string& path, HttpRoute response);
    // Called on the server's thread with each request's path once the request has arrived, before
    // it is answered.
    void on_request(std::function<void(const std::string& path)> hook);
    std::string url(const std::string& path) const;
    int hits(const std::string& path) const;
    int total_hits() const;

private:
    void serve();
    void answer(int connection);
    void trickle(int connection, const std::string& body);

    int listener_ = -1;
    int port_ = 0;
    int stop_pipe_[2] = {-1, -1};
    mutable std::mutex mutex_;
    std::map<std::string, HttpRoute> routes_;
    std::map<std::string, int> hits_;
    std::function<void(const std::string&)> on_request_;
    std::vector<int> held_connections_;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens.
int closed_port();

struct ZipEntry {
    enum class Kind { file, folder, symlink };
    std::string name;
    std::string content;  // for a link: its target
    Kind kind = Kind::file;
};

// Writes a zip archive with the entries in the given order.
void write_zip(const std::filesystem::path& archive, const std::vector<ZipEntry>& entries);

// Runs SQL text on a new SQLite database file.
void write_sqlite_file(const std::filesystem::path& file, const std::string& sql);
// A real SQLite database file the reader can use: the table airfoils with the reader's columns and
// one profile named `marker`.
void write_sqlite_database(const std::filesystem::path& file, const std::string& marker);

std::string read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, const std::string& content);
// Writes a file as a killed run would have left it: last changed an hour ago.
void write_old_file(const std::filesystem::path& file, const std::string& content);
// Names of every entry below a folder, relative and sorted ("a", "a/b.txt", ...).
std::vector<std::string> tree_of(const std::filesystem::path& folder);

struct PromptCall {
    std::string kind;  // "question" or "error"
    std::string title;
    std::string message;
};

// Records every question and error; answers questions from a script. `unavailable` makes it
// throw like a window path without a display.
class ScriptedPrompter : public Prompter {
public:
    bool ask_yes_no(const std::string& title, const std::string& message) override;
    void show_error(const std::string& title, const std::string& message) override;

    std::deque<bool> answers;
    std::vector<PromptCall> calls;
    bool unavailable = false;
};

// A scratch program folder with settings that reach nothing outside it: the scripted prompter as
// the window path, a console with no input, no system XFOIL, an installer that fails, short
// download limits.
class SetupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path scratch_;
    std::shared_ptr<ScriptedPrompter> prompter_;
    std::istringstream console_in_;
    std::ostringstream console_out_;
    std::ostringstream console_err_;
    SetupSettings settings_;
};

}  // namespace fw::testing
