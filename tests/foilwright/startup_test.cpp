// The start-up order with stand-in steps, and the tables built at start.
#include "foilwright/startup.hpp"
#include "foilwright/cli_parser.hpp"
#include "foilwright/gui/rules/library_browser.hpp"
#include "foilwright/gui/rules/themes.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fw {
namespace {

struct Recorder {
    std::vector<std::string> calls;
    std::optional<int> cli_status;
    bool deps_ok = true;
    std::string failing_step;

    StartupSteps steps() {
        auto step = [this](const std::string& name) {
            return [this, name] {
                // Noted before the throw, so a failing step still appears as the last entry of
                // calls.
                calls.push_back(name);
                if (failing_step == name) throw std::runtime_error(name + " failed");
            };
        };
        return StartupSteps{
            .ensure_local_directories = step("folders"),
            .run_cli =
                [this](const std::vector<std::string>& args) {
                    // The argument count is part of the entry: {"a", "b"} gives "cli:2", {"-h"}
                    // gives "cli:1".
                    calls.push_back("cli:" + std::to_string(args.size()));
                    // "help" matches no step's name; it makes the command line end by exception
                    // instead of by a returned status.
                    if (failing_step == "help") throw cli::ExitRequest{0};
                    // Empty lets the start go on to the window; a value, even 0, ends it there
                    // with that status.
                    return cli_status;
                },
            .ensure_required_deps =
                [this] {
                    calls.push_back("deps");
                    return deps_ok;
                },
            .ensure_runtime_assets = step("database"),
            .create_root = step("root"),
            .choose_widget_theme = step("theme"),
            .build_app = step("app"),
            .run_event_loop = step("loop"),
        };
    }
};

using Calls = std::vector<std::string>;

TEST(StartupTest, OrderOfAWindowStartAndOfASubcommand) {
    struct Case {
        std::optional<int> cli_status;
        bool deps_ok;
        std::string failing_step;
        int status;
        Calls calls;
    };
    const Calls window{"folders", "cli:2", "deps", "database", "root", "theme", "app", "loop"};
    // The third row ends early yet with status 0: a false from the package check stops the start
    // without counting as an error.
    const std::vector<Case> cases{
        {std::nullopt, true, "", 0, window},
        {std::nullopt, true, "theme", 0, window},  // the theme step's errors are ignored
        {std::nullopt, false, "", 0, {"folders", "cli:2", "deps"}},
        {0, true, "", 0, {"folders", "cli:2"}},
        {1, true, "", 1, {"folders", "cli:2"}},
    };
    for (const auto& c : cases) {
        Recorder r{.cli_status = c.cli_status, .deps_ok = c.deps_ok, .failing_step = c.failing_step};
        EXPECT_EQ(run_main({"a", "b"}, r.steps()), c.status);
        EXPECT_EQ(r.calls, c.calls);
    }
}

TEST(StartupTest, ErrorsAndExitRequestsPassThrough) {
    // "theme" is left out because run_main swallows that step's errors, as the table above shows.
    for (const std::string step : {"folders", "root", "app", "loop"}) {
        Recorder r{.failing_step = step};
        EXPECT_THROW(run_main({}, r.steps()), std::runtime_error) << step;
        // Being last in calls shows that no later step ran after the throw.
        EXPECT_EQ(r.calls.back(), step);
    }
    Recorder help{.failing_step = "help"};
    try {
        run_main({"-h"}, help.steps());
        // Reached only if run_main returns; the failure is not fatal, so the calls are still
        // compared below.
        ADD_FAILURE() << "no exit request";
    } catch (const cli::ExitRequest& request) {
        EXPECT_EQ(request.status, 0);
    }
    EXPECT_EQ(help.calls, (Calls{"folders", "cli:1"})) << "folders come first, also for a help request";
}

TEST(StartupTablesTest, ThemeTablesFollowThePresetOrder) {
    ASSERT_EQ(gui::THEME_PRESETS.size(), 2u);
    EXPECT_EQ(gui::THEME_PRESETS[0].first, "dark");
    EXPECT_EQ(gui::THEME_PRESETS[0].second.colors.bg, "#081323");
    EXPECT_EQ(gui::THEME_PRESETS[1].second.colors.plot_fill_alt, "#6eaee8");
    EXPECT_EQ(gui::THEME_OPTION_LABELS, (std::vector<std::string>{"Quarro Dark", "Light"}));
    EXPECT_EQ(gui::THEME_LABEL_TO_KEY, (gui::TextTable{{"Quarro Dark", "dark"}, {"Light", "light"}}));
    EXPECT_EQ(gui::THEME_KEY_TO_LABEL, (gui::TextTable{{"dark", "Quarro Dark"}, {"light", "Light"}}));
}

TEST(StartupTablesTest, SevenBuiltInUsagePresets) {
    const auto& presets = gui::DEFAULT_LIBRARY_USAGE_PRESETS;
    // Fatal on a mismatch, since presets[4] below needs the entries to exist.
    ASSERT_EQ(presets.size(), 7u);
    EXPECT_EQ(presets.front(), (gui::UsagePreset{"All", "", "", 0}));
    EXPECT_EQ(presets[4], (gui::UsagePreset{"High Lift", "high_lift", "", 40}));
    EXPECT_EQ(presets.back(), (gui::UsagePreset{"Hydro", "hydro", "", 60}));
}

}  // namespace
}  // namespace fw
