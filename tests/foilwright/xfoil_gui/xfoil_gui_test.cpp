// The "XFOIL Simulation" button driven as a user would, under Xvfb: XFOIL stand-ins in a scratch
// program folder, then the real xfoil on NACA 0012.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/number_text.hpp"
#include "core/process.hpp"
#include "core/xfoil_run.hpp"
#include "e2e_support.hpp"
#include "support/gui_driver.hpp"
#include "support/screenshot.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"
#include "xfoil_stand_in.hpp"

// After gtest: Xlib defines macros (None, Bool) that gtest's own names would collide with.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace fw::gui {
namespace {

namespace fs = std::filesystem;

// No XFOIL on the system unless a test writes one at `system_xfoil`, and an installer that fails:
// provisioning ends in its error box.
fw::testing::MainWindowOptions without_xfoil(const fs::path& system_xfoil) {
    fw::testing::MainWindowOptions options;
    options.setup.system_xfoil = system_xfoil.string();
    options.setup.installer_command = {"false"};
    options.setup.console_prompter = nullptr;
    return options;
}

// Input sent to a window through the X server by a client of its own, as another program's or the
// user's reaches it: it waits in the X queue while the window's program is busy.
class XInput {
public:
    XInput() : display_(XOpenDisplay(nullptr)) {}
    ~XInput() {
        if (display_) XCloseDisplay(display_);
    }
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Button 1 pressed and released in the middle of a widget.
    void click(const tk::Widget& widget) const {
        XEvent event = at_middle_of(widget, ButtonPress);
        event.xbutton.button = Button1;
        send(event, ButtonPressMask);
        event.xbutton.type = ButtonRelease;
        event.xbutton.state = Button1Mask;
        send(event, ButtonReleaseMask);
    }
    // A key pressed and released in the widget that has the focus.
    void key(const tk::Widget& focus, KeySym keysym) const {
        XEvent event = at_middle_of(focus, KeyPress);
        event.xkey.keycode = XKeysymToKeycode(display_, keysym);
        send(event, KeyPressMask);
        event.xkey.type = KeyRelease;
        send(event, KeyReleaseMask);
    }

private:
    // A key or button event with the pointer in the middle of a widget: the two kinds share these fields.
    XEvent at_middle_of(const tk::Widget& widget, int type) const {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.display = display_;
        event.xbutton.window = static_cast<Window>(std::stoul(widget.winfo("id").str(), nullptr, 16));
        event.xbutton.root = DefaultRootWindow(display_);
        event.xbutton.time = CurrentTime;
        event.xbutton.x = widget.winfo_int("width") / 2;
        event.xbutton.y = widget.winfo_int("height") / 2;
        event.xbutton.x_root = widget.winfo_int("rootx") + event.xbutton.x;
        event.xbutton.y_root = widget.winfo_int("rooty") + event.xbutton.y;
        event.xbutton.same_screen = True;
        return event;
    }
    void send(XEvent& event, long mask) const {
        XSendEvent(display_, event.xany.window, False, mask, &event);
        XFlush(display_);
    }

    Display* display_;
};

// The process acts as the unprivileged user "nobody" (group "nogroup") while the object lives: files
// and folders of others it may read and search, but not write. Its real user stays, so it can come back.
class AsNobody {
public:
    static constexpr uid_t kNobody = 65534;
    AsNobody() {
        EXPECT_EQ(::setegid(kNobody), 0);
        EXPECT_EQ(::seteuid(kNobody), 0);
    }
    ~AsNobody() {
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;
};

class XfoilButtonTest : public ::testing::Test {
protected:
    XfoilButtonTest() {
        // The scratch folders of the runs go below the test's own folder, where they can be counted.
        fs::create_directories(tmp_);
        old_tmpdir_ = std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
        ::setenv("TMPDIR", tmp_.c_str(), 1);
        fs::create_directories(window_.program_folder() / "xfoil");
        fs::copy_file(fw::testing::built_preload_library(), window_.program_folder() / kXfoilPreloadFileName);
        window_.settle();
    }
    ~XfoilButtonTest() override {
        if (old_tmpdir_) {
            ::setenv("TMPDIR", old_tmpdir_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    fs::path xfoil_exe() const { return window_.program_folder() / "xfoil" / "xfoil"; }
    fs::path database() const { return window_.program_folder() / "database" / "airfoil.db"; }
    void stand_in(const std::string& body) { fw::testing::write_stand_in(xfoil_exe(), body); }

    // The XFOIL row below the plot: the button, then "Coeff source" with its value, then the status.
    tk::Widget button() const { return window_.by_text("XFOIL Simulation"); }
    tk::Widget source_value() const { return window_.packed_after(window_.by_text("Coeff source")); }
    tk::Widget status_label() const { return window_.packed_after(source_value()); }
    std::string status() const { return window_.shown(status_label()); }
    std::string status_style() const { return status_label().cget("-style").str(); }
    // The forces and the moment with its centre, as the "Estimated Forces" panel shows them.
    std::vector<std::string> forces() const {
        std::vector<std::string> shown;
        for (const char* caption : {"Lift [kg]", "Drag [kg]", "Cm | x_cm"})
            shown.push_back(window_.shown(window_.readout(caption)));
        return shown;
    }
    // A coefficient as the status line after a run names it ("CL=0.512").
    double status_figure(const std::string& name) const {
        const std::string line = status();
        const std::size_t at = line.find(name + "=");
        if (at == std::string::npos) return 0.0;
        const std::size_t from = at + name.size() + 1;
        return read_double(line.substr(from, line.find(' ', from) - from)).value_or(0.0);
    }

    void set_angle(const std::string& degrees) {
        window_.type(window_.field("Rotation [deg]"), degrees);
        window_.settle();
    }
    // A click on the button; the run happens inside it.
    void click() {
        window_.click(button());
        window_.settle();
    }
    // The run left no child and no scratch folder behind, and the button is idle again.
    void expect_clean_idle() {
        EXPECT_TRUE(fw::testing::no_child_left());
        EXPECT_TRUE(fs::is_empty(tmp_));
        EXPECT_EQ(button().cget("-text").str(), "XFOIL Simulation");
        EXPECT_FALSE(button().instate("disabled"));
        EXPECT_EQ(window_.by_class("TProgressbar").cget("-value").str(), "0.0");
    }

    // The XFOIL button of another program on this display, found through Tk's send by its class
    // and text; empty while that program has no such button.
    std::string xfoil_button_of(const std::string& program) const {
        const tk::Interp& interp = window_.interp();
        std::vector<std::string> queue{"."};
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const std::string& window = queue[i];
            if (interp.call({"send", program, "winfo", "class", window}).str() == "TButton" &&
                interp.call({"send", program, window, "cget", "-text"}).str() == "XFOIL Simulation")
                return window;
            for (const tk::Obj& child : interp.call({"send", program, "winfo", "children", window}).as_list())
                queue.push_back(child.str());
        }
        return {};
    }

    // The Tk name and XFOIL button of the started program once its main window is built; empty
    // names when it ends first or takes more than 10 s.
    std::pair<std::string, std::string> program_window(ChildProcess& program) const {
        const tk::Interp& interp = window_.interp();
        const std::string own = interp.call({"tk", "appname"}).str();
        std::pair<std::string, std::string> found;
        window_.settle_until([&] {
            if (program.poll()) return true;
            for (const tk::Obj& name : interp.call({"winfo", "interps"}).as_list()) {
                if (name.str() == own) continue;
                try {
                    if (const std::string button = xfoil_button_of(name.str()); !button.empty())
                        found = {name.str(), button};
                } catch (const tk::TclError&) {
                    // Not ready yet, or a name left by a program that has ended.
                }
            }
            return !found.first.empty();
        });
        return found;
    }

    fw::testing::ScopedTempDir dir_{"fw_xfoil_button"};
    fs::path tmp_ = dir_ / "tmp";
    fs::path system_xfoil_ = dir_ / "system_xfoil";
    fw::testing::MainWindowDriver window_{without_xfoil(system_xfoil_)};
    std::optional<std::string> old_tmpdir_;
};

TEST_F(XfoilButtonTest, AStandInsPolarBecomesTheLiveCoefficients) {
    const std::vector<PolarRow> rows{{.alpha = 4.0, .cl = 0.5123, .cd = 0.01234, .cm = -0.0456}};
    // Slow enough for a few progress rounds.
    stand_in("sleep 0.3\n" + fw::testing::write_polar_command(rows));
    set_angle("4");
    // What the button showed at each write of the status line during the run.
    const tk::Widget run_button = button();
    std::vector<std::string> running;
    const auto watch = window_.watch_shown(status_label(), [&](const std::string& shown) {
        running.push_back(shown + " / " + run_button.cget("-text").str() +
                          (run_button.instate("disabled") ? " / disabled" : ""));
    });
    click();
    window_.stop_watching(status_label(), watch);
    ASSERT_GE(running.size(), 3U);
    EXPECT_EQ(running.front(), "XFOIL running... / XFOIL Simulation");
    EXPECT_TRUE(running[1].starts_with("XFOIL running (single)... / XFOIL ")) << running[1];
    EXPECT_TRUE(running[1].ends_with("s) / disabled")) << running[1];
    EXPECT_EQ(status(), "XFOIL ok | alpha=4.00 | CL=0.512 CD=0.0123");
    EXPECT_EQ(status_style(), "XfoilStatusOk.TLabel");
    // Water at 50 km/h on 100 x 200 mm, 1925.6 N per unit coefficient: lift 986.49 N (100.59 kgf),
    // drag 23.76 N (2.42 kgf), without the estimate's mark; the centre at 0.25 + 0.0456 / 0.5123.
    const std::vector<std::string> live{"100.6", "2.4", "-0.0456 | 33.9% c"};
    EXPECT_EQ(forces(), live);
    EXPECT_EQ(window_.shown(source_value()), "xfoil_live");
    EXPECT_EQ(source_value().cget("-style").str(), "AeroSourceLive.TLabel");
    expect_clean_idle();
    fw::testing::save_screenshot("xfoil_button_stand_in", dir_.path());

    // A failed run with the same inputs keeps the earlier result in force.
    stand_in("exit 0");
    click();
    EXPECT_EQ(status(), "Errore XFOIL");
    EXPECT_EQ(forces(), live);
    EXPECT_EQ(window_.shown(source_value()), "xfoil_live");
}

// Clicks and keys that reach the window while a run goes are dropped when it ends: neither the
// clicks on the button nor a space bar on it (the click gave it the focus) start runs of their own.
// The button works again afterwards.
TEST_F(XfoilButtonTest, InputThatComesDuringARunIsDropped) {
    const std::vector<PolarRow> rows{{.alpha = 4.0, .cl = 0.5123, .cd = 0.01234, .cm = -0.0456}};
    const fs::path starts = dir_ / "starts";
    stand_in("echo started >> '" + starts.string() + "'\nsleep 0.3\n" + fw::testing::write_polar_command(rows));
    set_angle("4");
    const tk::Widget run_button = button();
    const XInput input;
    bool sent = false;
    const auto watch = window_.watch_shown(status_label(), [&](const std::string& shown) {
        if (sent || !shown.starts_with("XFOIL running (")) return;
        sent = true;
        for (int i = 0; i < 3; ++i) input.click(run_button);
        input.key(run_button, XK_space);
    });
    click();
    window_.stop_watching(status_label(), watch);
    ASSERT_TRUE(sent);
    EXPECT_EQ(fw::testing::read_file(starts), "started\n");
    EXPECT_EQ(status(), "XFOIL ok | alpha=4.00 | CL=0.512 CD=0.0123");
    expect_clean_idle();

    // The focus is still on the button: the space bar runs it again, as a click does.
    input.key(run_button, XK_space);
    window_.settle_until([&] { return fw::testing::read_file(starts) == "started\nstarted\n"; });
    click();
    EXPECT_EQ(fw::testing::read_file(starts), "started\nstarted\nstarted\n");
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
    set_angle("4");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stand_in);
        stand_in(c.stand_in);
        click();
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(status_style(), "XfoilStatusError.TLabel");
        EXPECT_NE(window_.shown(source_value()), "xfoil_live");
        expect_clean_idle();
    }
    EXPECT_TRUE(window_.dialogs().calls.empty());
}

TEST_F(XfoilButtonTest, SectionsXfoilCannotAnalyseNeverStartIt) {
    const fs::path marker = dir_ / "started";
    stand_in("touch '" + marker.string() + "'");
    window_.choose(window_.field("Mode"), "Curved profile (radius)");
    window_.settle();
    click();
    EXPECT_EQ(status(), "Geometria non valida");
    window_.choose(window_.field("Mode"), "Flat profile");
    window_.click(window_.by_text("Mirror Y axis"));
    window_.settle();
    click();
    EXPECT_EQ(status(), "Geometria non valida");
    window_.click(window_.by_text("Mirror Y axis"));
    window_.type(window_.field("Chord [mm]"), "0");
    window_.settle();
    click();
    EXPECT_EQ(status(), "Errore XFOIL");
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(window_.dialogs().calls.empty());  // the form's own message is shown nowhere
    expect_clean_idle();
}

TEST_F(XfoilButtonTest, AMissingXfoilThatCannotBeProvidedIsReportedOnce) {
    click();
    EXPECT_EQ(status(), "XFOIL non trovato");
    ASSERT_EQ(window_.dialogs().calls.size(), 1U);
    EXPECT_EQ(window_.dialogs().calls[0].kind, "error");
    expect_clean_idle();
}

// XFOIL on the system, but its copy into the program folder fails: the reason shows in an error box,
// then the status says that XFOIL is not there, and nothing is written elsewhere.
TEST_F(XfoilButtonTest, AFailedCopyOfTheSystemsXfoilShowsItsReasonInABox) {
    fw::testing::write_stand_in(system_xfoil_, "exit 0");
    const fs::path folder = window_.program_folder() / "xfoil";
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directory(elsewhere);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string reason;
        bool as_nobody;  // as a user who may not write the program folder
    };
    const std::vector<Case> cases{
        {"a FIFO in the xfoil folder's place", [&] { ASSERT_EQ(::mkfifo(folder.c_str(), 0644), 0); },
         "[Errno 20] Not a directory: '" + folder.string() + "'", false},
        {"the xfoil folder a link to another", [&] { fs::create_directory_symlink(elsewhere, folder); },
         "The XFOIL folder is a symbolic link", false},
        {"an xfoil folder the user may not write",
         [&] {
             fs::create_directory(folder);
             // Everything on the way may be read and searched by others.
             for (const fs::path& path : {window_.program_folder(), dir_.path(), system_xfoil_})
                 fs::permissions(path, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
         },
         "[Errno 13] Permission denied: '" + folder.string() + "'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        c.arrange();
        window_.dialogs().calls.clear();
        {
            const std::optional<AsNobody> user = c.as_nobody ? std::make_optional<AsNobody>() : std::nullopt;
            click();
        }
        EXPECT_EQ(status(), "XFOIL non trovato");
        const auto& calls = window_.dialogs().calls;
        EXPECT_EQ(calls.size(), 1U);
        const tk::RecordingDialogs::Call box = calls.empty() ? tk::RecordingDialogs::Call{} : calls.front();
        EXPECT_EQ(box.kind, "error");
        EXPECT_EQ(box.message.title, "Install failed");
        EXPECT_TRUE(box.message.message.starts_with("Unable to install XFOIL.\n\n")) << box.message.message;
        EXPECT_NE(box.message.message.find(c.reason), std::string::npos) << box.message.message;
        EXPECT_TRUE(fs::is_empty(elsewhere));
        expect_clean_idle();
    }
}

TEST_F(XfoilButtonTest, APresetFluidsFieldsShowTheRunsFluidAlsoWhenTheRunFails) {
    // The density field is found while the custom fluid shows it.
    window_.choose(window_.field("Fluid"), "custom");
    window_.settle();
    const std::string density = window_.field("Density [kg/m3]").cget("-textvariable").str();
    const std::string viscosity = window_.field("Viscosity [Pa*s]").cget("-textvariable").str();
    window_.choose(window_.field("Fluid"), "air");
    window_.type(window_.field("Temperature [C] (1-40)"), "15");
    set_angle("4");  // leaving the temperature field rewrites the fields too
    // Stale texts, as a script might leave them; nothing but a computation rewrites them.
    window_.interp().call({"set", density, "1"});
    window_.interp().call({"set", viscosity, "2"});
    window_.settle();
    ASSERT_EQ(window_.interp().call({"set", density}).str(), "1");
    click();
    EXPECT_EQ(status(), "XFOIL non trovato");
    // Air at 15 degrees, six significant digits.
    EXPECT_EQ(window_.interp().call({"set", density}).str(), "1.22501");
    EXPECT_EQ(window_.interp().call({"set", viscosity}).str(), "1.78938e-05");
}

TEST_F(XfoilButtonTest, AMissingXfoilIsProvidedWithoutAskingAndRun) {
    const std::vector<PolarRow> rows{{.alpha = 2.0, .cl = 0.3, .cd = 0.0, .cm = -0.01}};
    fw::testing::write_stand_in(system_xfoil_, fw::testing::write_polar_command(rows));
    set_angle("2");
    click();
    // A drag of zero shows as read; the held result is floored.
    EXPECT_EQ(status(), "XFOIL ok | alpha=2.00 | CL=0.300 CD=0.0000");
    EXPECT_TRUE(fs::exists(xfoil_exe()));
    EXPECT_TRUE(window_.dialogs().calls.empty());
    EXPECT_EQ(window_.shown(source_value()), "xfoil_live");
    expect_clean_idle();
}

TEST_F(XfoilButtonTest, ALibraryProfileIsRunAtItsStoredPolarsFlow) {
    struct Case {
        std::string source, profile, mach_line, ncrit_line;
    };
    const std::vector<Case> cases{
        {"Gen NACA4", "", "MACH 0.0000", "N 9.000"},
        {"Library Wing", "Clark Y", "MACH 0.1000", "N 5.000"},  // the first stored set
        {"Library Wing", "axb", "MACH 0.0000", "N 9.000"},      // no stored polars
    };
    const std::vector<PolarRow> rows{{.alpha = 0.0, .cl = 0.3, .cd = 0.01, .cm = 0.0}};
    const fs::path script = dir_ / "script.inp";
    stand_in("cat > '" + script.string() + "'\n" + fw::testing::write_polar_command(rows));
    set_angle("0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " " + c.profile);
        window_.click(window_.by_text(c.source));
        if (!c.profile.empty()) window_.choose(window_.field("Library profile"), c.profile);
        window_.settle();
        click();
        EXPECT_TRUE(status().starts_with("XFOIL ok")) << status();
        const std::string text = fw::testing::read_file(script);
        EXPECT_NE(text.find("\n" + c.mach_line + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\n" + c.ncrit_line + "\n"), std::string::npos) << text;
    }
}

TEST_F(XfoilButtonTest, AWindowClosedDuringARunLeavesNoChildAndNoScratchFolder) {
    stand_in("sleep 30");
    // The window goes at the first repaint of the run: the press leaves an idle callback that the
    // run's own repaint also runs.
    const tk::Interp& interp = window_.interp();
    const std::string close_when_idle = interp.command([&] { interp.call({"after", "idle", "destroy", "."}); });
    interp.call({"bind", button(), "<ButtonPress-1>", "+" + close_when_idle});
    window_.click(button());
    EXPECT_TRUE(fw::testing::no_child_left());
    EXPECT_TRUE(fs::is_empty(tmp_));
}

// Stand-ins a hostile user might put in XFOIL's place: each run ends with its status, the window
// idle, the memory and the temporary folder bounded, and nothing of XFOIL's left running.
TEST_F(XfoilButtonTest, HostileStandInsEndAsTheirStatusAndLeaveNothingBehind) {
    const std::vector<PolarRow> rows{{.alpha = 4.0, .cl = 0.5123, .cd = 0.01234, .cm = -0.0456}};
    const fs::path helpers = dir_ / "helpers";
    struct Case {
        const char* name;
        std::string stand_in;
        std::string status;
    };
    const std::vector<Case> cases{
        {"a FIFO for the polar", "mkfifo polar.txt", "Errore XFOIL"},
        {"an 8 GiB sparse polar", "truncate -s 8G polar.txt", "Errore XFOIL"},
        {"200 MB of output", "yes 0123456789 | head -c 200000000\n" + fw::testing::write_polar_command(rows),
         "XFOIL ok | alpha=4.00 | CL=0.512 CD=0.0123"},
        {"helpers in the group and out of it",
         "(sleep 300 & echo $! >> '" + helpers.string() + "')\n(setsid sleep 300 & echo $! >> '" + helpers.string() +
             "')\n" + fw::testing::write_polar_command(rows),
         "XFOIL ok | alpha=4.00 | CL=0.512 CD=0.0123"},
    };
    set_angle("4");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand_in(c.stand_in);
        std::uintmax_t most = 0;
        const auto watch = window_.watch_shown(
            status_label(), [&](const std::string&) { most = std::max(most, fw::testing::disk_usage(tmp_)); });
        const long long memory_before = fw::testing::peak_memory_bytes();
        const auto started = std::chrono::steady_clock::now();
        click();
        window_.stop_watching(status_label(), watch);
        EXPECT_EQ(status(), c.status);
        // Within the three attempts' limits (4 + 6 + 7.5 s), and far from them for these stand-ins.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_LT(fw::testing::peak_memory_bytes() - memory_before, 32LL << 20);
        EXPECT_LE(most, kXfoilLogMaxBytes + (1U << 20));
        expect_clean_idle();
    }
    const std::vector<long> pids = fw::testing::read_pids(helpers);
    EXPECT_EQ(pids.size(), 2U);
    for (const long pid : pids) EXPECT_TRUE(fw::testing::process_ends(pid)) << pid;
}

// A profile previewed from the library is analysed from the geometry cache: the database is not
// asked again, so the run goes ahead with the database file gone.
TEST_F(XfoilButtonTest, APreviewedLibraryProfileRunsWithTheDatabaseGone) {
    const std::vector<PolarRow> rows{{.alpha = 0.0, .cl = 0.3, .cd = 0.01, .cm = 0.0}};
    const fs::path section = dir_ / "profile.dat";
    stand_in("cp profile.dat '" + section.string() + "'\n" + fw::testing::write_polar_command(rows));
    set_angle("0");
    window_.click(window_.by_text("Library Wing"));
    window_.choose(window_.field("Library profile"), "NACA 0012");
    // The header above the plot names the previewed profile.
    const auto header_shows = [&](const std::string& name) {
        const auto labels = window_.all_of_class("TLabel");
        return std::any_of(labels.begin(), labels.end(), [&](const tk::Widget& l) { return window_.shown(l) == name; });
    };
    ASSERT_TRUE(window_.settle_until([&] { return header_shows("NACA 0012"); }));
    window_.settle();
    fs::rename(database(), dir_ / "moved.db");
    click();
    EXPECT_EQ(status(), "XFOIL ok | alpha=0.00 | CL=0.300 CD=0.0100");
    EXPECT_EQ(fw::testing::read_file(section).substr(0, 15), "BrenlowProfile\n");
    expect_clean_idle();
    // The database is really gone: a profile not previewed cannot be run.
    window_.choose(window_.field("Library profile"), "NACA 2412");
    click();
    EXPECT_EQ(status(), "Errore XFOIL");
}

// The built program as a process of its own, with a stand-in XFOIL that hangs. A signal asking it to
// end during a run ends the run as a closed window does (XFOIL, its helpers and the scratch folder
// gone), then the program with 128 + the signal's number; outside a run it has its usual effect.
TEST_F(XfoilButtonTest, ASignalDuringARunEndsItCleanlyAndThenTheProgram) {
    struct Case {
        int signal_number;
        bool during_run;
        int status;  // exit code, or minus the signal that ended the program
    };
    const std::vector<Case> cases{{SIGTERM, true, 128 + SIGTERM},
                                  {SIGINT, true, 128 + SIGINT},
                                  {SIGHUP, true, 128 + SIGHUP},
                                  {SIGTERM, false, -SIGTERM}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.signal_number) + (c.during_run ? " during a run" : " outside a run"));
        const fw::testing::ProgramFolder folder("xfoil_signal");
        fw::testing::write_text(folder.prog() / "database" / "airfoil.db", "present");  // no database question
        const fs::path helpers = folder.root() / "helpers";
        const fs::path scratch = folder.root() / "tmp";
        fs::create_directories(scratch);
        fs::create_directories(folder.prog() / "xfoil");
        fw::testing::write_stand_in(folder.prog() / "xfoil" / "xfoil", "sleep 300 & echo $! >> '" + helpers.string() +
                                                                           "'\n(setsid sleep 300 & echo $! >> '" +
                                                                           helpers.string() + "')\nwait");
        fw::testing::write_text(folder.root() / "in", "");
        ChildProcess program = spawn_process({folder.exe().string()}, {.stdin_path = folder.root() / "in",
                                                                       .stdout_path = folder.root() / "out",
                                                                       .stderr_path = folder.root() / "err",
                                                                       .working_dir = folder.work(),
                                                                       .extra_env = {{"TMPDIR", scratch.string()}}});
        const auto [name, button] = program_window(program);
        ASSERT_FALSE(name.empty()) << fw::testing::slurp(folder.root() / "err");
        if (c.during_run) {
            // Asynchronous: the run blocks the program until it ends.
            window_.interp().call({"send", "-async", name, button, "invoke"});
            window_.interp().update();  // the request leaves this program's X buffer
            ASSERT_TRUE(window_.settle_until([&] { return fw::testing::read_pids(helpers).size() == 2; }));
            ASSERT_FALSE(fs::is_empty(scratch));
        }
        ::kill(program.pid(), c.signal_number);
        EXPECT_EQ(program.wait_for(std::chrono::seconds(10)), c.status) << fw::testing::slurp(folder.root() / "err");
        for (const long pid : fw::testing::read_pids(helpers)) EXPECT_TRUE(fw::testing::process_ends(pid)) << pid;
        EXPECT_TRUE(fs::is_empty(scratch));
    }
}

TEST_F(XfoilButtonTest, RealXfoilOnNaca0012) {
    const fs::path xfoil = fw::testing::real_xfoil();
    if (xfoil.empty()) GTEST_SKIP() << "xfoil is not installed";
    fs::copy_file(xfoil, xfoil_exe());
    // Re = 9 km/h (2.5 m/s) x 0.1 m x 1 kg/m3 / 1e-06 Pa s = 250000.
    window_.type(window_.field("NACA profile"), "0012");
    set_angle("4");
    window_.choose(window_.field("Fluid"), "custom");
    window_.settle();
    window_.type(window_.field("Density [kg/m3]"), "1");
    window_.type(window_.field("Viscosity [Pa*s]"), "1e-06");
    window_.type(window_.field_in(window_.interp().root(), "Velocity [km/h]"), "9");
    window_.settle();
    click();
    ASSERT_TRUE(status().starts_with("XFOIL ok | alpha=4.00 | CL=")) << status();
    const double cl = status_figure("CL");
    const double cd = status_figure("CD");
    EXPECT_FALSE(forces().front().starts_with("~")) << forces().front();
    EXPECT_NEAR(cl, 0.55, 0.05);
    EXPECT_GT(cd, 0.005);
    EXPECT_LT(cd, 0.02);
    EXPECT_EQ(window_.shown(source_value()), "xfoil_live");
    expect_clean_idle();
    fw::testing::save_screenshot("xfoil_button_real", dir_.path());
}

}  // namespace
}  // namespace fw::gui
