// The main window with its secondary windows, driven as a user would: a theme chosen in the
// advanced options window restyles and re-colours exactly the widgets that follow a theme, as
// the widgets and pictures of the windows show; the advanced options window edits the main
// window's fields both ways; the licences window and the web links answer the main window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/gui_driver.hpp"
#include "tk/tk.hpp"

namespace fw::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// The colours of the roles these tests look at, as the two theme tables give them.
struct Palette {
    std::string bg, panel, panel_alt, border, fg, muted, accent, entry, text, selection, plot_bg, button,
        button_text_active, hero_text, lift, hero;
};
const Palette kDark{.bg = "#081323",
                    .panel = "#0f172a",
                    .panel_alt = "#10263d",
                    .border = "#2c5f8b",
                    .fg = "#d6e9ff",
                    .muted = "#9fb6cf",
                    .accent = "#17c3b2",
                    .entry = "#0a1728",
                    .text = "#dbf4ff",
                    .selection = "#123456",
                    .plot_bg = "#050d18",
                    .button = "#10263d",
                    .button_text_active = "#031318",
                    .hero_text = "#f8fafc",
                    .lift = "#4ade80",
                    .hero = "#0b1220"};
const Palette kLight{.bg = "#f1f3f6",
                     .panel = "#ffffff",
                     .panel_alt = "#eef1f5",
                     .border = "#d4dbe4",
                     .fg = "#1f2933",
                     .muted = "#69798b",
                     .accent = "#2f7dd1",
                     .entry = "#f8f9fb",
                     .text = "#1f2933",
                     .selection = "#dce9f8",
                     .plot_bg = "#ffffff",
                     .button = "#f5f7fa",
                     .button_text_active = "#1f1f1f",
                     .hero_text = "#17324d",
                     .lift = "#16825d",
                     .hero = "#ffffff"};

using Options = std::vector<std::pair<const char*, std::string>>;

// The fill and outline colours of the items of a canvas that carry the tag (or of every item).
std::set<std::string> item_colours(const MainWindowDriver& window, const tk::Widget& canvas,
                                   const std::string& tag = {}) {
    std::set<std::string> colours;
    for (const MainWindowDriver::CanvasItem& item : window.canvas_items(canvas)) {
        if (!tag.empty() && std::ranges::find(item.tags, tag) == item.tags.end()) continue;
        for (const std::string& colour : {item.fill, item.outline}) {
            if (!colour.empty()) colours.insert(colour);
        }
    }
    return colours;
}

// The fill colours of a canvas's texts.
std::set<std::string> text_colours(const MainWindowDriver& window, const tk::Widget& canvas) {
    std::set<std::string> colours;
    for (const MainWindowDriver::CanvasItem& item : window.canvas_items(canvas)) {
        if (item.type == "text") colours.insert(item.fill);
    }
    return colours;
}

// The width of a widget's highlight ring and border, inside which its own face begins.
int rim_of(const tk::Widget& widget) {
    return std::stoi(widget.cget("-highlightthickness").str()) + std::stoi(widget.cget("-borderwidth").str());
}

class AppWindowsTest : public ::testing::Test {
protected:
    tk::Widget main_window() const { return window_.interp().root(); }
    tk::Widget await_window(const std::string& title) const {
        return window_.await_toplevel(title).value_or(tk::Widget{});
    }
    // The main window's own widgets of a class, those of its secondary windows left out.
    std::vector<tk::Widget> own_of_class(const std::string& window_class) const {
        return window_.find_in(main_window(),
                               [&](const tk::Widget& w) { return w.winfo("class").str() == window_class; });
    }
    tk::Widget preview_text() const {
        const std::vector<tk::Widget> texts = own_of_class("Text");
        EXPECT_EQ(texts.size(), 1u);
        return texts.empty() ? tk::Widget{} : texts.front();
    }
    // A picture of one toplevel with the others hidden while it is taken, so none covers it.
    std::filesystem::path picture_alone(const tk::Widget& window, const std::string& name) const {
        std::vector<tk::Widget> hidden;
        std::vector<tk::Widget> toplevels = window_.all_of_class("Toplevel");
        toplevels.push_back(main_window());
        for (const tk::Widget& other : toplevels) {
            if (other != window && other.winfo_int("ismapped") == 1) {
                other.withdraw();
                hidden.push_back(other);
            }
        }
        window.deiconify();
        EXPECT_TRUE(window_.settle_until([&] { return window.winfo_int("ismapped") == 1; }, 3s)) << name;
        window_.settle();
        const std::filesystem::path png = window_.screenshot_window(window, name);
        for (const tk::Widget& other : hidden) other.deiconify();
        window_.settle();
        return png;
    }

    // The main window's "Advanced options" button, pressed.
    tk::Widget open_advanced() {
        window_.click(window_.by_text_in(main_window(), "Advanced options"));
        return await_window("Advanced options");
    }
    // The main window's "Licenses & Credits" link, clicked.
    tk::Widget open_licences() {
        window_.click(window_.by_text_in(main_window(), "Licenses & Credits"));
        return await_window("Licenses & Credits");
    }
    // The library source opens the browser; the NACA source is chosen again, the browser left open.
    tk::Widget open_browser() {
        window_.click(window_.by_text_in(main_window(), "Library Wing"));
        window_.click(window_.by_text_in(main_window(), "Gen NACA4"));
        window_.settle();
        return await_window("Library Browser");
    }
    void choose_theme(const tk::Widget& advanced, const std::string& label) {
        window_.choose(window_.field_in(advanced, "Theme"), label);
        window_.settle();
    }

    tk::Widget code_entry() const { return window_.field_in(main_window(), "NACA profile"); }
    tk::Widget plot_canvas() const {
        return window_.by_class_in(window_.by_text_in(main_window(), "Live Profile"), "Canvas");
    }
    // The canvas that carries and scrolls the whole main window: the plot lies on it.
    tk::Widget page_canvas() const {
        const std::string plot = plot_canvas().path();
        std::vector<tk::Widget> page;
        for (const tk::Widget& canvas : window_.all_of_class_in(main_window(), "Canvas")) {
            if (plot.starts_with(canvas.path() + ".")) page.push_back(canvas);
        }
        EXPECT_EQ(page.size(), 1u);
        return page.empty() ? tk::Widget{} : page.front();
    }
    // What a widget shows; nothing when its variable is not set.
    std::string shown_or_empty(const tk::Widget& widget) const {
        try {
            return window_.shown(widget);
        } catch (const tk::TclError&) {
            return {};
        }
    }
    std::string style(const std::string& name, const std::string& option) const {
        return tk::Style(window_.interp()).lookup(name, option);
    }
    static void expect_options(const tk::Widget& widget, const Options& options) {
        for (const auto& [option, colour] : options) {
            EXPECT_EQ(widget.cget(option).str(), colour) << widget.path() << " " << option;
        }
    }

    // The styles, and every plain widget of the main window and the browser's chips and list, in
    // the theme's colours.
    void expect_main_window_in(const Palette& c, const tk::Widget& browser) {
        EXPECT_EQ(style(".", "-background"), c.bg);
        EXPECT_EQ(style("TEntry", "-fieldbackground"), c.entry);
        EXPECT_EQ(style("HeroTitle.TLabel", "-foreground"), c.hero_text);
        EXPECT_EQ(style("Accent.TButton", "-background"), c.accent);
        EXPECT_EQ(main_window().cget("-bg").str(), c.bg);

        expect_options(page_canvas(), {{"-bg", c.bg}, {"-highlightbackground", c.bg}});
        expect_options(code_entry(), {{"-bg", c.entry},
                                      {"-fg", c.text},
                                      {"-insertbackground", c.text},
                                      {"-disabledbackground", c.panel_alt},
                                      {"-disabledforeground", c.muted},
                                      {"-highlightbackground", c.border},
                                      {"-highlightcolor", c.accent}});
        expect_options(preview_text(), {{"-bg", c.entry},
                                        {"-fg", c.text},
                                        {"-insertbackground", c.text},
                                        {"-selectbackground", c.selection},
                                        {"-selectforeground", c.text},
                                        {"-highlightbackground", c.border},
                                        {"-highlightcolor", c.accent}});
        expect_options(plot_canvas(), {{"-background", c.panel}, {"-highlightbackground", c.border}});
        const std::vector<tk::Widget> sliders = own_of_class("Scale");
        EXPECT_EQ(sliders.size(), 7u);
        for (const tk::Widget& slider : sliders) {
            expect_options(slider, {{"-bg", c.panel},
                                    {"-fg", c.fg},
                                    {"-highlightbackground", c.panel},
                                    {"-highlightcolor", c.accent},
                                    {"-troughcolor", c.entry},
                                    {"-activebackground", c.accent}});
        }
        // The active source takes the accent.
        expect_options(window_.by_text_in(main_window(), "Gen NACA4"),
                       {{"-bg", c.accent}, {"-fg", c.button_text_active}});
        expect_options(window_.by_text_in(main_window(), "Library Wing"), {{"-bg", c.button}, {"-fg", c.text}});

        // The library browser's chips: "All" is the active preset.
        const std::vector<tk::Widget> chips = window_.all_of_class_in(browser, "Button");
        EXPECT_GT(chips.size(), 1u);
        for (const tk::Widget& chip : chips) {
            const bool all = window_.shown(chip) == "All";
            expect_options(chip, {{"-bg", all ? c.accent : c.button}, {"-fg", all ? c.button_text_active : c.text}});
        }
        EXPECT_EQ(window_.by_class_in(browser, "Listbox").cget("-bg").str(), c.entry);

        // The figure's face and the tick labels of the plot.
        EXPECT_EQ(item_colours(window_, plot_canvas(), "figure"), std::set<std::string>{c.plot_bg});
        EXPECT_EQ(item_colours(window_, plot_canvas(), "ticklabel"), std::set<std::string>{c.fg});

        expect_options(window_.by_text_in(main_window(), "Licenses & Credits"), {{"-bg", c.bg}, {"-fg", c.accent}});
    }

    // Pixels of a picture of the main window alone: the page, the code field, the plot's face
    // and the licences link in the theme's colours.
    void expect_main_window_picture(const Palette& c, const std::string& name) {
        const tk::Widget plot = plot_canvas();
        expect_spots(picture_alone(main_window(), name), name,
                     {
                         {"page", page_canvas(), 2, 2, c.bg},
                         {"code field", code_entry(), 4, 4, c.entry},
                         {"plot face", plot, rim_of(plot) + 3, rim_of(plot) + 3, c.plot_bg},
                         {"licences link", window_.by_text_in(main_window(), "Licenses & Credits"), 1, 1, c.bg},
                     });
    }

    // A place of a widget in a picture, and the colour it must have there.
    struct Spot {
        const char* what;
        tk::Widget widget;
        int x, y;
        std::string colour;
    };
    void expect_spots(const std::filesystem::path& png, const std::string& name, const std::vector<Spot>& spots) {
        for (const auto& [what, widget, x, y, colour] : spots) {
            EXPECT_EQ(window_.pixel(png, widget, x, y), colour) << name << ": " << what;
        }
    }

    // Pixels of a picture of the advanced options window alone: its page and a field.
    void expect_advanced_picture(const tk::Widget& advanced, const Palette& c, const std::string& name) {
        const std::filesystem::path png = picture_alone(advanced, name);
        const tk::Widget code = window_.field_in(advanced, "NACA code");
        EXPECT_EQ(window_.pixel(png, window_.by_class_in(advanced, "Canvas"), 3, 3), c.bg) << name;
        EXPECT_EQ(window_.pixel(png, code, 4, code.winfo_int("height") / 2), c.entry) << name;
    }

    MainWindowDriver window_;
};

TEST_F(AppWindowsTest, StartsDarkAndEachValueResolvesToAKeyWhoseLabelTheVariableShows) {
    const tk::Widget advanced = open_advanced();
    const tk::Widget theme = window_.field_in(advanced, "Theme");
    EXPECT_EQ(window_.shown(theme), "Quarro Dark");
    EXPECT_EQ(main_window().cget("-bg").str(), kDark.bg);
    EXPECT_EQ(style("KPIValue.TLabel", "-foreground"), kDark.lift);
    // Whatever text the selector's variable holds when it reports a choice, the theme applied is a
    // key's, and the selector shows that theme's label.
    struct Case {
        const char* value;
        const char* label;
    };
    const std::vector<Case> cases{
        {"light", "Light"}, {"dark", "Quarro Dark"},   // a key shows as its label
        {"Light", "Light"}, {"Sepia", "Quarro Dark"},  // neither key nor label: the default
        {"light", "Light"}, {"LIGHT", "Quarro Dark"},  // case counts
        {"Light", "Light"}, {"", "Quarro Dark"},       // empty, with the variable emptied too: the default
    };
    for (const Case& c : cases) {
        window_.choose(theme, c.value);
        window_.settle();
        EXPECT_EQ(window_.shown(theme), c.label) << c.value;
        const Palette& palette = std::string(c.label) == "Light" ? kLight : kDark;
        EXPECT_EQ(main_window().cget("-bg").str(), palette.bg) << c.value;
        EXPECT_EQ(advanced.cget("-bg").str(), palette.bg) << c.value;
        EXPECT_EQ(style("KPIValue.TLabel", "-foreground"), palette.lift) << c.value;
        EXPECT_EQ(tk::Style(window_.interp()).theme_use(), "clam");
    }
}

TEST_F(AppWindowsTest, ChoosingAThemeRecoloursTheListedWidgetsThePlotAndTheOpenSecondaryWindows) {
    window_.settle();
    expect_main_window_picture(kDark, "main_window_dark");
    const tk::Widget licences = open_licences();
    const tk::Widget browser = open_browser();
    const tk::Widget advanced = open_advanced();
    expect_advanced_picture(advanced, kDark, "advanced_options_dark");
    const tk::Widget theme = window_.field_in(advanced, "Theme");
    EXPECT_EQ(theme.call({"cget", "-values"}).as_strings(), (std::vector<std::string>{"Quarro Dark", "Light"}));
    const tk::Widget body = window_.by_class_in(advanced, "Canvas");  // the scrolling body
    const std::vector<tk::Widget> licence_texts = window_.all_of_class_in(licences, "Text");
    ASSERT_EQ(licence_texts.size(), 2u);

    choose_theme(advanced, "Light");
    EXPECT_EQ(window_.shown(theme), "Light");
    expect_main_window_in(kLight, browser);
    EXPECT_EQ(advanced.cget("-bg").str(), kLight.bg);
    EXPECT_EQ(body.cget("-bg").str(), kLight.bg);
    EXPECT_TRUE(item_colours(window_, plot_canvas()).contains(kLight.accent));  // the outline
    EXPECT_FALSE(item_colours(window_, plot_canvas()).contains(kDark.accent));
    // The open licences window follows: its background and both text boxes.
    EXPECT_EQ(licences.cget("-bg").str(), kLight.bg);
    for (const tk::Widget& text : licence_texts) {
        expect_options(text, {{"-bg", kLight.entry}, {"-fg", kLight.text}, {"-highlightbackground", kLight.border}});
    }
    expect_main_window_picture(kLight, "main_window_light");
    expect_advanced_picture(advanced, kLight, "advanced_options_light");
    const std::filesystem::path licences_png = picture_alone(licences, "licences_after_switch_to_light");
    const tk::Widget licence_text = licence_texts.front();
    EXPECT_EQ(window_.pixel(licences_png, licences, 2, 2), kLight.bg);
    EXPECT_EQ(window_.pixel(licences_png, licence_text, licence_text.winfo_int("width") - 6,
                            licence_text.winfo_int("height") - 6),
              kLight.entry);

    choose_theme(advanced, "Quarro Dark");
    expect_main_window_in(kDark, browser);
    EXPECT_EQ(advanced.cget("-bg").str(), kDark.bg);
    EXPECT_EQ(licences.cget("-bg").str(), kDark.bg);
    for (const tk::Widget& text : licence_texts) EXPECT_EQ(text.cget("-bg").str(), kDark.entry);
    EXPECT_EQ(body.cget("-bg").str(), kDark.bg);
    choose_theme(advanced, "Quarro Dark");  // the active theme, applied once more
    expect_main_window_in(kDark, browser);
}

// The themed widgets of the main window as drawn in each theme: faces in the theme's colours,
// away from their texts and edges.
TEST_F(AppWindowsTest, ScreenshotsOfThemedWidgets) {
    const tk::Widget advanced = open_advanced();
    const tk::Widget main = main_window();
    const std::vector<tk::Widget> hero_frames = window_.find_in(main, [](const tk::Widget& w) {
        return w.winfo("class").str() == "TFrame" && w.cget("-style").str() == "Hero.TFrame";
    });
    ASSERT_FALSE(hero_frames.empty());
    const tk::Widget hero_band = hero_frames.front();  // the outermost, padded round its content
    const tk::Widget button = window_.by_text_in(main, "PTS");
    const tk::Widget check = window_.by_text_in(main, "Mirror X axis");
    const tk::Widget mode = window_.field_in(main, "Mode");
    for (const auto& [label, c] : {std::pair{"Light", kLight}, std::pair{"Quarro Dark", kDark}}) {
        choose_theme(advanced, label);
        const std::string name = std::string("themed_widgets_") + (c.bg == kDark.bg ? "dark" : "light");
        expect_spots(picture_alone(main, name), name,
                     {
                         {"page", page_canvas(), 2, 2, c.bg},
                         {"header band", hero_band, 3, 2, c.hero},
                         {"button face", button, 4, button.winfo_int("height") / 2, c.button},
                         {"check button", check, check.winfo_int("width") - 2, check.winfo_int("height") / 2, c.panel},
                         {"read-only combo box field", mode, 3, mode.winfo_int("height") / 2, c.entry},
                     });
    }
}

TEST_F(AppWindowsTest, AfterAFailedPreviewTheThemeRecoloursThePlotAndItsErrorText) {
    window_.type(code_entry(), "24");
    window_.settle();
    const tk::Widget canvas = plot_canvas();
    // The plot shows an error text in place of the outline.
    ASSERT_TRUE(canvas.call({"find", "withtag", "line"}).as_strings().empty());
    EXPECT_EQ(text_colours(window_, canvas), std::set<std::string>{kDark.fg});
    const std::string failed_text = tk::Text(preview_text()).read_all();
    std::map<std::string, std::string> failed_shown;  // every text of the main window
    for (const tk::Widget& w : window_.find_in(main_window(), [](const tk::Widget&) { return true; })) {
        failed_shown[w.path()] = shown_or_empty(w);
    }

    choose_theme(open_advanced(), "Light");
    EXPECT_EQ(item_colours(window_, canvas, "figure"), std::set<std::string>{kLight.plot_bg});
    // The error text is dark on the light plot, not the dark theme's light text.
    EXPECT_EQ(text_colours(window_, canvas), std::set<std::string>{kLight.fg});
    EXPECT_TRUE(canvas.call({"find", "withtag", "line"}).as_strings().empty());  // still no outline
    EXPECT_EQ(tk::Text(preview_text()).read_all(), failed_text);
    for (const auto& [path, text] : failed_shown) {
        EXPECT_EQ(shown_or_empty(tk::Widget(window_.interp(), path)), text) << path;
    }
    const std::filesystem::path png = picture_alone(main_window(), "main_window_light_failed_preview");
    EXPECT_EQ(window_.pixel(png, canvas, rim_of(canvas) + 3, rim_of(canvas) + 3), kLight.plot_bg);
}

TEST_F(AppWindowsTest, AWindowThatIsGoneIsSkipped) {
    const tk::Widget advanced = open_advanced();
    // Destroyed behind the main window's back, the advanced window takes its fields with it: the
    // main window's mode no longer reaches them, and the button builds a new window.
    advanced.destroy();
    window_.choose(window_.field_in(main_window(), "Mode"), "Curved profile (radius)");
    window_.settle();
    EXPECT_FALSE(window_.field_in(main_window(), "Radius [mm]").instate("disabled"));
    const tk::Widget reopened = open_advanced();
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(window_.field_in(reopened, "Radius [mm]").instate("disabled"));
    choose_theme(reopened, "Light");
    EXPECT_EQ(reopened.cget("-bg").str(), kLight.bg);
    for (const tk::Widget& slider : own_of_class("Scale")) {
        EXPECT_EQ(slider.cget("-troughcolor").str(), kLight.entry);
    }
}

TEST_F(AppWindowsTest, AGoneSliderEndsTheChange) {
    const tk::Widget advanced = open_advanced();
    choose_theme(advanced, "Light");
    // The rotation slider, the section panel's last, destroyed elsewhere: the change stops there,
    // reported, and the source buttons, which that panel re-colours after its sliders, keep the
    // light colours.
    const tk::Widget rotation = window_.by_class_in(window_.by_text_in(main_window(), "Transform"), "Scale");
    rotation.destroy();
    choose_theme(advanced, "Quarro Dark");
    EXPECT_THAT(window_.take_stderr(), HasSubstr(rotation.path()));
    const std::vector<tk::Widget> before =
        window_.find_in(window_.by_text_in(main_window(), "Section Geometry"),
                        [](const tk::Widget& w) { return w.winfo("class").str() == "Scale"; });
    EXPECT_EQ(before.size(), 5u);
    for (const tk::Widget& slider : before) EXPECT_EQ(slider.cget("-troughcolor").str(), kDark.entry);
    EXPECT_EQ(window_.by_text_in(main_window(), "Gen NACA4").cget("-bg").str(), kLight.accent);
}

TEST_F(AppWindowsTest, TheAdvancedWindowSharesTheMainWindowsVariablesBothWays) {
    const tk::Widget advanced = open_advanced();
    EXPECT_EQ(advanced.wm("resizable").str(), "0 1");  // its height, down to a scrolled body
    // The settings as the main window holds them.
    const std::vector<std::pair<const char*, std::string>> shown{
        {"DXF entity", "spline"},   {"PTS format", "xyz"},        {"CSV format", "xyz"}, {"Theme", "Quarro Dark"},
        {"Preset", "Metric"},       {"Speed unit", "km/h"},       {"Force unit", "kg"},  {"Points/side", "100"},
        {"ND Re ratio limit", "3"}, {"ND alpha step limit", "2"}, {"Decimals", "6"},
    };
    for (const auto& [caption, text] : shown) {
        const tk::Widget field = window_.field_in(advanced, caption);
        ASSERT_TRUE(field) << caption;
        EXPECT_EQ(field.call({"get"}).str(), text) << caption;
    }

    // The advanced window's code reaches the main window's entry and digits.
    const tk::Widget advanced_code = window_.field_in(advanced, "NACA code");
    window_.type(advanced_code, "4415");
    EXPECT_EQ(code_entry().call({"get"}).str(), "4415");
    EXPECT_EQ(window_.field_under(main_window(), "Thickness").call({"get"}).str(), "15");
    // A spin box's arrows rebuild the code in both windows.
    const tk::Widget thickness = window_.field_in(advanced, "Thickness");
    const auto click_arrow = [&](const std::string& arrow) {
        const int x = thickness.winfo_int("width") - 5;
        for (int y = 0; y < thickness.winfo_int("height"); ++y) {
            if (thickness.call({"identify", x, y}).str().ends_with(arrow)) return window_.click_at(thickness, x, y);
        }
        ADD_FAILURE() << "no " << arrow << " on the spin box";
    };
    window_.type(thickness, "39");
    window_.settle();
    EXPECT_EQ(code_entry().call({"get"}).str(), "4439");
    click_arrow("uparrow");
    EXPECT_EQ(code_entry().call({"get"}).str(), "4440");
    click_arrow("uparrow");  // stops at its bound
    EXPECT_EQ(thickness.call({"get"}).str(), "40");
    EXPECT_EQ(code_entry().call({"get"}).str(), "4440");
    click_arrow("downarrow");
    EXPECT_EQ(code_entry().call({"get"}).str(), "4439");
    EXPECT_EQ(advanced_code.call({"get"}).str(), "4439");
    // The main window's chord shows in the advanced window.
    window_.type(window_.field_in(main_window(), "Chord [mm]"), "250");
    EXPECT_EQ(window_.field_in(advanced, "Chord [mm]").call({"get"}).str(), "250");

    // The mode chosen in the advanced window enables both windows' radius and curvature fields.
    const tk::Widget advanced_radius = window_.field_in(advanced, "Radius [mm]");
    const tk::Widget advanced_curvature = window_.field_in(advanced, "Curvature");
    EXPECT_TRUE(advanced_radius.instate("disabled"));
    window_.choose(window_.field_in(advanced, "Mode"), "Curved profile (radius)");
    EXPECT_FALSE(advanced_radius.instate("disabled"));
    EXPECT_FALSE(window_.field_in(main_window(), "Radius [mm]").instate("disabled"));
    EXPECT_TRUE(advanced_curvature.instate("readonly"));
    window_.choose(advanced_curvature, "concave");
    EXPECT_EQ(window_.field_in(main_window(), "Curvature").call({"get"}).str(), "concave");
    // Units chosen here reach the main window's captions; a matching pair names its preset.
    window_.choose(window_.field_in(advanced, "Force unit"), "lb");
    EXPECT_EQ(window_.field_in(advanced, "Preset").call({"get"}).str(), "Custom");
    window_.choose(window_.field_in(advanced, "Speed unit"), "mph");
    EXPECT_EQ(window_.field_in(advanced, "Preset").call({"get"}).str(), "Imperial");
    EXPECT_TRUE(window_.showing(main_window(), "Velocity [mph]"));

    // And the main window's mode switches the advanced window's fields back.
    window_.choose(window_.field_in(main_window(), "Mode"), "Flat profile");
    EXPECT_EQ(window_.field_in(advanced, "Mode").call({"get"}).str(), "Flat profile");
    EXPECT_TRUE(advanced_radius.instate("disabled"));
    EXPECT_TRUE(advanced_curvature.instate("disabled"));
    window_.settle();
}

TEST_F(AppWindowsTest, TypingIntoADigitSpinBoxRebuildsTheCodeInBothWindows) {
    const tk::Widget advanced = open_advanced();
    const tk::Widget camber = window_.field_in(advanced, "Camber");
    const tk::Widget advanced_code = window_.field_in(advanced, "NACA code");
    const tk::Widget camber_slider = window_.field_under(main_window(), "Camber");
    EXPECT_EQ(camber.call({"get"}).str(), "2");

    // The text selected, then 5 typed over it.
    camber.focus_force();
    camber.event_generate("<<SelectAll>>");
    window_.press(camber, "5");
    EXPECT_EQ(camber.call({"get"}).str(), "5");
    EXPECT_EQ(advanced_code.call({"get"}).str(), "5412");
    EXPECT_EQ(code_entry().call({"get"}).str(), "5412");
    EXPECT_EQ(camber_slider.call({"get"}).str(), "5");

    // Emptied, the spin box keeps its empty text until a number is typed; out of range, it is clamped.
    window_.type(camber, "");
    window_.settle();
    EXPECT_EQ(camber.call({"get"}).str(), "");
    EXPECT_EQ(code_entry().call({"get"}).str(), "5412");
    window_.type(camber, "15");
    window_.settle();
    EXPECT_EQ(camber.call({"get"}).str(), "9");
    EXPECT_EQ(code_entry().call({"get"}).str(), "9412");

    // The main window's slider, moved by six steps of its arrow key, and its code move the spin box.
    for (int step = 0; step < 6; ++step) window_.press(camber_slider, "Left");
    window_.settle();
    EXPECT_EQ(camber_slider.call({"get"}).str(), "3");
    EXPECT_EQ(camber.call({"get"}).str(), "3");
    EXPECT_EQ(advanced_code.call({"get"}).str(), "3412");
    window_.type(code_entry(), "0012");
    EXPECT_EQ(camber.call({"get"}).str(), "0");
    EXPECT_EQ(window_.field_in(advanced, "Position").call({"get"}).str(), "0");
    window_.settle();
}

TEST_F(AppWindowsTest, LimitEntriesAreRewrittenOnlyWhenLeftOrConfirmed) {
    const tk::Widget re_limit = window_.field_in(open_advanced(), "ND Re ratio limit");
    ASSERT_TRUE(re_limit);
    window_.type(re_limit, "2.");
    EXPECT_EQ(window_.shown(re_limit), "2.");
    window_.press(re_limit, "Return");
    EXPECT_EQ(window_.shown(re_limit), "2");
    window_.type(re_limit, "0,5");
    EXPECT_EQ(window_.shown(re_limit), "0,5");
    window_.press(re_limit, "Tab");  // the focus leaves it
    EXPECT_TRUE(window_.settle_until([&] { return window_.shown(re_limit) == "1"; }, 3s))
        << window_.shown(re_limit);  // the ratio is at least 1
}

TEST_F(AppWindowsTest, EachSecondaryWindowExistsOnceAndIsBuiltAnewAfterClosing) {
    const tk::Widget advanced = open_advanced();
    EXPECT_EQ(open_advanced(), advanced);
    open_licences();
    open_licences();
    EXPECT_EQ(window_.all_of_class("Toplevel").size(), 2u);

    window_.close_window(advanced);
    EXPECT_FALSE(advanced.exists());
    // The main window's mode reaches no field of the closed window.
    window_.choose(window_.field_in(main_window(), "Mode"), "Curved profile (radius)");
    window_.type(code_entry(), "0012");
    window_.settle();
    const tk::Widget reopened = open_advanced();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(window_.field_in(reopened, "NACA code").call({"get"}).str(), "0012");
    EXPECT_FALSE(window_.field_in(reopened, "Radius [mm]").instate("disabled"));

    // A build that fails part-way (here on a bad X resource for its canvas) leaves no window
    // behind, and the next request builds a whole one.
    window_.close_window(reopened);
    window_.interp().call({"option", "add", "*Canvas.highlightBackground", "no such colour"});
    window_.click(window_.by_text_in(main_window(), "Advanced options"));
    EXPECT_THAT(window_.take_stderr(), HasSubstr("unknown color name \"no such colour\""));
    ASSERT_EQ(window_.all_of_class("Toplevel").size(), 1u);  // the licences window
    EXPECT_EQ(window_.all_of_class("Toplevel").front().wm("title").str(), "Licenses & Credits");
    window_.interp().call({"option", "clear"});
    const tk::Widget rebuilt = open_advanced();
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(window_.field_in(rebuilt, "NACA code").call({"get"}).str(), "0012");
}

TEST_F(AppWindowsTest, TheLicencesWindowShowsBothFilesReadOnlyAndLinksReportFailures) {
    std::ofstream(window_.program_folder() / "LICENSE") << "MIT License\n";
    std::ofstream(window_.program_folder() / "docs" / "THIRD_PARTY_NOTICES.md") << "# Notices\n";
    const tk::Widget licences = open_licences();
    const tk::Widget tabs = window_.by_class_in(licences, "TNotebook");
    std::map<std::string, tk::Widget> text_of_tab;
    for (const std::string& tab : tabs.call({"tabs"}).as_strings()) {
        text_of_tab[tabs.call({"tab", tab, "-text"}).str()] =
            window_.by_class_in(tk::Widget(window_.interp(), tab), "Text");
    }
    ASSERT_EQ(text_of_tab.size(), 2u);
    const std::map<std::string, std::string> expected{
        {"Program License",
         "Foilwright program licence:\n"
         "- Foilwright is released under the MIT License below.\n"
         "- The components it uses keep their own licences (see the Third-Party tab).\n"
         "\n"
         "MIT License\n"},
        {"Third-Party",
         "Minimum third-party references:\n"
         "- XFOIL (Mark Drela and Harold Youngren; upstream licence GPL).\n"
         "- UIUC LSAT/UIUC Airfoil Data references used by benchmark material.\n"
         "  Terms and manifesto are referenced in project notices.\n"
         "\n"
         "# Notices\n"},
    };
    for (const auto& [tab, text] : expected) {
        ASSERT_TRUE(text_of_tab.contains(tab)) << tab;
        const tk::Text box(text_of_tab.at(tab));
        EXPECT_EQ(box.read_all(), text) << tab;
        EXPECT_EQ(box.cget("-state").str(), "disabled") << tab;
    }

    // The footer's links: a browser that cannot start is reported in a box.
    window_.dialogs().open_url_result = false;
    const std::vector<std::pair<std::string, std::string>> links{
        {"Foilwright", "https://foilwright.example/"},
        {"Ilmar Vask", "https://foilwright.example/authors/ilmar-vask"},
        {"brenlow.example", "https://brenlow.example/"},
    };
    for (const auto& [text, url] : links) {
        const std::vector<tk::Widget> link = window_.find_in(main_window(), [&](const tk::Widget& w) {
            return shown_or_empty(w) == text && w.cget("-cursor").str() == "hand2";
        });
        ASSERT_EQ(link.size(), 1u) << text;
        window_.click(link.front());
    }
    const auto opened = window_.dialogs().calls_of("open_url");
    const auto errors = window_.dialogs().calls_of("error");
    ASSERT_EQ(opened.size(), links.size());
    ASSERT_EQ(errors.size(), links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(opened[i].text, links[i].second);
        EXPECT_EQ(errors[i].message.title, "Open link");
        EXPECT_EQ(errors[i].message.message, "Unable to open URL:\n" + links[i].second);
    }
}

}  // namespace
}  // namespace fw::testing
