// run_cli in-process: dispatch, the error guard, export and analyze against the real modules, and
// setup against a local HTTP server with scripted answers.
#include "foilwright/cli.hpp"
#include "foilwright/startup_deps.hpp"

#include "../core/setup/setup_test_support.hpp"
#include "core/exporters.hpp"
#include "core/geometry.hpp"
#include "support/test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace fw {
namespace {

using ::testing::HasSubstr;
using testing::HttpRoute;
using testing::LocalHttpServer;

struct CliOutcome {
    std::optional<int> returned;
    std::optional<int> exit_status;
    std::string out;
    std::string err;
};

// A loader whose facilities can be missing.
class StandInLoader : public FacilityLoader {
public:
    bool numeric_available = true;
    bool plotting_available = true;
    // Counts attempts, failed ones included, because the counter goes up before the check for a
    // missing facility.
    int numeric_loads = 0;
    int plotting_loads = 0;

    LoadedFacility load_numeric() override {
        ++numeric_loads;
        if (!numeric_available) throw FacilityUnavailable("numeric arrays are not available");
        return {"numeric"};
    }
    LoadedFacility load_plotting_part(PlottingPart part) override {
        ++plotting_loads;
        // Only the figure part fails and other parts still load, so a probe can already hold a
        // part when this is thrown.
        if (!plotting_available && part == PlottingPart::figure) throw FacilityUnavailable("no figure");
        return {"plotting"};
    }
};

struct InstallCall {
    std::vector<std::string> packages;
    std::string context;
    bool assume_yes;
};

// The functions in deps capture `this`, so a harness must not be copied or moved: the copy would
// go on recording into the old object. The loader is shared with deps, so a switch flipped here
// acts on the next load made through deps.
struct DepsHarness {
    std::shared_ptr<StandInLoader> loader = std::make_shared<StandInLoader>();
    std::vector<InstallCall> installs;
    std::vector<std::pair<std::string, std::string>> errors;
    bool install_result = true;
    RequiredDeps deps;

    DepsHarness() {
        deps.loader = loader;
        // Nothing is installed. install_result is read at the time of the call, so a test may set
        // it after the harness is built.
        deps.install = [this](const std::vector<std::string>& p, const std::string& c, bool y) {
            installs.push_back({p, c, y});
            return install_result;
        };
        deps.show_error = [this](const std::string& t, const std::string& m) { errors.emplace_back(t, m); };
    }
    void probe() { deps.refs = probe_facilities(*loader); }
};

// returned and exit_status are both empty when run_cli returns no value. They are never both set,
// since a throw skips the assignment to returned.
CliOutcome run(const std::vector<std::string>& argv, RequiredDeps& deps, SetupSettings settings = {}) {
    std::ostringstream out;
    std::ostringstream err;
    CliContext context{out, err, std::move(settings), deps};
    CliOutcome outcome;
    try {
        outcome.returned = run_cli(argv, context);
    } catch (const cli::ExitRequest& request) {
        outcome.exit_status = request.status;
    }
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// Drops one trailing newline and returns what follows the last one left: "usage\nerror\n" gives
// "error". In text without a newline rfind returns npos, and npos + 1 wraps to 0, so the whole
// text comes back.
std::string last_line(const std::string& text) {
    std::string trimmed = text;
    if (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    return trimmed.substr(trimmed.rfind('\n') + 1);
}

class RunCliTest : public ::testing::Test {
protected:
    // The loader has everything by default, so each test starts with all facilities loaded. One
    // that takes a facility away has to probe again.
    void SetUp() override { harness_.probe(); }

    DepsHarness harness_;
    testing::ScopedTempDir scratch_{"fw_cli_run"};
};

TEST_F(RunCliTest, NothingToRunReturnsNone) {
    for (const auto& argv : {std::vector<std::string>{}, std::vector<std::string>{"--"}}) {
        const auto outcome = run(argv, harness_.deps);
        // No value and no output is how run_cli reports that no command was given, which is
        // neither success nor an error.
        EXPECT_FALSE(outcome.exit_status);
        EXPECT_FALSE(outcome.returned);
        EXPECT_EQ(outcome.out + outcome.err, "");
    }
    const auto help = run({"-h"}, harness_.deps);
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_THAT(help.out, HasSubstr("Foilwright CLI (GUI remains the default with no arguments)."));
}

TEST_F(RunCliTest, ExportWritesExactlyTheWritersText) {
    const auto path = scratch_ / "wing.pts";
    const auto outcome = run({"export", "2412", "-o", path.string(), "--rotation-deg", "12.5", "--mirror-y",
                              "--points-side", "30", "--decimals", "8", "--chord-mm", "250"},
                             harness_.deps);
    ASSERT_EQ(outcome.returned, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Saved PTS file: " + path.string() + "\n");
    // The expected text comes from calling the geometry and the writer directly with the values
    // the options stand for: 250 mm is a chord of 0.25. Options set here and above must be kept in
    // step.
    const ProfileXy xy = generate_airfoil_xy(FormValues{
        .mode = SectionMode::flat, .code = "2412", .chord = 0.25, .n_side = 30, .angle_deg = 12.5, .mirror_y = true});
    EXPECT_EQ(testing::read_file(path), write_pts_text(xy.x, xy.y, 8).text);
}

TEST_F(RunCliTest, ExportChecksTheCodeThenLoadsTheNumericFacility) {
    harness_.loader->numeric_available = false;
    // Without this second probe, deps.refs would still hold the numeric facility loaded in SetUp.
    harness_.probe();
    // The numeric facility is missing as well, yet the error is about the code, which shows that
    // the code is checked first.
    const auto bad_code = run({"export", "24X2"}, harness_.deps);
    EXPECT_EQ(last_line(bad_code.err), "foilwright: error: NACA code must have 4 digits, for example 2412 or 0012.");

    const auto path = scratch_ / "x.pts";
    // The loader's own message becomes the error line, and the run ends by ExitRequest, not by a
    // returned status.
    const auto missing = run({"export", "2412", "-o", path.string()}, harness_.deps);
    EXPECT_EQ(missing.exit_status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(last_line(missing.err), "foilwright: error: numeric arrays are not available");
    EXPECT_FALSE(std::filesystem::exists(path));

    // analyze needs no numeric facility.
    EXPECT_EQ(run({"analyze", "2412"}, harness_.deps).returned, 0);
}

TEST_F(RunCliTest, AnalyzeCustomFluidMatchesThePresetItCopies) {
    const auto water = run({"analyze", "2412", "--alpha-deg", "3"}, harness_.deps);
    const auto custom =
        run({"analyze", "2412", "--alpha-deg", "3", "--fluid", "custom", "--density", "997", "--viscosity", "0.00089"},
            harness_.deps);
    ASSERT_EQ(water.returned, 0);
    ASSERT_EQ(custom.returned, 0) << custom.err;
    // The first line names the fluid and so differs; from the first newline on, both reports must
    // be the same. The first run gives no --fluid and so uses water, whose density and viscosity
    // the second one passes by hand.
    EXPECT_EQ(custom.out.substr(custom.out.find('\n')), water.out.substr(water.out.find('\n')));
    EXPECT_THAT(custom.out, ::testing::StartsWith("NACA 2412 | alpha=3 deg | fluid=custom\n"));
}

TEST_F(RunCliTest, AnalyzeMirroredSectionTurnsTheLiftOver) {
    const auto plain = run({"analyze", "2412", "--alpha-deg", "5"}, harness_.deps);
    // A section turned over at -5 degrees is the mirror image of the plain one at 5, so lift
    // changes its sign and drag stays. The blanks around the code show that it is trimmed.
    const auto mirrored = run({"analyze", " 2412\t", "--alpha-deg", "-5", "--mirror-x"}, harness_.deps);
    ASSERT_EQ(mirrored.returned, 0) << mirrored.err;
    // Returns the rest of the line after the first place where key is found: "Cl: " in "Cl: 0.5\n"
    // gives "0.5". The key must occur in the text.
    auto line = [](const std::string& text, const std::string& key) {
        const auto start = text.find(key);
        return text.substr(start + key.size(), text.find('\n', start) - start - key.size());
    };
    EXPECT_EQ(line(mirrored.out, "NACA "), "2412 | alpha=-5 deg | mirror_x | fluid=water");
    EXPECT_EQ(line(mirrored.out, "Cl: "), "-" + line(plain.out, "Cl: "));
    EXPECT_EQ(line(mirrored.out, "Cd: "), line(plain.out, "Cd: "));
    EXPECT_EQ(line(mirrored.out, "Lift: ").front(), '-');
    EXPECT_EQ(line(mirrored.out, "L/D: ").front(), '-');
}

// ---- setup ----

class SetupCommandTest : public testing::SetupTest {
protected:
    // run takes the settings by value, so a test has to change settings_, for example through
    // serve_database, before this call.
    CliOutcome run_setup(const std::vector<std::string>& flags) {
        std::vector<std::string> argv{"setup"};
        argv.insert(argv.end(), flags.begin(), flags.end());
        return run(argv, harness_.deps, settings_);
    }
    // Serves a real SQLite file with the marker inside, by which a test can tell the download from
    // an older file. A test that does not call this keeps the address set by the base fixture.
    void serve_database(const std::string& marker) {
        const auto file = scratch_ / "served.db";
        testing::write_sqlite_database(file, marker);
        server_.route("/airfoil.db", HttpRoute{.body = testing::read_file(file)});
        settings_.airfoil_db_url = server_.url("/airfoil.db");
    }
    std::filesystem::path db_path() const { return settings_.airfoil_db_path(); }
    // A one-line script is enough, as setup then asks no question about XFOIL.
    void install_xfoil() const { testing::write_file(settings_.xfoil_exe_path(), "#!/bin/sh\n"); }

    DepsHarness harness_;
    LocalHttpServer server_;
};

TEST_F(SetupCommandTest, YesReplacesThePresentDatabaseWithoutAQuestion) {
    harness_.probe();
    serve_database("new release");
    // The old file has to be there first, or the run would only show a first installation.
    testing::write_file(db_path(), "old");
    const auto outcome = run_setup({"--yes", "--skip-packages", "--skip-xfoil"});
    EXPECT_EQ(outcome.returned, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Setup completed.\nairfoil.db: " + db_path().string() + "\n");
    // The prompter also records failure reports, such as "Install failed", so an empty list rules
    // out both a question and an error.
    EXPECT_TRUE(prompter_->calls.empty());
    EXPECT_THAT(testing::read_file(db_path()), HasSubstr("new release"));
}

TEST_F(SetupCommandTest, CompleteRunPrintsBothPaths) {
    harness_.probe();
    serve_database("release");
    install_xfoil();
    // Answers are used in the order of the questions, so the list must match the steps that will
    // ask.
    prompter_->answers = {true};
    const auto outcome = run_setup({});
    EXPECT_EQ(outcome.returned, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Setup completed.\nairfoil.db: " + db_path().string() +
                               "\nxfoil: " + settings_.xfoil_exe_path().string() + "\n");
    ASSERT_EQ(prompter_->calls.size(), 1u) << "nothing missing, so only the database question";
    EXPECT_EQ(prompter_->calls[0].title, "Install airfoil database");
    EXPECT_TRUE(harness_.installs.empty());
}

TEST_F(SetupCommandTest, DecliningThePackagesStillProvisionsTheAssets) {
    harness_.loader->numeric_available = false;
    harness_.loader->plotting_available = false;
    harness_.probe();
    serve_database("release");
    install_xfoil();
    prompter_->answers = {false, true};  // packages: no; database: yes
    const auto outcome = run_setup({});
    // Declined packages do not stop the later steps, but the run counts as incomplete: it returns
    // 1 and does not print "Setup completed."
    EXPECT_EQ(outcome.returned, 1);
    EXPECT_EQ(outcome.out, "");
    ASSERT_EQ(prompter_->calls.size(), 2u);
    EXPECT_EQ(prompter_->calls[0].title, "Install dependencies");
    // libstdc++6 belongs to the numeric facility and libtk8.6 to plotting, and the numeric one is
    // named first.
    EXPECT_EQ(
        prompter_->calls[0].message,
        "Missing dependencies: libstdc++6, libtk8.6.\nInstall now?\n\nNeeded for GUI plotting and numeric processing.");
    EXPECT_TRUE(std::filesystem::exists(db_path()));
}

TEST_F(SetupCommandTest, FailuresEndWithOneAndTheirOwnReports) {
    // A failed package installation (the installer here is "false").
    harness_.loader->numeric_available = false;
    harness_.probe();
    const auto install = run_setup({"--yes", "--skip-airfoil-db", "--skip-xfoil"});
    EXPECT_EQ(install.returned, 1);
    EXPECT_EQ(install.out, "");
    ASSERT_FALSE(prompter_->calls.empty());
    EXPECT_EQ(prompter_->calls.back().title, "Install failed");
    EXPECT_EQ(prompter_->calls.back().message,
              "Unable to install required packages automatically. Please install them manually and retry.");

    // A failed download (nothing listens at the endpoint).
    prompter_->calls.clear();
    // Packages are not skipped in this run, so the facility must be back for the download to be
    // the step that fails.
    harness_.loader->numeric_available = true;
    harness_.probe();
    const auto download = run_setup({"--yes", "--skip-xfoil"});
    EXPECT_EQ(download.returned, 1);
    EXPECT_EQ(download.out, "");
    ASSERT_FALSE(prompter_->calls.empty());
    EXPECT_EQ(prompter_->calls.back().title, "Download failed");

    // A missing XFOIL (its download declined) counts as incomplete; skipped, it does not.
    prompter_->answers = {false};
    EXPECT_EQ(run_setup({"--skip-packages", "--skip-airfoil-db"}).returned, 1);
    EXPECT_EQ(run_setup({"--skip-packages", "--skip-airfoil-db", "--skip-xfoil"}).returned, 0);
}

// ---- required packages ----

TEST(RequiredDepsTest, ProbeStoresThePlottingPartsTogether) {
    DepsHarness h;
    h.loader->plotting_available = false;
    h.probe();
    EXPECT_TRUE(h.deps.refs.numeric);
    EXPECT_FALSE(h.deps.refs.figure_canvas) << "a part loaded before the failing one is dropped too";
    EXPECT_FALSE(h.deps.refs.plotting_loaded());

    // A plain runtime_error is not taken as a missing facility: the probe lets it through, while
    // FacilityUnavailable just leaves the reference empty.
    class BrokenLoader : public StandInLoader {
        LoadedFacility load_numeric() override { throw std::runtime_error("corrupt library"); }
    } broken;
    EXPECT_THROW(probe_facilities(broken), std::runtime_error);

    // The program's own loader must find both facilities on the machine that runs the tests.
    BuiltinFacilityLoader builtin;
    const auto refs = probe_facilities(builtin);
    EXPECT_TRUE(refs.numeric && refs.plotting_loaded());
}

TEST(RequiredDepsTest, RequestOrderAndOutcomes) {
    struct Case {
        bool numeric;
        bool plotting;
        bool installed;
        bool loads_after_install;
        std::vector<std::string> request;
        bool result;
        std::size_t error_boxes;
    };
    // The request names a package for each missing facility, numeric first. In the fifth row the
    // installation fails, so the result is false with no error box from this function. In the
    // sixth it reports success but plotting still does not load, which gives the one box.
    const std::vector<Case> cases{
        {true, true, true, true, {}, true, 0},
        {false, true, true, true, {"libstdc++6"}, true, 0},
        {true, false, true, true, {"libtk8.6"}, true, 0},
        {false, false, true, true, {"libstdc++6", "libtk8.6"}, true, 0},
        {false, false, false, true, {"libstdc++6", "libtk8.6"}, false, 0},
        {false, false, true, false, {"libstdc++6", "libtk8.6"}, false, 1},
    };
    for (const auto& c : cases) {
        DepsHarness h;
        h.loader->numeric_available = c.numeric;
        h.loader->plotting_available = c.plotting;
        h.probe();
        h.install_result = c.installed;
        // After an installation the numeric facility loads; the plotting one only if the case says so.
        h.loader->numeric_available = true;
        h.loader->plotting_available = c.plotting || c.loads_after_install;
        // Read after the probe, so that the probe's own loads are not counted.
        const int loads_before = h.loader->numeric_loads + h.loader->plotting_loads;
        // The request is built from the stored references alone, which still show what the first
        // probe found, although the loader's switches have changed since.
        EXPECT_EQ(build_install_request(h.deps.refs), c.request);
        EXPECT_EQ(ensure_required_deps(h.deps), c.result);
        if (c.request.empty()) {
            EXPECT_TRUE(h.installs.empty());
            EXPECT_EQ(h.loader->numeric_loads + h.loader->plotting_loads, loads_before) << "nothing is loaded";
        } else {
            ASSERT_EQ(h.installs.size(), 1u);
            EXPECT_EQ(h.installs[0].packages, c.request);
            EXPECT_EQ(h.installs[0].context, "The app cannot start without these packages.");
            EXPECT_FALSE(h.installs[0].assume_yes);
        }
        // Fatal, so that errors[0] exists when it is read below.
        ASSERT_EQ(h.errors.size(), c.error_boxes);
        if (c.error_boxes) {
            EXPECT_EQ(h.errors[0].first, "Install failed");
            EXPECT_EQ(h.errors[0].second, "Packages were installed but could not be imported. Please restart the app.");
            EXPECT_TRUE(h.deps.refs.numeric) << "the numeric facility stays loaded";
            EXPECT_FALSE(h.deps.refs.figure_canvas);
        }
        if (c.result) {
            EXPECT_TRUE(h.deps.refs.numeric && h.deps.refs.plotting_loaded());
        }
    }
}

TEST(RequiredDepsTest, OnlyTheMissingFacilityIsLoadedAfterAnInstallation) {
    DepsHarness h;
    h.loader->numeric_available = false;
    h.probe();
    h.loader->numeric_available = true;
    // The probe has already loaded the plotting parts. The count must not move when the numeric
    // facility is fetched after the installation.
    const int plotting_loads = h.loader->plotting_loads;
    EXPECT_TRUE(ensure_required_deps(h.deps));
    EXPECT_EQ(h.loader->plotting_loads, plotting_loads);
}

TEST(RequiredDepsTest, NumericLibraryLoadsOnDemandOnce) {
    DepsHarness h;
    h.loader->numeric_available = false;
    h.probe();
    // A failure is not remembered: both calls try to load and throw, and the next one succeeds
    // once the facility is there.
    EXPECT_THROW(ensure_numeric_library(h.deps), FacilityUnavailable);
    EXPECT_THROW(ensure_numeric_library(h.deps), FacilityUnavailable);
    h.loader->numeric_available = true;
    const int loads = h.loader->numeric_loads;
    EXPECT_EQ(ensure_numeric_library(h.deps).name, "numeric");
    ensure_numeric_library(h.deps);
    // The first successful call loads the facility and stores it; the second uses the stored one,
    // so the count goes up by one, not two.
    EXPECT_EQ(h.loader->numeric_loads, loads + 1);
}

}  // namespace
}  // namespace fw
