// The main window with its secondary windows, driven as a user would: which theme a value
// resolves to; a theme chosen in the advanced options window restyles and re-colours exactly the
// widgets that follow a theme; the advanced options window edits the main window's variables both
// ways; the licences window and the web links answer the main window.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foilwright/gui/app.hpp"
#include "foilwright/gui/licences.hpp"
#include "foilwright/gui/theme_selection.hpp"
#include "gui_support.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"

namespace fw::gui {
namespace {

using namespace std::chrono_literals;

// Every window below `parent` (itself included) that satisfies `pick`, depth first.
template <class Pick>
void collect(const tk::Widget& parent, const Pick& pick, std::vector<tk::Widget>& found) {
    if (pick(parent)) found.push_back(parent);
    for (const tk::Widget& child : parent.children()) collect(child, pick, found);
}

std::string option_or_empty(const tk::Widget& widget, const char* option) {
    try {
        return widget.cget(option).str();
    } catch (const tk::TclError&) {
        return {};
    }
}

// The one widget below `parent` bound to the variable.
tk::Widget bound_to(const tk::Widget& parent, const tk::Variable& var) {
    std::vector<tk::Widget> found;
    collect(
        parent,
        [&](const tk::Widget& w) {
            return option_or_empty(w, "-textvariable") == var.name() || option_or_empty(w, "-variable") == var.name();
        },
        found);
    return found.size() == 1 ? found.front() : tk::Widget{};
}

tk::Widget with_text(const tk::Widget& parent, const std::string& text) {
    std::vector<tk::Widget> found;
    collect(
        parent, [&](const tk::Widget& w) { return option_or_empty(w, "-text") == text; }, found);
    return found.empty() ? tk::Widget{} : found.front();
}

class AppWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir_ / "LICENSE") << "MIT License\n";
        std::filesystem::create_directories(dir_ / "docs");
        std::ofstream(dir_ / "docs" / "THIRD_PARTY_NOTICES.md") << "# Notices\n";
        std::filesystem::create_directories(dir_ / "images");
        std::filesystem::copy_file(std::filesystem::path(FW_SOURCE_DIR) / "images" / "ico.png",
                                   dir_ / "images" / "ico.png");
        interp_ = tk::Interp::create_with_tk();
        app_ = std::make_unique<App>(interp_.root(), AppContext{.dialogs = dialogs_,
                                                                .database_path = dir_ / "no_database.db",
                                                                .setup = {},
                                                                .program_folder = dir_.path()});
        interp_.update();
    }
    void TearDown() override {
        interp_.shutdown();
        app_.reset();
    }

    // The main window's "Advanced options" button, pressed.
    tk::Widget open_advanced() {
        with_text(interp_.root(), "Advanced options").call({"invoke"});
        interp_.update();
        return app_->aux.advanced_window;
    }
    void choose(const tk::Widget& combo, const std::string& value) {
        tk::Combobox(combo).set(value);
        combo.event_generate("<<ComboboxSelected>>");
        interp_.update();
    }
    void type(const tk::Widget& entry, const std::string& text) {
        entry.focus_force();
        entry.call({"delete", 0, "end"});
        entry.call({"insert", 0, text});
        entry.event_generate("<KeyRelease>");
    }
    std::vector<tk::Widget> toplevels() const {
        std::vector<tk::Widget> windows;
        for (const tk::Widget& child : interp_.root().children()) {
            if (child.winfo("class").str() == "Toplevel") windows.push_back(child);
        }
        return windows;
    }
    // A screenshot of one window with the other secondary windows out of its way.
    void screenshot_alone(const tk::Widget& window, const std::string& name) {
        const std::vector<tk::Widget> others = toplevels();
        for (const tk::Widget& other : others) {
            if (other != window) other.withdraw();
        }
        window.raise();
        testing::screenshot(window, name);
        for (const tk::Widget& other : others) other.deiconify();
        interp_.update();
    }
    // The colours of every canvas item of the plot, after its pending repaint.
    std::set<std::string> plot_item_colours() {
        interp_.update();
        const tk::Widget canvas = app_->plot->canvas->widget();
        std::set<std::string> colours;
        for (const std::string& item : canvas.call({"find", "all"}).as_strings()) {
            for (const char* option : {"-fill", "-outline"}) {
                std::string value;
                try {
                    value = canvas.call({"itemcget", item, option}).str();
                } catch (const tk::TclError&) {
                    // An item kind without this option.
                }
                if (!value.empty()) colours.insert(value);
            }
        }
        return colours;
    }

    // Every listed widget carries the theme's colours.
    void expect_main_window_in(const ThemeColors& c, const ThemeColors& built_with) {
        const tk::Style& style = app_->theme.style;
        EXPECT_EQ(style.lookup(".", "-background"), c.bg);
        EXPECT_EQ(style.lookup("TEntry", "-fieldbackground"), c.entry);
        EXPECT_EQ(style.lookup("HeroTitle.TLabel", "-foreground"), c.hero_text);
        EXPECT_EQ(style.lookup("Accent.TButton", "-background"), c.accent);
        EXPECT_EQ(interp_.root().cget("-bg").str(), c.bg);

        const tk::Widget& page = app_->layout.page_canvas;
        EXPECT_EQ(page.cget("-bg").str(), c.bg);
        EXPECT_EQ(page.cget("-highlightbackground").str(), c.bg);
        const struct {
            const tk::Widget& widget;
            std::vector<std::pair<const char*, std::string>> options;
        } plain[] = {
            {app_->layout.code_entry,
             {{"-bg", c.entry},
              {"-fg", c.text},
              {"-insertbackground", c.text},
              {"-disabledbackground", c.panel_alt},
              {"-disabledforeground", c.muted},
              {"-highlightbackground", c.border},
              {"-highlightcolor", c.accent}}},
            {app_->layout.text,
             {{"-bg", c.entry},
              {"-fg", c.text},
              {"-insertbackground", c.text},
              {"-selectbackground", c.selection},
              {"-selectforeground", c.text},
              {"-highlightbackground", c.border},
              {"-highlightcolor", c.accent}}},
            {app_->plot->canvas->widget(), {{"-background", c.panel}, {"-highlightbackground", c.border}}},
        };
        for (const auto& [widget, options] : plain) {
            for (const auto& [option, colour] : options) EXPECT_EQ(widget.cget(option).str(), colour) << option;
        }
        ASSERT_EQ(app_->layout.tk_scale_widgets.size(), 7u);
        for (const tk::Widget& slider : app_->layout.tk_scale_widgets) {
            for (const auto& [option, colour] :
                 std::vector<std::pair<const char*, std::string>>{{"-bg", c.panel},
                                                                  {"-fg", c.fg},
                                                                  {"-highlightbackground", c.panel},
                                                                  {"-highlightcolor", c.accent},
                                                                  {"-troughcolor", c.entry},
                                                                  {"-activebackground", c.accent}}) {
                EXPECT_EQ(slider.cget(option).str(), colour) << option;
            }
        }
        const tk::Widget& naca = app_->layout.source_entry_buttons.at(0).second;  // the active source
        const tk::Widget& library = app_->layout.source_entry_buttons.at(1).second;
        EXPECT_EQ(naca.cget("-bg").str(), c.accent);
        EXPECT_EQ(naca.cget("-fg").str(), c.button_text_active);
        EXPECT_EQ(library.cget("-bg").str(), c.button);
        EXPECT_EQ(library.cget("-fg").str(), c.text);

        // The library browser's chips: "All" is the active preset.
        ASSERT_TRUE(app_->browser->window);
        for (const auto& [label, chip] : app_->browser->window->usage_buttons) {
            EXPECT_EQ(chip.cget("-bg").str(), label == "All" ? c.accent : c.button) << label;
            EXPECT_EQ(chip.cget("-fg").str(), label == "All" ? c.button_text_active : c.text) << label;
        }
        EXPECT_EQ(app_->browser->window->results.cget("-bg").str(), c.entry);

        EXPECT_EQ(app_->plot->figure.face_color(), c.plot_bg);
        EXPECT_EQ(app_->plot->figure.axes().tick_color(), c.fg);

        const tk::Widget link = with_text(interp_.root(), "Licenses & Credits");
        ASSERT_TRUE(link);
        EXPECT_EQ(link.cget("-bg").str(), c.bg);
        EXPECT_EQ(link.cget("-fg").str(), c.accent);
    }

    fw::testing::ScopedTempDir dir_{"fw_app_windows"};
    tk::RecordingDialogs dialogs_;
    tk::Interp interp_;
    std::unique_ptr<App> app_;
};

TEST_F(AppWindowsTest, StartsDarkAndEachValueResolvesToAKeyWhoseLabelTheVariableShows) {
    EXPECT_EQ(app_->theme.theme_var.get(), "Quarro Dark");
    EXPECT_EQ(app_->theme.colors, theme_colors("dark"));
    struct Case {
        const char* value;
        const char* variable_before;
        const char* label;
    };
    const std::vector<Case> cases{
        {"light", "Quarro Dark", "Light"}, {"dark", "Light", "Quarro Dark"},  // a key shows as its label
        {"Light", "Quarro Dark", "Light"}, {"", "Light", "Light"},            // empty: the variable's theme
        {"", "Sepia", "Quarro Dark"},                                         // neither key nor label: the default
        {"LIGHT", "Light", "Quarro Dark"},
    };
    for (const Case& c : cases) {
        app_->theme.theme_var.set(c.variable_before);
        app_->apply_theme(c.value);
        EXPECT_EQ(app_->theme.theme_var.get(), c.label) << c.value;
        const std::string key = get_theme_key(c.label);
        EXPECT_EQ(app_->theme.colors, theme_colors(key)) << c.value;
        EXPECT_EQ(interp_.root().cget("-bg").str(), theme_colors(key).bg) << c.value;
        EXPECT_EQ(app_->theme.style.lookup("KPIValue.TLabel", "-foreground"), theme_colors(key).lift) << c.value;
        EXPECT_EQ(app_->theme.style.theme_use(), "clam");
    }
}

TEST_F(AppWindowsTest, ChoosingAThemeRecoloursTheListedWidgetsThePlotAndTheOpenSecondaryWindows) {
    const ThemeColors dark = theme_colors("dark");
    const ThemeColors light = theme_colors("light");
    screenshot_alone(interp_.root(), "main_window_dark");
    app_->open_licenses_window();
    app_->open_library_browser();
    const tk::Widget advanced = open_advanced();
    screenshot_alone(advanced, "advanced_options_dark");
    const tk::Widget theme_combo = bound_to(advanced, app_->theme.theme_var);
    ASSERT_TRUE(theme_combo);
    EXPECT_EQ(tk::Combobox(theme_combo).values(), THEME_OPTION_LABELS);

    std::vector<tk::Widget> canvases;  // the advanced window's scrolling body
    collect(
        advanced, [](const tk::Widget& w) { return w.winfo("class").str() == "Canvas"; }, canvases);
    ASSERT_EQ(canvases.size(), 1u);
    const tk::Widget body = canvases.front();

    choose(theme_combo, "Light");
    EXPECT_EQ(app_->theme.theme_var.get(), "Light");
    expect_main_window_in(light, dark);
    EXPECT_EQ(advanced.cget("-bg").str(), light.bg);
    EXPECT_EQ(body.cget("-bg").str(), light.bg);
    EXPECT_TRUE(plot_item_colours().contains(light.accent));  // the outline, drawn again
    EXPECT_FALSE(plot_item_colours().contains(dark.accent));
    // The open licences window follows: its background and both text boxes.
    const LicencesWindow& licences = *app_->aux.licences;
    EXPECT_EQ(licences.window().cget("-bg").str(), light.bg);
    for (const tk::Widget& text : {licences.licence_text(), licences.notices_text()}) {
        EXPECT_EQ(text.cget("-bg").str(), light.entry);
        EXPECT_EQ(text.cget("-fg").str(), light.text);
        EXPECT_EQ(text.cget("-highlightbackground").str(), light.border);
    }
    screenshot_alone(interp_.root(), "main_window_light");
    screenshot_alone(advanced, "advanced_options_light");
    screenshot_alone(licences.window(), "licences_after_switch_to_light");

    choose(theme_combo, "Quarro Dark");
    expect_main_window_in(dark, dark);
    EXPECT_EQ(advanced.cget("-bg").str(), dark.bg);
    EXPECT_EQ(licences.window().cget("-bg").str(), dark.bg);
    EXPECT_EQ(licences.notices_text().cget("-bg").str(), dark.entry);
    EXPECT_EQ(body.cget("-bg").str(), dark.bg);
    choose(theme_combo, "Quarro Dark");  // the active theme, applied once more
    expect_main_window_in(dark, dark);
}

TEST_F(AppWindowsTest, AfterAFailedPreviewTheThemeRecoloursThePlotAndItsErrorText) {
    type(app_->layout.code_entry, "24");
    app_->update_preview();
    ASSERT_FALSE(app_->preview->last_outline);
    const std::string failed_text = tk::Text(app_->layout.text).read_all();
    const std::string failed_status = app_->preview->header_status.get();
    const tk::Widget canvas = app_->plot->canvas->widget();
    const auto error_text_colours = [&] {
        interp_.update();
        std::set<std::string> colours;
        for (const std::string& item : canvas.call({"find", "all"}).as_strings()) {
            if (canvas.call({"type", item}).str() == "text")
                colours.insert(canvas.call({"itemcget", item, "-fill"}).str());
        }
        return colours;
    };
    EXPECT_EQ(error_text_colours(), std::set<std::string>{theme_colors("dark").fg});

    choose(bound_to(open_advanced(), app_->theme.theme_var), "Light");
    EXPECT_EQ(app_->plot->figure.face_color(), theme_colors("light").plot_bg);
    EXPECT_TRUE(plot_item_colours().contains(theme_colors("light").plot_bg));
    // The error text is dark on the light plot, not the dark theme's light text.
    EXPECT_EQ(error_text_colours(), std::set<std::string>{theme_colors("light").fg});
    EXPECT_EQ(tk::Text(app_->layout.text).read_all(), failed_text);
    EXPECT_EQ(app_->preview->header_status.get(), failed_status);
    EXPECT_FALSE(app_->preview->last_outline);
    screenshot_alone(interp_.root(), "main_window_light_failed_preview");
}

TEST_F(AppWindowsTest, AWindowThatIsGoneOrAnEmptySliderSlotIsSkippedAndAGoneSliderEndsTheChange) {
    const tk::Widget advanced = open_advanced();
    app_->layout.tk_scale_widgets.insert(app_->layout.tk_scale_widgets.begin(), tk::Widget{});
    // Destroyed behind the main window's back, the advanced window's reference goes with it.
    advanced.destroy();
    EXPECT_FALSE(app_->aux.advanced_window);
    EXPECT_FALSE(app_->layout.advanced_radius_entry);
    app_->apply_theme("light");
    EXPECT_EQ(app_->layout.tk_scale_widgets.back().cget("-troughcolor").str(), theme_colors("light").entry);
    app_->layout.tk_scale_widgets.erase(app_->layout.tk_scale_widgets.begin());

    // A slider that is gone ends the re-colouring there: the source buttons keep their colours.
    app_->layout.tk_scale_widgets.emplace_back(interp_, ".gone");
    EXPECT_THROW(app_->apply_theme("dark"), tk::TclError);
    EXPECT_EQ(app_->layout.source_entry_buttons.at(0).second.cget("-bg").str(), theme_colors("light").accent);
    app_->layout.tk_scale_widgets.pop_back();
}

TEST_F(AppWindowsTest, TheAdvancedWindowSharesTheMainWindowsVariablesBothWays) {
    const tk::Widget advanced = open_advanced();
    FormVars& form = *app_->form;
    EXPECT_EQ(advanced.wm("title").str(), "Advanced options");
    EXPECT_EQ(advanced.wm("resizable").str(), "0 1");  // its height, down to a scrolled body
    // The settings as the main window holds them.
    const std::vector<std::pair<const tk::StringVar*, std::string>> shown{
        {&form.dxf_mode, "spline"},
        {&form.pts_format, "xyz"},
        {&form.csv_format, "xyz"},
        {&app_->theme.theme_var, "Quarro Dark"},
        {&app_->aero->unit_preset, "Metric"},
        {&app_->aero->speed_unit, "km/h"},
        {&app_->aero->force_unit, "kg"},
        {&form.n_side, "100"},
        {&form.nd_re_limit, "3"},
        {&form.nd_alpha_steps, "2"},
        {&form.decimals, "6"},
    };
    for (const auto& [var, text] : shown) {
        const tk::Widget field = bound_to(advanced, *var);
        ASSERT_TRUE(field) << text;
        EXPECT_EQ(field.call({"get"}).str(), text);
    }

    // The advanced window's code reaches the main window's entry and digits.
    type(bound_to(advanced, form.code), "4415");
    EXPECT_EQ(app_->layout.code_entry.call({"get"}).str(), "4415");
    EXPECT_EQ(form.naca_thickness.get(), 15);
    // A spin box's arrow rebuilds the code in both windows.
    const tk::Widget thickness = bound_to(advanced, form.naca_thickness_text);
    thickness.call({"set", 40});
    thickness.event_generate("<<Increment>>");  // stops at its bound
    EXPECT_EQ(form.code.get(), "4440");
    thickness.event_generate("<<Decrement>>");
    EXPECT_EQ(form.code.get(), "4439");
    EXPECT_EQ(bound_to(advanced, form.code).call({"get"}).str(), "4439");
    // The main window's chord shows in the advanced window.
    form.chord.set("250");
    EXPECT_EQ(bound_to(advanced, form.chord).call({"get"}).str(), "250");

    // The mode chosen in the advanced window enables both windows' radius and curvature fields.
    EXPECT_TRUE(app_->layout.advanced_radius_entry.instate("disabled"));
    choose(app_->aux.advanced_mode_combo, "Curved profile (radius)");
    EXPECT_FALSE(app_->layout.advanced_radius_entry.instate("disabled"));
    EXPECT_FALSE(app_->layout.radius_entry.instate("disabled"));
    EXPECT_TRUE(app_->layout.advanced_curv_dir_combo.instate("readonly"));
    choose(app_->layout.advanced_curv_dir_combo, "concave");
    EXPECT_EQ(tk::Combobox(app_->layout.curv_dir_combo).get(), "concave");
    // Units chosen here reach the main window's captions; a matching pair names its preset.
    choose(bound_to(advanced, app_->aero->force_unit), "lb");
    EXPECT_EQ(app_->aero->unit_preset.get(), "Custom");
    choose(bound_to(advanced, app_->aero->speed_unit), "mph");
    EXPECT_EQ(app_->aero->unit_preset.get(), "Imperial");
    EXPECT_EQ(app_->aero->velocity_label.get(), "Velocity [mph]");

    // And the main window's mode switches the advanced window's fields back.
    choose(app_->layout.mode_combo, "Flat profile");
    EXPECT_EQ(app_->aux.advanced_mode_combo.get(), "Flat profile");
    EXPECT_TRUE(app_->layout.advanced_radius_entry.instate("disabled"));
    EXPECT_TRUE(app_->layout.advanced_curv_dir_combo.instate("disabled"));
}

TEST_F(AppWindowsTest, TypingIntoADigitSpinBoxRebuildsTheCodeInBothWindows) {
    ::testing::internal::CaptureStderr();
    const tk::Widget advanced = open_advanced();
    const tk::Widget camber = bound_to(advanced, app_->form->naca_camber_text);
    ASSERT_TRUE(camber);
    const tk::Widget advanced_code = bound_to(advanced, app_->form->code);
    const tk::Widget camber_slider = app_->layout.naca_digit_scales.at(0);
    EXPECT_EQ(camber.call({"get"}).str(), "2");

    // The text selected, then 5 typed over it.
    camber.focus_force();
    camber.call({"selection", "range", 0, "end"});
    camber.event_generate("<KeyPress-5>");
    camber.event_generate("<KeyRelease-5>");
    interp_.update();
    EXPECT_EQ(camber.call({"get"}).str(), "5");
    EXPECT_EQ(advanced_code.call({"get"}).str(), "5412");
    EXPECT_EQ(app_->layout.code_entry.call({"get"}).str(), "5412");
    EXPECT_EQ(camber_slider.call({"get"}).str(), "5");

    // Emptied, the spin box keeps its empty text until a number is typed; out of range, it is clamped.
    type(camber, "");
    interp_.update();
    EXPECT_EQ(camber.call({"get"}).str(), "");
    EXPECT_EQ(app_->form->code.get(), "5412");
    type(camber, "15");
    interp_.update();
    EXPECT_EQ(camber.call({"get"}).str(), "9");
    EXPECT_EQ(app_->layout.code_entry.call({"get"}).str(), "9412");

    // The main window's slider and code move the spin box.
    camber_slider.call({"set", 3});
    interp_.update();
    EXPECT_EQ(camber.call({"get"}).str(), "3");
    EXPECT_EQ(advanced_code.call({"get"}).str(), "3412");
    type(app_->layout.code_entry, "0012");
    EXPECT_EQ(camber.call({"get"}).str(), "0");
    EXPECT_EQ(bound_to(advanced, app_->form->naca_pos_text).call({"get"}).str(), "0");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(AppWindowsTest, LimitEntriesAreRewrittenOnlyWhenLeftOrConfirmed) {
    const tk::Widget advanced = open_advanced();
    const tk::Widget re_limit = bound_to(advanced, app_->form->nd_re_limit);
    ASSERT_TRUE(re_limit);
    type(re_limit, "2.");
    EXPECT_EQ(app_->form->nd_re_limit.get(), "2.");
    re_limit.event_generate("<Return>");
    EXPECT_EQ(app_->form->nd_re_limit.get(), "2");
    type(re_limit, "0,5");
    re_limit.event_generate("<FocusOut>");
    EXPECT_EQ(app_->form->nd_re_limit.get(), "1");  // the ratio is at least 1
}

TEST_F(AppWindowsTest, EachSecondaryWindowExistsOnceAndIsBuiltAnewAfterClosing) {
    const tk::Widget advanced = open_advanced();
    EXPECT_EQ(open_advanced(), advanced);
    app_->open_licenses_window();
    app_->open_licenses_window();
    EXPECT_EQ(toplevels().size(), 2u);

    interp_.call({advanced.wm("protocol", {"WM_DELETE_WINDOW"}).str()});
    EXPECT_FALSE(advanced.exists());
    EXPECT_FALSE(app_->aux.advanced_window);
    EXPECT_FALSE(app_->aux.advanced_mode_combo);
    EXPECT_FALSE(app_->layout.advanced_radius_entry);
    EXPECT_FALSE(app_->layout.advanced_curv_dir_combo);
    app_->form->code.set("0012");
    const tk::Widget reopened = open_advanced();
    EXPECT_NE(reopened, advanced);
    EXPECT_EQ(bound_to(reopened, app_->form->code).call({"get"}).str(), "0012");

    // A build that fails leaves no window behind, and the next request builds a whole one.
    const ThemeColors colors = app_->theme.colors;
    interp_.call({reopened.wm("protocol", {"WM_DELETE_WINDOW"}).str()});
    app_->theme.colors.bg = "no such colour";
    EXPECT_THROW(app_->open_advanced_options(), tk::TclError);
    EXPECT_FALSE(app_->aux.advanced_window);
    EXPECT_EQ(toplevels().size(), 1u);  // the licences window
    app_->theme.colors = colors;
    EXPECT_TRUE(open_advanced().exists());
}

TEST_F(AppWindowsTest, TheLicencesWindowShowsBothFilesReadOnlyAndLinksReportFailures) {
    const tk::Widget link = with_text(interp_.root(), "Licenses & Credits");
    link.event_generate("<Button-1>", {"-x", 2, "-y", 2});
    interp_.update();
    ASSERT_TRUE(app_->aux.licences);
    const LicencesWindow& licences = *app_->aux.licences;
    EXPECT_EQ(tk::Text(licences.licence_text()).read_all(), std::string(kLicenceHeader) + "MIT License\n");
    EXPECT_EQ(tk::Text(licences.notices_text()).read_all(), std::string(kNoticesHeader) + "# Notices\n");
    EXPECT_EQ(licences.licence_text().cget("-state").str(), "disabled");
    EXPECT_EQ(licences.notices_text().cget("-state").str(), "disabled");

    dialogs_.open_url_result = false;
    app_->open_external_url("https://foilwright.example/");
    const auto errors = dialogs_.calls_of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message.title, "Open link");
    EXPECT_EQ(errors[0].message.message, "Unable to open URL:\nhttps://foilwright.example/");
}

}  // namespace
}  // namespace fw::gui
