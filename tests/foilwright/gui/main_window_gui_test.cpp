// The main window driven as a user would, under Xvfb (a 1920x1080 screen): recorded dialogs, a
// real fixture database, exported files read back by independent readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/number_text.hpp"
#include "core/process.hpp"
#include "core/xfoil_run.hpp"
#include "page_checks.hpp"
#include "support/gui_driver.hpp"
#include "support/test_support.hpp"
#include "xfoil_stand_in.hpp"

// After gtest: Xlib defines macros (None, Bool) that gtest's own names would collide with.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace fw::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The preview waits this long after the last key before it runs.
constexpr auto kPreviewDelay = 200ms;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> values_of(const tk::Widget& combobox) {
    return combobox.cget("-values").as_strings();
}

bool gridded(const tk::Widget& widget) {
    return widget.grid_info().has_value();
}

class MainWindowTest : public ::testing::Test {
protected:
    explicit MainWindowTest(MainWindowOptions options = {}) : window_(std::move(options)) {}

    MainWindowDriver window_;

    // The header's name of the profile and its status line, beside "Current profile".
    tk::Widget header_label(int line) const {
        return window_.after_caption(window_.interp().root(), "Current profile", line);
    }
    std::string header_profile() const { return window_.shown(header_label(1)); }
    std::string header_status() const { return window_.shown(header_label(2)); }

    // The velocity's entry, whose caption carries the speed unit.
    tk::Widget velocity_field() const {
        const tk::Widget root = window_.interp().root();
        return window_.field_in(root, window_.shown(window_.showing(root, "Velocity [")));
    }

    // A stand-in XFOIL in the program folder, answering with a polar of one row, run from the XFOIL
    // row until its result is in force; returns the badge naming the coefficients' source.
    tk::Widget hold_xfoil_result() {
        fs::create_directories(window_.scratch("xfoil"));
        fs::copy_file(built_preload_library(), window_.scratch(std::string(kXfoilPreloadFileName)));
        const std::vector<PolarRow> rows{{.alpha = 0.0, .cl = 0.5, .cd = 0.008, .cm = -0.05}};
        write_stand_in(window_.scratch("xfoil") / "xfoil", write_polar_command(rows));
        window_.type(window_.field("Rotation [deg]"), "0");
        window_.settle();
        const tk::Widget source = window_.showing(window_.interp().root(), "library");
        window_.click(window_.by_text("XFOIL Simulation"));
        EXPECT_TRUE(window_.settle_until([&] { return window_.shown(source) == "xfoil_live"; }));
        return source;
    }
    tk::Widget xfoil_status() const { return window_.showing(window_.interp().root(), "XFOIL override"); }

    std::string preview_text() const { return window_.by_class("Text").call({"get", "1.0", "end-1c"}).str(); }
    std::string clipboard() const { return window_.interp().call({"clipboard", "get"}).str(); }

    tk::Widget plot_canvas() const {
        const auto canvases = window_.all_of_class_in(window_.by_text("Live Profile"), "Canvas");
        EXPECT_EQ(canvases.size(), 1U);
        return canvases.empty() ? tk::Widget() : canvases.front();
    }
    std::vector<std::string> canvas_texts() const {
        std::vector<std::string> texts;
        for (const auto& item : window_.canvas_items(plot_canvas())) {
            if (item.type == "text") texts.push_back(item.text);
        }
        return texts;
    }
    std::size_t canvas_lines() const {
        std::size_t lines = 0;
        for (const auto& item : window_.canvas_items(plot_canvas())) lines += item.type == "line" ? 1 : 0;
        return lines;
    }
    // The combobox that offers this value.
    tk::Widget combobox_offering(const std::string& value) const {
        std::vector<tk::Widget> found;
        for (const tk::Widget& w : window_.all_of_class("TCombobox")) {
            const auto values = values_of(w);
            if (std::find(values.begin(), values.end(), value) != values.end()) found.push_back(w);
        }
        EXPECT_EQ(found.size(), 1U) << value;
        return found.empty() ? tk::Widget() : found.front();
    }
    // The slider that runs over this range.
    tk::Widget scale_from_to(double from, double to) const {
        std::vector<tk::Widget> found;
        for (const tk::Widget& w : window_.all_of_class("Scale")) {
            if (std::stod(w.cget("-from").str()) == from && std::stod(w.cget("-to").str()) == to) found.push_back(w);
        }
        EXPECT_EQ(found.size(), 1U) << from << ".." << to;
        return found.empty() ? tk::Widget() : found.front();
    }
    int slider_value(const tk::Widget& scale) const { return std::stoi(scale.call({"get"}).str()); }

    std::vector<tk::RecordingDialogs::Call> boxes() {
        std::vector<tk::RecordingDialogs::Call> calls;
        for (const auto& call : window_.dialogs().calls) {
            if (call.kind != "save_file") calls.push_back(call);
        }
        return calls;
    }
    tk::SaveFileRequest last_save_request() { return window_.dialogs().calls_of("save_file").back().save_file; }

    // Opens the advanced options window, lets `use` work in it, and closes it again.
    template <typename Use>
    void in_advanced_options(Use use) {
        window_.click(window_.by_text("Advanced options"));
        const auto top = window_.await_toplevel("Advanced options");
        ASSERT_TRUE(top);
        use(*top);
        window_.close_window(*top);
        window_.settle();
    }

    // A child's output goes to files, so the test's own standard error stays its own.
    SpawnOptions quiet() const {
        return SpawnOptions{.stdout_path = window_.scratch("child.out"), .stderr_path = window_.scratch("child.err")};
    }
};

TEST_F(MainWindowTest, OpensSizedAndTitledWithTheFirstPreview) {
    window_.settle();
    const tk::Widget root = window_.interp().root();
    EXPECT_EQ(root.wm("title").str(), "Foilwright");
    EXPECT_EQ(root.wm("geometry").str(), "1880x1000+20+40");
    EXPECT_EQ(root.wm("minsize").str(), "1160 680");
    EXPECT_EQ(header_profile(), "NACA 2412");
    EXPECT_EQ(header_status(), "Flat profile | chord 100 mm | span 200 mm");
    EXPECT_EQ(window_.shown(window_.readout("Mode")), "Flat");
    EXPECT_EQ(window_.shown(window_.readout("Points")), "201");
    EXPECT_EQ(window_.shown(window_.readout("Format")), "XYZ");
    const auto lines = lines_of(preview_text());
    ASSERT_EQ(lines.size(), 201U);
    EXPECT_EQ(lines.front(), "0.100000\t0\t0");
    // Water at 50 km/h on 100 x 200 mm with the NACA 2412's CL of 0.2266 at no angle:
    // 0.5 * 998.234 * 13.889^2 * 0.02 * 0.2266 N = 436.3 N, 44.5 kg.
    EXPECT_EQ(window_.shown(window_.readout("Lift [kg]")), "~44.5");
    EXPECT_EQ(window_.interp().call({"ttk::style", "theme", "use"}).str(), "clam");
    EXPECT_EQ(values_of(window_.field("Mode")), (std::vector<std::string>{"Flat profile", "Curved profile (radius)"}));
    EXPECT_EQ(values_of(window_.field("Curvature")), (std::vector<std::string>{"convex", "concave"}));
    EXPECT_EQ(values_of(window_.field("Fluid")), (std::vector<std::string>{"air", "water", "salt water", "custom"}));
    EXPECT_EQ(window_.shown(window_.field("Fluid")), "water");
    EXPECT_TRUE(window_.showing(root, "Velocity [km/h]"));
    EXPECT_EQ(window_.shown(window_.showing(window_.by_text("Estimated Forces"), "Lift [")), "Lift [kg]");
    // The library list comes from the database, sorted without case; the NACA source disables it.
    const tk::Widget library = window_.field("Library profile");
    EXPECT_EQ(values_of(library), (std::vector<std::string>{"axb", "Clark Y", "clark z", "NACA 0012", "NACA 2412"}));
    EXPECT_TRUE(library.instate("disabled"));
    EXPECT_GT(canvas_lines(), 0U);
    in_advanced_options(
        [&](const tk::Widget& top) { EXPECT_EQ(window_.shown(window_.field_in(top, "Theme")), "Quarro Dark"); });
    // The water's figures at 20 C fill the custom fluid's entries when they show.
    window_.choose(window_.field("Fluid"), "custom");
    window_.settle();
    EXPECT_EQ(window_.shown(window_.field("Density [kg/m3]")), "998.234");
    EXPECT_EQ(window_.shown(window_.field("Viscosity [Pa*s]")), "0.00100175");
}

// The number of values of the window manager's icon property of a top-level, which Tk sets on the
// wrapper window around it.
unsigned long net_wm_icon_length(const tk::Widget& toplevel) {
    Display* display = XOpenDisplay(nullptr);
    Window root = 0, wrapper = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, static_cast<Window>(std::stoul(toplevel.winfo("id").str(), nullptr, 16)), &root, &wrapper,
               &children, &count);
    if (children) XFree(children);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, wrapper, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL,
                       &type, &format, &items, &remaining, &data);
    if (data) XFree(data);
    XCloseDisplay(display);
    return items;
}

TEST_F(MainWindowTest, IconComesFromTheProgramFolder) {
    // Width, height and the pixels of images/ico.png.
    EXPECT_GT(net_wm_icon_length(window_.interp().root()), 2U);
}

TEST_F(MainWindowTest, TypingACodeUpdatesHeaderTextAndOutlineOnceAfterTheDelay) {
    window_.settle();
    // Every write of the header's status line is a preview shown.
    int previews = 0;
    std::chrono::steady_clock::time_point previewed;
    const tk::Widget status = header_label(2);
    const std::string count = status.command_args([&](const std::vector<std::string>&) {
        ++previews;
        previewed = std::chrono::steady_clock::now();
    });
    const std::string variable = "::" + status.cget("-textvariable").str();
    window_.interp().call({"trace", "add", "variable", variable, "write", count});
    const tk::Widget code = window_.field("NACA profile");
    window_.type(code, "0");
    window_.type(code, "00");
    window_.type(code, "0012");
    const auto typed = std::chrono::steady_clock::now();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(header_profile(), "NACA 2412");
    window_.settle();
    // One preview for the burst, no sooner than the delay after the last key.
    EXPECT_EQ(previews, 1);
    EXPECT_GE(previewed - typed, kPreviewDelay);
    window_.interp().call({"trace", "remove", "variable", variable, "write", count});  // the counters end here
    EXPECT_EQ(header_profile(), "NACA 0012");
    EXPECT_EQ(slider_value(window_.below("Camber")), 0);
    EXPECT_EQ(slider_value(window_.below("Pos")), 0);
    EXPECT_EQ(slider_value(window_.below("Thickness")), 12);
    // A symmetric section: the second point mirrors the last but one.
    const auto lines = lines_of(preview_text());
    ASSERT_EQ(lines.size(), 201U);
    EXPECT_EQ(lines[1].substr(0, lines[1].find('\t')), lines[199].substr(0, lines[199].find('\t')));
    EXPECT_GT(canvas_lines(), 0U);
}

TEST_F(MainWindowTest, AnyScheduledUpdateDropsTheXfoilOverride) {
    const tk::Widget source = hold_xfoil_result();
    // 0.5 * 998.234 * 13.889^2 * 0.02 * 0.5 N = 962.8 N, 98.2 kg, no longer an estimate.
    EXPECT_EQ(window_.shown(window_.readout("Lift [kg]")), "98.2");

    window_.type(velocity_field(), "40");
    const tk::Widget status = xfoil_status();
    EXPECT_EQ(window_.shown(status), "XFOIL override cleared (input changed)");
    window_.settle();
    EXPECT_EQ(window_.shown(source), "library");
    // The library's CL again, at 40 km/h: 0.5 * 998.234 * 11.111^2 * 0.02 * 0.2266 N = 279.3 N, 28.5 kg.
    EXPECT_EQ(window_.shown(window_.readout("Lift [kg]")), "~28.5");
    // Nothing held: the status line stays as it is.
    window_.type(velocity_field(), "41");
    window_.settle();
    EXPECT_EQ(window_.shown(status), "XFOIL override cleared (input changed)");
}

TEST_F(MainWindowTest, ASectionChangePreviewedAtOnceDropsTheXfoilOverride) {
    const tk::Widget source = hold_xfoil_result();
    window_.click(window_.by_text("Mirror X axis"));
    EXPECT_EQ(window_.shown(xfoil_status()), "XFOIL override cleared (input changed)");
    EXPECT_EQ(window_.shown(source), "library");
}

TEST_F(MainWindowTest, SpinBoxTextIsNormalisedWhenTheLoopIsIdle) {
    window_.click(window_.by_text("Advanced options"));
    const auto top = window_.await_toplevel("Advanced options");
    ASSERT_TRUE(top);
    const tk::Widget camber = window_.field_in(*top, "Camber");
    const tk::Widget code = window_.field_in(*top, "NACA code");
    // Keys only: the loop has not been idle yet.
    camber.focus_force();
    camber.call({"delete", 0, "end"});
    for (const char* key : {"1", "5"}) {
        camber.event_generate("<KeyPress>", {"-keysym", key});
        camber.event_generate("<KeyRelease>", {"-keysym", key});
    }
    EXPECT_EQ(window_.shown(camber), "15");
    EXPECT_EQ(window_.shown(code), "2412");
    window_.interp().update();
    EXPECT_EQ(window_.shown(camber), "9");
    EXPECT_EQ(window_.shown(code), "9412");
    EXPECT_EQ(slider_value(window_.below("Camber")), 9);
    window_.close_window(*top);
}

TEST_F(MainWindowTest, DigitSlidersRewriteTheCodeAndTypedCodesMoveThem) {
    const tk::Widget code = window_.field("NACA profile");
    window_.type(code, "2012");
    EXPECT_EQ(window_.shown(code), "2112");
    EXPECT_EQ(slider_value(window_.below("Pos")), 1);
    // The camber slider moved by the user from 0 with the position at 0.
    window_.type(code, "0012");
    window_.slide_to(window_.below("Camber"), 3);
    EXPECT_EQ(window_.shown(code), "3112");
    EXPECT_EQ(slider_value(window_.below("Pos")), 1);
    // The thickness slider's end, moved by the user.
    window_.slide_to(window_.below("Thickness"), 40);
    EXPECT_EQ(window_.shown(code), "3140");
    // Spaces around a valid code stay: the digits follow, the text is not rewritten.
    window_.type(code, " 2412 ");
    window_.settle();
    EXPECT_EQ(window_.shown(code), " 2412 ");
    EXPECT_EQ(slider_value(window_.below("Thickness")), 12);
}

TEST_F(MainWindowTest, InvalidChordShowsItsSentenceInThePlotArea) {
    window_.type(window_.field("Chord [mm]"), "0");
    window_.settle();
    EXPECT_EQ(header_profile(), "Profile");
    EXPECT_EQ(header_status(), "Check the current inputs");
    EXPECT_EQ(window_.shown(window_.readout("Points")), "-");
    EXPECT_EQ(preview_text(), "");
    EXPECT_EQ(canvas_texts(), std::vector<std::string>{"Chord must be greater than zero."});
    EXPECT_TRUE(window_.dialogs().calls.empty());
    // The estimate follows the chord: no chord, no lift.
    EXPECT_EQ(window_.shown(window_.readout("Lift [kg]")), "-");
}

TEST_F(MainWindowTest, SlidersNeverRewriteWhatIsTyped) {
    window_.settle();
    const tk::Widget angle = window_.field("Rotation [deg]");
    const tk::Widget rotation = window_.below("Rotation [deg]");
    for (const char* typed : {"-370", "12,", ""}) {
        window_.type(angle, typed);
        EXPECT_EQ(window_.shown(angle), typed);
    }
    window_.type(angle, "12,5");
    EXPECT_EQ(window_.shown(angle), "12,5");
    EXPECT_NEAR(std::stod(rotation.call({"get"}).str()), 12.5, 0.5);
    window_.settle();
    EXPECT_EQ(window_.shown(angle), "12,5");
    // A move by the user writes the value, as the slider shows it, into the entry.
    window_.slide_to(rotation, -20);
    EXPECT_EQ(window_.shown(angle), "-20");
    window_.type(angle, "0");
    window_.slide_to(window_.below("Chord [mm]"), 250);
    EXPECT_EQ(window_.shown(window_.field("Chord [mm]")), "250");
    window_.settle();
    // The estimate takes the chord too: 250 x 200 mm, 2.5 times the 44.5 kg of 100 mm.
    EXPECT_EQ(window_.shown(window_.readout("Lift [kg]")), "~111.2");
}

TEST_F(MainWindowTest, ASliderMovedToAnEndWritesThatEndWhateverWasTyped) {
    struct Case {
        const char* caption;
        const char* typed;
        const char* key;
        const char* end;
    };
    const std::vector<Case> cases{
        {"Chord [mm]", "2500", "End", "2000"},    {"Chord [mm]", "5", "Home", "10"},
        {"Span [mm]", "6000", "End", "5000"},     {"Rotation [deg]", "90", "End", "60"},
        {"Rotation [deg]", "-90", "Home", "-60"},
    };
    for (const Case& c : cases) {
        const tk::Widget entry = window_.field(c.caption);
        window_.type(entry, c.typed);
        window_.press(window_.below(c.caption), c.key);  // Tk runs the slider's command at its redraw
        EXPECT_EQ(window_.shown(entry), c.end) << c.typed;
    }
    window_.settle();
    EXPECT_EQ(header_status(), "Flat profile | chord 10 mm | span 5000 mm");
}

TEST_F(MainWindowTest, AUserMoveRightAfterAUnitChangeIsWritten) {
    const tk::Widget velocity = scale_from_to(1, 300);
    // 50 km/h lies in the m/s range too: the finer step moves nothing, so Tk owes no report.
    in_advanced_options([&](const tk::Widget& top) { window_.choose(window_.field_in(top, "Speed unit"), "m/s"); });
    EXPECT_EQ(window_.shown(velocity_field()), "13.89");
    window_.slide_to(velocity, 20);
    EXPECT_EQ(window_.shown(velocity_field()), "20.0");
}

TEST_F(MainWindowTest, CurvedModeEnablesTheCurvatureInputs) {
    const tk::Widget radius = window_.field("Radius [mm]");
    const tk::Widget direction = window_.field("Curvature");
    EXPECT_TRUE(radius.instate("disabled"));
    EXPECT_TRUE(direction.instate("disabled"));
    window_.choose(window_.field("Mode"), "Curved profile (radius)");
    EXPECT_FALSE(radius.instate("disabled"));
    EXPECT_TRUE(direction.instate("readonly"));
    EXPECT_FALSE(direction.instate("disabled"));
    // A discrete change previews at once.
    EXPECT_EQ(header_status(), "Curved profile | chord 100 mm | span 200 mm");
    window_.choose(window_.field("Mode"), "Flat profile");
    EXPECT_TRUE(radius.instate("disabled"));
}

// The trailing edge, the first point of the text, as x and y in metres.
struct Point {
    double x = 0.0, y = 0.0;
};

Point first_point(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    const std::size_t tab = line.find('\t');
    const std::size_t second_tab = line.find('\t', tab + 1);
    return {read_double(line.substr(0, tab)).value_or(std::nan("")),
            read_double(line.substr(tab + 1, second_tab - tab - 1)).value_or(std::nan(""))};
}

TEST_F(MainWindowTest, TheCurvatureBendsALibraryProfileTheSameWayAsANacaSection) {
    // A curved section keeps its chord developed along an arc that leaves the leading edge along
    // the x axis: with a radius of 200 mm the 100 mm chord's trailing edge ends up at
    // (0.2 sin 0.5, 0.2 (1 - cos 0.5)) m, above the axis for a convex section and below it for a
    // concave one. The stored NACA 2412 closes in a sharp trailing edge; the generated one has a
    // thickness of a tenth of a millimetre there.
    const double across = 0.2 * std::sin(0.5);
    const double rise = 0.2 * (1.0 - std::cos(0.5));
    struct Case {
        const char* source;  // the button that picks it
        const char* direction;
        double sign;
        double tolerance;
    };
    const std::vector<Case> cases{
        {"Gen NACA4", "convex", 1.0, 2e-4},
        {"Gen NACA4", "concave", -1.0, 2e-4},
        {"Library Wing", "convex", 1.0, 1e-6},
        {"Library Wing", "concave", -1.0, 1e-6},
    };
    window_.choose(window_.field("Mode"), "Curved profile (radius)");
    window_.type(window_.field("Radius [mm]"), "200");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + ", " + c.direction);
        window_.click(window_.by_text(c.source));
        if (std::string(c.source) == "Library Wing") window_.choose(window_.field("Library profile"), "NACA 2412");
        window_.choose(window_.field("Curvature"), c.direction);
        window_.settle();
        ASSERT_EQ(header_status(), "Curved profile | chord 100 mm | span 200 mm");
        const Point edge = first_point(preview_text());
        EXPECT_NEAR(edge.x, across, c.tolerance);
        EXPECT_NEAR(edge.y, c.sign * rise, c.tolerance);
    }
}

// The lowest and highest z of an STL file, as admesh reads it.
std::pair<double, double> stl_z_extent(const std::string& admesh_report) {
    const auto value_after = [&](const std::string& name) {
        const std::size_t at = admesh_report.find(name);
        if (at == std::string::npos) return std::nan("");
        const std::size_t from = at + name.size();
        return read_double(admesh_report.substr(from, admesh_report.find_first_of(",\n", from) - from))
            .value_or(std::nan(""));
    };
    return {value_after("Min Z ="), value_after("Max Z =")};
}

TEST_F(MainWindowTest, SpanTypedInAdvancedOptionsReachesThePreviewAndTheStl) {
    window_.settle();
    ASSERT_EQ(header_status(), "Flat profile | chord 100 mm | span 200 mm");
    in_advanced_options([&](const tk::Widget& top) {
        window_.type(window_.field_in(top, "Span [mm]"), "350");
        window_.settle();
        EXPECT_EQ(header_status(), "Flat profile | chord 100 mm | span 350 mm");
    });
    EXPECT_EQ(window_.shown(window_.field("Span [mm]")), "350");
    // The wing is extruded along z by the span, in metres.
    const fs::path stl = window_.scratch("span.stl");
    window_.dialogs().save_file_answers.push_back(stl);
    window_.click(window_.by_text("STL"));
    ASSERT_EQ(window_.dialogs().calls.back().kind, "info") << window_.dialogs().calls.back().message.message;
    ASSERT_EQ(run_process({"admesh", stl.string()}, quiet()), 0);
    EXPECT_EQ(stl_z_extent(read_file(window_.scratch("child.out"))), std::make_pair(0.0, 0.35));
}

TEST_F(MainWindowTest, EachFieldOfAdvancedOptionsTypedIntoShowsItsEffect) {
    struct Case {
        const char* caption;
        const char* typed;
        std::function<std::string()> seen;
        const char* expected;
    };
    const auto first_line = [&] { return lines_of(preview_text()).front(); };
    // One after the other on the same section, each on top of the rows before it.
    const std::vector<Case> cases{
        {"NACA code", "4415", [&] { return header_profile(); }, "NACA 4415"},
        {"Chord [mm]", "150", [&] { return header_status(); }, "Flat profile | chord 150 mm | span 200 mm"},
        {"Span [mm]", "350", [&] { return header_status(); }, "Flat profile | chord 150 mm | span 350 mm"},
        {"Points/side", "50", [&] { return window_.shown(window_.readout("Points")); }, "101"},
        {"Decimals", "3", first_line, "0.150\t0\t0"},
        // Clockwise: the trailing edge goes to (0.15 cos 30, -0.15 sin 30) m.
        {"Rotation [deg]", "30", first_line, "0.130\t-0.075\t0"},
        // Bent first on an arc of 150 mm, (0.15 sin 1, 0.15 (1 - cos 1)) m, then turned by 30 degrees.
        {"Radius [mm]", "150", first_line, "0.144\t-0.003\t0"},
    };
    window_.settle();
    in_advanced_options([&](const tk::Widget& top) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.caption);
            // The radius acts on a curved section only.
            if (std::string(c.caption) == "Radius [mm]")
                window_.choose(window_.field_in(top, "Mode"), "Curved profile (radius)");
            window_.type(window_.field_in(top, c.caption), c.typed);
            window_.settle();
            EXPECT_EQ(c.seen(), c.expected);
        }
    });
}

TEST_F(MainWindowTest, FlightEstimateShowsItsEssentialRowsAndTheCustomFluidEntries) {
    window_.settle();
    const tk::Widget fluid = window_.field("Fluid");
    const tk::Widget frame(window_.interp(), fluid.grid_info()->in);
    EXPECT_TRUE(gridded(window_.field("Temperature [C] (1-40)")));
    EXPECT_TRUE(gridded(scale_from_to(1, 300)));
    // Fluid, velocity, temperature and the slider: seven gridded, nothing of the rest.
    EXPECT_EQ(frame.grid_slaves().size(), 7U);
    window_.choose(fluid, "custom");
    const tk::Widget density = window_.field("Density [kg/m3]");
    EXPECT_TRUE(gridded(density));
    EXPECT_TRUE(gridded(window_.field("Viscosity [Pa*s]")));
    EXPECT_FALSE(density.instate("disabled"));
    window_.type(density, "1000");
    EXPECT_EQ(window_.shown(density), "1000");
    window_.choose(fluid, "air");
    EXPECT_FALSE(gridded(density));
    EXPECT_TRUE(density.instate("disabled"));
}

TEST_F(MainWindowTest, LibrarySourceHidesTheNacaControlsAndRestoresThemExactly) {
    const std::vector<tk::Widget> naca_only{window_.by_text("NACA profile"),
                                            window_.field("NACA profile"),
                                            window_.by_text("Camber | camber position | thickness"),
                                            window_.by_text("Camber"),
                                            window_.by_text("Pos"),
                                            window_.by_text("Thickness"),
                                            window_.below("Camber"),
                                            window_.below("Pos"),
                                            window_.below("Thickness")};
    std::vector<tk::GridInfo> before;
    for (const tk::Widget& w : naca_only) before.push_back(w.grid_info().value());
    const tk::Widget library = window_.field("Library profile");
    window_.click(window_.by_text("Library Wing"));
    window_.choose(library, "NACA 2412");
    window_.settle();
    EXPECT_EQ(header_profile(), "NACA 2412");
    EXPECT_EQ(window_.shown(window_.readout("Points")), "5");  // the stored outline is closed already
    EXPECT_EQ(lines_of(preview_text()).front(), "0.100000\t0\t0");
    for (const tk::Widget& w : naca_only) EXPECT_FALSE(gridded(w)) << w.path();
    EXPECT_TRUE(library.instate("readonly"));
    window_.click(window_.by_text("Gen NACA4"));
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(naca_only[i].grid_info(), before[i]) << i;
    EXPECT_TRUE(library.instate("disabled"));
}

// A database without profiles: the library list has nothing to select.
class EmptyLibraryTest : public MainWindowTest {
protected:
    EmptyLibraryTest() : MainWindowTest(MainWindowOptions{.extra_sql = "DELETE FROM airfoils;"}) {}
};

TEST_F(EmptyLibraryTest, LibraryWithoutSelectionShowsItsSentence) {
    ASSERT_EQ(window_.shown(window_.field("Library profile")), "");
    window_.click(window_.by_text("Library Wing"));
    window_.settle();
    EXPECT_EQ(header_status(), "Check the current inputs");
    EXPECT_EQ(canvas_texts(), std::vector<std::string>{"Select a library profile."});
}

TEST_F(MainWindowTest, ExportsEachFormatThroughTheSaveDialog) {
    struct Case {
        std::string button;
        std::string file;
        std::string title;
        std::string type_label;
        std::string success;
    };
    const std::vector<Case> cases{
        {"PTS", "NACA2412.pts", "Save .pts file", "PTS files", "File saved successfully:\n"},
        {"CSV", "NACA2412.csv", "Save .csv file", "CSV files", "CSV saved successfully:\n"},
        {"DXF", "NACA2412.dxf", "Save .dxf file", "DXF files", "DXF saved successfully:\n"},
        {"STL", "NACA2412.stl", "Save .stl file", "STL files", "STL saved successfully:\n"},
    };
    for (const Case& c : cases) {
        const auto path = window_.scratch(c.file);
        window_.dialogs().save_file_answers.push_back(path);
        window_.click(window_.by_text(c.button));
        const tk::SaveFileRequest request = last_save_request();
        EXPECT_EQ(request.title, c.title);
        EXPECT_EQ(request.initial_file, c.file);
        ASSERT_EQ(request.file_types.size(), 2U);
        EXPECT_EQ(request.file_types[0].label, c.type_label);
        EXPECT_EQ(request.file_types[1].patterns, std::vector<std::string>{"*"});
        const auto info = window_.dialogs().calls.back();
        EXPECT_EQ(info.kind, "info") << c.file << ": " << info.message.message;
        EXPECT_EQ(info.message.title, "Saved");
        EXPECT_EQ(info.message.message, c.success + path.string());
    }
    const auto pts = lines_of(read_file(window_.scratch("NACA2412.pts")));
    ASSERT_EQ(pts.size(), 201U);
    EXPECT_EQ(pts.front(), "0.100000\t0\t0");
    EXPECT_EQ(lines_of(read_file(window_.scratch("NACA2412.csv"))).front(), "0.100000,0,0");
    const std::string audit =
        "import ezdxf,sys\nd=ezdxf.readfile(sys.argv[1])\na=d.audit()\ne=list(d.modelspace())\n"
        "sys.exit(0 if not a.has_errors and len(e)==1 and e[0].dxftype()=='SPLINE' and e[0].closed else 1)";
    EXPECT_EQ(run_process({"/usr/bin/python3", "-c", audit, window_.scratch("NACA2412.dxf").string()}, quiet()), 0);
    EXPECT_EQ(run_process({"admesh", window_.scratch("NACA2412.stl").string()},
                          SpawnOptions{.stdout_path = window_.scratch("admesh.out"),
                                       .stderr_path = window_.scratch("admesh.err")}),
              0);
    EXPECT_NE(read_file(window_.scratch("admesh.out")).find("Number of facets"), std::string::npos);
    EXPECT_EQ(read_file(window_.scratch("NACA2412.stl")).rfind("solid NACA2412\n", 0), 0U);
}

TEST_F(MainWindowTest, TwoColumnFormatsAndThePolyline) {
    in_advanced_options([&](const tk::Widget& top) {
        window_.choose(window_.field_in(top, "PTS format"), "xy");
        window_.choose(window_.field_in(top, "CSV format"), " XY ");
        window_.choose(window_.field_in(top, "DXF entity"), "polyline");
    });
    for (const char* name : {"two.pts", "two.csv", "poly.dxf"})
        window_.dialogs().save_file_answers.push_back(window_.scratch(name));
    for (const char* button : {"PTS", "CSV", "DXF"}) window_.click(window_.by_text(button));
    EXPECT_EQ(lines_of(read_file(window_.scratch("two.pts"))).front(), "0.100000\t0");
    EXPECT_EQ(lines_of(read_file(window_.scratch("two.csv"))).front(), "0.100000,0");
    // The point preview, drawn afresh for a copy, shows the PTS layout too.
    window_.click(window_.by_text("Copy"));
    EXPECT_EQ(lines_of(preview_text()).front(), "0.100000\t0");
    EXPECT_EQ(window_.shown(window_.readout("Format")), "XY");
    const std::string check =
        "import ezdxf,sys\ne=list(ezdxf.readfile(sys.argv[1]).modelspace())\n"
        "sys.exit(0 if len(e)==1 and e[0].dxftype()=='LWPOLYLINE' and e[0].closed else 1)";
    EXPECT_EQ(run_process({"/usr/bin/python3", "-c", check, window_.scratch("poly.dxf").string()}, quiet()), 0);
}

TEST_F(MainWindowTest, SaveFailuresAndCancel) {
    // Cancelled: nothing written, no box.
    window_.click(window_.by_text("PTS"));
    EXPECT_TRUE(boxes().empty());
    // A folder that does not exist: the error box, never the success box.
    window_.dialogs().save_file_answers.push_back(window_.scratch("missing") / "a.stl");
    window_.click(window_.by_text("STL"));
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes().back().kind, "error");
    EXPECT_EQ(boxes().back().message.title, "Error");
    // A folder where the file should go: the error box, and the folder stays as it was.
    fs::create_directories(window_.scratch("taken.pts") / "inside");
    window_.dialogs().save_file_answers.push_back(window_.scratch("taken.pts"));
    window_.click(window_.by_text("PTS"));
    ASSERT_EQ(boxes().size(), 2U);
    EXPECT_EQ(boxes().back().kind, "error");
    EXPECT_TRUE(fs::is_directory(window_.scratch("taken.pts") / "inside"));
    // An invalid form fails before the dialog opens.
    window_.type(window_.field("Chord [mm]"), "0");
    const std::size_t dialogs_before = window_.dialogs().calls_of("save_file").size();
    window_.click(window_.by_text("CSV"));
    EXPECT_EQ(window_.dialogs().calls_of("save_file").size(), dialogs_before);
    EXPECT_EQ(boxes().back().message.message, "Chord must be greater than zero.");
    EXPECT_FALSE(fs::exists(window_.scratch("missing")));
}

TEST_F(MainWindowTest, CopyFillsTheClipboardWithTheCurrentText) {
    window_.type(window_.field("NACA profile"), "4415");  // still pending when Copy is pressed
    window_.click(window_.by_text("Copy"));
    // Copy ran the pending preview at once: the header and the text show the new code already.
    EXPECT_EQ(header_profile(), "NACA 4415");
    const std::string copied = clipboard();
    EXPECT_EQ(copied, preview_text());
    EXPECT_EQ(window_.dialogs().calls.back().message.title, "Copied");
    EXPECT_EQ(window_.dialogs().calls.back().message.message, "Preview copied to clipboard.");
    window_.settle();
    EXPECT_EQ(clipboard(), preview_text());  // the delayed run, if any, drew the same
    // With an invalid form the clipboard keeps its text.
    window_.type(window_.field("Span [mm]"), "-5");
    window_.click(window_.by_text("Copy"));
    EXPECT_EQ(window_.dialogs().calls.back().kind, "warning");
    EXPECT_EQ(window_.dialogs().calls.back().message.message, "No preview text is available to copy.");
    EXPECT_EQ(clipboard(), copied);
}

TEST_F(MainWindowTest, ThemeByKeyLabelOrDefault) {
    const auto kpi_colour = [&] {
        return window_.interp().call({"ttk::style", "lookup", "KPIValue.TLabel", "-foreground"}).str();
    };
    const std::string dark = kpi_colour();
    in_advanced_options([&](const tk::Widget& top) {
        const tk::Widget theme = window_.field_in(top, "Theme");
        window_.choose(theme, "Light");
        EXPECT_EQ(window_.shown(theme), "Light");
        EXPECT_EQ(kpi_colour(), "#16825d");
        // A name no theme has falls back to the first theme.
        window_.choose(theme, "no such theme");
        EXPECT_EQ(window_.shown(theme), "Quarro Dark");
        EXPECT_EQ(kpi_colour(), dark);
    });
}

TEST_F(MainWindowTest, ViewSwitchDrawsTheWingAndBack) {
    window_.settle();
    const tk::Widget view = combobox_offering("3D");
    const std::size_t flat_lines = canvas_lines();
    window_.choose(view, "3D");
    window_.settle();
    // The wing's surface is drawn as many more lines than the section's outline.
    const std::size_t wing_lines = canvas_lines();
    EXPECT_GT(wing_lines, 2 * flat_lines);
    EXPECT_EQ(header_profile(), "NACA 2412");
    // An error always shows on 2-D axes; the next good preview returns to the chosen view.
    window_.type(window_.field("Span [mm]"), "0");
    window_.settle();
    EXPECT_EQ(canvas_texts(), std::vector<std::string>{"Span must be greater than zero."});
    window_.type(window_.field("Span [mm]"), "200");
    window_.settle();
    EXPECT_EQ(canvas_lines(), wing_lines);
    window_.choose(view, "2D");
    window_.settle();
    EXPECT_EQ(canvas_lines(), flat_lines);
}

TEST_F(MainWindowTest, WheelOverThePlotZoomsTheSection) {
    window_.settle();
    const tk::Widget canvas = plot_canvas();
    // The section's outline is the line with the most points; its width on the canvas grows when zoomed in.
    const auto outline_width = [&] {
        std::vector<double> widest;
        for (const auto& item : window_.canvas_items(canvas)) {
            if (item.type == "line" && item.coords.size() > widest.size()) widest = item.coords;
        }
        double low = 1e9, high = -1e9;
        for (std::size_t i = 0; i < widest.size(); i += 2) {
            low = std::min(low, widest[i]);
            high = std::max(high, widest[i]);
        }
        return high - low;
    };
    const double before = outline_width();
    ASSERT_GT(before, 0);
    window_.wheel(canvas, -1);
    window_.settle();
    EXPECT_GT(outline_width(), before * 1.05);
}

// The canvas that carries and scrolls the whole window, in the frame that fills the root window.
tk::Canvas page_canvas(const MainWindowDriver& window) {
    const tk::Widget root = window.interp().root();
    const auto pages = window.find_in(root, [&](const tk::Widget& w) {
        return w.winfo("class").str() == "Canvas" &&
               tk::Widget(window.interp(), w.winfo("parent").str()).winfo("parent").str() == root.path();
    });
    EXPECT_EQ(pages.size(), 1U);
    return pages.empty() ? tk::Canvas() : tk::Canvas(pages.front());
}

// At the smallest window the page is taller than the window and scrolls.
class SmallestWindowTest : public MainWindowTest {
protected:
    SmallestWindowTest() {
        window_.settle();
        window_.interp().root().geometry("1160x680");
        window_.settle_until([&] { return window_.interp().root().winfo_int("height") == 680; });
        window_.settle();
    }
    double page_top() const { return page.yview().first; }
    std::string focused() const { return window_.interp().call({"focus"}).str(); }
    tk::Canvas page = page_canvas(window_);
};

TEST_F(SmallestWindowTest, TheWheelOverTheFieldsScrollsThePageAndChangesNone) {
    const tk::Widget view = combobox_offering("3D");
    const std::vector<tk::Widget> fields{view, window_.field("Mode"), window_.field("Fluid")};
    expect_wheel_scrolls_only_the_page(window_, page, fields);
    EXPECT_EQ(window_.shown(view), "2D");
    // The point text scrolls its own lines under the wheel; the page stays.
    const tk::Widget text = window_.by_class("Text");
    page.yview_moveto(0);
    window_.wheel(text, 3);
    EXPECT_EQ(page_top(), 0.0);
    EXPECT_GT(text.call({"yview"}).as_doubles().front(), 0.0);
}

TEST_F(SmallestWindowTest, TabReachesThePointTextOutOfViewAndLeavesIt) {
    const tk::Widget text = window_.by_class("Text");
    const std::string content = preview_text();
    ASSERT_FALSE(in_view(page, text));
    const tk::Widget before(window_.interp(), window_.interp().call({"tk_focusPrev", text}).str());
    window_.press(before, "Tab");
    ASSERT_EQ(focused(), text.path());
    EXPECT_TRUE(in_view(page, text));
    // Tab and Shift+Tab go on from the text, which keeps its points.
    window_.press(text, "Tab");
    EXPECT_NE(focused(), text.path());
    window_.press(text, "ISO_Left_Tab");
    EXPECT_EQ(focused(), before.path());
    EXPECT_EQ(preview_text(), content);
}

// The two columns of the window and the divider between them.
struct Columns {
    int sash;
    int width;
};
Columns columns(const MainWindowDriver& window) {
    for (const tk::Widget& panes : window.all_of_class("TPanedwindow")) {
        if (panes.cget("-orient").str() == "horizontal") {
            return {panes.call({"sashpos", 0}).as_int(), panes.winfo_int("width")};
        }
    }
    ADD_FAILURE() << "no columns";
    return {};
}

TEST_F(MainWindowTest, TheDividerKeepsTheColumnsSharesWhenTheWindowIsResized) {
    window_.settle();
    const tk::Widget root = window_.interp().root();
    ASSERT_EQ(columns(window_).sash, 925);
    ASSERT_EQ(columns(window_).width, 1850);
    const auto resize = [&](const std::string& geometry, int width) {
        root.geometry(geometry);
        window_.settle_until([&] { return root.winfo_int("width") == width; });
        window_.settle();
        return columns(window_);
    };
    // Both halves stay halves down to the smallest window, and the first width gives the first place.
    for (const auto& [geometry, width] :
         {std::pair{"1300x900", 1300}, std::pair{"1160x680", 1160}, std::pair{"1880x1000", 1880}}) {
        const Columns c = resize(geometry, width);
        EXPECT_NEAR(c.sash, c.width / 2, 1) << geometry;
    }
    EXPECT_EQ(columns(window_).sash, 925);
    // A drag of the divider sets the share that a resize keeps.
    tk::Widget panes;
    for (const tk::Widget& p : window_.all_of_class("TPanedwindow")) {
        if (p.cget("-orient").str() == "horizontal") panes = p;
    }
    window_.drag(panes, 927, 100, 617, 100);
    ASSERT_NEAR(columns(window_).sash, 615, 2);
    const Columns smaller = resize("1300x900", 1300);
    EXPECT_NEAR(static_cast<double>(smaller.sash) / smaller.width, 615.0 / 1850, 0.002);
}

TEST_F(MainWindowTest, FooterLinksOpenTheirAddresses) {
    window_.dialogs().open_url_result = false;
    window_.click(window_.by_text("brenlow.example"));
    EXPECT_EQ(window_.dialogs().calls.back().message.message, "Unable to open URL:\nhttps://brenlow.example/");
}

class MissingDatabaseTest : public MainWindowTest {
protected:
    MissingDatabaseTest() : MainWindowTest(MainWindowOptions{.fixtures = {}}) {}
};

TEST_F(MissingDatabaseTest, MissingDatabaseLeavesTheLibraryEmptyAndNamesItsError) {
    const fs::path missing = window_.program_folder() / "database" / "airfoil.db";
    EXPECT_EQ(header_profile(), "NACA 2412");
    EXPECT_TRUE(values_of(window_.field("Library profile")).empty());
    window_.click(window_.by_text("Library Wing"));
    window_.settle();
    EXPECT_EQ(header_status(), "Library unavailable: Database not found: " + missing.string());
    const auto browser = window_.await_toplevel("Library Browser");
    ASSERT_TRUE(browser);
    // No presets come from the missing database: the browser offers its built-in ones.
    std::vector<std::string> chips;
    for (const tk::Widget& c : window_.all_of_class_in(*browser, "Button")) chips.push_back(window_.shown(c));
    EXPECT_EQ(chips,
              (std::vector<std::string>{"All", "Symmetric", "Autostable", "Rotating", "High Lift", "Famous", "Hydro"}));
    EXPECT_TRUE(window_.dialogs().calls.empty());
}

// Profiles whose names are far wider than any screen: 4,000 and 10,000 of the widest letter.
const std::vector<std::string> kLongNames{std::string(4000, 'W'), std::string(10000, 'W')};

std::string long_names_sql() {
    std::string sql =
        "INSERT INTO airfoils (name, n_points, is_valid_geometry, exclude_from_final, x_json, y_json) VALUES ";
    for (const std::string& name : kLongNames) sql += "('" + name + "', 3, 1, 0, '[1,0,1]', '[0,0.1,0]'),";
    sql.back() = ';';
    return sql;
}

class LongNamesTest : public MainWindowTest {
protected:
    LongNamesTest() : MainWindowTest(MainWindowOptions{.extra_sql = long_names_sql()}) {}
};

TEST_F(LongNamesTest, ALongNameChosenInTheLibraryListShowsShortenedInTheHeader) {
    window_.click(window_.by_text("Library Wing"));
    const tk::Widget combo = window_.field("Library profile");
    const tk::Widget header = header_label(1);
    for (const std::string& name : kLongNames) {
        // The list is opened and the name picked in it, as with the mouse.
        window_.interp().call({"ttk::combobox::Post", combo.path()});
        window_.interp().update();
        const std::vector<std::string> offered = values_of(combo);
        const auto index = std::find(offered.begin(), offered.end(), name) - offered.begin();
        ASSERT_LT(static_cast<std::size_t>(index), offered.size());
        const tk::Widget list(window_.interp(), combo.path() + ".popdown.f.l");
        list.call({"selection", "clear", 0, "end"});
        list.call({"selection", "set", index});
        list.call({"activate", index});
        list.event_generate("<KeyPress-Return>");
        window_.interp().update();
        EXPECT_EQ(window_.shown(combo), name);  // the list keeps names whole
        window_.settle();
        // At most 60 characters, the last an ellipsis.
        EXPECT_EQ(header_profile(), std::string(59, 'W') + "\u2026");
        EXPECT_EQ(window_.shown(window_.readout("Points")), "3");
        EXPECT_LT(header.winfo_int("reqwidth"), window_.interp().root().winfo_int("screenwidth"));
    }
    const fs::path png = window_.screenshot_window(window_.interp().root(), "main_window_long_name");
    // The header band keeps its own colour right of the shortened name: the name did not run over it.
    const tk::Widget band(window_.interp(), header.winfo("parent").str());
    const int x = band.winfo_int("rootx") - window_.interp().root().winfo_int("rootx") + band.winfo_int("width") - 2;
    const int y =
        header.winfo_int("rooty") - window_.interp().root().winfo_int("rooty") + header.winfo_int("height") / 2;
    EXPECT_EQ(window_.pixel(png, x, y),
              window_.interp().call({"ttk::style", "lookup", "Hero.TFrame", "-background"}).str());
}

TEST_F(LongNamesTest, TheSuggestedExportNameOfALongNameCanBeSaved) {
    window_.click(window_.by_text("Library Wing"));
    window_.choose(window_.field("Library profile"), kLongNames.front());
    window_.settle();
    window_.click(window_.by_text("CSV"));  // cancelled: only the suggestion is wanted
    const std::string suggested = last_save_request().initial_file;
    // A file name holds at most 255 bytes.
    EXPECT_EQ(suggested, std::string(251, 'W') + ".csv");
    window_.dialogs().save_file_answers.push_back(window_.scratch(suggested));
    window_.click(window_.by_text("CSV"));
    EXPECT_EQ(boxes().back().kind, "info") << boxes().back().message.message;
    EXPECT_EQ(lines_of(read_file(window_.scratch(suggested))).size(), 3U);
}

TEST_F(MainWindowTest, ScreenshotOfTheWholeWindow) {
    window_.settle();
    const tk::Widget root = window_.interp().root();
    const fs::path png = window_.screenshot_window(root, "main_window");
    // The plot's background fills the corner of its canvas.
    const tk::Widget canvas = plot_canvas();
    const int x = canvas.winfo_int("rootx") - root.winfo_int("rootx") + 3;
    const int y = canvas.winfo_int("rooty") - root.winfo_int("rooty") + 3;
    EXPECT_EQ(window_.pixel(png, x, y), canvas.cget("-background").str());
}

}  // namespace
}  // namespace fw::testing
