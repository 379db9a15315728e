// The main window driven as a user would, under Xvfb (a 1920x1080 screen): recorded dialogs, a
// real fixture database, exported files read back by independent readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/process.hpp"
#include "core/text.hpp"
#include "db_fixture.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/form_rules.hpp"
#include "support/gui_driver.hpp"
#include "support/screenshot.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"

// After gtest: Xlib defines macros (None, Bool) that gtest's own names would collide with.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace fw::gui {
namespace {

using namespace std::chrono_literals;

using fw::testing::GuiDialogs;

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The widget below `parent` shown with this -textvariable or -variable.
tk::Widget find_bound(const tk::Widget& parent, const std::string& var_name) {
    for (const tk::Widget& child : parent.children()) {
        for (const char* option : {"-textvariable", "-variable"}) {
            std::string bound;
            try {
                bound = child.cget(option).str();
            } catch (const tk::TclError&) {}
            if (bound == var_name) return child;
        }
        if (const tk::Widget found = find_bound(child, var_name)) return found;
    }
    return {};
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::testing::internal::CaptureStderr();
        db_ = fw::testing::make_core_db(dir_ / "airfoil.db", extra_sql());
        std::filesystem::create_directories(dir_ / "images");
        std::filesystem::copy_file(std::filesystem::path(FW_SOURCE_DIR) / "images" / "ico.png",
                                   dir_ / "images" / "ico.png");
        interp_ = tk::Interp::create_with_tk();
        dialogs_ = std::make_unique<GuiDialogs>(interp_);
        app_ = std::make_unique<App>(
            interp_.root(),
            AppContext{.dialogs = *dialogs_, .database_path = db_, .setup = {}, .program_folder = dir_.path()});
        interp_.update();
    }
    void TearDown() override {
        interp_.shutdown();
        app_.reset();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }

    // Rows the fixture database holds beside the core fixture's.
    virtual std::string extra_sql() const { return ""; }

    // Types a whole text into an entry as a user would: the text, then the key's release.
    void type(const tk::Widget& entry, const std::string& text) {
        entry.focus_force();  // key events go to the focus window
        entry.call({"delete", 0, "end"});
        entry.call({"insert", 0, text});
        entry.event_generate("<KeyRelease>");
    }
    void type_into(const tk::StringVar& var, const std::string& text) {
        const tk::Widget entry = find_bound(interp_.root(), var.name());
        ASSERT_TRUE(entry) << var.name();
        type(entry, text);
    }
    void select(const tk::Widget& combo, const std::string& value) {
        tk::Combobox(combo).set(value);
        combo.event_generate("<<ComboboxSelected>>");
    }
    // A child's output goes to files, so the test's own standard error stays its own.
    SpawnOptions quiet() const {
        return SpawnOptions{.stdout_path = dir_ / "child.out", .stderr_path = dir_ / "child.err"};
    }
    // Lets the delayed preview run.
    void settle() { interp_.run_for(std::chrono::milliseconds(kPreviewDelayMs + 100)); }

    std::vector<std::string> canvas_texts() {
        app_->plot->canvas->draw();
        std::vector<std::string> texts;
        const tk::Canvas& canvas = app_->plot->canvas->widget();
        for (int id : canvas.find_withtag("all")) {
            if (canvas.call({"type", id}).str() == "text") texts.push_back(canvas.itemcget(id, "-text").str());
        }
        return texts;
    }
    std::size_t canvas_lines() {
        app_->plot->canvas->draw();
        std::size_t lines = 0;
        const tk::Canvas& canvas = app_->plot->canvas->widget();
        for (int id : canvas.find_withtag("all")) lines += canvas.call({"type", id}).str() == "line" ? 1 : 0;
        return lines;
    }
    std::vector<tk::RecordingDialogs::Call> boxes() const {
        std::vector<tk::RecordingDialogs::Call> calls;
        for (const auto& call : dialogs_->recorded.calls) {
            if (call.kind != "save_file") calls.push_back(call);
        }
        return calls;
    }

    fw::testing::ScopedTempDir dir_{"fw_main_window"};
    std::filesystem::path db_;
    tk::Interp interp_;
    std::unique_ptr<GuiDialogs> dialogs_;
    std::unique_ptr<App> app_;
};

TEST_F(MainWindowTest, OpensSizedAndTitledWithTheFirstPreview) {
    const tk::Widget root = interp_.root();
    EXPECT_EQ(root.wm("title").str(), "Foilwright");
    EXPECT_EQ(root.wm("geometry").str(), "1880x1000+20+40");
    EXPECT_EQ(root.wm("minsize").str(), "1160 680");
    EXPECT_EQ(app_->preview->header_profile.get(), "NACA 2412");
    EXPECT_EQ(app_->preview->header_status.get(), "Flat profile | chord 100 mm | span 200 mm");
    EXPECT_EQ(app_->preview->mode.get(), "Flat");
    EXPECT_EQ(app_->preview->points.get(), "201");
    EXPECT_EQ(app_->preview->format.get(), "XYZ");
    const auto lines = lines_of(app_->layout.text.read_all());
    ASSERT_EQ(lines.size(), 201U);
    EXPECT_EQ(lines.front(), "0.100000\t0\t0");
    EXPECT_EQ(app_->aero->cl_out.get(), "0.2266");
    EXPECT_EQ(app_->aero->aero_chord.get(), "100");
    EXPECT_EQ(app_->theme.theme_var.get(), "Quarro Dark");
    EXPECT_EQ(app_->theme.style.theme_use(), "clam");
    EXPECT_EQ(app_->layout.mode_combo.values(), (std::vector<std::string>{"Flat profile", "Curved profile (radius)"}));
    EXPECT_EQ(app_->layout.curv_dir_combo.values(), (std::vector<std::string>{"convex", "concave"}));
    EXPECT_EQ(app_->layout.fluid_combo.values(), (std::vector<std::string>{"air", "water", "salt water", "custom"}));
    EXPECT_EQ(app_->aero->velocity_label.get(), "Velocity [km/h]");
    EXPECT_EQ(app_->aero->lift_label.get(), "Lift [kg]");
    EXPECT_EQ(app_->aero->density.get(), "998.234");  // water at 20 C
    EXPECT_EQ(app_->aero->viscosity.get(), "0.00100175");
    // The library list comes from the database, sorted without case; the NACA source disables it.
    EXPECT_EQ(app_->layout.library_profile_combo.values(),
              (std::vector<std::string>{"axb", "Clark Y", "clark z", "NACA 0012", "NACA 2412"}));
    EXPECT_TRUE(app_->layout.library_profile_combo.instate("disabled"));
    EXPECT_GT(canvas_lines(), 0U);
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
    EXPECT_GT(net_wm_icon_length(interp_.root()), 2U);
}

TEST_F(MainWindowTest, TypingACodeUpdatesHeaderTextAndOutlineOnceAfterTheDelay) {
    int previews = 0;
    std::chrono::steady_clock::time_point previewed;
    app_->preview->header_status.trace_write([&] {
        ++previews;
        previewed = std::chrono::steady_clock::now();
    });
    type(app_->layout.code_entry, "0");
    type(app_->layout.code_entry, "00");
    type(app_->layout.code_entry, "0012");
    const auto typed = std::chrono::steady_clock::now();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(app_->preview->header_profile.get(), "NACA 2412");
    settle();
    // One preview for the burst, no sooner than the delay after the last key.
    EXPECT_EQ(previews, 1);
    EXPECT_GE(previewed - typed, std::chrono::milliseconds(kPreviewDelayMs));
    EXPECT_EQ(app_->preview->header_profile.get(), "NACA 0012");
    EXPECT_EQ(app_->form->naca_camber.get(), 0);
    EXPECT_EQ(app_->form->naca_pos.get(), 0);
    EXPECT_EQ(app_->form->naca_thickness.get(), 12);
    // A symmetric section: the second point mirrors the last but one.
    const auto lines = lines_of(app_->preview->last_pts_text);
    ASSERT_EQ(lines.size(), 201U);
    EXPECT_EQ(lines[1].substr(0, lines[1].find('\t')), lines[199].substr(0, lines[199].find('\t')));
    EXPECT_GT(canvas_lines(), 0U);
}

TEST_F(MainWindowTest, AnyScheduledUpdateDropsTheXfoilOverride) {
    app_->aero->xfoil_live_result.store(XfoilLiveResult{.cl = 0.7, .cd = 0.008});
    type_into(app_->aero->velocity, "40");
    EXPECT_EQ(app_->aero->xfoil_live_result.get(), nullptr);
    EXPECT_EQ(app_->xfoil->status.get(), "XFOIL override cleared (input changed)");
    // Nothing held: the status line stays.
    app_->xfoil->status.set("XFOIL idle");
    app_->schedule_update();
    EXPECT_EQ(app_->xfoil->status.get(), "XFOIL idle");
}

TEST_F(MainWindowTest, SpinBoxTextIsNormalisedWhenTheLoopIsIdle) {
    app_->form->naca_camber_text.set("15");
    app_->on_digit_spinbox_changed();
    EXPECT_EQ(app_->form->code.get(), "2412");
    interp_.update();
    EXPECT_EQ(app_->form->naca_camber.get(), 9);
    EXPECT_EQ(app_->form->naca_camber_text.get(), "9");
    EXPECT_EQ(app_->form->code.get(), "9412");
}

TEST_F(MainWindowTest, DigitSlidersRewriteTheCodeAndTypedCodesMoveThem) {
    type(app_->layout.code_entry, "2012");
    EXPECT_EQ(app_->form->code.get(), "2112");
    EXPECT_EQ(app_->form->naca_pos.get(), 1);
    // The camber slider moved by the user from 0 with the position at 0.
    type(app_->layout.code_entry, "0012");
    app_->form->naca_camber.set(3);
    app_->on_digit_slider_changed();
    EXPECT_EQ(app_->form->code.get(), "3112");
    EXPECT_EQ(app_->form->naca_pos.get(), 1);
    // The thickness slider's end, moved by the user.
    app_->layout.thickness_scale.call({"set", 40});
    interp_.update();
    EXPECT_EQ(app_->form->code.get(), "3140");
    // Spaces around a valid code stay: the digits follow, the text is not rewritten.
    app_->form->code.set(" 2412 ");
    EXPECT_EQ(app_->form->code.get(), " 2412 ");
    EXPECT_EQ(app_->form->naca_thickness.get(), 12);
}

TEST_F(MainWindowTest, InvalidChordShowsItsSentenceInThePlotArea) {
    type_into(app_->form->chord, "0");
    settle();
    EXPECT_EQ(app_->preview->header_profile.get(), "Profile");
    EXPECT_EQ(app_->preview->header_status.get(), "Check the current inputs");
    EXPECT_EQ(app_->preview->points.get(), "-");
    EXPECT_EQ(app_->layout.text.read_all(), "");
    EXPECT_EQ(canvas_texts(), std::vector<std::string>{"Chord must be greater than zero."});
    EXPECT_TRUE(dialogs_->recorded.calls.empty());
    EXPECT_EQ(app_->aero->aero_chord.get(), "0");
}

TEST_F(MainWindowTest, SlidersNeverRewriteWhatIsTyped) {
    const LinkedSlider& rotation = app_->layout.linked_sliders[2];
    ASSERT_EQ(rotation.text, &app_->form->angle);
    for (const char* typed : {"-370", "12,", ""}) {
        type_into(app_->form->angle, typed);
        EXPECT_EQ(app_->form->angle.get(), typed);
    }
    type_into(app_->form->angle, "12,5");
    EXPECT_EQ(app_->form->angle.get(), "12,5");
    EXPECT_NEAR(rotation.position->get(), 12.5, 0.5);
    settle();
    EXPECT_EQ(app_->form->angle.get(), "12,5");
    // A move by the user (Tk runs the command after the slider's value changed) writes the value,
    // as the slider shows it, into the entry.
    rotation.scale.call({"set", -20});
    interp_.update();
    EXPECT_EQ(app_->form->angle.get(), "-20");
    const LinkedSlider& chord = app_->layout.linked_sliders[0];
    chord.scale.call({"set", 250});
    interp_.update();
    EXPECT_EQ(app_->form->chord.get(), "250");
    EXPECT_EQ(app_->aero->aero_chord.get(), "250");
}

TEST_F(MainWindowTest, ASliderMovedToAnEndWritesThatEndWhateverWasTyped) {
    struct Case {
        const tk::StringVar* text;
        std::size_t slider;  // chord, span, rotation
        const char* typed;
        const char* key;
        const char* end;
    };
    const std::vector<Case> cases{
        {&app_->form->chord, 0, "2500", "End", "2000"}, {&app_->form->chord, 0, "5", "Home", "10"},
        {&app_->form->span, 1, "6000", "End", "5000"},  {&app_->form->angle, 2, "90", "End", "60"},
        {&app_->form->angle, 2, "-90", "Home", "-60"},
    };
    for (const Case& c : cases) {
        type_into(*c.text, c.typed);
        const tk::Widget& scale = app_->layout.linked_sliders[c.slider].scale;
        scale.focus_force();
        scale.event_generate(std::string("<KeyPress-") + c.key + ">");
        interp_.update();  // Tk runs the slider's command at its redraw
        EXPECT_EQ(c.text->get(), c.end) << c.typed;
    }
    settle();
    EXPECT_EQ(app_->preview->header_status.get(), "Flat profile | chord 10 mm | span 5000 mm");
    EXPECT_EQ(app_->aero->aero_chord.get(), "10");
}

TEST_F(MainWindowTest, AUserMoveRightAfterAUnitChangeIsWritten) {
    // 50 km/h lies in the m/s range too: the finer step moves nothing, so Tk owes no report.
    app_->aero->speed_unit.set("m/s");
    app_->on_speed_unit_changed();
    interp_.update();
    EXPECT_EQ(app_->aero->velocity.get(), "13.89");
    app_->layout.velocity_scale.call({"set", 20});
    interp_.update();
    EXPECT_EQ(app_->aero->velocity.get(), "20.0");
}

TEST_F(MainWindowTest, CurvedModeEnablesTheCurvatureInputs) {
    EXPECT_TRUE(app_->layout.radius_entry.instate("disabled"));
    EXPECT_TRUE(app_->layout.curv_dir_combo.instate("disabled"));
    select(app_->layout.mode_combo, "Curved profile (radius)");
    EXPECT_FALSE(app_->layout.radius_entry.instate("disabled"));
    EXPECT_TRUE(app_->layout.curv_dir_combo.instate("readonly"));
    EXPECT_FALSE(app_->layout.curv_dir_combo.instate("disabled"));
    // A discrete change previews at once.
    EXPECT_EQ(app_->preview->header_status.get(), "Curved profile | chord 100 mm | span 200 mm");
    select(app_->layout.mode_combo, "Flat profile");
    EXPECT_TRUE(app_->layout.radius_entry.instate("disabled"));
}

TEST_F(MainWindowTest, FlightEstimateShowsItsEssentialRowsAndTheCustomFluidEntries) {
    const auto shown = [](const tk::Widget& w) { return w.grid_info().has_value(); };
    EXPECT_TRUE(shown(app_->layout.fluid_combo));
    EXPECT_TRUE(shown(app_->layout.temperature_entry));
    EXPECT_TRUE(shown(app_->layout.velocity_scale));
    EXPECT_FALSE(shown(app_->layout.aero_chord_entry));
    EXPECT_FALSE(shown(app_->layout.density_entry));
    EXPECT_EQ(app_->layout.aero_frame.grid_slaves().size(), 7U);
    select(app_->layout.fluid_combo, "custom");
    EXPECT_TRUE(shown(app_->layout.density_entry));
    EXPECT_TRUE(shown(app_->layout.viscosity_entry));
    EXPECT_FALSE(app_->layout.density_entry.instate("disabled"));
    type(app_->layout.density_entry, "1000");
    EXPECT_EQ(app_->aero->density.get(), "1000");
    select(app_->layout.fluid_combo, "air");
    EXPECT_FALSE(shown(app_->layout.density_entry));
    EXPECT_TRUE(app_->layout.density_entry.instate("disabled"));
}

TEST_F(MainWindowTest, LibrarySourceHidesTheNacaControlsAndRestoresThemExactly) {
    std::vector<tk::GridInfo> before;
    for (const tk::Widget& w : app_->layout.naca_only_widgets) before.push_back(w.grid_info().value());
    app_->form->library_profile.set("NACA 2412");
    app_->set_source_library();
    EXPECT_EQ(app_->preview->header_profile.get(), "NACA 2412");
    EXPECT_EQ(app_->preview->points.get(), "5");  // the stored outline is closed already
    EXPECT_EQ(lines_of(app_->preview->last_pts_text).front(), "0.100000\t0\t0");
    for (const tk::Widget& w : app_->layout.naca_only_widgets) EXPECT_FALSE(w.grid_info().has_value());
    EXPECT_TRUE(app_->layout.library_profile_combo.instate("readonly"));
    app_->set_source_naca();
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(app_->layout.naca_only_widgets[i].grid_info(), before[i]) << i;
    }
    EXPECT_TRUE(app_->layout.library_profile_combo.instate("disabled"));
}

TEST_F(MainWindowTest, LibraryWithoutSelectionShowsItsSentence) {
    app_->form->library_profile.set("");
    app_->set_source_library();
    EXPECT_EQ(app_->preview->header_status.get(), "Check the current inputs");
    EXPECT_EQ(canvas_texts(), std::vector<std::string>{"Select a library profile."});
}

TEST_F(MainWindowTest, ExportsEachFormatThroughTheSaveDialog) {
    struct Case {
        void (App::*save)();
        std::string file;
        std::string title;
        std::string type_label;
        std::string success;
    };
    const std::vector<Case> cases{
        {&App::save_pts, "NACA2412.pts", "Save .pts file", "PTS files", "File saved successfully:\n"},
        {&App::save_csv, "NACA2412.csv", "Save .csv file", "CSV files", "CSV saved successfully:\n"},
        {&App::save_dxf, "NACA2412.dxf", "Save .dxf file", "DXF files", "DXF saved successfully:\n"},
        {&App::save_stl, "NACA2412.stl", "Save .stl file", "STL files", "STL saved successfully:\n"},
    };
    for (const Case& c : cases) {
        const auto path = dir_ / c.file;
        dialogs_->recorded.save_file_answers.push_back(path);
        (app_.get()->*c.save)();
        const tk::SaveFileRequest request = dialogs_->recorded.calls_of("save_file").back().save_file;
        EXPECT_EQ(request.title, c.title);
        EXPECT_EQ(request.initial_file, c.file);
        ASSERT_EQ(request.file_types.size(), 2U);
        EXPECT_EQ(request.file_types[0].label, c.type_label);
        EXPECT_EQ(request.file_types[1].patterns, std::vector<std::string>{"*"});
        const auto info = dialogs_->recorded.calls.back();
        EXPECT_EQ(info.kind, "info") << c.file << ": " << info.message.message;
        EXPECT_EQ(info.message.title, "Saved");
        EXPECT_EQ(info.message.message, c.success + path.string());
    }
    const auto pts = lines_of(read_text(dir_ / "NACA2412.pts"));
    ASSERT_EQ(pts.size(), 201U);
    EXPECT_EQ(pts.front(), "0.100000\t0\t0");
    EXPECT_EQ(lines_of(read_text(dir_ / "NACA2412.csv")).front(), "0.100000,0,0");
    const std::string audit =
        "import ezdxf,sys\nd=ezdxf.readfile(sys.argv[1])\na=d.audit()\ne=list(d.modelspace())\n"
        "sys.exit(0 if not a.has_errors and len(e)==1 and e[0].dxftype()=='SPLINE' and e[0].closed else 1)";
    EXPECT_EQ(run_process({"/usr/bin/python3", "-c", audit, (dir_ / "NACA2412.dxf").string()}, quiet()), 0);
    EXPECT_EQ(run_process({"admesh", (dir_ / "NACA2412.stl").string()},
                          SpawnOptions{.stdout_path = dir_ / "admesh.out", .stderr_path = dir_ / "admesh.err"}),
              0);
    EXPECT_NE(read_text(dir_ / "admesh.out").find("Number of facets"), std::string::npos);
    EXPECT_EQ(read_text(dir_ / "NACA2412.stl").rfind("solid NACA2412\n", 0), 0U);
}

TEST_F(MainWindowTest, TwoColumnFormatsAndThePolyline) {
    app_->form->pts_format.set("xy");
    app_->form->csv_format.set(" XY ");
    app_->form->dxf_mode.set("polyline");
    for (const char* name : {"two.pts", "two.csv", "poly.dxf"})
        dialogs_->recorded.save_file_answers.push_back(dir_ / name);
    app_->save_pts();
    app_->save_csv();
    app_->save_dxf();
    EXPECT_EQ(lines_of(read_text(dir_ / "two.pts")).front(), "0.100000\t0");
    EXPECT_EQ(lines_of(read_text(dir_ / "two.csv")).front(), "0.100000,0");
    const std::string check =
        "import ezdxf,sys\ne=list(ezdxf.readfile(sys.argv[1]).modelspace())\n"
        "sys.exit(0 if len(e)==1 and e[0].dxftype()=='LWPOLYLINE' and e[0].closed else 1)";
    EXPECT_EQ(run_process({"/usr/bin/python3", "-c", check, (dir_ / "poly.dxf").string()}, quiet()), 0);
}

TEST_F(MainWindowTest, SaveFailuresAndCancel) {
    // Cancelled: nothing written, no box.
    app_->save_pts();
    EXPECT_TRUE(boxes().empty());
    // A folder that does not exist: the error box, never the success box.
    dialogs_->recorded.save_file_answers.push_back(dir_ / "missing" / "a.stl");
    app_->save_stl();
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes().back().kind, "error");
    EXPECT_EQ(boxes().back().message.title, "Error");
    // A folder where the file should go: the error box, and the folder stays as it was.
    std::filesystem::create_directories(dir_ / "taken.pts" / "inside");
    dialogs_->recorded.save_file_answers.push_back(dir_ / "taken.pts");
    app_->save_pts();
    ASSERT_EQ(boxes().size(), 2U);
    EXPECT_EQ(boxes().back().kind, "error");
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "taken.pts" / "inside"));
    // An invalid form fails before the dialog opens.
    type_into(app_->form->chord, "0");
    const std::size_t dialogs_before = dialogs_->recorded.calls_of("save_file").size();
    app_->save_csv();
    EXPECT_EQ(dialogs_->recorded.calls_of("save_file").size(), dialogs_before);
    EXPECT_EQ(boxes().back().message.message, "Chord must be greater than zero.");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

TEST_F(MainWindowTest, CopyFillsTheClipboardWithTheCurrentText) {
    type(app_->layout.code_entry, "4415");  // still pending when Copy is pressed
    app_->copy_preview();
    EXPECT_FALSE(app_->preview->update_job.pending());
    const std::string clipboard = interp_.call({"clipboard", "get"}).str();
    EXPECT_EQ(clipboard, app_->preview->last_pts_text);
    EXPECT_EQ(app_->preview->header_profile.get(), "NACA 4415");
    EXPECT_EQ(dialogs_->recorded.calls.back().message.title, "Copied");
    EXPECT_EQ(dialogs_->recorded.calls.back().message.message, "Preview copied to clipboard.");
    // With an invalid form the clipboard keeps its text.
    type_into(app_->form->span, "-5");
    app_->copy_preview();
    EXPECT_EQ(dialogs_->recorded.calls.back().kind, "warning");
    EXPECT_EQ(dialogs_->recorded.calls.back().message.message, "No preview text is available to copy.");
    EXPECT_EQ(interp_.call({"clipboard", "get"}).str(), clipboard);
}

TEST_F(MainWindowTest, ThemeByKeyLabelOrDefault) {
    app_->apply_theme("Light");
    EXPECT_EQ(app_->theme.theme_var.get(), "Light");
    EXPECT_EQ(app_->theme.style.lookup("KPIValue.TLabel", "-foreground"), "#16825d");
    app_->apply_theme("no such theme");
    EXPECT_EQ(app_->theme.theme_var.get(), "Quarro Dark");
    EXPECT_EQ(app_->theme.colors, THEME_PRESETS.front().second.colors);
}

TEST_F(MainWindowTest, ViewSwitchDrawsTheWingAndBack) {
    select(app_->plot->view_mode_combo, "3D");
    EXPECT_NE(app_->plot->figure.axes_3d(), nullptr);
    EXPECT_GT(canvas_lines(), 0U);
    EXPECT_EQ(app_->preview->header_profile.get(), "NACA 2412");
    // An error always shows on 2-D axes; the next good preview returns to the chosen view.
    type_into(app_->form->span, "0");
    settle();
    EXPECT_EQ(canvas_texts(), std::vector<std::string>{"Span must be greater than zero."});
    type_into(app_->form->span, "200");
    settle();
    EXPECT_NE(app_->plot->figure.axes_3d(), nullptr);
    select(app_->plot->view_mode_combo, "2D");
    EXPECT_NE(app_->plot->figure.axes_2d(), nullptr);
}

TEST_F(MainWindowTest, WheelOverThePlotZoomsTheSection) {
    interp_.update();
    const plot::Limits before = app_->plot->figure.axes().xlim();
    const tk::Canvas& canvas = app_->plot->canvas->widget();
    const int x = canvas.winfo_int("width") / 2;
    const int y = canvas.winfo_int("height") / 2;
    canvas.event_generate("<Motion>", {"-x", x, "-y", y});
    canvas.event_generate("<ButtonPress>", {"-button", 4, "-x", x, "-y", y});
    const plot::Limits after = app_->plot->figure.axes().xlim();
    EXPECT_LT(after.second - after.first, before.second - before.first);
    EXPECT_TRUE(app_->plot->canvas->repaint_pending());
}

TEST_F(MainWindowTest, FooterLinksOpenTheirAddresses) {
    dialogs_->recorded.open_url_result = false;
    app_->open_external_url("https://brenlow.example/");
    EXPECT_EQ(dialogs_->recorded.calls.back().message.message, "Unable to open URL:\nhttps://brenlow.example/");
}

TEST(MainWindowStartTest, MissingDatabaseLeavesTheLibraryEmptyAndNamesItsError) {
    ::testing::internal::CaptureStderr();
    fw::testing::ScopedTempDir dir("fw_main_window_no_db");
    tk::Interp interp = tk::Interp::create_with_tk();
    tk::RecordingDialogs dialogs;
    const auto missing = dir / "database" / "airfoil.db";
    App app(interp.root(),
            AppContext{.dialogs = dialogs, .database_path = missing, .setup = {}, .program_folder = dir.path()});
    EXPECT_EQ(app.preview->header_profile.get(), "NACA 2412");
    EXPECT_TRUE(app.layout.library_profile_combo.values().empty());
    EXPECT_EQ(app.library.load_error, "Database not found: " + missing.string());
    EXPECT_EQ(app.library.preset_labels, PresetLabels{});
    app.set_source_library();
    EXPECT_EQ(app.preview->header_status.get(), "Library unavailable: Database not found: " + missing.string());
    EXPECT_TRUE(dialogs.calls.empty());
    interp.shutdown();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Profiles whose names are far wider than any screen: 4,000 and 10,000 of the widest letter.
class LongNamesTest : public MainWindowTest {
protected:
    std::string extra_sql() const override {
        std::string sql =
            "INSERT INTO airfoils (name, n_points, is_valid_geometry, exclude_from_final, x_json, y_json) "
            "VALUES ";
        for (const std::string& name : names_) sql += "('" + name + "', 3, 1, 0, '[1,0,1]', '[0,0.1,0]'),";
        sql.back() = ';';
        return sql;
    }
    const std::vector<std::string> names_{std::string(4000, 'W'), std::string(10000, 'W')};
};

TEST_F(LongNamesTest, ALongNameChosenInTheLibraryListShowsShortenedInTheHeader) {
    app_->form->source_kind.set("Library");
    app_->on_source_changed();
    const tk::Combobox& combo = app_->layout.library_profile_combo;
    const tk::Widget header_label = find_bound(interp_.root(), app_->preview->header_profile.name());
    ASSERT_TRUE(header_label);
    for (const std::string& name : names_) {
        // The list is opened and the name picked in it, as with the mouse.
        interp_.call({"ttk::combobox::Post", combo.path()});
        interp_.update();
        const std::vector<std::string> offered = combo.values();
        const auto index = std::find(offered.begin(), offered.end(), name) - offered.begin();
        ASSERT_LT(static_cast<std::size_t>(index), offered.size());
        const tk::Widget list(interp_, combo.path() + ".popdown.f.l");
        list.call({"selection", "clear", 0, "end"});
        list.call({"selection", "set", index});
        list.call({"activate", index});
        list.event_generate("<KeyPress-Return>");
        interp_.update();
        EXPECT_EQ(app_->form->library_profile.get(), name);  // the list keeps names whole
        settle();
        EXPECT_EQ(app_->preview->header_profile.get(), shorten_for_display(name));
        EXPECT_EQ(app_->preview->points.get(), "3");
        EXPECT_LT(header_label.winfo_int("reqwidth"), interp_.root().winfo_int("screenwidth"));
    }
    fw::testing::save_screenshot("main_window_long_name", dir_.path());
}

TEST_F(LongNamesTest, TheSuggestedExportNameOfALongNameCanBeSaved) {
    app_->form->library_profile.set(names_.front());
    app_->form->source_kind.set("Library");
    app_->on_source_changed();
    app_->save_csv();  // cancelled: only the suggestion is wanted
    const std::string suggested = dialogs_->recorded.calls_of("save_file").back().save_file.initial_file;
    EXPECT_EQ(suggested, std::string(kMaxFileNameBytes - 4, 'W') + ".csv");
    dialogs_->recorded.save_file_answers.push_back(dir_ / suggested);
    app_->save_csv();
    EXPECT_EQ(boxes().back().kind, "info") << boxes().back().message.message;
    EXPECT_EQ(lines_of(read_text(dir_ / suggested)).size(), 3U);
}

TEST_F(MainWindowTest, ScreenshotOfTheWholeWindow) {
    app_->initialize_pane_layout();
    interp_.update();
    fw::testing::save_screenshot("main_window", dir_.path());
}

}  // namespace
}  // namespace fw::gui
