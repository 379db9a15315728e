#include "foilwright/startup.hpp"

#include "core/setup.hpp"
#include "foilwright/cli.hpp"
#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/startup_deps.hpp"
#include "tk/setup_prompt_tk.hpp"
#include "tk/style.hpp"

#include <cxxabi.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <typeinfo>

namespace fw {
namespace {

std::string type_name(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

int run_main(const std::vector<std::string>& args, const StartupSteps& steps) {
    steps.ensure_local_directories();
    if (const auto exit_code = steps.run_cli(args)) return *exit_code;
    if (!steps.ensure_required_deps()) return 0;
    steps.ensure_runtime_assets();
    steps.create_root();
    try {
        steps.choose_widget_theme();
    } catch (const std::exception&) {
        // A cosmetic step: the window works with the toolkit's own theme.
    }
    steps.build_app();
    steps.run_event_loop();
    return 0;
}

TkWindowStart::TkWindowStart(const SetupSettings& setup, std::shared_ptr<RequiredDeps> facilities)
    : setup_(setup), facilities_(std::move(facilities)) {}

TkWindowStart::~TkWindowStart() {
    // The interpreter goes first, so no binding or timer can call into the App being destroyed.
    if (interp_.alive()) interp_.shutdown();
    app_.reset();
}

void TkWindowStart::create_root() {
    interp_ = main_tk_.interp();
    // A setup question may have made the interpreter, with its root window withdrawn.
    interp_.root().deiconify();
    // The main window's widgets show without waiting on an input context each.
    interp_.defer_input_methods();
}

void TkWindowStart::choose_widget_theme() {
    const tk::Style style(interp_);
    const auto names = style.theme_names();
    if (std::find(names.begin(), names.end(), "vista") != names.end()) style.theme_use("vista");
}

void TkWindowStart::build_app() {
    app_ = std::make_unique<gui::App>(interp_.root(), gui::AppContext{.dialogs = main_tk_.dialogs(),
                                                                      .database_path = setup_.airfoil_db_path(),
                                                                      .setup = setup_,
                                                                      .program_folder = setup_.repo_root,
                                                                      .facilities = facilities_});
}

void TkWindowStart::run_event_loop() {
    interp_.mainloop();
}

void bind_missing_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

int program_main(int argc, char** argv) {
    bind_missing_standard_streams();
    try {
        const auto deps = std::make_shared<RequiredDeps>(make_process_required_deps());
        CliContext cli{std::cout, std::cerr, with_environment(SetupSettings{}), *deps};
        TkWindowStart window(cli.setup, deps);
        // Setup questions appear as boxes where a display can be reached, else on the console.
        cli.setup.window_prompter =
            std::make_shared<DialogsPrompter>([&window]() -> tk::Dialogs& { return window.main_tk().dialogs(); });
        const StartupSteps steps{
            .ensure_local_directories = [&] { ensure_local_directories(cli.setup); },
            .run_cli = [&](const std::vector<std::string>& args) { return run_cli(args, cli); },
            .ensure_required_deps = [&] { return ensure_required_deps(*deps); },
            .ensure_runtime_assets =
                [&] {
                    ensure_runtime_assets(AssetOptions{.include_airfoil_db = true, .include_xfoil = false}, cli.setup);
                },
            .create_root =
                [&] {
                    // A reader that leaves a pipe in the middle of a save fails that save with an error box
                    // instead of ending the window and the work in it. Tcl ignores the signal too once it
                    // starts; the window does not rest on that. The subcommands keep the default, as any
                    // tool that writes to a pipe does.
                    std::signal(SIGPIPE, SIG_IGN);
                    window.create_root();
                },
            .choose_widget_theme = [&] { window.choose_widget_theme(); },
            .build_app = [&] { window.build_app(); },
            .run_event_loop = [&] { window.run_event_loop(); },
        };
        const int status = run_main(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), steps);
        std::cout.flush();
        return status;
    } catch (const cli::ExitRequest& request) {
        std::cout.flush();
        return request.status;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "foilwright: " << type_name(typeid(e)) << ": " << e.what() << std::endl;
        return 1;
    } catch (...) {
        std::cerr << "foilwright: unknown error" << std::endl;
        return 1;
    }
}

}  // namespace fw
