// The "XFOIL Simulation" button driven as a user would, under Xvfb: XFOIL stand-ins in a scratch
// program folder, then the real xfoil on NACA 0012.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/number_text.hpp"
#include "core/xfoil_run.hpp"
#include "db_fixture.hpp"
#include "foilwright/gui/app.hpp"
#include "support/screenshot.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"
#include "xfoil_stand_in.hpp"

namespace fw::gui {
namespace {

namespace fs = std::filesystem;

class XfoilButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scratch folders of the runs go below the test's own folder, where they can be counted.
        fs::create_directories(tmp_);
        old_tmpdir_ = std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
        ::setenv("TMPDIR", tmp_.c_str(), 1);
        db_ = fw::testing::make_core_db(dir_ / "airfoil.db");
        fs::create_directories(dir_ / "images");
        fs::copy_file(fs::path(FW_SOURCE_DIR) / "images" / "ico.png", dir_ / "images" / "ico.png");
        fs::create_directories(dir_ / "xfoil");
        fs::copy_file(fw::testing::built_preload_library(), dir_ / kXfoilPreloadFileName);
        interp_ = tk::Interp::create_with_tk();
        // No system XFOIL and an installer that fails: provisioning ends in its error box.
        SetupSettings setup;
        setup.system_xfoil.clear();
        setup.installer_command = {"false"};
        setup.console_prompter = nullptr;
        app_ = std::make_unique<App>(
            interp_.root(),
            AppContext{.dialogs = dialogs_, .database_path = db_, .setup = setup, .program_folder = dir_.path()});
        interp_.update();
    }
    void TearDown() override {
        interp_.shutdown();
        app_.reset();
        if (old_tmpdir_) {
            ::setenv("TMPDIR", old_tmpdir_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    fs::path xfoil_exe() const { return dir_ / "xfoil" / "xfoil"; }
    void stand_in(const std::string& body) { fw::testing::write_stand_in(xfoil_exe(), body); }

    // A click on the button; the run happens inside it.
    void click() {
        app_->xfoil->button.call({"invoke"});
        interp_.update();
    }
    std::string status_style() const { return app_->xfoil->status_label.cget("-style").str(); }
    // The run left no child and no scratch folder behind, and the button is idle again.
    void expect_clean_idle() {
        EXPECT_TRUE(fw::testing::no_child_left());
        EXPECT_TRUE(fs::is_empty(tmp_));
        EXPECT_EQ(app_->xfoil->button.cget("-text").str(), "XFOIL Simulation");
        EXPECT_FALSE(app_->xfoil->button.instate("disabled"));
        EXPECT_EQ(app_->xfoil->progress.cget("-value").str(), "0.0");
    }

    fw::testing::ScopedTempDir dir_{"fw_xfoil_button"};
    fs::path tmp_ = dir_ / "tmp";
    std::optional<std::string> old_tmpdir_;
    fs::path db_;
    tk::Interp interp_;
    tk::RecordingDialogs dialogs_;
    std::unique_ptr<App> app_;
};

TEST_F(XfoilButtonTest, AStandInsPolarBecomesTheLiveCoefficients) {
    const std::vector<PolarRow> rows{{.alpha = 4.0, .cl = 0.5123, .cd = 0.01234, .cm = -0.0456}};
    // Slow enough for a few progress rounds.
    stand_in("sleep 0.3\n" + fw::testing::write_polar_command(rows));
    app_->form->angle.set("4");
    interp_.update();
    // What the button showed at each write of the status line during the run.
    std::vector<std::string> running;
    app_->xfoil->status.trace_write([&] {
        running.push_back(app_->xfoil->status.get() + " / " + app_->xfoil->button.cget("-text").str() +
                          (app_->xfoil->button.instate("disabled") ? " / disabled" : ""));
    });
    click();
    ASSERT_GE(running.size(), 3U);
    EXPECT_EQ(running.front(), "XFOIL running... / XFOIL Simulation");
    EXPECT_TRUE(running[1].starts_with("XFOIL running (single)... / XFOIL ")) << running[1];
    EXPECT_TRUE(running[1].ends_with("s) / disabled")) << running[1];
    EXPECT_EQ(app_->xfoil->status.get(), "XFOIL ok | alpha=4.00 | CL=0.512 CD=0.0123");
    EXPECT_EQ(status_style(), "XfoilStatusOk.TLabel");
    EXPECT_EQ(app_->aero->cl_out.get(), "0.5123");
    EXPECT_EQ(app_->aero->cd_out.get(), "0.0123");
    EXPECT_EQ(app_->xfoil->aero_source.get(), "xfoil_live");
    EXPECT_EQ(app_->xfoil->source_value_label.cget("-style").str(), "AeroSourceLive.TLabel");
    expect_clean_idle();
    fw::testing::save_screenshot("xfoil_button_stand_in", dir_.path());

    // A failed run with the same inputs keeps the earlier result in force.
    stand_in("exit 0");
    click();
    EXPECT_EQ(app_->xfoil->status.get(), "Errore XFOIL");
    EXPECT_EQ(app_->aero->cl_out.get(), "0.5123");
    EXPECT_EQ(app_->xfoil->aero_source.get(), "xfoil_live");
}

TEST_F(XfoilButtonTest, FailuresEndAsTheirStatusWithTheButtonIdle) {
    struct Case {
        std::string stand_in;
        std::string status;
    };
    const std::vector<Case> cases{
        {"exit 0", "Errore XFOIL"},         // no polar file
        {"kill -SEGV $$", "Non converge"},  // a crash
        {fw::testing::write_polar_command(std::vector<PolarRow>{{.alpha = -2.0, .cl = -0.2, .cd = 0.01, .cm = 0}}),
         "Non converge"},  // rows only on the other side of zero
    };
    app_->form->angle.set("4");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stand_in);
        stand_in(c.stand_in);
        click();
        EXPECT_EQ(app_->xfoil->status.get(), c.status);
        EXPECT_EQ(status_style(), "XfoilStatusError.TLabel");
        EXPECT_NE(app_->xfoil->aero_source.get(), "xfoil_live");
        expect_clean_idle();
    }
    EXPECT_TRUE(dialogs_.calls.empty());
}

TEST_F(XfoilButtonTest, SectionsXfoilCannotAnalyseNeverStartIt) {
    const fs::path marker = dir_ / "started";
    stand_in("touch '" + marker.string() + "'");
    app_->form->mode.set("Curved profile (radius)");
    click();
    EXPECT_EQ(app_->xfoil->status.get(), "Geometria non valida");
    app_->form->mode.set("Flat profile");
    app_->form->mirror_y.set(true);
    click();
    EXPECT_EQ(app_->xfoil->status.get(), "Geometria non valida");
    app_->form->mirror_y.set(false);
    app_->form->chord.set("0");
    click();
    EXPECT_EQ(app_->xfoil->status.get(), "Errore XFOIL");
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(dialogs_.calls.empty());  // the form's own message is shown nowhere
    expect_clean_idle();
}

TEST_F(XfoilButtonTest, AMissingXfoilThatCannotBeProvidedIsReportedOnce) {
    click();
    EXPECT_EQ(app_->xfoil->status.get(), "XFOIL non trovato");
    ASSERT_EQ(dialogs_.calls.size(), 1U);
    EXPECT_EQ(dialogs_.calls[0].kind, "error");
    expect_clean_idle();
}

TEST_F(XfoilButtonTest, AMissingXfoilIsProvidedWithoutAskingAndRun) {
    const std::vector<PolarRow> rows{{.alpha = 2.0, .cl = 0.3, .cd = 0.0, .cm = -0.01}};
    app_->context.setup.system_xfoil =
        fw::testing::write_stand_in(dir_ / "system_xfoil", fw::testing::write_polar_command(rows)).string();
    app_->form->angle.set("2");
    click();
    // A drag of zero shows as read; the held result is floored.
    EXPECT_EQ(app_->xfoil->status.get(), "XFOIL ok | alpha=2.00 | CL=0.300 CD=0.0000");
    EXPECT_TRUE(fs::exists(xfoil_exe()));
    EXPECT_TRUE(dialogs_.calls.empty());
    EXPECT_EQ(app_->xfoil->aero_source.get(), "xfoil_live");
    expect_clean_idle();
}

TEST_F(XfoilButtonTest, ALibraryProfileIsRunAtItsStoredPolarsFlow) {
    struct Case {
        std::string source, profile, mach_line, ncrit_line;
    };
    const std::vector<Case> cases{
        {"NACA", "", "MACH 0.0000", "N 9.000"},
        {"Library", "Clark Y", "MACH 0.1000", "N 5.000"},  // the first stored set
        {"Library", "axb", "MACH 0.0000", "N 9.000"},      // no stored polars
    };
    const std::vector<PolarRow> rows{{.alpha = 0.0, .cl = 0.3, .cd = 0.01, .cm = 0.0}};
    const fs::path script = dir_ / "script.inp";
    stand_in("cat > '" + script.string() + "'\n" + fw::testing::write_polar_command(rows));
    app_->form->angle.set("0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " " + c.profile);
        app_->form->source_kind.set(c.source);
        app_->form->library_profile.set(c.profile);
        click();
        EXPECT_TRUE(app_->xfoil->status.get().starts_with("XFOIL ok")) << app_->xfoil->status.get();
        const std::string text = fw::testing::read_file(script);
        EXPECT_NE(text.find("\n" + c.mach_line + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\n" + c.ncrit_line + "\n"), std::string::npos) << text;
    }
}

TEST_F(XfoilButtonTest, AWindowClosedDuringARunLeavesNoChildAndNoScratchFolder) {
    stand_in("sleep 30");
    // The first repaint of the run also runs this idle callback.
    interp_.call({"after", "idle", "destroy", "."});
    app_->run_xfoil_simulation();
    EXPECT_TRUE(fw::testing::no_child_left());
    EXPECT_TRUE(fs::is_empty(tmp_));
}

TEST_F(XfoilButtonTest, RealXfoilOnNaca0012) {
    const fs::path xfoil = fw::testing::real_xfoil();
    if (xfoil.empty()) GTEST_SKIP() << "xfoil is not installed";
    fs::copy_file(xfoil, xfoil_exe());
    // Re = 9 km/h (2.5 m/s) x 0.1 m x 1 kg/m3 / 1e-06 Pa s = 250000.
    app_->form->code.set("0012");
    app_->form->angle.set("4");
    app_->aero->fluid.set("custom");
    app_->aero->density.set("1");
    app_->aero->viscosity.set("1e-06");
    app_->aero->velocity.set("9");
    interp_.update();
    click();
    const std::string status = app_->xfoil->status.get();
    ASSERT_TRUE(status.starts_with("XFOIL ok | alpha=4.00 | CL=")) << status;
    const double cl = read_double(app_->aero->cl_out.get()).value_or(0.0);
    const double cd = read_double(app_->aero->cd_out.get()).value_or(0.0);
    EXPECT_NEAR(cl, 0.55, 0.05);
    EXPECT_GT(cd, 0.005);
    EXPECT_LT(cd, 0.02);
    EXPECT_EQ(app_->xfoil->aero_source.get(), "xfoil_live");
    expect_clean_idle();
    fw::testing::save_screenshot("xfoil_button_real", dir_.path());
}

}  // namespace
}  // namespace fw::gui
