// Message boxes, the save-file dialog, the clipboard and the web browser behind one interface,
// so tests swap in a recorder and no modal dialog ever blocks them.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tk/interp.hpp"

namespace fw::tk {

struct Message {
    std::string title;
    std::string message;
    std::string parent;  // window path the box belongs to; empty: the main window
};

struct FileType {
    std::string label;                  // "DXF files"
    std::vector<std::string> patterns;  // {".dxf"} or {"*"}
};

struct SaveFileRequest {
    std::string title;
    std::string initial_file;
    std::string default_extension;  // ".dxf"
    std::vector<FileType> file_types;
    std::string parent;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void show_info(const Message& m) = 0;
    virtual void show_warning(const Message& m) = 0;
    virtual void show_error(const Message& m) = 0;
    virtual bool ask_yes_no(const Message& m) = 0;  // true for "Yes"
    // The chosen path, or none when cancelled.
    virtual std::optional<std::filesystem::path> ask_save_file(const SaveFileRequest& r) = 0;
    virtual void set_clipboard(const std::string& text) = 0;  // replaces the clipboard
    // Opens a web address in the desktop's browser, not waited for; false when it cannot start.
    virtual bool open_url(const std::string& url) = 0;
};

// The real dialogs on a Tk interpreter; open_url runs xdg-open with an argument vector. Once the
// main window is gone (also while a dialog is up) a box shows nothing and the save dialog and a
// question count as cancelled ("No").
class TkDialogs final : public Dialogs {
public:
    explicit TkDialogs(Interp interp);
    void show_info(const Message& m) override;
    void show_warning(const Message& m) override;
    void show_error(const Message& m) override;
    bool ask_yes_no(const Message& m) override;
    std::optional<std::filesystem::path> ask_save_file(const SaveFileRequest& r) override;
    void set_clipboard(const std::string& text) override;
    bool open_url(const std::string& url) override;

private:
    std::string message_box(const Message& m, const char* icon, const char* type);
    Interp interp_;
};

// Records every request and answers from queues; for tests.
class RecordingDialogs final : public Dialogs {
public:
    struct Call {
        std::string kind;  // "info", "warning", "error", "yes_no", "save_file", "clipboard", "open_url"
        Message message;   // for message boxes
        SaveFileRequest save_file;
        std::string text;  // clipboard text or web address
    };

    std::vector<Call> calls;
    std::deque<bool> yes_no_answers;                                     // popped in order
    bool default_yes_no = true;                                          // when the queue is empty
    std::deque<std::optional<std::filesystem::path>> save_file_answers;  // empty queue: cancelled
    std::string clipboard;
    bool open_url_result = true;

    void show_info(const Message& m) override;
    void show_warning(const Message& m) override;
    void show_error(const Message& m) override;
    bool ask_yes_no(const Message& m) override;
    std::optional<std::filesystem::path> ask_save_file(const SaveFileRequest& r) override;
    void set_clipboard(const std::string& text) override;
    bool open_url(const std::string& url) override;

    std::vector<Call> calls_of(const std::string& kind) const;
};

}  // namespace fw::tk
