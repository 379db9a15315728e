// Where the command line's results go: device and FIFO outputs stay what they are, a standard
// output that cannot take the results fails the run, and results that are not numbers are refused.
#include "core/process.hpp"
#include "e2e_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <thread>
#include <utility>

namespace fw::testing {
namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process and checks its exit status, its error text and what it
// leaves at the output path. One helper sends standard output to a path the test picks, such as a
// device that refuses writes; tests that read the results use the folder's own run, which returns
// both streams. Every test gets a fresh ProgramFolder, and the nodes it needs must exist before
// the program starts. Making device nodes needs the right to call mknod.
class CliOutputTest : public ::testing::Test {
protected:
    // Runs the program with standard output going to `out` (a file, device or FIFO).
    RunResult run_into(const std::vector<std::string>& args, const fs::path& out) const {
        std::vector<std::string> argv{folder.exe().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        // Standard output goes to `out`, so result.out stays empty here; only the status and the
        // error text are filled in.
        RunResult result;
        result.status = run_process(argv, SpawnOptions{.stdout_path = out,
                                                       .stderr_path = folder.root() / "err",
                                                       .working_dir = folder.work(),
                                                       .extra_env = {{"DISPLAY", ""}}});
        result.err = slurp(folder.root() / "err");
        return result;
    }
    // On Linux, major number 1 holds the memory devices: minor 7 fails writes with ENOSPC, minor 3
    // swallows them. A failed mknod is reported, but the path is returned all the same and the
    // test goes on.
    fs::path device(const std::string& name, unsigned minor) const {
        const fs::path path = folder.root() / name;
        EXPECT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)), 0) << path;
        return path;
    }
    ProgramFolder folder{"output"};
};

TEST_F(CliOutputTest, ResultsThatCannotReachStandardOutputEndWithStatusOne) {
    const fs::path full = device("full", 7);
    const std::string no_room = "foilwright: error: Cannot write to standard output: No space left on device.\n";
    const RunResult analyze = run_into({"analyze", "2412"}, full);
    EXPECT_EQ(analyze.status, 1);
    EXPECT_EQ(analyze.err, no_room);

    // The export itself is written before its report line fails, so status 1 does not mean that
    // there is no file.
    const RunResult exported = run_into({"export", "2412", "-o", "wing.pts"}, full);
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.err, no_room);
    EXPECT_TRUE(fs::is_regular_file(folder.work() / "wing.pts"));

    const RunResult setup = run_into({"setup", "--skip-packages", "--skip-airfoil-db", "--skip-xfoil"}, full);
    EXPECT_EQ(setup.status, 1);
    EXPECT_EQ(setup.err, no_room);

    // Help screens are output as well, at every level.
    for (const std::vector<std::string>& help :
         {std::vector<std::string>{"--help"}, {"-h"}, {"export", "--help"}, {"analyze", "-h"}, {"setup", "--help"}}) {
        const RunResult r = run_into(help, full);
        EXPECT_EQ(r.status, 1) << help.back();
        EXPECT_EQ(r.err, no_room) << help.back();
    }
}

TEST_F(CliOutputTest, DevicesAndFifosAsOutputFilesStayWhatTheyAre) {
    const fs::path null = device("null", 3);
    for (const auto& [format, label] :
         {std::pair{"pts", "PTS"}, std::pair{"csv", "CSV"}, std::pair{"dxf", "DXF"}, std::pair{"stl", "STL"}}) {
        const RunResult r = folder.run({"export", "2412", "--format", format, "-o", null.string()});
        EXPECT_EQ(r.status, 0) << format << ": " << r.err;
        EXPECT_EQ(r.out, "Saved " + std::string(label) + " file: " + null.string() + "\n");
        // lstat does not follow links, so a symbolic link put in place of the node would not pass.
        // Saving through a temporary file and a rename would leave a regular file here.
        struct stat st {};
        ASSERT_EQ(::lstat(null.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << format;
    }

    const fs::path fifo = folder.root() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO blocks until both ends are open, so the reader needs its own thread, started
    // before the program. It must be joined before `received` is compared.
    std::thread reader([&] { received = slurp(fifo); });
    const RunResult r = folder.run({"export", "0012", "--points-side", "2", "--decimals", "1", "-o", fifo.string()});
    reader.join();
    EXPECT_EQ(r.status, 0) << r.err;
    // The default chord of 100 mm is 0.1 m. Its 12 % thickness is 0.012 m at most, which one
    // decimal rounds to 0. No newline ends the text.
    EXPECT_EQ(received, "0.1\t0\t0\n0\t0\t0\n0\t0\t0\n0\t0\t0\n0.1\t0\t0");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(CliOutputTest, ResultsBeyondTheNumberRangeAreRefused) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Status 1 is a result that overflowed, status 2 an input turned down. 1e300 km/h is about
    // 2.8e299 m/s, and its square, which lift needs, passes the double limit of about 1.8e308.
    // 1e-322 mm would be 1e-325 m, below half of the smallest double (about 4.9e-324), so it
    // becomes 0.
    const Case cases[] = {
        {{"analyze", "2412", "--velocity-kmh", "1e300"}, 1, "Lift is not a finite number for these inputs."},
        {{"analyze", "2412", "--velocity-kmh", "1e308", "--chord-mm", "1e308"},
         1,
         "Reynolds number is not a finite number for these inputs."},
        // Positive numbers that the conversion to metres or metres per second turns into zero.
        {{"analyze", "2412", "--chord-mm", "1e-322"}, 2, "Chord must be greater than zero."},
        {{"analyze", "2412", "--velocity-kmh", "5e-324"}, 2, "Velocity must be greater than zero."},
        {{"export", "2412", "--chord-mm", "1e-322"}, 2, "Chord must be greater than zero."},
        {{"export", "2412", "--span-mm", "1e-322"}, 2, "Span must be greater than zero."},
    };
    for (const Case& c : cases) {
        const RunResult r = folder.run(c.args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_THAT(r.err, ::testing::EndsWith("foilwright: error: " + c.message + "\n"));
    }
    // Neither refused export may leave a file in the working folder, not even an empty one.
    EXPECT_TRUE(fs::is_empty(folder.work()));

    // A drag too small to divide by makes the ratio infinite: an estimate, not an overflow.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"analyze", "2412", "--velocity-kmh", "0.000001"},
          {"analyze", "2412", "--velocity-kmh", "1e-3", "--chord-mm", "1e-3", "--span-mm", "1e-3", "--mirror-x"}}) {
        const RunResult r = folder.run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_THAT(r.out, ::testing::HasSubstr("\nDrag: 0.000 N (0.000 kgf)\nL/D: inf\n"));
    }
}

}  // namespace
}  // namespace fw::testing
