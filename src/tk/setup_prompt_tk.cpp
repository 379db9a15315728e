#include "tk/setup_prompt_tk.hpp"

#include <initializer_list>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <tk.h>

namespace fw {
namespace {

// A Tcl interpreter with Tk whose root window is hidden at once; the root and the interpreter
// are destroyed when it goes.
class HiddenRoot {
public:
    HiddenRoot() {
        static std::once_flag once;
        std::call_once(once, [] { Tcl_FindExecutable(nullptr); });
        interp_ = Tcl_CreateInterp();
        if (Tcl_Init(interp_) != TCL_OK || Tk_Init(interp_) != TCL_OK) {
            const std::string reason = Tcl_GetStringResult(interp_);
            Tcl_DeleteInterp(interp_);
            throw std::runtime_error("Tk is not available: " + reason);
        }
        try {
            eval({"wm", "withdraw", "."});
        } catch (...) {
            Tcl_DeleteInterp(interp_);
            throw;
        }
    }
    HiddenRoot(const HiddenRoot&) = delete;
    HiddenRoot& operator=(const HiddenRoot&) = delete;
    ~HiddenRoot() { Tcl_DeleteInterp(interp_); }

    Tcl_Interp* interp() const { return interp_; }

    // Runs one command given as a list of words; throws with Tcl's message on error.
    std::string eval(std::initializer_list<std::string_view> words) {
        std::vector<Tcl_Obj*> objv;
        for (const auto word : words) {
            Tcl_Obj* obj = Tcl_NewStringObj(word.data(), static_cast<int>(word.size()));
            Tcl_IncrRefCount(obj);
            objv.push_back(obj);
        }
        const int code = Tcl_EvalObjv(interp_, static_cast<int>(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
        for (Tcl_Obj* obj : objv) Tcl_DecrRefCount(obj);
        const std::string result = Tcl_GetStringResult(interp_);
        if (code != TCL_OK) throw std::runtime_error(result);
        return result;
    }

    // Destroys the hidden root; its failure counts as a failure of the box.
    void destroy_root() { eval({"destroy", "."}); }

private:
    Tcl_Interp* interp_ = nullptr;
};

// Shows one message box and returns the chosen button's name. The root is destroyed also when
// the box fails, and the box's error wins over the destroy's.
std::string show_box(const TkPrompter::BeforeBoxHook& before_box, std::initializer_list<std::string_view> box_command) {
    HiddenRoot root;
    std::string answer;
    try {
        if (before_box) before_box(root.interp());
        answer = root.eval(box_command);
    } catch (...) {
        try {
            root.destroy_root();
        } catch (const std::exception&) {
            // Already failing with the box's own error.
        }
        throw;
    }
    root.destroy_root();
    return answer;
}

}  // namespace

bool TkPrompter::ask_yes_no(const std::string& title, const std::string& message) {
    return show_box(before_box_, {"tk_messageBox", "-parent", ".", "-type", "yesno", "-icon", "question", "-title",
                                  title, "-message", message}) == "yes";
}

void TkPrompter::show_error(const std::string& title, const std::string& message) {
    show_box(before_box_,
             {"tk_messageBox", "-parent", ".", "-type", "ok", "-icon", "error", "-title", title, "-message", message});
}

void install_tk_setup_prompter() {
    set_window_prompter(std::make_shared<TkPrompter>());
}

}  // namespace fw
