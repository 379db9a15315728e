#include "tk/dialogs.hpp"

#include <utility>

#include "core/process.hpp"
#include "tk/interp_state.hpp"

namespace fw::tk {

namespace {

// The main window was closed, possibly while a dialog of it was up: no dialog can appear any
// more, and none is wanted, since the program is ending.
bool application_gone(const Interp& interp) {
    return !interp.alive() || interp.state()->main_window_gone;
}

// The dialog's answer, or none when the main window went before or while it was up. The closed
// dialog is off the screen on return: Tk only queues its destruction for the display, and whatever
// the caller does next (a download, an installation) may hold the thread for long.
std::optional<std::string> dialog_answer(const Interp& interp, const Args& words) {
    if (application_gone(interp)) {
        return std::nullopt;
    }
    try {
        std::string answer = interp.call(words).str();
        if (!application_gone(interp)) {
            interp.call({"update", "idletasks"});
        }
        return answer;
    } catch (const TclError&) {
        if (application_gone(interp)) {
            return std::nullopt;
        }
        throw;
    }
}

}  // namespace

TkDialogs::TkDialogs(Interp interp) : interp_(std::move(interp)) {}

std::string TkDialogs::message_box(const Message& m, const char* icon, const char* type) {
    Args words{"tk_messageBox", "-title", m.title, "-message", m.message, "-icon", icon, "-type", type};
    if (!m.parent.empty()) {
        words.insert(words.end(), {"-parent", m.parent});
    }
    return dialog_answer(interp_, words).value_or("");
}

void TkDialogs::show_info(const Message& m) {
    message_box(m, "info", "ok");
}
void TkDialogs::show_warning(const Message& m) {
    message_box(m, "warning", "ok");
}
void TkDialogs::show_error(const Message& m) {
    message_box(m, "error", "ok");
}
bool TkDialogs::ask_yes_no(const Message& m) {
    return message_box(m, "question", "yesno") == "yes";
}

std::optional<std::filesystem::path> TkDialogs::ask_save_file(const SaveFileRequest& r) {
    Args types;
    for (const FileType& type : r.file_types) {
        types.push_back(Obj::list(Args{type.label, Obj::list(type.patterns)}));
    }
    Args words{"tk_getSaveFile", "-title", r.title};
    if (!r.default_extension.empty()) {
        words.insert(words.end(), {"-defaultextension", r.default_extension});
    }
    words.insert(words.end(), {"-initialfile", r.initial_file});
    if (!types.empty()) {
        words.insert(words.end(), {"-filetypes", Obj::list(types)});
    }
    if (!r.parent.empty()) {
        words.insert(words.end(), {"-parent", r.parent});
    }
    std::optional<std::string> chosen = dialog_answer(interp_, words);
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    return std::filesystem::path(std::move(*chosen));
}

void TkDialogs::set_clipboard(const std::string& text) {
    interp_.call({"clipboard", "clear"});
    // "--" so a text starting with "-" is never read as an option.
    interp_.call({"clipboard", "append", "--", text});
}

bool TkDialogs::open_url(const std::string& url) {
    // A leading "-" would reach xdg-open as an option.
    if (url.empty() || url.front() == '-') {
        return false;
    }
    return spawn_detached({"xdg-open", url});
}

namespace {

RecordingDialogs::Call message_call(std::string kind, const Message& m) {
    RecordingDialogs::Call call;
    call.kind = std::move(kind);
    call.message = m;
    return call;
}

RecordingDialogs::Call text_call(std::string kind, const std::string& text) {
    RecordingDialogs::Call call;
    call.kind = std::move(kind);
    call.text = text;
    return call;
}

}  // namespace

void RecordingDialogs::show_info(const Message& m) {
    calls.push_back(message_call("info", m));
}
void RecordingDialogs::show_warning(const Message& m) {
    calls.push_back(message_call("warning", m));
}
void RecordingDialogs::show_error(const Message& m) {
    calls.push_back(message_call("error", m));
}

bool RecordingDialogs::ask_yes_no(const Message& m) {
    calls.push_back(message_call("yes_no", m));
    if (yes_no_answers.empty()) {
        return default_yes_no;
    }
    const bool answer = yes_no_answers.front();
    yes_no_answers.pop_front();
    return answer;
}

std::optional<std::filesystem::path> RecordingDialogs::ask_save_file(const SaveFileRequest& r) {
    Call call;
    call.kind = "save_file";
    call.save_file = r;
    calls.push_back(std::move(call));
    if (save_file_answers.empty()) {
        return std::nullopt;
    }
    auto answer = std::move(save_file_answers.front());
    save_file_answers.pop_front();
    return answer;
}

void RecordingDialogs::set_clipboard(const std::string& text) {
    calls.push_back(text_call("clipboard", text));
    clipboard = text;
}

bool RecordingDialogs::open_url(const std::string& url) {
    calls.push_back(text_call("open_url", url));
    return open_url_result;
}

std::vector<RecordingDialogs::Call> RecordingDialogs::calls_of(const std::string& kind) const {
    std::vector<Call> matching;
    for (const Call& call : calls) {
        if (call.kind == kind) {
            matching.push_back(call);
        }
    }
    return matching;
}

}  // namespace fw::tk
