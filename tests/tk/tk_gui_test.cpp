// The layer with real Tk windows (run under Xvfb).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <tk.h>

#include "hostile_values.hpp"
#include "support/test_support.hpp"
#include "support/widget_finder.hpp"
#include "tk/tk.hpp"

namespace fw::tk {
namespace {

using namespace std::chrono_literals;

// Runs the layer against real Tk windows, so what it sets through the wrappers is checked against
// what Tk itself reports. Each fixture test owns one interpreter with its main window. Widgets are
// made below root_, and layout, drawing and timers advance when the test turns the loop. Modal
// dialogs block their caller, so when_shown() arms a timer first and that timer presses the
// buttons from inside the dialog's own loop. A second fixture prepares a filled scrolling page for
// the wheel and focus tests, and the last tests make their own interpreters because they shut them
// down while callbacks are running.
class TkGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        interp_ = Interp::create_with_tk();
        root_ = interp_.root();
    }
    // Tests that close the main window end here as well, so shutdown() must accept an interpreter
    // whose windows are already gone.
    void TearDown() override { interp_.shutdown(); }
    Interp interp_;
    Widget root_;
};

TEST(TkStartTest, DisplayIsDetected) {
    EXPECT_TRUE(Interp::has_display());
    Interp interp = Interp::create_with_tk();
    EXPECT_TRUE(interp.has_tk());
    EXPECT_EQ(interp.call({"winfo", "exists", "."}).as_int(), 1);
    interp.shutdown();
}

TEST_F(TkGuiTest, HostileTextRoundTripsThroughLabelAndEntryAndRunsNothing) {
    const fw::testing::ScopedTempDir dir("fw_tk_gui_roundtrip");
    const auto marker = dir / "marker";
    StringVar var(interp_);
    // Label and entry share one variable and so test the linked path, while the third widget takes
    // the text straight through its -text option.
    const Widget label = root_.create("ttk::label", {"-textvariable", var.name()});
    const Widget entry = root_.create("ttk::entry", {"-textvariable", var.name()});
    const Widget plain = root_.create("label");
    label.pack();
    entry.pack();
    plain.pack();
    for (const std::string& value : testing::hostile_values(marker)) {
        var.set(value);
        interp_.update();
        EXPECT_EQ(label.cget("-text").str(), value);
        EXPECT_EQ(entry.call({"get"}).str(), value);
        // Here the value follows an option name in a Tcl command, where "-text" or an unmatched
        // brace could be misread if the words were joined into a script.
        plain.configure({"-text", value});
        EXPECT_EQ(plain.cget("-text").str(), value);
        // Typed into the entry, the text reaches the variable unchanged.
        entry.call({"delete", 0, "end"});
        // Widget edits write the linked variable at once, so no loop turn is needed before reading
        // it.
        entry.call({"insert", 0, value});
        EXPECT_EQ(var.get(), value);
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(TkGuiTest, TraceFiresOncePerWriteFromCodeAndFromAWidget) {
    StringVar var(interp_, "x");
    int fired = 0;
    var.trace_write([&] { ++fired; });
    const Widget entry = root_.create("ttk::entry", {"-textvariable", var.name()});
    entry.pack();
    // Writes the value the variable already has. It counts all the same, which gives two runs
    // after two identical writes.
    var.set("x");
    var.set("x");
    EXPECT_EQ(fired, 2);
    // A single insert makes a single write, turning "x" into "xy".
    entry.call({"insert", "end", "y"});
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(var.get(), "xy");

    BoolVar check(interp_, false);
    int toggled = 0;
    check.trace_write([&] { ++toggled; });
    const Widget box = root_.create("ttk::checkbutton", {"-variable", check.name()});
    // invoke acts like a click: it flips the linked variable from false to true with one write.
    box.call({"invoke"});
    EXPECT_TRUE(check.get());
    EXPECT_EQ(toggled, 1);
}

TEST_F(TkGuiTest, CommandsReceiveScaleValuesAndExceptionsDoNotStopTheLoop) {
    std::vector<std::string> values;
    const Widget scale = root_.create("ttk::scale", {"-from", 0, "-to", 10});
    // Tk adds the new position as an extra word to the command, so the handler receives exactly
    // one argument.
    scale.configure({"-command", scale.command_args([&](const std::vector<std::string>& args) { values = args; })});
    scale.call({"set", 4});
    ASSERT_EQ(values.size(), 1u);
    // Compared as a number, because the text form of the position may be "4" or "4.0".
    EXPECT_EQ(Obj(values[0]).as_double(), 4.0);

    const Widget button = root_.create("ttk::button", {"-text", "Go"});
    button.configure({"-command", button.command([] { throw std::runtime_error("button boom"); })});
    bool later_ran = false;
    interp_.after(20, [&] { later_ran = true; });
    ::testing::internal::CaptureStderr();
    // The handler throws while Tk is running it. The exception must neither reach this call nor
    // keep the timer armed above from firing.
    EXPECT_NO_THROW(button.call({"invoke"}));
    EXPECT_TRUE(interp_.run_until([&] { return later_ran; }, 2000ms));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("button boom"), std::string::npos) << err;
}

TEST_F(TkGuiTest, BackgroundErrorPrintsAndOpensNoDialog) {
    interp_.call({"after", "0", "error {tk background boom}"});
    ::testing::internal::CaptureStderr();
    interp_.run_for(50ms);
    interp_.update();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Background error: tk background boom"), std::string::npos) << err;
    // Tk's standard handler reports background errors in a window of its own. No child below the
    // main window means that none was opened.
    EXPECT_EQ(interp_.call({"winfo", "children", "."}).as_list().size(), 0u);
}

TEST_F(TkGuiTest, BurstUnderTheTkLoopRunsOnce) {
    int runs = 0;
    TimerId pending;
    interp_.update();  // map the window first, so the updates of the burst stay short
    // The delay is long next to one update, also on a loaded machine: a timer firing in the burst
    // would be a real fault, not a slow test.
    for (int i = 0; i < 10; ++i) {
        interp_.after_cancel(pending);
        pending = interp_.after(300, [&] { ++runs; });
        interp_.update();
    }
    // Twice the delay, so the last timer has time to fire, and so would an earlier one that had
    // escaped its cancel.
    interp_.run_for(600ms);
    EXPECT_EQ(runs, 1);
}

TEST_F(TkGuiTest, GridInfoRestoresAWidgetHiddenWithGridRemoveExactly) {
    const Widget frame = root_.create("ttk::frame");
    frame.pack({"-fill", "both", "-expand", 1});
    const Widget label = frame.create("ttk::label");
    const Widget entry = frame.create("ttk::entry");
    label.grid({"-row", 0, "-column", 0});
    // Every option differs from its default, so one that is lost between saving and restoring
    // changes the result.
    entry.grid({"-row", 2, "-column", 1, "-columnspan", 2, "-rowspan", 3, "-sticky", "ew", "-padx",
                Obj::list(Args{4, 8}), "-pady", 3, "-ipadx", 1, "-ipady", 2});
    EXPECT_EQ(frame.children(), (std::vector<Widget>{label, entry}));
    // Tk lists grid members with the newest first, the reverse of the creation order that
    // children() gives.
    EXPECT_EQ(frame.grid_slaves(), (std::vector<Widget>{entry, label}));
    EXPECT_EQ(frame.grid_slaves(2), std::vector<Widget>{entry});
    // A row of -1 leaves the row open, so this asks for everything in column 0.
    EXPECT_EQ(frame.grid_slaves(-1, 0), std::vector<Widget>{label});

    const auto saved = entry.grid_info();
    ASSERT_TRUE(saved);
    // Tk's own wording is kept beside the parsed form, which also catches a setting that the
    // parsed form does not carry.
    const std::string saved_text = interp_.call({"grid", "info", entry}).str();
    // A single distance counts for both sides, so -pady 3 is read as {3, 3}, while the -padx list
    // keeps its two different values.
    EXPECT_EQ(*saved, (GridInfo{.row = 2,
                                .column = 1,
                                .rowspan = 3,
                                .columnspan = 2,
                                .sticky = "ew",
                                .padx = {4, 8},
                                .pady = {3, 3},
                                .ipadx = 1,
                                .ipady = 2,
                                .in = frame.path()}));
    entry.grid_remove();
    // A window taken out of the grid has no grid info, so it must be saved before the removal.
    EXPECT_FALSE(entry.grid_info());
    EXPECT_EQ(frame.grid_slaves(), std::vector<Widget>{label});
    entry.grid_forget();  // forgets what grid remove kept: only the saved info can restore it
    entry.grid(*saved);
    EXPECT_EQ(entry.grid_info(), saved);
    EXPECT_EQ(interp_.call({"grid", "info", entry}).str(), saved_text);
}

TEST_F(TkGuiTest, FontTableResolvesWithoutTheWindowsFonts) {
    const auto& installed = installed_font_families(interp_);
    ASSERT_FALSE(installed.empty());
    const Obj semibold = font(interp_, "Segoe UI Semibold", 9);
    const Obj body = font(interp_, "Segoe UI", 9, {"underline"});
    const Obj mono = font(interp_, "Consolas", 10);
    // The bold comes from the font table: the semibold family is missing, and its replacement is
    // drawn bold to look alike. The braces keep the two-word family name one list element.
    EXPECT_EQ(semibold.str(), "{DejaVu Sans} 9 bold");
    EXPECT_EQ(body.str(), "{DejaVu Sans} 9 underline");
    EXPECT_EQ(mono.str(), "{DejaVu Sans Mono} 10");
    // Tk really gets those families (not a substitute) from the descriptions.
    EXPECT_EQ(interp_.call({"font", "actual", semibold, "-family"}).str(), "DejaVu Sans");
    EXPECT_EQ(interp_.call({"font", "actual", semibold, "-weight"}).str(), "bold");
    EXPECT_EQ(interp_.call({"font", "actual", mono, "-family"}).str(), "DejaVu Sans Mono");
    const Widget label = root_.create("ttk::label", {"-font", body});
    // Reads the font back from the widget, so the description must also survive being stored as an
    // option.
    EXPECT_EQ(interp_.call({"font", "actual", label.cget("-font"), "-underline"}).as_int(), 1);
}

TEST_F(TkGuiTest, StyleMapReadsBackWithLookupInEachState) {
    Style style(interp_);
    EXPECT_TRUE(style.has_theme("clam"));
    style.theme_use("clam");
    EXPECT_EQ(style.theme_use(), "clam");
    // An unknown theme is reported as an error instead of being ignored.
    EXPECT_THROW(style.theme_use("no-such-theme"), TclError);
    style.configure("Probe.TButton", {"-background", "#444444", "-font", font(interp_, "Segoe UI", 9)});
    // Order matters, because Tk takes the first entry whose states fit. Given "disabled pressed",
    // the second entry is ruled out by its "!disabled" and the first already matches.
    style.map("Probe.TButton", "-background",
              {{"disabled", "#111111"}, {"pressed !disabled", "#222222"}, {"active", "#333333"}});
    struct Case {
        const char* state;
        const char* expected;
    };
    // "focus" and the empty state fit no entry of the map, so the lookup falls back to the plain
    // configured colour #444444.
    for (const Case& c : {Case{"disabled", "#111111"}, Case{"pressed", "#222222"}, Case{"active", "#333333"},
                          Case{"disabled pressed", "#111111"}, Case{"", "#444444"}, Case{"focus", "#444444"}}) {
        EXPECT_EQ(style.lookup("Probe.TButton", "-background", c.state), c.expected) << c.state;
    }
    // The default passed in is returned when neither the style nor its parents know the option.
    EXPECT_EQ(style.lookup("Probe.TButton", "-nosuchoption", "", std::string("fallback")), "fallback");
    // A named style inherits what it does not set from its parent style.
    style.configure("TLabel", {"-foreground", "#0a0b0c"});
    // "Hero.TLabel" is never configured. Tk drops the part before the dot and finds the colour in
    // "TLabel".
    EXPECT_EQ(style.lookup("Hero.TLabel", "-foreground"), "#0a0b0c");
}

TEST_F(TkGuiTest, BindingsDeliverEventFieldsAndBreakStopsFurtherHandling) {
    const Canvas canvas = Canvas::create(root_, {"-width", 200, "-height", 100, "-highlightthickness", 0});
    canvas.pack({"-fill", "both", "-expand", 1});
    // Each handler copies its event out, so the fields can be compared after the handler has
    // returned.
    Event configure, wheel, button, key;
    canvas.bind("<Configure>", [&](Event& e) { configure = e; });
    canvas.bind("<MouseWheel>", [&](Event& e) { wheel = e; });
    canvas.bind("<ButtonPress>", [&](Event& e) { button = e; });
    canvas.bind("<KeyRelease>", [&](Event& e) { key = e; });
    root_.geometry("320x240");
    interp_.update();
    EXPECT_EQ(configure.width, canvas.winfo_int("width"));
    EXPECT_EQ(configure.height, canvas.winfo_int("height"));
    // The canvas asked for 200 but is packed to fill the window, so it reports the 320 of the
    // geometry set above.
    EXPECT_EQ(configure.width, 320);
    EXPECT_EQ(configure.widget, canvas.path());

    // event_generate() handles the event before it returns, so the copy can be read on the next
    // line.
    canvas.event_generate("<MouseWheel>", {"-delta", -120, "-x", 5, "-y", 6});
    EXPECT_EQ(wheel.delta, -120);
    canvas.event_generate("<ButtonPress-4>", {"-x", 17, "-y", 23});
    EXPECT_EQ(button.num, 4);
    EXPECT_EQ(button.x, 17);
    EXPECT_EQ(button.y, 23);
    canvas.focus();
    // Key events are delivered to the window holding the focus. -force takes the focus even if the
    // application does not have it at the moment.
    interp_.call({"focus", "-force", canvas});
    interp_.update();
    canvas.event_generate("<KeyRelease>", {"-keysym", "a"});
    EXPECT_EQ(key.keysym, "a");
    // Characters that mean something to Tcl arrive as plain text.
    canvas.bind("<KeyPress>", [&](Event& e) { key = e; });
    // Each of these characters would open a substitution, a group or an escape if it were pasted
    // into the binding's script.
    for (const auto& [keysym, character] : {std::pair{"bracketleft", "["}, std::pair{"braceleft", "{"},
                                            std::pair{"backslash", "\\"}, std::pair{"dollar", "$"}}) {
        canvas.event_generate("<KeyPress>", {"-keysym", keysym});
        EXPECT_EQ(key.keysym, keysym);
        EXPECT_EQ(key.char_text, character) << keysym;
    }

    // break on the widget keeps the "all" binding from running; without it both run.
    int widget_runs = 0, all_runs = 0;
    // "all" is the last binding tag in a window's default chain, so its handlers come after those
    // of the window and its class.
    interp_.bind("all", "<<Probe>>", [&](Event&) { ++all_runs; });
    canvas.bind("<<Probe>>", [&](Event& e) {
        ++widget_runs;
        e.break_chain();
    });
    canvas.event_generate("<<Probe>>");
    EXPECT_EQ(widget_runs, 1);
    EXPECT_EQ(all_runs, 0);
    // Binding the same sequence again replaces the earlier handler, so the count rises by 1 and
    // not by 2.
    canvas.bind("<<Probe>>", [&](Event&) { ++widget_runs; });  // replaces the breaking one
    canvas.event_generate("<<Probe>>");
    EXPECT_EQ(widget_runs, 2);
    EXPECT_EQ(all_runs, 1);
    interp_.unbind("all", "<<Probe>>");
}

TEST_F(TkGuiTest, CommandsOfAWidgetGoWithIt) {
    const Widget top = root_.create("toplevel");
    const Widget button = top.create("ttk::button");
    const std::string name = button.command([] {});
    button.bind("<Enter>", [](Event&) {});
    // The handler destroys the very window it is registered on, so its own command is removed
    // while it is running.
    top.protocol("WM_DELETE_WINDOW", [top] { top.destroy(); });
    // Without a new command, wm protocol returns the one in force, which is the name Tk would
    // call.
    const std::string protocol = top.wm("protocol", {"WM_DELETE_WINDOW"}).str();
    EXPECT_EQ(interp_.call({"info", "commands", name}).str(), name);
    interp_.call({protocol});  // as the window manager's close button would
    EXPECT_FALSE(top.exists());
    // The button was destroyed as a child of the toplevel, and the command made through it has to
    // go along although it was never bound to anything.
    EXPECT_TRUE(interp_.call({"info", "commands", name}).str().empty());
    EXPECT_TRUE(interp_.call({"info", "commands", protocol}).str().empty());
}

// What the window manager's close button sends to a toplevel: WM_PROTOCOLS with WM_DELETE_WINDOW.
void close_as_window_manager(const Widget& top) {
    Tcl_Interp* raw = top.interp().raw();
    const Tk_Window window = Tk_NameToWindow(raw, top.path().c_str(), Tk_MainWindow(raw));
    ASSERT_NE(window, nullptr);
    // Tk creates the X window lazily. Without this step Tk_WindowId() would have no window to
    // give.
    Tk_MakeWindowExist(window);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.send_event = True;
    event.xclient.display = Tk_Display(window);
    event.xclient.window = Tk_WindowId(window);
    event.xclient.message_type = Tk_InternAtom(window, "WM_PROTOCOLS");
    // Client data in format 32 is passed as longs, and the first one names the protocol that is
    // meant.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(Tk_InternAtom(window, "WM_DELETE_WINDOW"));
    // Handed straight to Tk without a trip through the X server, so the close has been dealt with
    // when this returns.
    Tk_HandleEvent(&event);
}

TEST_F(TkGuiTest, OnDestroyedRunsOnceHoweverTheWindowIsClosed) {
    struct Case {
        std::string how;
        std::function<void(const Widget&)> close;
    };
    // The third case installs a handler that destroys the window itself, so Tk's default answer to
    // the close button is not what closes it.
    const std::vector<Case> cases{
        {"destroy", [](const Widget& top) { top.destroy(); }},
        {"window manager", close_as_window_manager},
        {"window manager with a handler",
         [](const Widget& top) {
             top.protocol("WM_DELETE_WINDOW", [top] { top.destroy(); });
             close_as_window_manager(top);
         }},
        {"parent destroyed",
         [](const Widget& top) {
             // Removes just the frame. The watched window goes with it as a descendant, while the
             // toplevel above stays open.
             top.interp().call({"destroy", top.path() + ".inner"});
         }},
    };
    for (const Case& c : cases) {
        Widget top = root_.create("toplevel");
        Widget watched = top;
        // Builds a toplevel inside a frame at fixed paths, so that closing by destroying the
        // parent has a known name to destroy.
        if (c.how == "parent destroyed") {
            watched = Widget(interp_, interp_.call({"ttk::frame", top.path() + ".inner"}).str());
            watched = Widget(interp_, interp_.call({"toplevel", watched.path() + ".child"}).str());
        }
        int runs = 0;
        // Starts as true, so the later check fails if the callback does not run or still sees the
        // window.
        bool existed = true;
        watched.on_destroyed([&] {
            ++runs;
            // By the time the callback runs the window must already count as gone, so cleanup code
            // cannot reach it by mistake.
            existed = watched.exists();
        });
        interp_.update();
        c.close(top);
        interp_.update();
        EXPECT_EQ(runs, 1) << c.how;
        EXPECT_FALSE(existed) << c.how;
        EXPECT_FALSE(watched.exists()) << c.how;
        // In the parent case this closes the toplevel that was left; in the others it repeats a
        // destroy. Neither may run the callback again.
        top.destroy();
        interp_.update();
        EXPECT_EQ(runs, 1) << c.how;
    }
}

TEST_F(TkGuiTest, OnDestroyedCallbacksRunInOrderAlsoAfterOneFailsAndAtShutdown) {
    const Widget top = root_.create("toplevel");
    std::vector<std::string> order;
    top.on_destroyed([&] { order.emplace_back("first"); });
    // Stands between two others, so the third running shows that a failure does not end the chain.
    top.on_destroyed([&] { throw std::runtime_error("cleanup failed"); });
    top.on_destroyed([&] {
        order.emplace_back("third");
        // Closes the main window from within a callback. That takes `other` along, whose callback
        // therefore runs before top.destroy() returns.
        top.interp().call({"destroy", "."});  // a callback may close everything
    });
    const Widget other = root_.create("toplevel");
    other.on_destroyed([&] { order.emplace_back("other"); });
    ::testing::internal::CaptureStderr();
    top.destroy();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The failing callback adds nothing, which leaves three entries for four registered callbacks.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "other"}));
    EXPECT_NE(err.find("cleanup failed"), std::string::npos) << err;
    // The windows are gone but the interpreter is not, so registering on a dead window is a Tcl
    // error.
    EXPECT_THROW(top.on_destroyed([] {}), TclError);

    Interp second = Interp::create_with_tk();
    int at_shutdown = 0;
    // No handle to this window is kept, so the callback has to live with the window itself until
    // shutdown() destroys it.
    second.root().create("toplevel").on_destroyed([&] { ++at_shutdown; });
    second.shutdown();
    EXPECT_EQ(at_shutdown, 1);
}

TEST_F(TkGuiTest, CanvasItemsTagsAndScrolling) {
    const Canvas canvas = Canvas::create(root_, {"-width", 200, "-height", 100});
    canvas.pack();
    const fw::testing::ScopedTempDir dir("fw_tk_canvas");
    const auto marker = dir / "marker";
    const int line =
        canvas.create_line({0, 0, 50.5, 20, 100, 40}, {"-tags", Obj::list(std::vector<std::string>{"plot", "curve"})});
    const int oval = canvas.create_oval(10, 10, 30, 30, {"-tags", "plot", "-fill", "#ff0000"});
    const int poly = canvas.create_polygon({0, 0, 10, 0, 5, 8}, {"-fill", "#00ff00"});
    const int rect = canvas.create_rectangle(0, 0, 1, 1);
    // The sample that would create the marker file if the canvas text were evaluated.
    const std::string text = testing::hostile_values(marker)[0];
    const int label = canvas.create_text(5, 5, {"-text", text, "-anchor", "nw"});
    const Widget inner = canvas.create("ttk::frame");
    const int window = canvas.create_window(0, 200, {"-window", inner, "-anchor", "nw"});
    EXPECT_EQ(canvas.find_withtag("plot"), (std::vector<int>{line, oval}));
    EXPECT_EQ(canvas.coords(line), (std::vector<double>{0, 0, 50.5, 20, 100, 40}));
    canvas.set_coords(oval, {1, 2, 3, 4});
    EXPECT_EQ(canvas.coords(oval), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(canvas.itemcget(label, "-text").str(), text);
    // A tag addresses every item carrying it, so this one call reaches both the line and the oval.
    canvas.itemconfigure("plot", {"-width", 2});
    EXPECT_EQ(canvas.itemcget(oval, "-width").as_double(), 2.0);
    canvas.addtag_withtag("extra", poly);
    EXPECT_EQ(canvas.gettags(poly), (std::vector<std::string>{"extra"}));
    canvas.dtag(poly, "extra");
    EXPECT_TRUE(canvas.gettags(poly).empty());
    const auto box = canvas.bbox(rect);
    ASSERT_TRUE(box.has_value());
    // Tk's box may be slightly larger than the drawn shape, so the test asks that it encloses the
    // rectangle, not that it equals it.
    EXPECT_LE((*box)[0], 0);
    EXPECT_GE((*box)[2], 1);
    // No matching item gives no box, which a box of zeros could not be told from.
    EXPECT_EQ(canvas.bbox("nothing-has-this-tag"), std::nullopt);
    canvas.delete_items("plot");
    EXPECT_TRUE(canvas.find_withtag("plot").empty());
    // Six items were made and the two tagged "plot" are deleted, which leaves the polygon,
    // rectangle, text and window.
    EXPECT_EQ(canvas.find_withtag("all").size(), 4u);
    // Canvas ids start at 1, so 0 would mean that no item was created.
    EXPECT_NE(window, 0);

    canvas.set_scrollregion(0, 0, 200, 1000);
    interp_.update();
    canvas.yview_moveto(0.5);
    EXPECT_NEAR(canvas.yview().first, 0.5, 0.01);
    // Half of a region 1000 high puts canvas coordinate 500 at the top edge. The tolerance allows
    // for the border and rounding.
    EXPECT_NEAR(canvas.canvasy(0), 500.0, 10.0);
    canvas.yview_scroll(-1, "pages");
    EXPECT_LT(canvas.yview().first, 0.5);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(TkGuiTest, WindowManagerCallsAndIcon) {
    // The brackets would run a command if the title were evaluated, so they must come back
    // unchanged.
    root_.title("Foilwright [exec x]");
    EXPECT_EQ(root_.wm("title").str(), "Foilwright [exec x]");
    root_.minsize(300, 200);
    EXPECT_EQ(root_.wm("minsize").str(), "300 200");
    root_.resizable(true, false);
    // Tk answers with width first, then height.
    EXPECT_EQ(root_.wm("resizable").str(), "1 0");
    const fw::testing::ScopedTempDir dir("fw_tk_icon");
    // A file that is missing or is no picture gives false and does not throw, so a program can go
    // on without its icon.
    EXPECT_FALSE(root_.set_icon_photo(dir / "missing.png"));
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // icon is loaded.
    std::ofstream(dir / "broken.png") << "not an image";
    EXPECT_FALSE(root_.set_icon_photo(dir / "broken.png"));
    const Obj image = interp_.call({"image", "create", "photo", "-width", 16, "-height", 16});
    interp_.call({image, "put", "#3366cc", "-to", 0, 0, 16, 16});
    // Tk writes the picture itself, so the test needs no image file beside it and the format is
    // one that Tk can read.
    interp_.call({image, "write", (dir / "ico.png").string(), "-format", "png"});
    EXPECT_TRUE(root_.set_icon_photo(dir / "ico.png"));
}

TEST_F(TkGuiTest, DeferredInputMethodsComeBackAtTheFirstKeyOrButtonPress) {
    // Asks Tk for the setting in force, independent of anything the layer remembers about it.
    const auto input_methods = [&] { return interp_.call({"tk", "useinputmethods"}).as_bool(); };
    const Widget entry = root_.create("entry");
    entry.pack();
    // Both earlier settings are tried, because the press has to bring back what was set before and
    // not simply switch input methods on.
    for (const bool setting : {true, false}) {
        for (const char* input : {"<KeyPress-a>", "<ButtonPress-1>"}) {
            SCOPED_TRACE(std::string(input) + (setting ? " on" : " off"));
            interp_.call({"tk", "useinputmethods", setting ? 1 : 0});
            interp_.defer_input_methods();
            EXPECT_FALSE(input_methods());
            // Drawing and pointer motion leave them off; only input turns them back on.
            interp_.update();
            entry.event_generate("<Motion>", {"-x", 2, "-y", 2});
            EXPECT_FALSE(input_methods());
            // The key press is delivered to the focus window, so the entry needs the focus before
            // the event is made.
            entry.focus();
            entry.event_generate(input);
            EXPECT_EQ(input_methods(), setting);
            // Once restored, a later press leaves a setting made since alone.
            interp_.call({"tk", "useinputmethods", setting ? 0 : 1});
            entry.event_generate(input);
            EXPECT_EQ(input_methods(), !setting);
        }
    }
}

TEST_F(TkGuiTest, ClipboardTakesTextVerbatim) {
    TkDialogs dialogs(interp_);
    // The first text is also the name of a clipboard option, and the last looks like a command
    // followed by an open brace. Both have to arrive as plain data.
    for (const std::string text : {"-displayof", "x\ty\n1,2", "[exec touch /nonexistent/x] {"}) {
        dialogs.set_clipboard(text);
        EXPECT_EQ(interp_.call({"clipboard", "get"}).str(), text);
    }
}

TEST_F(TkGuiTest, MainloopEndsWhenTheMainWindowIsClosed) {
    bool ticked = false;
    interp_.after(10, [&] { ticked = true; });
    // Later than the first timer, so `ticked` shows that the loop was serving timers before the
    // window closed.
    interp_.after(30, [this] { root_.destroy(); });
    interp_.mainloop();
    EXPECT_TRUE(ticked);
    // mainloop() ends with the window, not with the interpreter, so a call on the dead window is a
    // Tcl error.
    EXPECT_THROW(root_.title("gone"), TclError);
    EXPECT_FALSE(root_.exists());
    // Destroying a window that is already gone is allowed, so cleanup code need not ask first.
    EXPECT_NO_THROW(root_.destroy());
}

TEST_F(TkGuiTest, SecondInterpreterHasItsOwnHiddenRoot) {
    Interp second = Interp::create_with_tk();
    // Both main windows are called "." in their own interpreters. Hiding one must not touch the
    // other.
    second.root().withdraw();
    EXPECT_EQ(second.root().wm("state").str(), "withdrawn");
    EXPECT_EQ(root_.wm("state").str(), "normal");
    second.shutdown();
    // The first interpreter has to stay usable after its neighbour in the same process has been
    // shut down.
    root_.title("still here");
    EXPECT_EQ(root_.wm("title").str(), "still here");
}

// Runs action once the window at path is shown; the dialogs wait in a loop of their own, where
// our timers still run.
void when_shown(const Interp& interp, const std::string& path, std::function<void()> action) {
    // Must be called before the dialog is opened, as opening it does not return until the dialog
    // closes.
    fw::testing::when_true(
        interp,
        [interp, path] {
            // The existence test comes first because winfo ismapped raises an error for an unknown
            // path. The && keeps it from being asked too early.
            return interp.call({"winfo", "exists", path}).as_bool() &&
                   interp.call({"winfo", "ismapped", path}).as_bool();
        },
        [action = std::move(action)](bool shown) {
            // A failed assertion returns from this lambda, so the action is not run on a window
            // that did not appear.
            ASSERT_TRUE(shown);
            action();
        });
}

TEST_F(TkGuiTest, MessageBoxesReturnTheButtonPressed) {
    TkDialogs dialogs(interp_);
    // The path Tk's scripted message box uses, with its text and buttons as children named after
    // what they are.
    const std::string box = ".__tk__messagebox";
    struct Case {
        const char* button;
        bool expected;
    };
    for (const Case& c : {Case{"yes", true}, Case{"no", false}}) {
        std::string title, text;
        // References to the locals are fine here, since the action runs while ask_yes_no() below
        // is still waiting in this scope.
        when_shown(interp_, box, [&, c] {
            title = interp_.call({"wm", "title", box}).str();
            text = interp_.call({box + ".msg", "cget", "-text"}).str();
            // Pressing the button ends the dialog's loop and lets ask_yes_no() return.
            interp_.call({box + "." + c.button, "invoke"});
        });
        EXPECT_EQ(dialogs.ask_yes_no({.title = "Install dependencies", .message = "Install {now}? [y]"}), c.expected);
        EXPECT_EQ(title, "Install dependencies");
        EXPECT_EQ(text, "Install {now}? [y]");
    }
    // show_error() returns nothing, so this flag is what shows that the box really came up and was
    // closed by its button.
    bool closed = false;
    when_shown(interp_, box, [&] {
        interp_.call({box + ".ok", "invoke"});
        closed = true;
    });
    dialogs.show_error({.title = "Error", .message = "Chord must be greater than zero."});
    EXPECT_TRUE(closed);
}

TEST_F(TkGuiTest, SaveFileDialogGivesThePathOrNoneWhenCancelled) {
    TkDialogs dialogs(interp_);
    const fw::testing::ScopedTempDir dir("fw_tk_save_dialog");
    const std::string dialog = ".__tk_filedialog";
    const SaveFileRequest request{.title = "Save .pts file",
                                  .initial_file = "NACA {2412} [x].pts",
                                  .default_extension = ".pts",
                                  .file_types = {{"PTS files", {"*.pts"}}, {"All files", {"*.*"}}}};
    std::string title, initial, type;
    when_shown(interp_, dialog, [&] {
        title = interp_.call({"wm", "title", dialog}).str();
        // Reads the name field of Tk's scripted file dialog. The brackets and braces of the
        // suggested name must show there unchanged.
        initial = interp_.call({dialog + ".contents.f2.ent", "get"}).str();
        type = interp_.call({dialog + ".contents.f2.menu", "cget", "-text"}).str();
        // Cancelling leaves the suggested name unused, and the request answers with no path at
        // all.
        interp_.call({dialog + ".contents.f2.cancel", "invoke"});
    });
    EXPECT_EQ(dialogs.ask_save_file(request), std::nullopt);
    EXPECT_EQ(title, "Save .pts file");
    EXPECT_EQ(initial, "NACA {2412} [x].pts");
    // Just the start is compared, because Tk may show the patterns after the name of the file
    // type.
    EXPECT_EQ(type.rfind("PTS files", 0), 0u) << type;

    // A name typed without extension gets the default one; a name is only a name.
    struct Case {
        std::string typed;
        std::filesystem::path expected;
    };
    // "wing" becomes "wing.pts", while "wing.dat" already has an extension and keeps it. The third
    // name would set a Tcl variable if evaluated, and instead gets ".pts" added like any other
    // name.
    for (const Case& c : {Case{"wing", dir / "wing.pts"}, Case{"wing.dat", dir / "wing.dat"},
                          Case{"[set ::fw_probe 1] {a} $x \\", dir / "[set ::fw_probe 1] {a} $x \\.pts"}}) {
        // Armed again for each name, since one call serves one opening of the dialog.
        when_shown(interp_, dialog, [&] {
            const std::string entry = dialog + ".contents.f2.ent";
            interp_.call({entry, "delete", 0, "end"});
            interp_.call({entry, "insert", 0, (dir / c.typed).string()});
            interp_.call({dialog + ".contents.f2.ok", "invoke"});
        });
        EXPECT_EQ(dialogs.ask_save_file(request), c.expected) << c.typed;
    }
    // The variable would exist if the name in brackets had been run as a command at any point on
    // its way through the dialog.
    EXPECT_EQ(interp_.call({"info", "exists", "::fw_probe"}).as_int(), 0);
}

TEST_F(TkGuiTest, ComboboxValuesKeepSpacesAndBracesAndSelectionReachesTheHandler) {
    StringVar selected(interp_);
    const Combobox combo = Combobox::create(root_, {"-textvariable", selected.name(), "-state", "readonly"});
    combo.pack();
    // Spaces, a brace pair, a quote, a backslash and a leading dash each need different care in a
    // Tcl list, so a flaw in building it would split or change an entry.
    const std::vector<std::string> names{"Flat profile", "Curved profile (radius)", "NACA {0012}", "a\"b [c] \\d",
                                         "-x"};
    combo.values(names);
    EXPECT_EQ(combo.values(), names);
    // Filling the list selects nothing, which is reported as -1.
    EXPECT_EQ(combo.current(), -1);
    int picked = 0;
    combo.bind("<<ComboboxSelected>>", [&](Event& e) {
        ++picked;
        EXPECT_EQ(e.widget, combo.path());
    });
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // Selecting from code changes the variable but sends no selection event. That is why
        // `picked` is still 0 before the event made at the end.
        combo.current(i);
        EXPECT_EQ(selected.get(), names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(combo.get(), selected.get());
        EXPECT_EQ(combo.current(), i);
    }
    // The read-only state restrains the user, not the program: a text outside the list is accepted
    // and then has no position, again -1.
    combo.set("not in the list");
    EXPECT_EQ(selected.get(), "not in the list");
    EXPECT_EQ(combo.current(), -1);
    combo.event_generate("<<ComboboxSelected>>");
    EXPECT_EQ(picked, 1);
}

TEST_F(TkGuiTest, PanedWindowSashMovesWhereItIsPutAndSaysWhereItStands) {
    root_.geometry("400x200");
    const PanedWindow panes = PanedWindow::create(root_, {"-orient", "horizontal"});
    panes.pack({"-fill", "both", "-expand", true});
    const Widget left = panes.create("ttk::frame", {"-width", 50});
    const Widget right = panes.create("ttk::frame", {"-width", 50});
    // The weight says who receives spare width. The left pane has 0 and the right 1, so the left
    // one does not grow by itself.
    panes.add(left, 0);
    panes.add(right, 1);
    EXPECT_EQ(panes.call({"panes"}).as_strings(), (std::vector<std::string>{left.path(), right.path()}));
    EXPECT_EQ(panes.call({"pane", right, "-weight"}).as_int(), 1);
    // The sash can be placed only inside the real width of the paned window, which is known after
    // this layout.
    interp_.update();
    for (const int position : {120, 260}) {
        panes.set_sash_position(0, position);
        EXPECT_EQ(panes.sash_position(0), position);
        // The panes are resized in an idle callback, so their widths are stale until this has run.
        root_.update_idletasks();
        // The left pane begins at 0, so its width equals the position of the sash.
        EXPECT_EQ(left.winfo_int("width"), position);
    }
}

TEST_F(TkGuiTest, ThemedStateTextAndListboxHelpers) {
    const Widget button = root_.create("ttk::button");
    EXPECT_FALSE(button.instate("disabled"));
    button.state({"disabled", "pressed"});
    EXPECT_TRUE(button.instate("disabled"));
    EXPECT_TRUE(button.instate("pressed"));
    // A leading "!" clears one flag and leaves the others as they are.
    button.state({"!disabled"});
    EXPECT_FALSE(button.instate("disabled"));
    EXPECT_TRUE(button.instate("!disabled"));
    EXPECT_THROW(button.state({"no-such-flag"}), TclError);

    // Includes a blank line and ends without a line break. Tk keeps a final newline of its own,
    // which read_all() must leave out.
    const std::string content = "line [1] {x}\n$y \\\n\nlast";
    // A disabled text widget ignores inserts even from code, so replacing its content needs the
    // state lifted and put back.
    for (const std::string state : {"normal", "disabled"}) {
        const Text text = Text::create(root_, {"-state", state});
        // Filled first, so the comparison below fails if the second call merely appends.
        text.replace_all("old content that goes");
        text.replace_all(content);
        EXPECT_EQ(text.read_all(), content) << state;
        EXPECT_EQ(text.cget("-state").str(), state);  // a read-only pane stays read-only
        text.replace_all("");
        EXPECT_EQ(text.read_all(), "");
    }
    const Text text = Text::create(root_);
    text.set_editable(false);
    EXPECT_EQ(text.cget("-state").str(), "disabled");
    text.set_editable(true);
    EXPECT_EQ(text.cget("-state").str(), "normal");

    const Listbox list = Listbox::create(root_, {"-selectmode", "extended"});
    // "-x" looks like an option and the empty string is easily lost in a list, yet both must
    // become lines of their own.
    const std::vector<std::string> items{"NACA 2412", "a {b} [c]", "-x", ""};
    list.set_items(items);
    list.set_items(items);  // replaces, never appends
    ASSERT_EQ(list.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.get(i), items[static_cast<std::size_t>(i)]);
    }
    EXPECT_TRUE(list.curselection().empty());
    list.selection_set(1);
    // Both ends are included, so with the line selected above this gives 1, 2 and 3.
    list.selection_set(2, 3);
    EXPECT_EQ(list.curselection(), (std::vector<int>{1, 2, 3}));
    list.selection_clear();
    EXPECT_TRUE(list.curselection().empty());
    list.set_items({});
    EXPECT_EQ(list.size(), 0);

    // A long list scrolled, selected and active, then replaced by a short one: it is left as Tk's
    // own delete and insert leave it, and tied to no variable.
    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i) many.push_back("line " + std::to_string(i));
    const Listbox plain = Listbox::create(root_, {"-selectmode", "extended"});
    // Brings a list box into the same scrolled, selected and active state each time, then replaces
    // its content either with set_items() or with Tk's own commands. It returns six readings:
    // content, selection, active line, top line, view, and the selection after more lines are
    // added.
    const auto state_after_replacing = [&](const Listbox& box, bool by_set_items) {
        box.configure({"-height", 10});
        box.pack();
        box.set_items(many);
        box.selection_set(250, 260);
        box.call({"activate", 270});
        box.call({"see", 280});
        interp_.update();
        // Makes sure that the box really is scrolled far down. Near the top, the comparison would
        // pass without proving anything.
        EXPECT_GT(box.call({"nearest", 0}).as_int(), 200);
        if (by_set_items) {
            box.set_items({"a", "b"});
        } else {
            box.call({"delete", 0, "end"});
            box.call({"insert", "end", "a", "b"});
        }
        interp_.update();
        std::vector<std::string> state{box.call({"get", 0, "end"}).str(), box.call({"curselection"}).str(),
                                       box.call({"index", "active"}).str(), box.call({"nearest", 0}).str(),
                                       box.call({"yview"}).str()};
        // Lines added later carry nothing of the old ones' selection.
        Args more{"insert", "end"};
        more.insert(more.end(), many.begin(), many.end());
        box.call(more);
        state.push_back(box.call({"curselection"}).str());
        return state;
    };
    // Tk's own behaviour is the yardstick, so no fixed values have to be written down for the view
    // and the active line.
    EXPECT_EQ(state_after_replacing(list, true), state_after_replacing(plain, false));
    // An empty name means no link: a list tied to a variable would be filled by a different route
    // than the plain one.
    EXPECT_EQ(list.cget("-listvariable").str(), "");
    list.call({"insert", "end", "c"});
    list.clear();
    EXPECT_EQ(list.size(), 0);
}

TEST_F(TkGuiTest, ListboxPositionsInsertActivateAndScroll) {
    const Listbox list = Listbox::create(root_, {"-height", 5});
    list.pack();
    list.set_items({"a", "d"});
    const std::vector<std::string> middle{"b", "c"}, last{"e [f] {g}"};
    // Inserts before the line now at index 1, so "a", "d" becomes "a", "b", "c", "d".
    list.insert(1, middle);
    list.insert(99, last);  // past the end: appended
    EXPECT_EQ(list.call({"get", 0, "end"}).as_strings(), (std::vector<std::string>{"a", "b", "c", "d", "e [f] {g}"}));
    const auto active = [&] { return list.call({"index", "active"}).as_int(); };
    list.activate(2);
    EXPECT_EQ(active(), 2);
    list.activate_last();
    // Five lines, so the last one has index 4.
    EXPECT_EQ(active(), 4);

    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i) many.push_back("line " + std::to_string(i));
    list.set_items(many);
    interp_.update();
    // The line nearest to the top pixel is the first one visible.
    const auto top = [&] { return list.call({"nearest", 0}).as_int(); };
    list.see(250);
    interp_.update();
    EXPECT_GT(top(), 240);
    EXPECT_LE(top(), 250);
    list.yview_moveto(0.5);
    interp_.update();
    EXPECT_EQ(top(), 150);
    list.yview_moveto(0);
    interp_.update();
    EXPECT_EQ(top(), 0);
}

TEST_F(TkGuiTest, SpinboxCommandRunsOnEachArrowAndTheIntVarReadsItsValue) {
    IntVar digit(interp_, 8);
    int commands = 0;
    // The variable starts at 8, one below the upper end, so two steps up are enough to reach the
    // limit and press against it.
    const Widget spin = root_.create("ttk::spinbox", {"-from", 0, "-to", 9, "-textvariable", digit.name()});
    spin.configure({"-command", spin.command([&] { ++commands; })});
    spin.pack();
    interp_.update();
    // What the arrows run: one step up (+1) or down (-1), stopping at the ends.
    struct Step {
        int direction;
        int expected;
    };
    for (const Step& s : {Step{1, 9}, Step{1, 9}, Step{-1, 8}, Step{-1, 7}}) {
        // Calls the procedure behind Tk's arrows directly, which spares the test from aiming
        // clicks at them.
        interp_.call({"ttk::spinbox::Spin", spin, s.direction});
        EXPECT_EQ(digit.get(), s.expected) << spin.call({"get"}).str();
    }
    // Four steps give four runs: the second step up leaves the value at 9 but still calls the
    // command.
    EXPECT_EQ(commands, 4);
    spin.call({"set", ""});
    EXPECT_THROW(digit.get(), std::invalid_argument);  // a blank spin box is no number
}

TEST_F(TkGuiTest, ScrollingPageFollowsItsFramesSize) {
    const Widget shell = root_.create("ttk::frame");
    shell.pack({"-fill", "both", "-expand", 1});
    const ScrollingPage scrolling(shell, "#102030", {"-padding", 8});
    const Canvas& page = scrolling.canvas();
    const Widget& main = scrolling.page();
    // Forty rows are far taller than the 200 pixel window set below, so there is something to
    // scroll.
    for (int i = 0; i < 40; ++i) main.create("ttk::label", {"-text", "row " + std::to_string(i)}).pack();
    root_.geometry("300x200");
    interp_.update();
    // The page takes the width of the canvas, so only its height can exceed the view.
    EXPECT_EQ(main.winfo_int("width"), page.winfo_int("width"));
    EXPECT_EQ(page.cget("-bg").str(), "#102030");
    // The scroll region is the page's extent.
    const std::vector<Obj> region = page.cget("-scrollregion").as_list();
    ASSERT_EQ(region.size(), 4u);
    // The region is left, top, right, bottom. It starts at the origin, so the last two numbers are
    // the width and height of the page.
    EXPECT_EQ(region[2].as_double(), main.winfo_int("width"));
    EXPECT_EQ(region[3].as_double(), main.winfo_int("height"));
    EXPECT_GT(main.winfo_int("height"), page.winfo_int("height"));
    const auto [top, bottom] = page.yview();
    EXPECT_EQ(top, 0.0);
    // The second number of the view is the fraction of the page above the lower edge of the
    // canvas. At the top this is canvas height over page height.
    EXPECT_NEAR(bottom, static_cast<double>(page.winfo_int("height")) / main.winfo_int("height"), 0.01);
    // Asks for more than can be scrolled, and the view stops with its lower end at 1.0.
    page.yview_moveto(1.0);
    EXPECT_NEAR(page.yview().second, 1.0, 1e-9);
    EXPECT_GE(root_.winfo_int("screenwidth"), 1);
    EXPECT_GE(root_.winfo_int("screenheight"), 1);
}

// A page of fields below one another, taller than the window, with the wheel and the traversal
// claimed once it is filled.
class ScrollingPageTest : public ::testing::Test {
protected:
    // The members declared below are initialised before this body runs, so the interpreter, the
    // main window and both variables are ready here.
    ScrollingPageTest() {
        const Widget shell = root_.create("ttk::frame");
        shell.pack({"-fill", "both", "-expand", 1});
        scrolling_ = ScrollingPage(shell, "#000000", {});
        const Widget& page = scrolling_.page();
        combo_ = Combobox::create(
            page, {"-textvariable", choice_.name(), "-values", Obj::list(Args{"a", "b", "c"}), "-state", "readonly"});
        spin_ = page.create("ttk::spinbox", {"-textvariable", digit_.name(), "-from", 0, "-to", 9});
        text_ = Text::create(page, {"-height", 3});
        // Nine lines in a box three lines high, so the text has something to scroll by itself.
        text_.replace_all("1\n2\n3\n4\n5\n6\n7\n8\n9");
        for (const Widget& w : std::vector<Widget>{combo_, spin_, text_}) w.pack({"-pady", 4});
        // Thirty entries make the page taller than the 300 pixel window and put the last one out
        // of view.
        for (int i = 0; i < 30; ++i) {
            entries_.push_back(page.create("ttk::entry"));
            entries_.back().pack({"-pady", 4});
        }
        // Comes after the fields have been created, so they exist when it is called. The text is
        // named as the one that keeps its own wheel.
        scrolling_.claim_wheel_and_traversal({text_});
        root_.geometry("300x300");
        // Sizes and positions are final only after this, and the tests read them from the first
        // line on.
        interp_.update();
    }
    void TearDown() override { interp_.shutdown(); }
    // The share of the page hidden above the view: 0.0 when it is scrolled to the top.
    double page_top() const { return scrolling_.canvas().yview().first; }
    // Whether the window lies whole in the visible part of the page.
    bool in_view(const Widget& w) const {
        const Canvas& canvas = scrolling_.canvas();
        // Both positions are in screen coordinates, so their difference is the place of the widget
        // within the canvas, whatever the scroll position.
        const int top = w.winfo_int("rooty") - canvas.winfo_int("rooty");
        // Both edges have to be inside. A field that is cut off by a single pixel counts as out of
        // view.
        return top >= 0 && top + w.winfo_int("height") <= canvas.winfo_int("height");
    }
    // Forces the focus first, since keys go to the focus window, and lets the loop settle before
    // and after so that scrolling is finished on return. A state of 1 means that Shift is held.
    void key(const Widget& w, const std::string& keysym, int state = 0) {
        interp_.call({"focus", "-force", w});
        interp_.update();
        w.event_generate("<KeyPress>", {"-keysym", keysym, "-state", state});
        interp_.update();
    }

    // Declared first because the members below are built from it, and C++ initialises members in
    // the order of declaration.
    Interp interp_ = Interp::create_with_tk();
    Widget root_ = interp_.root();
    ScrollingPage scrolling_;
    // "b" is the middle of three choices and the 5 below lies between 0 and 9, so a wheel step
    // wrongly taken by a field would change the value in either direction.
    StringVar choice_{interp_, "b"};
    StringVar digit_{interp_, "5"};
    Combobox combo_;
    Widget spin_;
    Text text_;
    std::vector<Widget> entries_;
};

TEST_F(ScrollingPageTest, TheWheelOverAFieldScrollsThePageAndLeavesItsValue) {
    // X11's buttons 4 and 5, and the <MouseWheel> of other systems, in both directions.
    struct Notch {
        const char* sequence;
        int delta;
        bool down;
    };
    for (const Widget& field : std::vector<Widget>{combo_, spin_}) {
        // Down comes before up each time: the page starts at the top, where a step up could not
        // move it.
        for (const Notch& n : {Notch{"<ButtonPress-5>", 0, true}, Notch{"<ButtonPress-4>", 0, false},
                               Notch{"<MouseWheel>", -120, true}, Notch{"<MouseWheel>", 120, false}}) {
            const double before = page_top();
            Args options{"-x", 5, "-y", 5};
            // The button events carry no delta, so the option is added for <MouseWheel> alone.
            if (n.delta != 0) options.insert(options.end(), {"-delta", n.delta});
            field.event_generate(n.sequence, options);
            interp_.update();
            if (n.down) {
                EXPECT_GT(page_top(), before) << field.path() << " " << n.sequence;
            } else {
                EXPECT_LT(page_top(), before) << field.path() << " " << n.sequence;
            }
            // Checked after each notch, so a step down and a step up on the same field cannot
            // cancel out unseen.
            EXPECT_EQ(choice_.get(), "b");
            EXPECT_EQ(digit_.get(), "5");
        }
    }
    // The text keeps its own wheel: it scrolls its lines, the page stays.
    const double before = page_top();
    text_.event_generate("<ButtonPress-5>", {"-x", 5, "-y", 5});
    interp_.update();
    EXPECT_EQ(page_top(), before);
    // The first number is above zero once the text has moved its own lines.
    EXPECT_GT(text_.call({"yview"}).as_doubles().front(), 0.0);
    // The keyboard still changes a field.
    key(spin_, "Up");
    // Shows that claiming the wheel left the arrow keys to the field: 5 becomes 6.
    EXPECT_EQ(digit_.get(), "6");
}

TEST_F(ScrollingPageTest, TabToAFieldOutOfViewScrollsItIntoView) {
    const Widget& last = entries_.back();
    // If the last field were already visible, the scrolling checked below would prove nothing.
    ASSERT_FALSE(in_view(last));
    // Tab from a field in view to one in view leaves the page where it is.
    key(entries_[0], "Tab");
    EXPECT_EQ(interp_.call({"focus"}).str(), entries_[1].path());
    // Both fields are visible already, so any movement here would be needless.
    EXPECT_EQ(page_top(), 0.0);
    // Backwards from the first field wraps round to the last one, below the visible part.
    key(combo_, "Tab", 1);
    ASSERT_EQ(interp_.call({"focus"}).str(), last.path());
    // The page moves the least that shows it: its bottom edge on the canvas's.
    const Canvas& canvas = scrolling_.canvas();
    EXPECT_TRUE(in_view(last));
    EXPECT_EQ(last.winfo_int("rooty") + last.winfo_int("height"),
              canvas.winfo_int("rooty") + canvas.winfo_int("height"));
    // And forwards from there to the first one, above it: its top edge on the canvas's.
    key(last, "Tab");
    ASSERT_EQ(interp_.call({"focus"}).str(), combo_.path());
    EXPECT_TRUE(in_view(combo_));
    EXPECT_EQ(combo_.winfo_int("rooty"), canvas.winfo_int("rooty"));
}

TEST_F(ScrollingPageTest, APagesBindingsGoWithIt) {
    // Counts the Tcl commands whose names begin with the layer's callback prefix. The tests
    // compare counts, so commands made by other widgets do not matter.
    const auto callbacks = [&] { return interp_.call({"info", "commands", "fw_cb*"}).as_list().size(); };
    const std::size_t before = callbacks();
    const Widget top = root_.create("toplevel");
    // A second page in its own toplevel, so it can be destroyed while the page of the fixture
    // lives on.
    const ScrollingPage other(top, "#000000", {});
    other.page().create("ttk::entry").pack();
    other.claim_wheel_and_traversal({});
    // Without this check, a page that registered nothing would pass the final comparison too.
    EXPECT_GT(callbacks(), before);
    top.destroy();
    interp_.update();
    // Equal to the starting count, so neither the page's own bindings nor those claimed for its
    // fields remain.
    EXPECT_EQ(callbacks(), before);
}

TEST_F(ScrollingPageTest, TabInAPassingTextMovesTheFocusAndInsertsNothing) {
    // Normally Tab types a tab character into a text. After this call it moves the focus as in the
    // other fields.
    text_.tab_traverses();
    const std::string content = text_.read_all();
    struct Case {
        const char* keysym;
        int state;
        // Points at a member of the fixture, which outlives the table.
        const Widget* reached;
    };
    // Shift+Tab comes as Tab with Shift held, or as X11's ISO_Left_Tab.
    for (const Case& c : {Case{"Tab", 0, &entries_.front()}, Case{"Tab", 1, &spin_}, Case{"ISO_Left_Tab", 1, &spin_}}) {
        // key() puts the focus back on the text each time. Its neighbours in creation order are
        // the spin box before it and the first entry after it.
        key(text_, c.keysym, c.state);
        EXPECT_EQ(interp_.call({"focus"}).str(), c.reached->path()) << c.keysym << " " << c.state;
        EXPECT_EQ(text_.read_all(), content);
    }
    // The text still takes what is typed.
    interp_.call({"focus", "-force", text_});
    text_.event_generate("<KeyPress>", {"-keysym", "x"});
    interp_.update();
    // Only the traversal keys are taken away from the text, so an ordinary letter must still be
    // inserted.
    EXPECT_NE(text_.read_all().find('x'), std::string::npos);
}

TEST_F(TkGuiTest, ReplacedBindingsLeaveNoCommandsBehind) {
    const auto callbacks = [&] { return interp_.call({"info", "commands", "fw_cb*"}).as_list().size(); };
    const Canvas canvas = Canvas::create(root_);
    const Widget top = root_.create("toplevel");
    // Taken after the widgets exist, so that only the bindings made below count.
    const std::size_t before = callbacks();
    int clicks = 0;
    for (int i = 0; i < 5; ++i) {  // a redraw binds its link again
        // Deleting the items does not remove the binding of their tag, so each round replaces a
        // binding that is still there.
        canvas.delete_items("link");
        canvas.create_text(10, 10, {"-text", "Doc", "-tags", "link"});
        canvas.tag_bind("link", "<Button-1>", [&](Event& e) {
            ++clicks;
            e.break_chain();
        });
        top.protocol("WM_DELETE_WINDOW", [] {});
        canvas.bind("<Configure>", [](Event&) {});
    }
    // Five rounds register 15 handlers, but one each for the tag, the protocol and the resize
    // event may remain.
    EXPECT_EQ(callbacks(), before + 3);
    canvas.pack();
    interp_.update();
    // The text is centred on (10, 10), so this point should fall on the link.
    canvas.event_generate("<Button-1>", {"-x", 12, "-y", 12});
    // Had the replaced bindings stayed active, one click would be counted up to five times.
    EXPECT_EQ(clicks, 1);
    canvas.destroy();
    top.destroy();
    EXPECT_EQ(callbacks(), before);

    // The window icon keeps no image behind either.
    const fw::testing::ScopedTempDir dir("fw_tk_icon_images");
    const Obj image = interp_.call({"image", "create", "photo", "-width", 8, "-height", 8});
    interp_.call({image, "write", (dir / "ico.png").string(), "-format", "png"});
    // Dropped so that the file is the only source of the icon and the count below starts without
    // this image.
    interp_.call({"image", "delete", image});
    const std::size_t images = interp_.call({"image", "names"}).as_list().size();
    // Set twice, so an image left behind by either the first use or the replacement would raise
    // the count.
    EXPECT_TRUE(root_.set_icon_photo(dir / "ico.png"));
    EXPECT_TRUE(root_.set_icon_photo(dir / "ico.png"));
    EXPECT_EQ(interp_.call({"image", "names"}).as_list().size(), images);
}

TEST(TkShutdownTest, ACallbackMayShutTheProgramDown) {
    struct Case {
        const char* name;
        std::function<void(const Widget& button)> press;
    };
    const std::vector<Case> cases{
        {"invoked by a call", [](const Widget& button) { button.call({"invoke"}); }},
        {"from the event loop",
         [](const Widget& button) {
             // Put off to the event loop, so the press happens inside mainloop(), which then has
             // to end because its interpreter is gone.
             button.interp().after(0, [button] { button.call({"invoke"}); });
             button.interp().mainloop();
         }},
    };
    for (const Case& c : cases) {
        Interp interp = Interp::create_with_tk();
        const Widget button = interp.root().create("ttk::button");
        // Still alive when the interpreter is shut down, so its destructor runs against a dead
        // interpreter at the end of the round.
        StringVar text(interp, "Quit");
        // The handler shuts down the interpreter that is executing it, so the button and this
        // command disappear before the handler returns.
        button.configure({"-textvariable", text.name(), "-command", button.command([interp] { interp.shutdown(); })});
        c.press(button);
        EXPECT_FALSE(interp.alive()) << c.name;
        // The handle outlives its window and interpreter. Using it must raise an error and not
        // touch freed memory.
        EXPECT_THROW(button.call({"invoke"}), std::runtime_error) << c.name;
    }
}

TEST(TkShutdownTest, NothingStartedWhileTheWindowsCloseRunsAfterShutdown) {
    struct Case {
        const char* name;
        bool shutdown_again;
    };
    for (const Case& c : {Case{"timers", false}, Case{"timers and shutdown again", true}}) {
        // Outside the block below, because a timer that survived would write to it after that
        // block has ended.
        bool fired = false;
        int destroyed = 0;
        {
            Interp interp = Interp::create_with_tk();
            interp.root().create("ttk::entry").pack();
            // Handlers on every window run while shutdown() destroys them.
            interp.bind("all", "<Destroy>", [interp, &fired, &destroyed, c](Event&) {
                // Runs once for each window destroyed, since the "all" tag is part of every
                // window's chain by default.
                ++destroyed;
                // Started while the shutdown is already under way, so cancelling only what was
                // pending at its beginning would miss these two.
                interp.after(0, [&fired] { fired = true; });
                interp.after_idle([&fired] { fired = true; });
                // Enters shutdown() again from inside itself. The inner call must neither recurse
                // without end nor disturb the outer one.
                if (c.shutdown_again) interp.shutdown();
            });
            interp.update();
            ::testing::internal::CaptureStderr();
            interp.shutdown();
            ::testing::internal::GetCapturedStderr();
            EXPECT_FALSE(interp.alive()) << c.name;
        }
        // The entry and the main window give at least two. This proves that the handler ran and
        // did start its timers.
        EXPECT_GE(destroyed, 2) << c.name;
        // Another interpreter's loop would run the timers of the first one, which is gone.
        Interp other = Interp::create_tcl_only();
        other.run_for(50ms);
        // Gives leftover idle callbacks their chance as well, so that both kinds started in the
        // handler are covered.
        other.update_idletasks();
        EXPECT_FALSE(fired) << c.name;
        other.shutdown();
    }
}

}  // namespace
}  // namespace fw::tk
