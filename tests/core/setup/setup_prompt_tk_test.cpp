// The setup prompts as the program's message boxes: recorded, and real boxes answered by a
// scripted button press on the program's one interpreter.
#include "tk/setup_prompt_tk.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "support/widget_finder.hpp"
#include "tk/main_tk.hpp"
#include "tk/widget.hpp"

namespace fw {
namespace {

// What a message box showed when it was answered.
struct SeenBox {
    std::string title;
    std::string message;
    bool root_mapped = true;
    std::string transient_for;  // "" when the box belongs to no window
};

// Presses one of the box's buttons ("yes", "no", "ok") once it is shown; the box waits in a
// loop of its own, where the interpreter's timers still run.
void press_when_shown(const tk::Interp& interp, const std::string& button, SeenBox& seen) {
    const std::string box = ".__tk__messagebox";
    const auto shown = [interp, box] {
        return interp.call({"winfo", "exists", box}).as_bool() && interp.call({"winfo", "ismapped", box}).as_bool();
    };
    testing::when_true(interp, shown, [interp, box, button, &seen](bool on_screen) {
        ASSERT_TRUE(on_screen);
        seen.title = interp.call({"wm", "title", box}).str();
        seen.message = interp.call({box + ".msg", "cget", "-text"}).str();
        seen.root_mapped = interp.call({"winfo", "ismapped", "."}).as_bool();
        seen.transient_for = interp.call({"wm", "transient", box}).str();
        interp.call({box + "." + button, "invoke"});
    });
}

class ConsoleStreams {
public:
    explicit ConsoleStreams(const std::string& input) : in_(input) {}
    std::shared_ptr<Prompter> prompter() { return std::make_shared<ConsolePrompter>(in_, out_, err_); }
    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

private:
    std::istringstream in_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST(DialogsPrompterTest, SetupQuestionsAndReportsGoToTheInjectedDialogs) {
    tk::RecordingDialogs dialogs;
    dialogs.yes_no_answers = {false, true};
    ConsoleStreams console("");
    SetupSettings settings;
    EXPECT_EQ(settings.window_prompter, nullptr);  // the console, unless a window prompter is given
    settings.console_prompter = console.prompter();
    settings.window_prompter = std::make_shared<DialogsPrompter>([&]() -> tk::Dialogs& { return dialogs; });

    EXPECT_FALSE(prompt_yes_no("Install dependencies", "Missing dependencies: a.\nInstall now?", false, settings));
    EXPECT_TRUE(prompt_yes_no("Update airfoil database", "Replace it?", false, settings));
    EXPECT_TRUE(prompt_yes_no("Install XFOIL", "Download it?", true, settings));  // assumed: nothing shown
    show_error("Download failed", "Unable to download airfoil.db.", settings);

    ASSERT_EQ(dialogs.calls.size(), 3u);
    const std::pair<std::string, std::string> expected[] = {
        {"Install dependencies", "Missing dependencies: a.\nInstall now?"},
        {"Update airfoil database", "Replace it?"},
        {"Download failed", "Unable to download airfoil.db."}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(dialogs.calls[i].kind, i < 2 ? "yes_no" : "error");
        EXPECT_EQ(dialogs.calls[i].message.title, expected[i].first);
        EXPECT_EQ(dialogs.calls[i].message.message, expected[i].second);
        EXPECT_EQ(dialogs.calls[i].message.parent, "");  // the main window, once there is one
    }
    EXPECT_EQ(console.out(), "");
    EXPECT_EQ(console.err(), "");
}

TEST(DialogsPrompterTest, BoxesShowOnTheOneInterpreterBeforeAndWithTheMainWindow) {
    tk::MainTk main_tk;
    EXPECT_FALSE(main_tk.started());
    DialogsPrompter prompter([&]() -> tk::Dialogs& { return main_tk.dialogs(); });
    const tk::Interp interp = main_tk.interp();

    // Before the main window: its root stays withdrawn and the box belongs to no window.
    for (const auto& [button, expected] : {std::pair<std::string, bool>{"yes", true}, {"no", false}}) {
        SeenBox seen;
        press_when_shown(interp, button, seen);
        EXPECT_EQ(prompter.ask_yes_no("Install XFOIL", "XFOIL is missing.\nDownload it?"), expected) << button;
        EXPECT_EQ(seen.title, "Install XFOIL");
        EXPECT_EQ(seen.message, "XFOIL is missing.\nDownload it?");
        EXPECT_FALSE(seen.root_mapped);
        EXPECT_EQ(seen.transient_for, "");
    }
    SeenBox error;
    press_when_shown(interp, "ok", error);
    const std::string message = "Unable to download airfoil.db.\n\n[exit 3] $env(HOME) {";
    prompter.show_error("Download failed", message);
    EXPECT_EQ(error.title, "Download failed");
    EXPECT_EQ(error.message, message);  // shown as text, never run

    // The main window takes the same interpreter; later boxes belong to it.
    EXPECT_EQ(main_tk.interp().state(), interp.state());
    interp.root().deiconify();
    interp.update();
    SeenBox with_main;
    press_when_shown(interp, "no", with_main);
    EXPECT_FALSE(prompter.ask_yes_no("Update airfoil database", "Replace it?"));
    EXPECT_TRUE(with_main.root_mapped);
    EXPECT_EQ(with_main.transient_for, ".");
}

TEST(DialogsPrompterTest, WithoutADisplayTheConsoleAnswers) {
    const char* set_display = std::getenv("DISPLAY");
    const std::string display = set_display != nullptr ? set_display : "";
    ::unsetenv("DISPLAY");
    tk::MainTk main_tk;
    ConsoleStreams console("y\n");
    SetupSettings settings;
    settings.console_prompter = console.prompter();
    settings.window_prompter = std::make_shared<DialogsPrompter>([&]() -> tk::Dialogs& { return main_tk.dialogs(); });
    EXPECT_THROW(settings.window_prompter->ask_yes_no("T", "M"), std::runtime_error);
    EXPECT_TRUE(prompt_yes_no("T", "Proceed?", false, settings));
    EXPECT_EQ(console.out(), "Proceed? [y/N]: ");
    show_error("Oops", "Broken.", settings);
    EXPECT_EQ(console.err(), "Oops: Broken.\n");
    EXPECT_FALSE(main_tk.started());
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace fw
