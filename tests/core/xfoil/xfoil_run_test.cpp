// The XFOIL run against stand-in programs: attempts, time limits, failures, the child's streams.
#include "core/xfoil_run.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/process_signals.hpp"
#include "core/xfoil_error.hpp"
#include "core/xfoil_script.hpp"
#include "core/xfoil_section.hpp"
#include "core/xfoil_status.hpp"
#include "support/test_support.hpp"
#include "xfoil_stand_in.hpp"

namespace fw {
namespace {

namespace fs = std::filesystem;
using namespace fw::testing;
using Rows = std::vector<PolarRow>;

// The columns are alpha, lift, drag and moment. The fixture asks for 4 degrees, so a run that
// accepts this table returns the last row, kRamp[2].
const Rows kRamp = {{0.0, 0.0, 0.005, -0.01}, {2.0, 0.2, 0.006, -0.02}, {4.0, 0.4, 0.007, -0.03}};

class XfoilRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(tmp_);
        fs::create_directory(report_);
    }

    // The report folder, as the stand-in's shell sees it.
    std::string report(std::string_view name) const { return "'" + (report_ / name).string() + "'"; }

    // Valid inputs for 4 degrees with exe in XFOIL's place; a test that needs another flow or
    // Reynolds number changes its own copy.
    XfoilRunInputs inputs(const fs::path& exe) const {
        return {.section = xfoil_naca_section("0012", 40), .reynolds = 250000.0, .alpha_deg = 4.0, .xfoil_path = exe};
    }

    // Progress adds up over all runs of one test, so a test that checks phases() after each of
    // several runs has to clear progress_ in between.
    PolarRow run(const XfoilRunInputs& in) {
        return run_xfoil(in, settings_, [this](const XfoilProgress& p) { progress_.push_back(p); });
    }

    // The run's failure as the status line shows it; the run must fail.
    std::string failure_status(const XfoilRunInputs& in) {
        try {
            run(in);
        } catch (const std::exception& e) {
            return std::string(xfoil_failure_status(e));
        }
        // No expected status reads like this, so a run that wrongly succeeds shows up as a
        // mismatch in the caller's comparison.
        return "no failure";
    }

    std::vector<XfoilPhase> phases() const {
        std::vector<XfoilPhase> seen;
        // Repeated reports of one phase become a single entry: single, single, aseq gives {single,
        // aseq}. Only neighbours are merged, so a return to an earlier phase would still show.
        for (const auto& p : progress_)
            if (seen.empty() || seen.back() != p.phase) seen.push_back(p.phase);
        return seen;
    }

    void expect_clean_end() const {
        EXPECT_TRUE(fs::is_empty(tmp_)) << "the scratch folder is left";
        EXPECT_TRUE(no_child_left());
    }

    ScopedTempDir dir_{"fw_xfoil_run"};
    fs::path tmp_ = dir_ / "tmp";
    fs::path report_ = dir_ / "report";
    // Must stay below tmp_, which it copies. The three limits are in seconds, one for each
    // attempt.
    XfoilRunSettings settings_{.timeouts_s = {3.0, 3.0, 3.0}, .temp_folder = tmp_};
    std::vector<XfoilProgress> progress_;
};

TEST_F(XfoilRunTest, SecondAttemptSucceedsWithItsOwnScriptAndNoStalePolar) {
    const auto exe = write_stand_in(dir_ / "xfoil",
                                    "script=$(cat)\n"
                                    "[ -e polar.txt ] && echo stale >> " +
                                        report("stale") +
                                        "\n"
                                        "case \"$script\" in *ALFA*)\n" +
                                        write_polar_command(kRamp) +
                                        "exit 1;; esac\n"
                                        "printf '%s\\n' \"$script\" > " +
                                        report("aseq.inp") +
                                        "\n"
                                        "cp profile.dat " +
                                        report("profile.dat") + "\n" + write_polar_command(kRamp));
    auto in = inputs(exe);
    in.flow = {.mach = 0.1, .ncrit = 7.0};
    EXPECT_EQ(run(in), kRamp[2]);
    EXPECT_EQ(phases(), (std::vector<XfoilPhase>{XfoilPhase::single, XfoilPhase::aseq}));
    EXPECT_FALSE(fs::exists(report_ / "stale"));
    // The shell's $(cat) drops all line ends at the end of the script and printf puts one back, so
    // the texts match only while the built script ends in exactly one line end.
    EXPECT_EQ(
        read_file(report_ / "aseq.inp"),
        build_xfoil_aseq_input(
            {.dat_name = "profile.dat", .polar_name = "polar.txt", .reynolds = 250000.0, .mach = 0.1, .ncrit = 7.0},
            4.0));
    EXPECT_EQ(read_file(report_ / "profile.dat"), xfoil_section_file_text(in.section));
    expect_clean_end();
}

TEST_F(XfoilRunTest, TimeLimitKillsTheWholeGroupEachAttempt) {
    // Three different limits let the check of timeout_s below tell the attempts apart.
    settings_.timeouts_s = {0.5, 0.6, 0.7};
    // The shell waits for a sleep in the background. Killing the shell alone would leave that
    // sleep running, so its number is reported for the check below.
    const auto exe = write_stand_in(dir_ / "xfoil", "sleep 30 &\necho $! >> " + report("sleepers") + "\nwait");
    try {
        run(inputs(exe));
        ADD_FAILURE() << "no failure";
    } catch (const XfoilError& e) {
        EXPECT_EQ(e.kind(), XfoilFailure::timeout);
        EXPECT_EQ(xfoil_failure_status(e), "Non converge");
    }
    EXPECT_EQ(phases(), (std::vector<XfoilPhase>{XfoilPhase::single, XfoilPhase::aseq, XfoilPhase::init_aseq}));
    // The phase serves as the index of its time limit, so the order of XfoilPhase and that of
    // timeouts_s must agree.
    for (const auto& p : progress_) EXPECT_EQ(p.timeout_s, settings_.timeouts_s[static_cast<int>(p.phase)]);
    // The grandchildren left in each attempt's group went with it.
    std::istringstream sleepers(read_file(report_ / "sleepers"));
    int count = 0;
    for (long pid; sleepers >> pid; ++count) EXPECT_TRUE(process_ends(pid)) << pid;
    EXPECT_GE(count, 1);  // each attempt records its sleeper unless killed before it could
    expect_clean_end();
}

TEST_F(XfoilRunTest, FailuresOfEveryAttemptEndInTheirStatus) {
    struct Case {
        const char* name;
        std::string body;
        XfoilFailure kind;
        const char* status;
    };
    const Rows header_only;
    // The run asks for +4 degrees, and rows at negative angles are no candidates for it, so even
    // this well-formed file counts as not converged.
    const Rows other_side = {{-1.0, -0.1, 0.006, 0.0}, {-2.0, -0.2, 0.007, 0.0}};
    // The crash and the exit code 2 come after a usable polar has been written: how the program
    // ended outweighs the file it left. Of these cases only the missing file shows as "Errore
    // XFOIL".
    const std::vector<Case> cases = {
        {"no polar file", "", XfoilFailure::no_polar_file, "Errore XFOIL"},
        {"crash", write_polar_command(kRamp) + "kill -SEGV $$", XfoilFailure::non_converged, "Non converge"},
        {"exit code 2", write_polar_command(kRamp) + "exit 2", XfoilFailure::non_converged, "Non converge"},
        {"header only", write_polar_command(header_only), XfoilFailure::no_valid_rows, "Non converge"},
        {"rows on the other side", write_polar_command(other_side), XfoilFailure::non_converged, "Non converge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts its attempts from nothing; removing a file that is not there is no
        // error, so the first case gets through too.
        fs::remove(report_ / "attempts");
        const auto exe =
            write_stand_in(dir_ / "xfoil", "script=$(cat)\necho x >> " + report("attempts") + "\n" + c.body);
        try {
            run(inputs(exe));
            ADD_FAILURE() << "no failure";
        } catch (const XfoilError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(xfoil_failure_status(e), c.status);
        }
        // One x for each attempt: none of these failures cuts the run short, so all three attempts
        // are made.
        EXPECT_EQ(read_file(report_ / "attempts"), "x\nx\nx\n");
        expect_clean_end();
    }
}

TEST_F(XfoilRunTest, ChildGetsTheScriptTheLogAndNothingElse) {
    // A descriptor the program holds without close-on-exec must not reach XFOIL.
    const int held = ::open((dir_ / "held").c_str(), O_WRONLY | O_CREAT, 0600);
    // A number below 3 would be a standard stream, which the child has in any case, and the leak
    // check would tell nothing.
    ASSERT_GE(held, 3);
    settings_.preload_library = built_preload_library();
    // Field 5 of /proc/PID/stat is the process group; it equals the child's own number only if the
    // child leads its group, which a kill of the whole group relies on. Splitting the line at
    // blanks works because the program's name in field 2, "xfoil", has none.
    const auto exe =
        write_stand_in(dir_ / "xfoil",
                       "read first\n"
                       "if [ -e /proc/$$/fd/" +
                           std::to_string(held) + " ]; then echo leaked; else echo closed; fi > " + report("fds") +
                           "\n"
                           "set -- $(cat /proc/$$/stat)\n"
                           "[ \"$5\" = \"$$\" ] && echo own > " +
                           report("group") +
                           "\n"
                           "[ -e \"$LD_PRELOAD\" ] && echo \"$LD_PRELOAD\" > " +
                           report("preload") +
                           "\n"
                           "echo \"first=$first\"\necho err >&2\necho out\n"
                           // The program moves the output into the log as it comes.
                           "until grep -qx out xfoil.log; do sleep 0.01; done\n"
                           "cp xfoil.log " +
                           report("log") + "\n" + write_polar_command(kRamp));
    EXPECT_EQ(run(inputs(exe)), kRamp[2]);
    ::close(held);
    EXPECT_EQ(read_file(report_ / "fds"), "closed\n");
    EXPECT_EQ(read_file(report_ / "group"), "own\n");
    // The name is relative to the child's working folder, so no blank or colon from a longer path
    // gets into LD_PRELOAD. The script reports it only if the file is really there.
    EXPECT_EQ(read_file(report_ / "preload"), "./" + std::string(kXfoilPreloadFileName) + "\n");
    // The script's read takes just one line, so "first" holds the opening command, PLOP. Error and
    // normal output share one log, in the order written.
    EXPECT_EQ(read_file(report_ / "log"), "first=PLOP\nerr\nout\n");
    expect_clean_end();
}

TEST_F(XfoilRunTest, StalePolarThatCannotBeRemovedFailsTheAttempt) {
    // The first attempt leaves a folder where the polar file goes; the next cannot clear it.
    const auto exe = write_stand_in(
        dir_ / "xfoil", "echo x >> " + report("attempts") + "\nmkdir polar.txt && touch polar.txt/inside\nexit 1");
    try {
        run(inputs(exe));
        ADD_FAILURE() << "no failure";
    } catch (const OsError& e) {
        // Removing a folder that still holds a file fails with ENOTEMPTY; the file "inside" is
        // there to cause that.
        EXPECT_EQ(e.error_number(), ENOTEMPTY);
        EXPECT_NE(std::string(e.what()).find("polar.txt"), std::string::npos) << e.what();
        EXPECT_EQ(xfoil_failure_status(e), "Errore XFOIL");
    }
    // A single x: unlike a failed attempt of XFOIL, an old polar that cannot be cleared ends the
    // run before the next program starts.
    EXPECT_EQ(read_file(report_ / "attempts"), "x\n");
    expect_clean_end();
}

TEST_F(XfoilRunTest, ReynoldsNumberMustBePositiveAndFinite) {
    const auto exe = write_stand_in(dir_ / "xfoil", "touch " + report("ran"));
    // NaN and +infinity need a check of their own: neither is less than or equal to zero, so a
    // plain test for positive numbers by that comparison would let both through.
    for (double reynolds : {0.0, -250000.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        auto in = inputs(exe);
        in.reynolds = reynolds;
        expect_error([&] { run(in); }, "Reynolds number must be a finite number greater than zero.");
    }
    EXPECT_FALSE(fs::exists(report_ / "ran"));
    expect_clean_end();
}

TEST_F(XfoilRunTest, ProgramThatCannotStartIsAPlainError) {
    EXPECT_EQ(failure_status(inputs(dir_ / "no such xfoil")), "Errore XFOIL");
    // The start itself fails, so the run never gets as far as reporting a phase.
    EXPECT_TRUE(progress_.empty());
    expect_clean_end();
}

TEST_F(XfoilRunTest, FailingProgressDisplayStillEndsTheChild) {
    const auto exe = write_stand_in(dir_ / "xfoil", "sleep 30 &\necho $! >> " + report("sleepers") + "\nwait");
    int calls = 0;
    expect_error<std::runtime_error>(
        [&] {
            run_xfoil(inputs(exe), settings_, [&](const XfoilProgress&) {
                ++calls;
                throw std::runtime_error("display gone");
            });
        },
        "display gone");
    // The callback throws at its first call in each attempt. That ends the attempt and its child
    // but not the run, so the next attempt follows, three in all, before "display gone" reaches
    // the caller.
    EXPECT_EQ(calls, 3);
    std::istringstream sleepers(read_file(report_ / "sleepers"));
    for (long pid; sleepers >> pid;) EXPECT_TRUE(process_ends(pid)) << pid;
    expect_clean_end();
}

// What a broken or hostile XFOIL leaves at "polar.txt" is refused unread: the attempt fails, nothing
// blocks and the program's memory stays where it was.
TEST_F(XfoilRunTest, PolarFilesThatAreNoPolarFailUnread) {
    struct Case {
        const char* name;
        std::string body;
    };
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. Making a
    // device node takes privileges; without them no polar file exists, which ends in the same
    // status. The sparse file has its full length but takes up almost no disk space.
    const std::vector<Case> cases = {
        {"FIFO", "mkfifo polar.txt"},
        {"device", "mknod polar.txt c 1 3"},
        {"8 GiB sparse", "truncate -s 8G polar.txt"},
        {"one byte over the limit", "truncate -s " + std::to_string(kXfoilPolarMaxBytes + 1) + " polar.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(report_ / "attempts");
        const auto exe = write_stand_in(dir_ / "xfoil", "echo x >> " + report("attempts") + "\n" + c.body);
        const long long memory_before = peak_memory_bytes();
        EXPECT_EQ(failure_status(inputs(exe)), "Errore XFOIL");
        // The growth allowed is 32 * 2^20 bytes, or 32 MiB, far less than reading the 8 GiB file
        // into memory would take.
        EXPECT_LT(peak_memory_bytes() - memory_before, 32LL << 20);
        EXPECT_EQ(read_file(report_ / "attempts"), "x\nx\nx\n");
        expect_clean_end();
    }
}

TEST_F(XfoilRunTest, FloodingOutputKeepsTheLogsFirstMegabytesAndTheTimeLimits) {
    struct Case {
        const char* name;
        std::string body;
        const char* status;
        std::array<double, 3> timeouts_s;
    };
    const std::string log_size = std::to_string(kXfoilLogMaxBytes);
    const std::vector<Case> cases = {
        // 200 MB of output, then the log's size once it has reached the cap, then a polar.
        {"floods, then ends well",
         "yes 0123456789 | head -c 200000000\n"
         "while [ $(wc -c < xfoil.log) -lt " +
             log_size + " ]; do sleep 0.01; done\nwc -c < xfoil.log > " + report("log_size") + "\n" +
             write_polar_command(kRamp),
         "ok",
         {3.0, 3.0, 3.0}},
        {"floods until killed", "yes 0123456789", "Non converge", {0.5, 0.5, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings_.timeouts_s = c.timeouts_s;
        std::uintmax_t most = 0;
        const auto started = std::chrono::steady_clock::now();
        std::string status = "ok";
        try {
            // The folder's size is taken at each progress call, while the scratch folder still
            // exists, and the largest value is kept for the check below.
            run_xfoil(inputs(write_stand_in(dir_ / "xfoil", c.body)), settings_,
                      [&](const XfoilProgress&) { most = std::max(most, disk_usage(tmp_)); });
        } catch (const std::exception& e) {
            status = xfoil_failure_status(e);
        }
        EXPECT_EQ(status, c.status);
        const double limits = c.timeouts_s[0] + c.timeouts_s[1] + c.timeouts_s[2];
        // Two seconds on top of the limits leave time for starting and cleaning up: 3.5 s for the
        // endless flood, 11 s for the other case.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), limits + 2.0);
        // The extra 2^20 bytes, 1 MiB, are room for the other files in the scratch folder beside
        // the capped log.
        EXPECT_LE(most, kXfoilLogMaxBytes + (1U << 20));
        expect_clean_end();
    }
    // Written by the first case. Its script measures the log only after all 200 MB are out, so
    // output beyond the cap must still be taken in and dropped; if it were left unread, the writer
    // would block until the time limit.
    EXPECT_EQ(read_file(report_ / "log_size"), std::to_string(kXfoilLogMaxBytes) + "\n");
}

// Helpers XFOIL starts, in its process group or in sessions of their own (one starting the next),
// are ended with it, whether the attempt succeeds or fails.
TEST_F(XfoilRunTest, NothingXfoilStartedOutlivesTheRun) {
    // Each attempt's helpers tell their numbers in the scratch folder, and the report gets them
    // once all four have: XFOIL does not go before.
    const std::string helpers =
        "(sleep 300 & echo $! >> helpers)\n"
        "(setsid sleep 300 & echo $! >> helpers)\n"
        "(setsid sh -c '(setsid sleep 300 & echo $! >> helpers); exec sleep 300' & echo $! >> helpers)\n"
        "until [ $(wc -l < helpers) -ge 4 ]; do sleep 0.01; done\n"
        "cat helpers >> " +
        report("helpers") + " && rm helpers\n";
    struct Case {
        const char* name;
        std::string end;
        std::size_t helpers;
    };
    // Each attempt starts four helpers. A success needs one attempt, a failure uses all three,
    // hence 3 * 4 = 12.
    const std::vector<Case> cases = {{"success", write_polar_command(kRamp), 4}, {"failure", "exit 1", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(report_ / "helpers");
        const auto exe = write_stand_in(dir_ / "xfoil", helpers + c.end);
        try {
            EXPECT_EQ(run(inputs(exe)), kRamp[2]);
        } catch (const XfoilError& e) {
            // Only the failing case gets here. It leaves no polar either, yet the kind is not
            // no_polar_file: the exit code of 1 is judged before the file is looked for.
            EXPECT_EQ(e.kind(), XfoilFailure::non_converged);
        }
        // Attempts follow one another, so the helpers' numbers are in the file in turn.
        const auto pids = read_pids(report_ / "helpers");
        // Without this count an empty list would pass the loop below unnoticed.
        EXPECT_EQ(pids.size(), c.helpers);
        // A kill of XFOIL's process group would reach only the first helper; setsid puts the other
        // three into sessions, and so groups, of their own.
        for (const long pid : pids) EXPECT_TRUE(process_ends(pid)) << pid;
        expect_clean_end();
    }
}

// A signal asking the program to end stops a hanging run at once, as a closed window does; the run
// then asks for the program's end with the signal's status, and the signal's handling is as before.
TEST_F(XfoilRunTest, ATerminationSignalEndsAHangingRunCleanly) {
    const auto exe =
        write_stand_in(dir_ / "xfoil", "sleep 300 & echo $! >> " + report("helpers") +
                                           "\n(setsid sleep 300 & echo $! >> " + report("helpers") + ")\nwait");
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        // A report left from the previous signal would already hold two numbers, and the signal
        // would go out before this run's helpers exist.
        fs::remove(report_ / "helpers");
        progress_.clear();
        struct sigaction before {};
        ::sigaction(signal_number, nullptr, &before);
        bool sent = false;
        try {
            // The signal goes to the test program itself, whose default action would be to end.
            // The test can only go on because the run handles the signal while it waits.
            run_xfoil(inputs(exe), settings_, [&](const XfoilProgress& p) {
                progress_.push_back(p);
                // Sent once, and not before both helpers have reported, so that there is something
                // to clean up in the shell's own group and in another session.
                if (!sent && read_pids(report_ / "helpers").size() == 2) sent = ::kill(::getpid(), signal_number) == 0;
            });
            ADD_FAILURE() << "the run went on";
        } catch (const TerminationRequest& request) {
            EXPECT_EQ(request.signal_number(), signal_number);
            // Shells report a program ended by a signal as 128 plus its number: SIGTERM is 15,
            // which gives 143.
            EXPECT_EQ(request.exit_status(), 128 + signal_number);
        }
        // A request to end is no failed attempt, so no second phase follows.
        EXPECT_EQ(phases(), std::vector<XfoilPhase>{XfoilPhase::single});
        for (const long pid : read_pids(report_ / "helpers")) EXPECT_TRUE(process_ends(pid)) << pid;
        expect_clean_end();
        struct sigaction after {};
        ::sigaction(signal_number, nullptr, &after);
        // The handler in place before the run must be back, or later signals to the program would
        // still go to the run's handling.
        EXPECT_EQ(after.sa_handler, before.sa_handler);
    }
}

}  // namespace
}  // namespace fw
