#include "core/process.hpp"

#include "core/process_orphans.hpp"
#include "core/process_signals.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fw {
namespace {

std::string read_all(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(dir_ / "big") << std::string(3 << 20, 'x'); }
    testing::ScopedTempDir dir_{"fw_process"};
};

TEST_F(ProcessTest, RedirectsStreamsAndReportsTheExitCode) {
    std::ofstream(dir_ / "in.txt") << "hello; $(touch pwned)\n";
    SpawnOptions options{.stdin_path = dir_ / "in.txt",
                         .stdout_path = dir_ / "out.txt",
                         .working_dir = dir_.path(),
                         .extra_env = {{"FW_VALUE", "a b'c"}}};
    const int status = run_process({"sh", "-c", "cat; printf '%s' \"$FW_VALUE\"; exit 3"}, options);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(read_all(dir_ / "out.txt"), "hello; $(touch pwned)\na b'c");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

TEST_F(ProcessTest, ArgumentsReachTheChildVerbatim) {
    SpawnOptions options{.stdout_path = dir_ / "out.txt"};
    EXPECT_EQ(run_process({"printf", "%s|", "; rm -rf /", "$(id)", "a b"}, options), 0);
    EXPECT_EQ(read_all(dir_ / "out.txt"), "; rm -rf /|$(id)|a b|");
}

TEST_F(ProcessTest, PollKillAndSignalStatus) {
    auto child = spawn_process({"sleep", "30"});
    EXPECT_FALSE(child.poll().has_value());
    child.kill();
    EXPECT_EQ(child.poll(), -9);
}

TEST_F(ProcessTest, KillTakesTheWholeGroup) {
    // The shell starts a grandchild that writes a file after a moment; killing the group stops it.
    auto child = spawn_process({"sh", "-c", "(sleep 0.5; touch late) & wait", "x"}, {.working_dir = dir_.path()});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    child.kill();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "late"));
}

TEST_F(ProcessTest, MissingProgramIsAnError) {
    EXPECT_THROW(spawn_process({"/nonexistent/program"}), std::runtime_error);
    EXPECT_FALSE(spawn_detached({"/nonexistent/program"}));
}

TEST_F(ProcessTest, DetachedProgramRunsOn) {
    EXPECT_TRUE(spawn_detached({"sh", "-c", "touch '" + (dir_ / "detached").string() + "'"}));
    for (int i = 0; i < 100 && !std::filesystem::exists(dir_ / "detached"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "detached"));
}

TEST_F(ProcessTest, ChildrenStartWithSignalsTheProgramIgnoresAtTheirDefault) {
    // The window ignores SIGPIPE (Tcl does); a program it starts must not inherit that. Each shell
    // sends itself SIGPIPE: at its default effect it ends there, ignored it goes on to "survived".
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const std::string script = "echo $$ > pid; kill -PIPE $$; touch survived";
    std::filesystem::create_directories(dir_ / "waited");
    EXPECT_EQ(run_process({"sh", "-c", script}, {.working_dir = dir_ / "waited"}), -SIGPIPE);
    std::filesystem::create_directories(dir_ / "detached");
    const bool started = spawn_detached({"sh", "-c", "cd '" + (dir_ / "detached").string() + "' && " + script});
    std::signal(SIGPIPE, previous);
    ASSERT_TRUE(started);
    // The detached shell is gone once its pid file is written and the pid no longer answers.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool gone = false;
    while (!gone && std::chrono::steady_clock::now() < deadline) {
        std::ifstream pid_file(dir_ / "detached" / "pid");
        pid_t pid = 0;
        gone = (pid_file >> pid) && ::kill(pid, 0) != 0;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(gone);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "detached" / "survived"));
}

TEST_F(ProcessTest, CappedOutputKeepsTheFirstBytesAndNeverStallsTheChild) {
    // 3 MiB through a pipe that holds far less: the child ends only because the wait pumps.
    CappedOutput output(dir_ / "log", 1 << 20);
    auto child =
        spawn_process({"sh", "-c", "echo first; echo second >&2; head -c 3145728 < '" + (dir_ / "big").string() + "'"},
                      {.output_fd = output.child_end()});
    output.close_child_end();
    std::optional<int> status;
    for (int i = 0; i < 100 && !status; ++i) status = child.wait_for(std::chrono::milliseconds(100), &output);
    EXPECT_EQ(status, 0);
    while (output.pump()) {}
    const std::string log = read_all(dir_ / "log");
    EXPECT_EQ(log.size(), 1U << 20);
    EXPECT_TRUE(log.starts_with("first\nsecond\nxxxx")) << log.substr(0, 20);
}

TEST_F(ProcessTest, ChildEndedWithItsGroupTakesWhatItLeftInTheGroup) {
    auto child = spawn_process({"sh", "-c", "sleep 30 & echo $! > pid"},
                               {.working_dir = dir_.path(), .end_group_with_child = true});
    EXPECT_EQ(child.wait(), 0);
    const long pid = std::stol(read_all(dir_ / "pid"));
    // The sleep was orphaned to init or a subreaper above; it is gone within a moment either way.
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string field, name, state;
        gone = !(stat >> field >> name >> state) || state == "Z";
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
}

// Only what appeared below the program while the catcher lived is ended: a child the program had
// before goes on running.
TEST_F(ProcessTest, OrphanCatcherEndsOnlyWhatItCaught) {
    auto earlier = spawn_process({"sleep", "30"});
    {
        OrphanCatcher catcher;
        // The helper tells its number once it has its own session; the child waits for that.
        auto child = spawn_process({"sh", "-c",
                                    "setsid sh -c 'echo $$ > pid.new && mv pid.new pid && exec sleep 30' &\n"
                                    "until [ -s pid ]; do sleep 0.01; done"},
                                   {.working_dir = dir_.path()});
        EXPECT_EQ(child.wait(), 0);
        const pid_t left = static_cast<pid_t>(std::stol(read_all(dir_ / "pid")));
        EXPECT_EQ(::getpgid(left), left);  // out of the child's group
        catcher.end_caught();
        EXPECT_EQ(::kill(left, 0), -1);  // ended and reaped
    }
    EXPECT_FALSE(earlier.poll().has_value());
    int subreaper = 1;
    ::prctl(PR_GET_CHILD_SUBREAPER, &subreaper);
    EXPECT_EQ(subreaper, 0);
}

namespace {
volatile std::sig_atomic_t earlier_handler_calls = 0;
extern "C" void count_signal(int) {
    earlier_handler_calls = earlier_handler_calls + 1;
}
}  // namespace

// While held, the signals are caught for check(); afterwards the earlier handling is back, and a
// signal that came but was never checked reaches it then.
TEST_F(ProcessTest, TerminationSignalsAreHeldOnlyWhileTheTaskRuns) {
    earlier_handler_calls = 0;
    struct sigaction counting {
    }, before{};
    counting.sa_handler = count_signal;
    ::sigaction(SIGHUP, &counting, &before);
    {
        const TerminationSignals signals;
        EXPECT_NO_THROW(signals.check());
        ::raise(SIGINT);
        try {
            signals.check();
            ADD_FAILURE() << "no request";
        } catch (const TerminationRequest& request) {
            EXPECT_EQ(request.signal_number(), SIGINT);
            EXPECT_EQ(request.exit_status(), 130);
        }
    }
    {
        const TerminationSignals signals;
        ::raise(SIGHUP);
        EXPECT_EQ(earlier_handler_calls, 0);
    }
    EXPECT_EQ(earlier_handler_calls, 1);
    ::raise(SIGHUP);
    EXPECT_EQ(earlier_handler_calls, 2);
    ::sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
}  // namespace fw
