// The start of the process: folders, command line, and the window start with its package check,
// database offer, root window, widget theme, application object and event loop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/setup.hpp"
#include "foilwright/startup_deps.hpp"
#include "tk/interp.hpp"
#include "tk/main_tk.hpp"

namespace fw {

namespace gui {
class App;
}

// The steps of a run, in the order run_main calls them; tests replace them.
struct StartupSteps {
    std::function<void()> ensure_local_directories;
    std::function<std::optional<int>(const std::vector<std::string>&)> run_cli;
    std::function<bool()> ensure_required_deps;
    std::function<void()> ensure_runtime_assets;  // the database only, with a question when it is missing
    std::function<void()> create_root;
    std::function<void()> choose_widget_theme;  // its errors are ignored
    std::function<void()> build_app;
    std::function<void()> run_event_loop;
};

// Runs the steps for the arguments after the program name and returns the process status:
// a subcommand's status, or 0 once the window has closed or the packages stayed missing.
// Exit requests of the command line (cli::ExitRequest) and every other error pass through.
int run_main(const std::vector<std::string>& args, const StartupSteps& steps);

// The main window on one Tk interpreter; `setup` (kept by reference) names the program folder's
// assets and the install offer of the DXF export; `facilities` are those the start-up checked.
class TkWindowStart {
public:
    TkWindowStart(const SetupSettings& setup, std::shared_ptr<RequiredDeps> facilities);
    ~TkWindowStart();
    TkWindowStart(const TkWindowStart&) = delete;
    TkWindowStart& operator=(const TkWindowStart&) = delete;

    void create_root();          // throws without a display
    void choose_widget_theme();  // "vista" when the toolkit offers it (never on Linux)
    void build_app();
    void run_event_loop();  // returns when the main window is destroyed

    const tk::Interp& interp() const { return interp_; }
    const gui::App* app() const { return app_.get(); }
    // The one interpreter, shared by the setup questions and the main window.
    tk::MainTk& main_tk() { return main_tk_; }

private:
    const SetupSettings& setup_;
    std::shared_ptr<RequiredDeps> facilities_;
    tk::MainTk main_tk_;
    tk::Interp interp_;
    std::unique_ptr<gui::App> app_;
};

// Binds each standard stream that the starting process did not supply to the null device, so
// output goes nowhere instead of into a file the program opens later.
void bind_missing_standard_streams();

// The whole program: returns the process status; an error that escapes is described on the
// standard error stream and gives 1.
int program_main(int argc, char** argv);

}  // namespace fw
