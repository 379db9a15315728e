// The Tk message boxes of the setup prompts, answered by a scripted button press.
#include "tk/setup_prompt_tk.hpp"

#include <gtest/gtest.h>
#include <tk.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace fw {
namespace {

std::string eval_words(Tcl_Interp* interp, std::initializer_list<const char*> words) {
    std::vector<Tcl_Obj*> objv;
    for (const char* word : words) {
        objv.push_back(Tcl_NewStringObj(word, -1));
        Tcl_IncrRefCount(objv.back());
    }
    const int code = Tcl_EvalObjv(interp, static_cast<int>(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
    for (Tcl_Obj* obj : objv) Tcl_DecrRefCount(obj);
    return code == TCL_OK ? Tcl_GetStringResult(interp) : "";
}

// Waits for the box to appear, notes what it shows, then presses one of its buttons.
struct ScriptedPress {
    std::string button;  // "yes", "no" or "ok"
    Tcl_Interp* interp = nullptr;
    std::string seen_title;
    std::string seen_message;
    bool root_hidden = false;

    static void poll(ClientData data) {
        auto& press = *static_cast<ScriptedPress*>(data);
        const std::string button_path = ".__tk__messagebox." + press.button;
        if (eval_words(press.interp, {"winfo", "ismapped", ".__tk__messagebox"}) != "1") {
            Tcl_CreateTimerHandler(20, &ScriptedPress::poll, data);
            return;
        }
        press.seen_title = eval_words(press.interp, {"wm", "title", ".__tk__messagebox"});
        press.seen_message = eval_words(press.interp, {".__tk__messagebox.msg", "cget", "-text"});
        press.root_hidden = eval_words(press.interp, {"winfo", "ismapped", "."}) == "0";
        eval_words(press.interp, {button_path.c_str(), "invoke"});
    }

    TkPrompter::BeforeBoxHook hook() {
        return [this](Tcl_Interp* box_interp) {
            interp = box_interp;
            Tcl_CreateTimerHandler(20, &ScriptedPress::poll, this);
        };
    }
};

TEST(TkPrompterTest, QuestionBoxReturnsTheButtonPressed) {
    for (const auto& [button, expected] : {std::pair<std::string, bool>{"yes", true}, {"no", false}}) {
        ScriptedPress press{.button = button};
        TkPrompter prompter(press.hook());
        EXPECT_EQ(prompter.ask_yes_no("Install XFOIL", "XFOIL is missing.\nDownload it?"), expected) << button;
        EXPECT_EQ(press.seen_title, "Install XFOIL");
        EXPECT_EQ(press.seen_message, "XFOIL is missing.\nDownload it?");
        EXPECT_TRUE(press.root_hidden);
    }
}

TEST(TkPrompterTest, ErrorBoxClosesOnOkAndTextIsNeverScript) {
    ScriptedPress press{.button = "ok"};
    TkPrompter prompter(press.hook());
    const std::string message = "Unable to download airfoil.db.\n\n[exit 3] $env(HOME) {";
    prompter.show_error("Download failed", message);
    EXPECT_EQ(press.seen_title, "Download failed");
    EXPECT_EQ(press.seen_message, message);
}

TEST(TkPrompterTest, WorksWhileAnotherTkWindowIsOpen) {
    Tcl_Interp* main_interp = Tcl_CreateInterp();
    ASSERT_EQ(Tcl_Init(main_interp), TCL_OK);
    ASSERT_EQ(Tk_Init(main_interp), TCL_OK);
    eval_words(main_interp, {"wm", "title", ".", "Main window"});
    eval_words(main_interp, {"update"});
    ScriptedPress press{.button = "no"};
    TkPrompter prompter(press.hook());
    EXPECT_FALSE(prompter.ask_yes_no("Update airfoil database", "Replace it?"));
    EXPECT_EQ(press.seen_title, "Update airfoil database");
    EXPECT_EQ(eval_words(main_interp, {"wm", "title", "."}), "Main window");
    EXPECT_EQ(eval_words(main_interp, {"winfo", "exists", "."}), "1");
    Tcl_DeleteInterp(main_interp);
}

TEST(TkPrompterTest, SetupQuestionsUseTheRegisteredWindowPrompter) {
    ScriptedPress press{.button = "yes"};
    set_window_prompter(std::make_shared<TkPrompter>(press.hook()));
    SetupSettings settings;
    std::istringstream in;
    std::ostringstream out, err;
    settings.console_prompter = std::make_shared<ConsolePrompter>(in, out, err);
    EXPECT_TRUE(prompt_yes_no("Install dependencies", "Missing dependencies: a.\nInstall now?", false, settings));
    EXPECT_EQ(out.str(), "");
    set_window_prompter(nullptr);
}

TEST(TkPrompterTest, WithoutADisplayTheConsoleAnswers) {
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    ::unsetenv("DISPLAY");
    SetupSettings settings;
    settings.window_prompter = std::make_shared<TkPrompter>();
    std::istringstream in("y\n");
    std::ostringstream out, err;
    settings.console_prompter = std::make_shared<ConsolePrompter>(in, out, err);
    EXPECT_THROW(settings.window_prompter->ask_yes_no("T", "M"), std::runtime_error);
    EXPECT_TRUE(prompt_yes_no("T", "Proceed?", false, settings));
    EXPECT_EQ(out.str(), "Proceed? [y/N]: ");
    show_error("Oops", "Broken.", settings);
    EXPECT_EQ(err.str(), "Oops: Broken.\n");
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace fw
