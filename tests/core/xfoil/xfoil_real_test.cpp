// End to end with Debian's xfoil and the preload the build puts beside the executable.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/process.hpp"
#include "core/xfoil_error.hpp"
#include "core/xfoil_polar.hpp"
#include "core/xfoil_run.hpp"
#include "core/xfoil_section.hpp"
#include "core/xfoil_status.hpp"
#include "support/test_support.hpp"
#include "xfoil_stand_in.hpp"

namespace fw {
namespace {

namespace fs = std::filesystem;
using namespace fw::testing;

// Gives each test its own temporary folder and insists on the installed program and the built
// preload library: where either is absent the tests fail, they are not skipped.
class RealXfoilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing program shows as
        // this message and not as a failed run.
        ASSERT_FALSE(real_xfoil().empty()) << "xfoil is not installed (scripts/install-deps.sh)";
        ASSERT_TRUE(fs::exists(built_preload_library()));
        fs::create_directory(tmp_);
    }

    ScopedTempDir dir_{"fw_xfoil_real"};
    // Must stay below dir_, which its initialiser reads: members are built in the order of
    // declaration.
    fs::path tmp_ = dir_ / "tmp";
};

TEST_F(RealXfoilTest, Naca0012AtFourDegrees) {
    const XfoilRunInputs inputs{
        .section = xfoil_naca_section("0012", 100), .reynolds = 250000.0, .alpha_deg = 4.0, .xfoil_path = real_xfoil()};
    std::vector<std::string> scratch_seen;
    const XfoilRunSettings settings{.preload_library = built_preload_library(), .temp_folder = tmp_};
    // The scratch folder exists only while the run is under way, so its name has to be collected
    // from inside the progress callback.
    const PolarRow row = run_xfoil(inputs, settings, [&](const XfoilProgress&) {
        for (const auto& entry : fs::directory_iterator(tmp_)) scratch_seen.push_back(entry.path().filename());
    });
    EXPECT_EQ(row.alpha, 4.0);
    EXPECT_NEAR(row.cl, 0.55, 0.05);
    EXPECT_GT(row.cd, 0.004);
    EXPECT_LT(row.cd, 0.02);
    EXPECT_NEAR(row.cm, 0.0, 0.02);  // symmetric section: almost no moment
    const std::string status = xfoil_success_status(inputs.alpha_deg, row);
    // A search from position 0 backwards can match only at the start, which makes this a prefix
    // test. It is narrower than the lift bounds above: a printed 0.60 would fail here.
    EXPECT_EQ(status.rfind("XFOIL ok | alpha=4.00 | CL=0.5", 0), 0u) << status;
    ASSERT_FALSE(scratch_seen.empty());
    EXPECT_EQ(scratch_seen.front().rfind("brenlow_xfoil_", 0), 0u) << scratch_seen.front();
    EXPECT_TRUE(fs::is_empty(tmp_));
    EXPECT_TRUE(no_child_left());
}

TEST_F(RealXfoilTest, PreloadFromAFolderWithBlanksAndColons) {
    // The program folder may hold characters the loader splits LD_PRELOAD at.
    const fs::path folder = dir_ / "my programs:foil";
    fs::create_directory(folder);
    fs::copy_file(built_preload_library(), folder / kXfoilPreloadFileName);
    const XfoilRunInputs inputs{
        .section = xfoil_naca_section("2412", 100), .reynolds = 500000.0, .alpha_deg = 4.0, .xfoil_path = real_xfoil()};
    // Handed over as it is, this path would fall into pieces ending in "my", "programs" and
    // "foil/" with the file name, none of which is the library. A lift near 0.73 shows that it was
    // loaded all the same, since XFOIL gives no result without it.
    const PolarRow row = run_xfoil(inputs, {.preload_library = folder / kXfoilPreloadFileName, .temp_folder = tmp_});
    EXPECT_NEAR(row.cl, 0.73, 0.03);
    EXPECT_NEAR(row.cd, 0.0083, 0.001);
    EXPECT_TRUE(fs::is_empty(tmp_));
}

TEST_F(RealXfoilTest, PreloadGivesTheResultOfARunWithGraphics) {
    // XFOIL's own NACA 2412 at Re 500000 and 4 degrees, as a run with graphics on under a display
    // gives it, checked by hand.
    std::ofstream(dir_ / "naca.inp") << "PLOP\nG F\n\nNACA 2412\nOPER\nVISC 500000\nITER 150\nPACC\n"
                                        "polar.txt\n\nALFA 4\n\nPACC\n\nQUIT\n";
    // This run goes around run_xfoil and sets LD_PRELOAD itself. The working folder matters: the
    // script names "polar.txt" without a path, and the file is read from dir_ below.
    const SpawnOptions options{.stdin_path = dir_ / "naca.inp",
                               .stdout_path = dir_ / "log",
                               .stderr_path = dir_ / "log",
                               .working_dir = dir_.path(),
                               .extra_env = {{"LD_PRELOAD", built_preload_library().string()}}};
    ASSERT_EQ(run_process({real_xfoil().string()}, options), 0);
    const auto rows = parse_xfoil_polar_rows(dir_ / "polar.txt");
    ASSERT_EQ(rows.size(), 1u);
    // Exact comparison works because both sides are the same short decimal turned into a double; a
    // change in any printed digit fails the test.
    EXPECT_EQ(rows[0].cl, 0.7063);
    EXPECT_EQ(rows[0].cd, 0.00829);
}

TEST_F(RealXfoilTest, WithoutThePreloadXfoilGivesNoResult) {
    const XfoilRunInputs inputs{
        .section = xfoil_naca_section("0012", 60), .reynolds = 250000.0, .alpha_deg = 4.0, .xfoil_path = real_xfoil()};
    try {
        run_xfoil(inputs, {.temp_folder = tmp_});
        ADD_FAILURE() << "xfoil ran without the preload";
    } catch (const XfoilError& e) {
        // Only the displayed status is fixed here; the kind of failure is left open.
        EXPECT_EQ(xfoil_failure_status(e), "Non converge") << e.what();
    }
    EXPECT_TRUE(fs::is_empty(tmp_));
    EXPECT_TRUE(no_child_left());
}

}  // namespace
}  // namespace fw
