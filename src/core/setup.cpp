/*
 * Puts the program's runtime assets in place and handles the exchange with the user that this
 * takes. A SetupSettings value carries the folders, the installer command and the prompters
 * through the calls; the console prompter is the one object kept between them. Questions and
 * errors go to the window first and drop to the console when it throws. A package install runs
 * from the question through the installer's child process to an error report on failure.
 */
#include "core/setup.hpp"

#include "core/process.hpp"
#include "core/program_folder.hpp"
#include "core/text.hpp"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace fw {
namespace {

// Yes when the answer, trimmed and lower-cased, starts with "y".
bool is_yes_answer(const std::string& line) {
    // " Yes" and "yup" both count as yes; an empty line counts as no, which is the default that
    // the [y/N] prompt shows.
    return ascii_lower(trim(line)).starts_with('y');
}

Prompter& console_of(const SetupSettings& settings) {
    // The reference stays valid after the temporary pointer is gone because the function's static
    // keeps the standard prompter alive. A prompter from the settings lasts only as long as its
    // owners do.
    return settings.console_prompter ? *settings.console_prompter : *standard_console_prompter();
}

}  // namespace

const std::filesystem::path& default_repo_root() {
    return program_folder();
}

bool ConsolePrompter::ask_yes_no(const std::string& /*title*/, const std::string& message) {
    out_ << message << " [y/N]: " << std::flush;
    // Checked before reading, so the program does not wait for an answer to a question that could
    // not be written.
    if (!out_) throw std::runtime_error("Unable to write the question to the console.");
    std::string line;
    if (!std::getline(in_, line)) throw std::runtime_error("EOF when reading a line");
    return is_yes_answer(line);
}

void ConsolePrompter::show_error(const std::string& title, const std::string& message) {
    err_ << title << ": " << message << '\n' << std::flush;
    if (!err_) throw std::runtime_error("Unable to write the error report to the console.");
}

std::shared_ptr<Prompter> standard_console_prompter() {
    static const auto prompter = std::make_shared<ConsolePrompter>(std::cin, std::cout, std::cerr);
    return prompter;
}

SetupSettings with_environment(SetupSettings settings) {
    if (const char* url = std::getenv(kAirfoilDbUrlVariable); url != nullptr && *url != '\0') {
        settings.airfoil_db_url = url;
    }
    return settings;
}

void ensure_local_directories(const SetupSettings& settings) {
    std::filesystem::create_directories(settings.database_dir());
    std::filesystem::create_directories(settings.xfoil_dir());
}

bool prompt_yes_no(const std::string& title, const std::string& message, bool assume_yes,
                   const SetupSettings& settings) {
    if (assume_yes) return true;
    // A "no" from the window is an answer and returns at once; only an exception leads on to the
    // console, whose own exceptions reach the caller.
    if (settings.window_prompter) {
        try {
            return settings.window_prompter->ask_yes_no(title, message);
        } catch (const std::exception&) {
            // No window could be shown: ask on the console instead.
        }
    }
    return console_of(settings).ask_yes_no(title, message);
}

void show_error(const std::string& title, const std::string& message, const SetupSettings& settings) {
    if (settings.window_prompter) {
        try {
            settings.window_prompter->show_error(title, message);
            return;
        } catch (const std::exception&) {
            // No window could be shown: report on the console instead.
        }
    }
    console_of(settings).show_error(title, message);
}

bool ensure_runtime_packages(const std::vector<std::string>& packages, const PackageInstallOptions& options,
                             const SetupSettings& settings) {
    std::vector<std::string> names;
    for (const auto& name : packages)
        if (!name.empty()) names.push_back(name);
    if (names.empty()) return true;

    std::string message = "Missing dependencies: ";
    // The names "a" and "b" give "Missing dependencies: a, b".
    for (std::size_t i = 0; i < names.size(); ++i) message += (i ? ", " : "") + names[i];
    message += ".\nInstall now?";
    if (!options.context.empty()) message += "\n\n" + options.context;
    if (!prompt_yes_no("Install dependencies", message, options.assume_yes, settings)) return false;

    if (run_package_install(names, settings)) return true;
    if (options.show_errors)
        show_error("Install failed",
                   "Unable to install required packages automatically. Please install them manually and retry.",
                   settings);
    return false;
}

bool run_package_install(const std::vector<std::string>& packages, const SetupSettings& settings) {
    // Without an installer the names alone would be run as a command.
    if (settings.installer_command.empty()) return false;
    // Works on a copy, as the settings are shared and const. With the default command, the package
    // "xfoil" gives: apt-get install -y xfoil.
    std::vector<std::string> argv = settings.installer_command;
    argv.insert(argv.end(), packages.begin(), packages.end());
    // An installer that cannot be started counts as a failed install, just like a nonzero exit
    // code or a death by signal, which wait() returns as a negative number.
    try {
        // The installer shares the terminal and may ask on it, so it stays in the program's group.
        return spawn_process(argv, SpawnOptions{.own_process_group = false}).wait() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

// The folders come first, even when neither asset is requested. A database step that returns no
// path does not stop the XFOIL step, but an exception from either one leaves the function and the
// results gathered so far are lost.
AssetResults ensure_runtime_assets(const AssetOptions& options, const SetupSettings& settings) {
    ensure_local_directories(settings);
    AssetResults results;
    if (options.include_airfoil_db) {
        results.has_airfoil_db = true;
        results.airfoil_db = ensure_airfoil_db(
            AirfoilDbOptions{.assume_yes = options.assume_yes, .refresh_if_exists = options.refresh_airfoil_db},
            settings);
    }
    if (options.include_xfoil) {
        results.has_xfoil = true;
        results.xfoil = ensure_xfoil(XfoilOptions{.assume_yes = options.assume_yes}, settings);
    }
    return results;
}

}  // namespace fw
