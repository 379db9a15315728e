// The layer's Tcl-only parts: no display needed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "hostile_values.hpp"
#include "support/test_support.hpp"
#include "tk/dialogs.hpp"
#include "tk/fonts.hpp"
#include "tk/interp.hpp"
#include "tk/timer.hpp"
#include "tk/variables.hpp"

namespace fw::tk {
namespace {

using namespace std::chrono_literals;

// Exercises the Tcl side of the layer, mostly through an interpreter made without Tk, so no
// display is needed. Each fixture test gets a fresh interpreter and usually works in two
// directions: it writes through the typed wrappers and reads back with raw Tcl commands, or the
// reverse. Timers and idle callbacks run when the test turns the loop with update(), run_for() or
// run_until(), so the order of arming, cancelling and pumping is what is being tested. Failures
// inside callbacks are looked for in captured stderr, because they do not reach the caller. The
// plain tests cover start-up without a display, the font table and the dialogs.
class TclTest : public ::testing::Test {
protected:
    void SetUp() override { interp_ = Interp::create_tcl_only(); }
    // Several tests have already shut the interpreter down when this runs, so a second shutdown()
    // has to be harmless.
    void TearDown() override { interp_.shutdown(); }
    Interp interp_;
};

// A value that Tcl evaluated would show in one of two ways: as a changed text on reading back, or
// as the marker file its exec creates.
TEST_F(TclTest, StringVarKeepsEveryValueVerbatimAndRunsNothing) {
    const fw::testing::ScopedTempDir dir("fw_tk_string_var");
    const auto marker = dir / "marker";
    StringVar var(interp_);
    for (const std::string& value : testing::hostile_values(marker)) {
        var.set(value);
        EXPECT_EQ(var.get(), value);
        // Read back through Tcl's own command too: the variable holds the text, not a script.
        EXPECT_EQ(interp_.call({"set", var.name()}).str(), value);
        // Tcl counts characters, not bytes: the accented sample has 16 bytes in UTF-8 but a length
        // of 12 here. Equal lengths show that the encoding survived the way in and out.
        EXPECT_EQ(interp_.call({"string", "length", value}).as_int(),
                  interp_.call({"string", "length", var.get()}).as_int());
    }
    // One check after the loop is enough, since a marker made by any of the values would still be
    // there.
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(TclTest, TypedVariablesReadWhatWidgetsWrite) {
    IntVar i(interp_, 2);
    DoubleVar d(interp_, 0.5);
    BoolVar b(interp_, true);
    EXPECT_EQ(i.get(), 2);
    EXPECT_EQ(d.get(), 0.5);
    EXPECT_TRUE(b.get());

    struct IntCase {
        const char* text;
        int expected;
    };
    // The integer is cut towards zero, so "-2.9" reads as -2 and not -3. Blanks around the number
    // and a hexadecimal form are accepted as well.
    for (const IntCase& c :
         {IntCase{"3.0", 3}, IntCase{"7", 7}, IntCase{"-2.9", -2}, IntCase{" 4 ", 4}, IntCase{"0x10", 16}}) {
        interp_.call({"set", i.name(), c.text});
        EXPECT_EQ(i.get(), c.expected) << c.text;
    }
    // Text that gives no int must throw instead of reading as 0. "1e99" is a number but lies
    // outside the range of int, "nan" has no integer value, and the empty string is what a cleared
    // field leaves.
    for (const char* bad : {"abc", "", "1e99", "nan"}) {
        interp_.call({"set", i.name(), bad});
        EXPECT_THROW(i.get(), std::invalid_argument) << bad;
    }
    interp_.call({"set", d.name(), "1e-3"});
    EXPECT_EQ(d.get(), 0.001);
    interp_.call({"set", d.name(), "x"});
    EXPECT_THROW(d.get(), std::invalid_argument);
    // These are Tcl's own spellings of true, written here by a plain set as a widget or script
    // would do it.
    for (const char* yes : {"1", "true", "yes", "on"}) {
        interp_.call({"set", b.name(), yes});
        EXPECT_TRUE(b.get()) << yes;
    }
    interp_.call({"set", b.name(), "0"});
    EXPECT_FALSE(b.get());
    // Doubles are written in their shortest exact form, whatever the locale.
    d.set(0.1);
    EXPECT_EQ(d.get_obj().str(), "0.1");
    // A whole number keeps its ".0", so Tcl still sees a floating-point value: dividing "997" by
    // an integer in an expression would drop the fraction.
    d.set(997.0);
    EXPECT_EQ(d.get_obj().str(), "997.0");
}

TEST_F(TclTest, VariablesHaveUniqueNamesAndAreUnsetWhenDropped) {
    std::string name;
    {
        // Both start with the same value, so the names cannot differ because of what the variables
        // hold.
        StringVar a(interp_, "x");
        StringVar b(interp_, "x");
        EXPECT_NE(a.name(), b.name());
        // Copied out, because the name is looked up once more after the objects of this block are
        // gone.
        name = a.name();
        // The move hands over the Tcl variable under its old name. The emptied object is still in
        // scope, so its destructor also runs at the end of the block.
        StringVar moved(std::move(a));
        EXPECT_EQ(moved.name(), name);
        EXPECT_EQ(interp_.call({"info", "exists", name}).as_int(), 1);
    }
    EXPECT_EQ(interp_.call({"info", "exists", name}).as_int(), 0);
}

TEST_F(TclTest, WriteTraceFiresOncePerWriteAlsoForAnUnchangedValue) {
    StringVar var(interp_, "a");
    std::vector<std::string> seen;
    // The callback reads the variable itself, so this also requires the new value to be stored
    // before the trace runs.
    const TraceId id = var.trace_write([&] { seen.push_back(var.get()); });
    var.set("b");
    var.set("b");                            // unchanged, still a write
    interp_.call({"set", var.name(), "c"});  // a write from Tcl, as a widget makes
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "b", "c"}));
    // After removal the write of "d" must leave the count at the three entries collected so far.
    var.remove_trace(id);
    var.set("d");
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TclTest, ATraceMayDropItsOwnVariable) {
    // Held by pointer so that a callback can destroy the variable in the middle of a write to it.
    auto var = std::make_unique<StringVar>(interp_, "a");
    const std::string name = var->name();
    int runs = 0;
    // Registered first and therefore due second, by which time the variable no longer exists. If
    // it ran, runs would reach 2.
    var->trace_write([&] { ++runs; });
    // Tcl runs the newest trace first: this one drops the variable before the other runs.
    var->trace_write([&] {
        ++runs;
        var.reset();  // e.g. the window owning the variable closes
    });
    // Written with Tcl's set and not var->set(), which would still be executing inside the object
    // that the trace destroys.
    interp_.call({"set", name, "b"});
    EXPECT_EQ(var, nullptr);
    EXPECT_EQ(runs, 1);  // the dropped variable's other trace went with it
    // This creates an ordinary Tcl variable under the old name. A trace still attached to that
    // name would raise the count.
    interp_.call({"set", name, "c"});
    EXPECT_EQ(runs, 1);
}

TEST_F(TclTest, ATraceOrATimerMayShutTheInterpreterDown) {
    StringVar var(interp_, "a");
    var.trace_write([this] { interp_.shutdown(); });
    // The interpreter goes away during this write, yet set() has to return normally. The next
    // write finds it shut down and throws.
    var.set("b");
    EXPECT_FALSE(interp_.alive());
    EXPECT_THROW(var.set("c"), std::runtime_error);

    Interp second = Interp::create_tcl_only();
    // The callback holds a copy of the handle. Copies refer to one interpreter, which is why
    // `second` itself reports not alive afterwards.
    second.after(0, [second] { second.shutdown(); });
    // run_for() has to come back although the interpreter it is serving disappears before the 30
    // ms are over.
    second.run_for(30ms);
    EXPECT_FALSE(second.alive());
}

TEST_F(TclTest, ExceptionInATraceGoesToStderrAndLaterTracesStillRun) {
    IntVar var(interp_);
    int second = 0;
    var.trace_write([] { throw std::runtime_error("trace boom"); });
    var.trace_write([&] { ++second; });
    ::testing::internal::CaptureStderr();
    // The exception stops at the trace: set() does not throw, the new value stands, and the
    // message is found on stderr.
    var.set(5);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("trace boom"), std::string::npos) << err;
    EXPECT_EQ(var.get(), 5);
    EXPECT_EQ(second, 1);
}

TEST_F(TclTest, CancelledAndReArmedBurstRunsOnce) {
    int runs = 0;
    // A default TimerId stands for no timer, so the first round of the loop can cancel it like the
    // others.
    TimerId pending;
    for (int i = 0; i < 20; ++i) {  // a burst of key strokes, each re-arming the update
        interp_.after_cancel(pending);
        pending = interp_.after(30, [&] { ++runs; });
    }
    // Far longer than the 30 ms delay, so any of the 19 replaced timers that was still armed would
    // have fired and been counted.
    interp_.run_for(150ms);
    EXPECT_EQ(runs, 1);
    interp_.after_cancel(pending);  // cancelling a fired timer does nothing
    interp_.after_cancel(TimerId{});
    interp_.run_for(10ms);
    EXPECT_EQ(runs, 1);
}

TEST_F(TclTest, CancellingTwiceOrAfterFiringTouchesNoOtherTimer) {
    int runs = 0, others = 0;
    const TimerId twice = interp_.after(10, [&] { ++runs; });
    const TimerId idle = interp_.after_idle([&] { ++runs; });
    interp_.after(20, [&] { ++others; });
    // The second round cancels ids that are already spent. It must not reach the live 20 ms timer,
    // whose callback counts in `others`.
    for (int i = 0; i < 2; ++i) {
        interp_.after_cancel(twice);
        interp_.after_cancel(idle);
    }
    const TimerId fired = interp_.after(0, [&] { ++others; });
    // Two is reached by the 0 ms timer and the 20 ms one together. Were the latter lost to a stray
    // cancel, this wait would time out.
    EXPECT_TRUE(interp_.run_until([&] { return others == 2; }, 2000ms));
    interp_.after_cancel(fired);
    interp_.after_cancel(fired);
    // Leaves time for the cancelled 10 ms timer and the idle callback to show themselves if they
    // were still queued.
    interp_.run_for(30ms);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(others, 2);
}

TEST_F(TclTest, TimerGoneOrCancelledBeforeItsTimeFiresNothing) {
    int runs = 0;
    {
        // Both timers leave this block while pending, and their destructors have to withdraw the
        // callbacks.
        Timer timer(interp_);
        timer.start(10, [&] { ++runs; });
        EXPECT_TRUE(timer.pending());
        Timer idle(interp_);
        idle.start_idle([&] { ++runs; });
    }
    Timer cancelled(interp_);
    cancelled.start(10, [&] { ++runs; });
    cancelled.cancel();
    EXPECT_FALSE(cancelled.pending());
    // Assigning over a pending timer cancels it; the moved-from one owns nothing any more.
    Timer target(interp_);
    target.start(10, [&] { ++runs; });
    Timer source(interp_);
    // The different step makes the sum tell who ran: exactly 100 means this callback once and none
    // of those that add 1.
    source.start(10, [&] { runs += 100; });
    target = std::move(source);
    EXPECT_TRUE(target.pending());
    EXPECT_FALSE(source.pending());  // NOLINT(bugprone-use-after-move): moved-from is empty by contract
    EXPECT_TRUE(interp_.run_until([&] { return runs >= 100; }, 2000ms));
    // The other 10 ms timers were armed before or together with this one, so the extra time would
    // let a surviving one add its 1.
    interp_.run_for(30ms);
    EXPECT_EQ(runs, 100);
    EXPECT_FALSE(target.pending());
}

TEST_F(TclTest, ReArmedTimerKeepsOnePendingCallbackWhichMayReArmItself) {
    Timer timer(interp_);
    int runs = 0;
    // No cancel between the starts: start() itself replaces what was pending, so one Timer holds
    // at most one callback.
    for (int i = 0; i < 20; ++i) {
        timer.start(20, [&] { ++runs; });
    }
    timer.start_idle([&] { runs += 10; });  // an idle start replaces a timed one too
    EXPECT_TRUE(interp_.run_until([&] { return runs >= 10; }, 2000ms));
    interp_.run_for(60ms);  // past the time of the replaced ones
    EXPECT_EQ(runs, 10);

    int ticks = 0;
    // Kept in a named function object so that it can hand itself to start() again. It refers to
    // locals and must not outlive this test.
    std::function<void()> tick = [&] {
        // The timer counts as free before its callback is entered. Otherwise a start() made inside
        // could be wiped out when the callback returns.
        EXPECT_FALSE(timer.pending());
        // Ticks 1 and 2 arm the timer again and tick 3 does not, so the chain ends at three.
        if (++ticks < 3) {
            timer.start(1, tick);
        }
    };
    timer.start(1, tick);
    EXPECT_TRUE(interp_.run_until([&] { return ticks == 3; }, 2000ms));
    interp_.run_for(20ms);
    EXPECT_EQ(ticks, 3);

    // After shutdown nothing is pending and cancelling does nothing.
    timer.start(1000, [&] { ++runs; });
    interp_.shutdown();
    EXPECT_FALSE(timer.pending());
    EXPECT_NO_THROW(timer.cancel());
}

TEST_F(TclTest, DebouncerRunsOnceAfterTheLastTrigger) {
    int runs = 0;
    // The delay is long next to the burst, also on a loaded machine.
    Debouncer debouncer(interp_, 300, [&] { ++runs; });
    // update() handles what is due but does not wait for the delay, so each trigger finds the
    // previous one still pending.
    for (int i = 0; i < 10; ++i) {
        debouncer.trigger();
        interp_.update();
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(debouncer.pending());
    EXPECT_TRUE(interp_.run_until([&] { return runs == 1; }, 2000ms));
    // A debouncer that has fired can be triggered again, and cancel() then drops the new run
    // before it happens.
    debouncer.trigger();
    debouncer.cancel();
    EXPECT_FALSE(debouncer.pending());
}

TEST_F(TclTest, RunUntilPassesOnAnExceptionOfItsConditionAndLeavesNoWakeUpBehind) {
    // The wake-up timer of the failed wait must not outlive it (a sanitizer build sees the
    // write into the gone frame).
    EXPECT_THROW(interp_.run_until([]() -> bool { throw std::runtime_error("poll failed"); }, 20ms),
                 std::runtime_error);
    bool done = false;
    // This timer is due later than the 20 ms limit of the failed wait, so a wake-up left behind by
    // that wait would come due while this loop runs.
    interp_.after(60, [&] { done = true; });
    EXPECT_TRUE(interp_.run_until([&] { return done; }, 2000ms));
}

TEST(CallbackReportTest, OutsideAHandlerItStillOnlyWrites) {
    ::testing::internal::CaptureStderr();
    // No exception is being handled at this point. Rethrowing to find its type, as one can inside
    // a handler, would end the program here.
    report_callback_exception("probe");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Exception in Tk callback probe"), std::string::npos) << err;
}

TEST_F(TclTest, TimersRunInTimeOrderAndIdleCallbacksOnUpdate) {
    std::vector<std::string> order;
    // Armed before the earlier one, so the order of arming cannot pass for the order of time.
    interp_.after(40, [&] { order.push_back("late"); });
    interp_.after(5, [&] { order.push_back("early"); });
    const TimerId cancelled = interp_.after_idle([&] { order.push_back("cancelled"); });
    interp_.after_idle([&] { order.push_back("idle"); });
    interp_.after_cancel(cancelled);
    // Runs idle callbacks and no timers, so "early" must be absent even if its 5 ms have already
    // passed.
    interp_.update_idletasks();
    EXPECT_EQ(order, (std::vector<std::string>{"idle"}));
    EXPECT_TRUE(interp_.run_until([&] { return order.size() == 3; }, 2000ms));
    EXPECT_EQ(order, (std::vector<std::string>{"idle", "early", "late"}));
}

TEST_F(TclTest, ExceptionInACallbackIsReportedAndTheLoopGoesOn) {
    bool later_ran = false;
    const std::string name = interp_.command([] { throw std::logic_error("command boom"); });
    // Not derived from std::exception, so there is no what() to print and the report says "unknown
    // exception".
    interp_.after(1, [] { throw 42; });
    interp_.after(20, [&] { later_ran = true; });
    ::testing::internal::CaptureStderr();
    // The failure of the command body is not passed on to its caller as a Tcl error. The call
    // counts as successful.
    EXPECT_NO_THROW(interp_.call({name}));
    EXPECT_TRUE(interp_.run_until([&] { return later_ran; }, 2000ms));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("command boom"), std::string::npos) << err;
    EXPECT_NE(err.find("unknown exception"), std::string::npos) << err;
}

TEST_F(TclTest, CommandArgumentsArriveAsTextAndAreNeverEvaluated) {
    const fw::testing::ScopedTempDir dir("fw_tk_command_args");
    const auto marker = dir / "marker";
    std::vector<std::string> received;
    const std::string name = interp_.command_args([&](const std::vector<std::string>& args) { received = args; });
    for (const std::string& value : testing::hostile_values(marker)) {
        // The number goes in as a double and comes out as the text "2.5", while the hostile word
        // beside it must arrive as one argument.
        interp_.call({name, value, 2.5});
        EXPECT_EQ(received, (std::vector<std::string>{value, "2.5"}));
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
    interp_.delete_command(name);
    // Once deleted, the name is unknown to Tcl, so the call fails as any misspelt command would.
    EXPECT_THROW(interp_.call({name}), TclError);
}

// "after 0" merely schedules the script, so its error has no caller to go to and Tcl passes it to
// the background error handler.
TEST_F(TclTest, BackgroundErrorsGoToStderr) {
    // The script here is the test's own, to raise a background error as Tcl code would.
    interp_.call({"after", "0", "error {background boom}"});
    ::testing::internal::CaptureStderr();
    // update runs the due timer and then the idle report, however loaded the machine is.
    interp_.update();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Background error: background boom"), std::string::npos) << err;
}

TEST_F(TclTest, ErrorsAndShutdown) {
    EXPECT_THROW(interp_.call({"no_such_command_here"}), TclError);
    EXPECT_FALSE(interp_.try_call({"error", "x"}));
    // A call without any word is refused with its own exception type, since there is no command
    // name to give to Tcl.
    EXPECT_THROW(interp_.call({}), std::invalid_argument);
    // On the heap so that it can outlive the interpreter and be dropped at a chosen moment.
    auto var = std::make_unique<StringVar>(interp_, "v");
    var->trace_write([] {});
    interp_.shutdown();
    EXPECT_FALSE(interp_.alive());
    EXPECT_THROW(interp_.call({"set", "x"}), std::runtime_error);
    EXPECT_THROW(var->get(), std::runtime_error);
    var.reset();  // dropping a variable after shutdown is harmless
    // A default handle has no interpreter, and using it fails in the same way as using one that
    // was shut down.
    Interp none;
    EXPECT_THROW(none.call({"set", "x"}), std::runtime_error);
}

TEST_F(TclTest, ACallsErrorCarriesTheInterpretersErrorCode) {
    // Gives the message and the error code of a failing call. Two empty strings mean that the call
    // succeeded.
    const auto code_of = [&](const Args& words) {
        try {
            interp_.call(words);
        } catch (const TclError& e) {
            return std::pair<std::string, std::string>{e.what(), e.error_code()};
        }
        return std::pair<std::string, std::string>{};
    };
    // Tcl's error command takes a message, a stack text and a code. The code is a list, so its
    // third element "a b" comes back in braces.
    EXPECT_EQ(code_of({"error", "Boom [x]", "", Obj::list(std::vector<std::string>{"FW", "TEST", "a b"})}),
              (std::pair<std::string, std::string>{"Boom [x]", "FW TEST {a b}"}));
    EXPECT_EQ(code_of({"error", "plain"}).second, "NONE");
    EXPECT_EQ(code_of({"no_such_command_here"}).second, "TCL LOOKUP COMMAND no_such_command_here");
    EXPECT_EQ(code_of({"expr", "1/0"}).second, "ARITH DIVZERO {divide by zero}");
}

TEST_F(TclTest, AssignedNumbersReuseAnUnsharedListOfTheSameLengthOnly) {
    Obj list = Obj::list(std::vector<double>{1, 2, 3});
    // The address of the underlying Tcl object. Comparing it later tells rewriting in place from
    // replacement.
    const auto* const first = list.get();
    assign_doubles(list, {4.5, -0.25, 1e300});
    EXPECT_EQ(list.get(), first);  // rewritten in place
    EXPECT_EQ(list.as_doubles(), (std::vector<double>{4.5, -0.25, 1e300}));
    EXPECT_EQ(list.str(), "4.5 -0.25 1e+300");  // no stale text form

    // Copying an Obj shares one Tcl object between both handles, so writing in place would change
    // what `held` shows.
    const Obj held = list;  // shared: its holder must keep what it saw
    assign_doubles(list, {7, 8, 9});
    EXPECT_NE(list.get(), held.get());
    EXPECT_EQ(held.as_doubles(), (std::vector<double>{4.5, -0.25, 1e300}));
    EXPECT_EQ(list.as_doubles(), (std::vector<double>{7, 8, 9}));

    // The list is unshared again but this element, the 8, has a second holder. Overwriting the
    // number in place would turn it into 2 behind that holder's back.
    const Obj element = list.as_list()[1];  // one number held elsewhere
    const auto* const before = list.get();
    assign_doubles(list, {1, 2, 3});
    EXPECT_NE(list.get(), before);
    EXPECT_EQ(element.as_double(), 8);

    assign_doubles(list, {1, 2});  // another length
    EXPECT_EQ(list.as_doubles(), (std::vector<double>{1, 2}));
    Obj text("a b c");  // not numbers: still replaced whole
    assign_doubles(text, {1, 2, 3});
    EXPECT_EQ(text.as_doubles(), (std::vector<double>{1, 2, 3}));
}

TEST(TkStartTest, WithoutADisplayTkFailsWithAClearMessage) {
    const char* display = std::getenv("DISPLAY");
    // Copied before the variable is removed, because the pointer from getenv() need not stay valid
    // after that.
    const std::string saved = display != nullptr ? display : "";
    ::unsetenv("DISPLAY");
    EXPECT_FALSE(Interp::has_display());
    try {
        Interp::create_with_tk();
        ADD_FAILURE() << "Tk started without a display";
    } catch (const std::runtime_error& e) {
        // rfind() with start position 0 matches at the very beginning or not at all, so this is a
        // starts-with test.
        EXPECT_EQ(std::string(e.what()).rfind("Tk is not available: ", 0), 0u) << e.what();
    }
    // Put back so that later tests in the same process still find the display.
    if (display != nullptr) {
        ::setenv("DISPLAY", saved.c_str(), 1);
    }
}

TEST(FontTableTest, ResolvesWindowsFamiliesToInstalledOnes) {
    const std::vector<std::string> linux_fonts{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"};
    const std::vector<std::string> with_segoe{"segoe ui", "DejaVu Sans"};
    struct Case {
        const char* family;
        const std::vector<std::string>* installed;
        ResolvedFamily expected;
    };
    // Names are compared without regard to case, and the result keeps the spelling asked for. The
    // second field asks for bold: a semibold family falls back to a plain one drawn bold, even
    // when "segoe ui" is installed. A family without a replacement is passed through unchanged.
    for (const Case& c : {
             Case{"Segoe UI", &linux_fonts, {"DejaVu Sans", false}},
             Case{"Segoe UI Semibold", &linux_fonts, {"DejaVu Sans", true}},
             Case{"Consolas", &linux_fonts, {"DejaVu Sans Mono", false}},
             Case{"consolas", &linux_fonts, {"DejaVu Sans Mono", false}},
             Case{"DejaVu Serif", &linux_fonts, {"DejaVu Serif", false}},
             Case{"Unknown Family", &linux_fonts, {"Unknown Family", false}},
             Case{"Segoe UI", &with_segoe, {"Segoe UI", false}},
             Case{"Segoe UI Semibold", &with_segoe, {"DejaVu Sans", true}},
         }) {
        EXPECT_EQ(resolve_font_family(c.family, *c.installed), c.expected) << c.family;
    }
}

TEST(RecordingDialogsTest, RecordsRequestsAndAnswersFromItsQueues) {
    RecordingDialogs dialogs;
    // One answer for two questions: the first takes the queued false, the second finds the queue
    // empty and gets the default, true.
    dialogs.yes_no_answers = {false};
    dialogs.save_file_answers = {std::filesystem::path("/tmp/a.dxf")};
    Dialogs& any = dialogs;
    any.show_error({.title = "Export", .message = "failed"});
    EXPECT_FALSE(any.ask_yes_no({.title = "Q", .message = "?"}));
    EXPECT_TRUE(any.ask_yes_no({.title = "Q", .message = "?"}));
    EXPECT_EQ(any.ask_save_file({.title = "Save"}), std::filesystem::path("/tmp/a.dxf"));
    // With its queue used up, a save request answers as a cancelled dialog does.
    EXPECT_EQ(any.ask_save_file({.title = "Save"}), std::nullopt);
    any.set_clipboard("x\ty");
    EXPECT_EQ(dialogs.clipboard, "x\ty");
    ASSERT_EQ(dialogs.calls_of("error").size(), 1u);
    EXPECT_EQ(dialogs.calls_of("error")[0].message.message, "failed");
    EXPECT_EQ(dialogs.calls_of("yes_no").size(), 2u);
    // One error, two questions, two save requests and one clipboard write: setting the clipboard
    // is recorded too.
    EXPECT_EQ(dialogs.calls.size(), 6u);
}

TEST(TkDialogsTest, RefusesAnAddressThatWouldBeAnOption) {
    // An empty interpreter is enough, because both addresses have to be turned down before
    // anything is started with them.
    TkDialogs dialogs{Interp()};
    EXPECT_FALSE(dialogs.open_url("--help"));
    EXPECT_FALSE(dialogs.open_url(""));
}

}  // namespace
}  // namespace fw::tk
