// The library browser window under Xvfb, driven as a user would: opened from the main window's
// "Library Wing" button, searched, filtered by chips and minimum scores, clicked in its radar and
// closed, on a real fixture database. The expected rows and colours are worked out here from the
// fixture's scores and the themes' colour tables, not with the program's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "db_fixture.hpp"
#include "support/gui_driver.hpp"

namespace fw::testing {
namespace {

namespace fs = std::filesystem;

// The fixture profile whose name holds Tcl syntax.
const std::string kHostile = R"([exec touch pwned] {x $y "z" \)";

// Every profile of the fixture with a valid outline and not left out of the library, in the list's
// order (by name, case aside; "[" sorts before letters).
const std::vector<std::string> kAllRated{kHostile,    "axb",         "Clark Y",  "clark z",   "NACA 0012",
                                         "NACA 2412", "Radar Right", "Radar Up", "Radar Zero"};

// The colours of a theme that the browser wears.
struct Colours {
    std::string bg, panel, border, accent, entry, text, selection, button, button_hover, button_text_active, fg;
};
const Colours kDark{"#081323", "#0f172a", "#2c5f8b", "#17c3b2", "#0a1728", "#dbf4ff",
                    "#123456", "#10263d", "#143253", "#031318", "#d6e9ff"};
const Colours kLight{"#f1f3f6", "#ffffff", "#d4dbe4", "#2f7dd1", "#f8f9fb", "#1f2933",
                     "#dce9f8", "#f5f7fa", "#ecf1f6", "#1f1f1f", "#1f2933"};

// A widget's place on the screen: x, y, width, height.
std::array<int, 4> screen_box(const tk::Widget& widget) {
    return {widget.winfo_int("rootx"), widget.winfo_int("rooty"), widget.winfo_int("width"),
            widget.winfo_int("height")};
}

bool overlap(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

// The profile name a list line starts with.
std::string name_of_line(const std::string& line) {
    return line.substr(0, line.find(" | "));
}

// Whether `before` is `after` with some lines taken out, and `after` is longer.
bool only_adds_lines(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    if (after.size() <= before.size()) return false;
    std::size_t i = 0;
    for (const std::string& line : after) {
        if (i < before.size() && line == before[i]) ++i;
    }
    return i == before.size();
}

MainWindowOptions library_options(const std::string& extra_sql) {
    return {.fixtures = {"airfoil_db_core.sql", "airfoil_db_optional.sql", "library_browser.sql"},
            .extra_sql = extra_sql};
}

class LibraryBrowserTest : public ::testing::Test {
protected:
    // The built-in presets: the database offers none.
    LibraryBrowserTest() : LibraryBrowserTest("DROP TABLE airfoil_filter_presets;") {}
    explicit LibraryBrowserTest(const std::string& extra_sql) : window_(library_options(extra_sql)) {}
    ~LibraryBrowserTest() override {
        EXPECT_FALSE(fs::exists("pwned"));
        EXPECT_FALSE(fs::exists(window_.program_folder() / "pwned"));
    }

    // The main window's "Library Wing" button, then the browser mapped on the screen.
    tk::Widget open() {
        window_.click(window_.by_text("Library Wing"));
        const auto top = window_.await_toplevel("Library Browser");
        EXPECT_TRUE(top);
        browser_ = top.value_or(tk::Widget());
        window_.settle();
        return browser_;
    }
    tk::Widget results() const { return window_.all_of_class_in(browser_, "Listbox").at(0); }
    tk::Widget radar() const { return window_.all_of_class_in(browser_, "Canvas").at(0); }
    std::vector<std::string> shown_lines() const { return window_.lines(results()); }
    std::vector<std::string> shown_names() const {
        std::vector<std::string> names;
        for (const std::string& line : shown_lines()) names.push_back(name_of_line(line));
        return names;
    }
    std::string count() const { return window_.shown(window_.showing(browser_, "Profiles shown: ")); }
    // The line under the radar.
    std::string radar_hint() const {
        const tk::Widget panel(window_.interp(), radar().winfo("parent").str());
        return window_.shown(window_.all_of_class_in(panel, "TLabel").at(0));
    }
    std::string search_text() const { return window_.shown(window_.field("Search / Filter profile")); }

    std::vector<tk::Widget> chips() const { return window_.all_of_class_in(browser_, "Button"); }
    tk::Widget chip(const std::string& text) const { return window_.by_text_in(browser_, text); }
    // Clicks a chip, then the pointer moves on (a chip under the pointer shows its hover colour).
    void click_chip(const std::string& text) const {
        window_.click(chip(text));
        chip(text).event_generate("<Leave>");
        window_.interp().update();
    }
    // The chips wearing the accent colour.
    std::set<std::string> active_chips(const Colours& colours = kDark) const {
        std::set<std::string> active;
        for (const tk::Widget& c : chips()) {
            if (c.cget("-background").str() == colours.accent) active.insert(window_.shown(c));
        }
        return active;
    }
    // The slider standing under a chip.
    tk::Widget slider_under(const std::string& chip_text) const {
        const int x = chip(chip_text).winfo_int("rootx");
        for (const tk::Widget& s : window_.all_of_class_in(browser_, "Scale")) {
            if (s.winfo_int("rootx") == x) return s;
        }
        ADD_FAILURE() << "no slider under " << chip_text;
        return {};
    }
    static double value_of(const tk::Widget& slider) { return std::stod(slider.call({"get"}).str()); }

    // What the main window shows.
    std::string main_profile() const { return window_.shown(window_.field("Library profile")); }
    std::string header_profile() const {
        return window_.shown(window_.after_caption(window_.interp().root(), "Current profile"));
    }
    void choose_in_main_window(const std::string& profile) const {
        window_.choose(window_.field("Library profile"), profile);
        window_.settle();
    }

    // The radar's texts, and the centres of its profile dots (a shadow has no outline).
    std::vector<std::string> radar_texts() const {
        std::vector<std::string> texts;
        for (const auto& item : window_.canvas_items(radar())) {
            if (item.type == "text") texts.push_back(item.text);
        }
        return texts;
    }
    std::vector<std::pair<double, double>> radar_dots() const {
        std::vector<std::pair<double, double>> dots;
        for (const auto& item : window_.canvas_items(radar())) {
            if (item.type == "oval" && !item.outline.empty())
                dots.emplace_back(0.5 * (item.coords[0] + item.coords[2]), 0.5 * (item.coords[1] + item.coords[3]));
        }
        return dots;
    }
    // The highest dot: with every profile shown, "Radar Up" (100 in performance only, straight above the centre).
    std::pair<int, int> highest_dot() const {
        const auto dots = radar_dots();
        EXPECT_FALSE(dots.empty());
        if (dots.empty()) return {0, 0};
        const auto up = *std::min_element(dots.begin(), dots.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
        return {static_cast<int>(up.first), static_cast<int>(up.second)};
    }
    // x of the "Performance" axis title, which stands straight above the radar's centre.
    double performance_title_x() const {
        double x = 1e9;
        for (const auto& item : window_.canvas_items(radar())) {
            if (item.type == "text" && item.text == "Performance")
                x = std::min(x, item.coords.at(0));  // not its shadow
        }
        return x;
    }
    // A pixel of a window picture, at a point of one of its widgets.
    std::string pixel_of(const fs::path& png, const tk::Widget& widget, int x, int y) const {
        return window_.pixel(png, widget.winfo_int("rootx") - browser_.winfo_int("rootx") + x,
                             widget.winfo_int("rooty") - browser_.winfo_int("rooty") + y);
    }

    MainWindowDriver window_;
    tk::Widget browser_;
};

TEST_F(LibraryBrowserTest, OpensOnceWithEveryRatedProfileAndTheMainWindowsChoiceSelected) {
    const tk::Widget top = open();
    EXPECT_EQ(top.winfo_int("width"), 1280);
    EXPECT_EQ(top.winfo_int("height"), 960);
    // The main window's source is the library: its button wears the accent.
    EXPECT_EQ(window_.by_text("Library Wing").cget("-background").str(), kDark.accent);
    EXPECT_EQ(window_.by_text("Gen NACA4").cget("-background").str(), kDark.button);

    // Scores missing or not numbers show as 0; the newest rating of NACA 2412; the autostable score
    // signed; the top use with its aircraft and how many more uses there are.
    EXPECT_EQ(shown_lines(), (std::vector<std::string>{
                                 kHostile + " | P=12.5 D=0.0 R=0.0 C=50.0 V=50.0 | use=Main wing @ [set evil 1] (+2)",
                                 "axb | P=0.0 D=0.0 R=0.0 C=0.0 V=0.0",
                                 "Clark Y | P=60.0 D=0.0 R=65.0 C=50.0 V=0.0 AS=+15 | use=Tail @ A (+3)",
                                 "clark z | P=0.0 D=0.0 R=0.0 C=0.0 V=0.0 AS=+25 | use=High-lift flap @ Flapper",
                                 "NACA 0012 | P=0.0 D=0.0 R=0.0 C=0.0 V=0.0 | use=Keel @ Boat (+1)",
                                 "NACA 2412 | P=80.0 D=61.5 R=72.0 C=55.0 V=70.5 AS=+30 | use=Main wing @ Zeta (+4)",
                                 "Radar Right | P=0.0 D=100.0 R=0.0 C=0.0 V=0.0",
                                 "Radar Up | P=100.0 D=0.0 R=0.0 C=0.0 V=0.0",
                                 "Radar Zero | P=0.0 D=0.0 R=0.0 C=0.0 V=0.0",
                             }));
    EXPECT_EQ(count(), "Profiles shown: 9 / 9");
    EXPECT_EQ(radar_hint(), "Click in the radar to focus matching profiles.");
    std::vector<std::string> chip_texts;
    for (const tk::Widget& c : chips()) chip_texts.push_back(window_.shown(c));
    EXPECT_EQ(chip_texts,
              (std::vector<std::string>{"All", "Symmetric", "Autostable", "Rotating", "High Lift", "Famous", "Hydro"}));
    // The main window's first profile is the list's selected line.
    const auto selected = window_.selected_lines(results());
    ASSERT_EQ(selected.size(), 1U);
    EXPECT_EQ(shown_names().at(static_cast<std::size_t>(selected[0])), kHostile);
    EXPECT_EQ(radar_dots().size(), kAllRated.size());

    // Opening again raises the same window and queries afresh: a profile rated meanwhile shows.
    exec_sql(window_.program_folder() / "database" / "airfoil.db",
             "INSERT INTO airfoils (name, family, n_points, is_valid_geometry, exclude_from_final, x_json, y_json) "
             "VALUES ('Fresh', 'radar', 3, 1, 0, '[1,0,1]', '[0,0.1,0]');"
             "INSERT INTO airfoil_ratings (id, airfoil_name, performance_score, docility_score, robustness_score, "
             "confidence_score, versatility_score, rating_version) VALUES (90, 'Fresh', 1, 1, 1, 1, 1, 'v2');");
    EXPECT_EQ(open(), top);
    EXPECT_EQ(shown_lines().size(), 10U);
    EXPECT_EQ(shown_lines().at(4), "Fresh | P=1.0 D=1.0 R=1.0 C=1.0 V=1.0");
    EXPECT_EQ(window_.all_of_class("Toplevel").size(), 1U);
}

TEST_F(LibraryBrowserTest, SearchingChipsAndMinimumScoresGiveTheRowsOfTheQuery) {
    open();
    const std::string before = count();
    window_.type(window_.field("Search / Filter profile"), " clark ");
    window_.type(window_.field("Usage filter"), "wing");
    // Nothing before the delay after the last key, then one query.
    EXPECT_EQ(count(), before);
    window_.settle();
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"Clark Y"}));
    EXPECT_EQ(count(), "Profiles shown: 1 / 9");

    // The All chip empties both texts and queries at once.
    click_chip("All");
    EXPECT_EQ(search_text(), "");
    EXPECT_EQ(window_.shown(window_.field("Usage filter")), "");
    EXPECT_EQ(shown_names(), kAllRated);

    // A kind's chip: its minimum applies (20 by default), at once.
    click_chip("High Lift");
    EXPECT_EQ(active_chips(), (std::set<std::string>{"High Lift"}));
    EXPECT_EQ(radar_hint(), "Active filter: High Lift.");
    EXPECT_EQ(shown_names(), (std::vector<std::string>{kHostile, "Clark Y", "clark z"}));

    // Its slider narrows the rows after the delay; another kind's slider switches that kind on.
    window_.slide_to(slider_under("High Lift"), 80);
    EXPECT_EQ(shown_names(), (std::vector<std::string>{kHostile, "Clark Y", "clark z"}));
    window_.settle();
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"clark z"}));
    window_.slide_to(slider_under("Hydro"), 5);
    EXPECT_EQ(active_chips(), (std::set<std::string>{"High Lift", "Hydro"}));
    EXPECT_EQ(radar_hint(), "Active filter: High Lift, Hydro.");
    window_.settle();
    // High lift from 80 and hydro from 5: Clark Y has hydro 25 but high lift only 60.
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"clark z"}));

    // Clicking an active chip takes it out; the thresholds stay.
    click_chip("Hydro");
    click_chip("High Lift");
    EXPECT_EQ(active_chips(), (std::set<std::string>{"All"}));
    EXPECT_EQ(value_of(slider_under("High Lift")), 80.0);
    EXPECT_EQ(shown_names(), kAllRated);

    // Active chips wear the accent colour.
    click_chip("Symmetric");
    EXPECT_EQ(chip("Symmetric").cget("-background").str(), kDark.accent);
    EXPECT_EQ(chip("All").cget("-background").str(), kDark.button);
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"NACA 0012"}));
}

TEST_F(LibraryBrowserTest, ChoosingAProfilePreviewsItInTheMainWindow) {
    open();
    const auto names = shown_names();
    window_.click_line(results(), static_cast<int>(std::find(names.begin(), names.end(), "Clark Y") - names.begin()));
    EXPECT_EQ(main_profile(), "Clark Y");
    window_.settle();
    EXPECT_EQ(header_profile(), "Clark Y");
    // The radar lists the chosen profile's uses and shows its bars.
    const auto texts = radar_texts();
    for (const char* text : {"1. Tail", "2. Wing root @ A", "Performance 60"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }

    // "Apply profile" previews the selected row, whatever the main window chose since; the browser stays open.
    window_.click_line(results(), 0);
    choose_in_main_window("NACA 0012");
    window_.click(window_.by_text_in(browser_, "Apply profile"));
    EXPECT_EQ(main_profile(), names.front());
    window_.settle();
    EXPECT_EQ(header_profile(), names.front());
    EXPECT_TRUE(browser_.exists());
}

TEST_F(LibraryBrowserTest, ARefreshWithTheSameRowsSelectsOnlyTheMainWindowsChoice) {
    open();
    const auto lines = shown_lines();
    window_.click_line(results(), 0);
    choose_in_main_window("Clark Y");
    click_chip("All");  // queries again: the same rows
    EXPECT_EQ(shown_lines(), lines);
    const auto selected = window_.selected_lines(results());
    ASSERT_EQ(selected.size(), 1U);
    EXPECT_EQ(shown_names().at(static_cast<std::size_t>(selected[0])), "Clark Y");

    // A radar click orders the lines by distance; the next refresh brings back the query's lines.
    window_.click_at(radar(), 500, 200);
    EXPECT_NE(shown_lines(), lines);
    click_chip("All");
    EXPECT_EQ(shown_lines(), lines);
}

TEST_F(LibraryBrowserTest, TheListEndsAsAFreshFillLeavesItWhateverTheRowsBefore) {
    open();
    // What the list shows and how: lines, selection, view and active line. The selection anchor is
    // left out: a browse-mode list sets it at every click and key before it reads it.
    const auto state = [&] {
        std::vector<std::string> words = shown_lines();
        for (const char* query : {"curselection", "yview", "xview"}) words.push_back(results().call({query}).str());
        words.push_back(results().call({"index", "active"}).str());
        return words;
    };
    const std::vector<std::function<void()>> steps{
        [&] { click_chip("Hydro"); },
        [&] { click_chip("Hydro"); },
        [&] { click_chip("High Lift"); },
        [&] { click_chip("Symmetric"); },
        [&] { click_chip("Symmetric"); },
        [&] { click_chip("High Lift"); },
        [&] { window_.click_at(radar(), 500, 200), click_chip("All"); },
        [&] { window_.type(window_.field("Search / Filter profile"), "clark"), window_.settle(); },
        [&] { window_.type(window_.field("Search / Filter profile"), ""), window_.settle(); },
    };
    int inserted = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const auto before = shown_lines();
        // The list as a user leaves it: another line chosen and the view scrolled to the end.
        if (const int n = static_cast<int>(shown_lines().size()); n > 0)
            window_.click_line(results(), std::min(1, n - 1));
        choose_in_main_window("Clark Y");
        results().call({"yview", "end"});  // as the scroll bar does
        steps[i]();
        if (only_adds_lines(before, shown_lines())) ++inserted;
        const auto shown = state();
        // The same rows again through a fill with every line: from a search that finds nothing and back.
        const std::string search = search_text();
        window_.type(window_.field("Search / Filter profile"), "no such profile");
        window_.settle();
        ASSERT_TRUE(shown_lines().empty());
        window_.type(window_.field("Search / Filter profile"), search);
        window_.settle();
        EXPECT_EQ(shown, state());
    }
    EXPECT_GE(inserted, 3) << "some steps only add lines";
}

TEST_F(LibraryBrowserTest, ARadarClickRanksByDistanceAndPreviewsTheNearest) {
    open();
    const auto [x, y] = highest_dot();
    EXPECT_NEAR(x, performance_title_x(), 1.0);
    window_.click_at(radar(), x, y);
    const auto lines = shown_lines();
    ASSERT_EQ(lines.size(), kAllRated.size());
    EXPECT_EQ(name_of_line(lines.front()), "Radar Up");
    EXPECT_NE(lines.front().find(" | d="), std::string::npos);
    EXPECT_EQ(window_.selected_lines(results()), std::vector<int>{0});
    EXPECT_EQ(main_profile(), "Radar Up");
    EXPECT_EQ(radar_hint(),
              "Radar focus at x=" + std::to_string(x) + ", y=" + std::to_string(y) + ". Previewing nearest profile.");

    // The "Rating docs" link opens the shipped document and leaves the focus as it is.
    const auto link = radar().call({"bbox", "ratings_doc_link"}).as_ints();
    ASSERT_EQ(link.size(), 4U);
    window_.move_pointer(radar(), link[0] + 3, link[1] + 3);
    EXPECT_EQ(radar().cget("-cursor").str(), "hand2");
    window_.click_at(radar(), link[0] + 3, link[1] + 3);
    ASSERT_EQ(window_.dialogs().calls_of("open_url").size(), 1U);
    EXPECT_EQ(window_.dialogs().calls_of("open_url")[0].text,
              "file://" + (window_.program_folder() / "docs" / "RATINGS.md").string());
    EXPECT_EQ(name_of_line(shown_lines().front()), "Radar Up");
    EXPECT_TRUE(radar_hint().starts_with("Radar focus at x=" + std::to_string(x))) << radar_hint();
}

TEST_F(LibraryBrowserTest, AProfileNameHoldingTclSyntaxIsShownAsTextAndRunsNothing) {
    open();
    window_.type(window_.field("Search / Filter profile"), "exec");
    window_.settle();
    ASSERT_EQ(shown_names(), std::vector<std::string>{kHostile});
    EXPECT_TRUE(shown_lines().front().starts_with(kHostile + " | P=12.5")) << shown_lines().front();
    // A double click on the row, while the main window shows another profile.
    choose_in_main_window("NACA 0012");
    ASSERT_EQ(header_profile(), "NACA 0012");
    window_.click_line(results(), 0, 2);
    EXPECT_EQ(main_profile(), kHostile);
    window_.settle();
    EXPECT_EQ(header_profile(), kHostile);
    EXPECT_EQ(window_.interp().call({"info", "exists", "evil"}).str(), "0");
    EXPECT_EQ(window_.interp().call({"info", "exists", "y"}).str(), "0");
}

TEST_F(LibraryBrowserTest, ClosingClearsTheWindowAndReopeningKeepsTheFilters) {
    open();
    click_chip("Famous");
    window_.type(window_.field("Search / Filter profile"), "NACA");
    // Closing with a query pending: the query never runs.
    window_.click(window_.by_text_in(browser_, "Close"));
    EXPECT_FALSE(window_.toplevel_titled("Library Browser"));
    EXPECT_EQ(window_.interp().pending_timers(), 0U) << "the pending query was not cancelled";
    window_.settle();

    // Reopened with the same filters; the window manager's close clears it too.
    open();
    EXPECT_EQ(search_text(), "NACA");
    EXPECT_EQ(active_chips(), (std::set<std::string>{"Famous"}));
    // Famous from 20: NACA 0012 scores 40, NACA 2412 90.
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"NACA 0012", "NACA 2412"}));
    window_.close_window(browser_);
    EXPECT_FALSE(window_.toplevel_titled("Library Browser"));

    // Destroyed some other way: the references go as well, and a new window opens.
    open();
    window_.interp().call({"destroy", browser_});
    window_.settle();
    EXPECT_FALSE(window_.toplevel_titled("Library Browser"));
    open();
    EXPECT_TRUE(browser_.exists());
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"NACA 0012", "NACA 2412"}));
}

TEST_F(LibraryBrowserTest, ABrowserWhoseBuildFailedIsDestroyedAndCanBeReopened) {
    // Without Tk's scale command the build fails halfway, at the first minimum-score slider.
    window_.interp().call({"rename", "scale", "fw_test_hidden_scale"});
    window_.click(window_.by_text("Library Wing"));
    window_.settle();
    EXPECT_NE(window_.take_stderr().find("invalid command name \"scale\""), std::string::npos);
    EXPECT_TRUE(window_.all_of_class("Toplevel").empty());
    window_.interp().call({"rename", "fw_test_hidden_scale", "scale"});
    open();
    EXPECT_EQ(shown_names(), kAllRated);
}

TEST_F(LibraryBrowserTest, AFailedQuerySaysWhyAndLeavesTheListAndTheRadarEmptyAlike) {
    open();
    const fs::path database = window_.program_folder() / "database" / "airfoil.db";
    const fs::path kept = window_.scratch("kept.db");
    fs::copy_file(database, kept);
    const std::vector<std::pair<std::function<void()>, std::string>> failures{
        {[&] { exec_sql(database, "DROP TABLE airfoil_ratings;"); }, "no such table: airfoil_ratings"},
        {[&] { fs::remove(database); }, "Database not found: " + database.string()},
    };
    for (const auto& [break_database, reason] : failures) {
        SCOPED_TRACE(reason);
        fs::copy_file(kept, database, fs::copy_options::overwrite_existing);
        click_chip("All");
        ASSERT_EQ(radar_dots().size(), kAllRated.size());
        break_database();
        click_chip("Rotating");
        EXPECT_EQ(count(), "Profiles shown: \u2013 (query failed: " + reason + ")");
        EXPECT_TRUE(shown_lines().empty());
        EXPECT_TRUE(radar_dots().empty()) << "the radar shows what the list shows";
        // A click in the empty radar focuses nothing and previews nothing.
        const std::string profile = main_profile();
        window_.click_at(radar(), 500, 200);
        EXPECT_EQ(radar_hint(), "Active filter: Rotating.");
        EXPECT_TRUE(shown_lines().empty());
        EXPECT_EQ(main_profile(), profile);
    }
    const fs::path png = window_.screenshot_window(browser_, "browser_query_failed");
    EXPECT_EQ(pixel_of(png, radar(), 4, 4), kDark.entry);
    // The main window says why at its next preview.
    choose_in_main_window("Clark Y");
    EXPECT_EQ(window_.shown(window_.showing(window_.interp().root(), "Library unavailable: ")),
              "Library unavailable: Database not found: " + database.string());
    EXPECT_TRUE(window_.dialogs().calls.empty());
}

TEST_F(LibraryBrowserTest, ScreenshotOfTheBrowser) {
    open();
    click_chip("Famous");
    const auto [x, y] = highest_dot();
    window_.click_at(radar(), x + 4, y + 4);
    const fs::path png = window_.screenshot_window(browser_, "browser");
    // The active chip in the accent, the radar on the field colour, the nearest profile's line selected.
    EXPECT_EQ(pixel_of(png, chip("Famous"), 3, 3), kDark.accent);
    EXPECT_EQ(pixel_of(png, radar(), 4, 4), kDark.entry);
    const auto line = results().call({"bbox", 0}).as_ints();
    ASSERT_EQ(line.size(), 4U);
    EXPECT_EQ(pixel_of(png, results(), results().winfo_int("width") - 6, line[1] + 1), kDark.selection);
}

TEST_F(LibraryBrowserTest, TheRadarFillsItsCanvasFromTheFirstPaintAndFollowsItsSize) {
    // What the canvas holds when it is first shown: the radar's centre x and the canvas width.
    std::optional<std::pair<double, int>> first_paint;
    const tk::Interp& interp = window_.interp();
    const std::string on_expose = interp.root().command_args([&](const std::vector<std::string>& args) {
        const tk::Widget canvas(interp, args.at(0));
        if (first_paint || interp.call({"wm", "title", canvas.winfo("toplevel").str()}).str() != "Library Browser")
            return;
        browser_ = tk::Widget(interp, canvas.winfo("toplevel").str());
        first_paint = {performance_title_x(), canvas.winfo_int("width")};
    });
    interp.call({"bind", "Canvas", "<Expose>", tk::Obj::list(std::vector<std::string>{on_expose, "%W"})});
    window_.click(window_.by_text("Library Wing"));
    window_.settle_until([&] { return first_paint.has_value(); });
    ASSERT_TRUE(first_paint);
    EXPECT_GT(first_paint->second, 980) << "the canvas is wider than the 980 pixels it asks for";
    EXPECT_DOUBLE_EQ(first_paint->first, 0.5 * first_paint->second);

    // A wider window: the radar is drawn again at the new size, and a click finds the dots where they are.
    browser_.geometry("1500x960");
    window_.settle_until([&] { return radar().winfo_int("width") > first_paint->second; });
    window_.settle();
    const int width = radar().winfo_int("width");
    EXPECT_DOUBLE_EQ(performance_title_x(), 0.5 * width);
    const auto [x, y] = highest_dot();
    EXPECT_NEAR(x, 0.5 * width, 0.5);
    window_.click_at(radar(), x, y);
    EXPECT_EQ(main_profile(), "Radar Up");
}

TEST_F(LibraryBrowserTest, AThemeChangeRecoloursTheOpenBrowser) {
    open();
    click_chip("Hydro");
    window_.click(window_.by_text("Advanced options"));
    const tk::Widget theme = window_.field("Theme");
    std::string old_accent = kDark.accent;
    for (const auto& [name, c] : {std::pair{"Light", kLight}, std::pair{"Quarro Dark", kDark}}) {
        SCOPED_TRACE(name);
        window_.choose(theme, name);
        using Options = std::vector<std::pair<std::string, std::string>>;
        std::vector<std::pair<tk::Widget, Options>> plain{
            {browser_, {{"-background", c.bg}}},
            {results(),
             {{"-background", c.entry},
              {"-foreground", c.text},
              {"-selectbackground", c.selection},
              {"-selectforeground", c.text},
              {"-highlightbackground", c.border},
              {"-highlightcolor", c.accent}}},
            {radar(), {{"-background", c.entry}, {"-highlightbackground", c.border}, {"-highlightcolor", c.accent}}},
        };
        for (const tk::Widget& slider : window_.all_of_class_in(browser_, "Scale")) {
            plain.push_back({slider,
                             {{"-background", c.panel},
                              {"-foreground", c.fg},  // as every plain slider's; no value is shown
                              {"-troughcolor", c.entry},
                              {"-activebackground", c.accent}}});
        }
        for (const tk::Widget& each : chips()) {
            const bool active = window_.shown(each) == "Hydro";
            plain.push_back({each,
                             {{"-background", active ? c.accent : c.button},
                              {"-foreground", active ? c.button_text_active : c.text},
                              {"-activebackground", c.button_hover},
                              {"-activeforeground", c.text},
                              {"-highlightcolor", c.accent}}});
        }
        for (const auto& [widget, options] : plain) {
            for (const auto& [option, colour] : options) {
                EXPECT_EQ(widget.cget(option).str(), colour) << widget.path() << " " << option;
            }
        }
        // The radar is drawn again in the new colours: the link in the accent, no item in the old one.
        std::set<std::string> fills;
        for (const auto& item : window_.canvas_items(radar())) fills.insert(item.fill);
        EXPECT_TRUE(fills.contains(c.accent));
        EXPECT_FALSE(fills.contains(old_accent));
        EXPECT_EQ(radar().call({"itemcget", "ratings_doc_link", "-fill"}).str(), c.accent);
        old_accent = c.accent;

        const fs::path png =
            window_.screenshot_window(browser_, name == std::string("Light") ? "browser_light" : "browser_dark");
        EXPECT_EQ(pixel_of(png, chip("Hydro"), 3, 3), c.accent);
        EXPECT_EQ(pixel_of(png, chip("All"), 3, 3), c.button);
        EXPECT_EQ(pixel_of(png, radar(), 4, 4), c.entry);
    }
}

// Profiles without a name (NULL, an empty text), which no list can show; the table is made again
// without its NOT NULL, as a file from elsewhere may have it.
class NamelessProfilesBrowserTest : public LibraryBrowserTest {
protected:
    NamelessProfilesBrowserTest()
        : LibraryBrowserTest(
              "DROP TABLE airfoil_filter_presets;"
              "CREATE TABLE loose AS SELECT * FROM airfoils; DROP TABLE airfoils;"
              "ALTER TABLE loose RENAME TO airfoils;"
              "INSERT INTO airfoils (name, family, is_valid_geometry, exclude_from_final) "
              "VALUES (NULL, 'radar', 1, 0), ('', 'radar', 1, 0);") {}
};

TEST_F(NamelessProfilesBrowserTest, TheCountCountsTheProfilesTheListShows) {
    open();
    EXPECT_EQ(shown_names(), kAllRated);
    EXPECT_EQ(count(), "Profiles shown: 9 / 9");
    EXPECT_EQ(radar_dots().size(), kAllRated.size());
    window_.type(window_.field("Search / Filter profile"), "radar");
    window_.settle();
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"Radar Right", "Radar Up", "Radar Zero"}));
    EXPECT_EQ(count(), "Profiles shown: 3 / 9");
}

// A database with very long names, usage texts and preset labels, and without a "High Lift" preset.
class LongTextBrowserTest : public LibraryBrowserTest {
protected:
    LongTextBrowserTest() : LibraryBrowserTest(read_file(fixture("library_long_texts.sql"))) {}
};

// The fixture's long texts: a word, then one letter repeated up to the length.
std::string long_text(const std::string& start, char letter, std::size_t length) {
    return start + std::string(length - start.size(), letter);
}
// A text cut to `chars` characters: the first ones and "…".
std::string cut(const std::string& ascii, std::size_t chars) {
    return ascii.substr(0, chars - 1) + "…";
}

TEST_F(LongTextBrowserTest, EachSliderStandsAloneUnderItsOwnChipAndMovesItsOwnFilter) {
    open();
    // No preset carries high lift: its kind has neither a chip nor a slider.
    for (const tk::Widget& c : chips()) EXPECT_NE(window_.shown(c), "High Lift");
    const std::vector<tk::Widget> sliders = window_.all_of_class_in(browser_, "Scale");
    EXPECT_EQ(sliders.size(), 4U);
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        for (std::size_t j = i + 1; j < sliders.size(); ++j) {
            EXPECT_FALSE(overlap(screen_box(sliders[i]), screen_box(sliders[j])))
                << sliders[i].path() << " lies on " << sliders[j].path();
        }
    }
    // Each slider is as wide as the chip above it.
    for (const char* label : {"Gliders", "Rotating", "Famous", "Hydro"}) {
        const auto above = screen_box(chip(label));
        const auto below = screen_box(slider_under(label));
        EXPECT_EQ(below[2], above[2]) << label;
        EXPECT_GT(below[1], above[1]) << label;
    }

    // The slider the pointer finds under "Gliders" changes the Gliders filter: autostable from 28 (the
    // hostile profile's score is the text "high", which the database ranks above every number).
    const auto box = screen_box(slider_under("Gliders"));
    const tk::Widget visible(
        window_.interp(),
        window_.interp().call({"winfo", "containing", box[0] + box[2] / 2, box[1] + box[3] / 2}).str());
    window_.slide_to(visible, 28);
    EXPECT_EQ(active_chips(), (std::set<std::string>{"Gliders"}));
    window_.settle();
    EXPECT_EQ(shown_names(), (std::vector<std::string>{kHostile, cut(long_text("Long four ", 'f', 4000), 60),
                                                       cut(long_text("Long ten ", 't', 10000), 60), "NACA 2412"}));
    for (const char* other : {"Rotating", "Famous", "Hydro"}) EXPECT_EQ(value_of(slider_under(other)), 20.0) << other;
}

TEST_F(LongTextBrowserTest, AVeryLongPresetLabelIsCutAndLeavesTheOtherChipsTheirWidth) {
    open();
    const std::string chip_text = cut(long_text("Preset ", 'p', 5000), 40);
    ASSERT_TRUE(chip(chip_text));
    for (const tk::Widget& c : chips()) {
        EXPECT_EQ(c.winfo_int("width"), c.winfo_int("reqwidth")) << window_.shown(c).substr(0, 60);
    }
    // Its filter applies (uses, roles or sections holding "wing"), and the hint names it cut.
    click_chip(chip_text);
    EXPECT_EQ(active_chips(), std::set<std::string>{chip_text});
    EXPECT_EQ(radar_hint(), "Active filter: " + chip_text + ".");
    EXPECT_EQ(shown_names(), (std::vector<std::string>{kHostile, "Clark Y", cut(long_text("Long four ", 'f', 4000), 60),
                                                       "NACA 2412"}));
    window_.click_at(radar(), 20, 200);
    EXPECT_EQ(radar_hint(), "Radar focus at x=20, y=200. Previewing nearest profile | filter=" + chip_text + ".");
}

TEST_F(LongTextBrowserTest, LongNamesAndUsesAreShownCutAndChoosingThemKeepsTheProgram) {
    open();
    for (const std::string& name : {long_text("Long four ", 'f', 4000), long_text("Long ten ", 't', 10000)}) {
        SCOPED_TRACE(name.size());
        const auto lines = shown_lines();
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const std::string& l) { return l.starts_with(cut(name, 60) + " | P="); }) -
                          lines.begin();
        ASSERT_LT(line, static_cast<std::ptrdiff_t>(lines.size()));
        EXPECT_LT(lines.at(static_cast<std::size_t>(line)).size(), 400U) << "name, use and aircraft each cut";

        window_.click_line(results(), static_cast<int>(line));
        window_.settle();
        EXPECT_EQ(main_profile(), name) << "the choice is the whole name";
        // A use line: its number, 47 characters and "…" (3 bytes).
        for (const std::string& text : radar_texts()) EXPECT_LE(text.size(), 4U + 47U + 3U) << text.substr(0, 120);
        ASSERT_TRUE(browser_.exists());
        const fs::path png = window_.screenshot_window(browser_, "browser_long_name_" + std::to_string(name.size()));
        // The chosen line is shown selected.
        const auto box = results().call({"bbox", static_cast<int>(line)}).as_ints();
        ASSERT_EQ(box.size(), 4U);
        EXPECT_EQ(pixel_of(png, results(), results().winfo_int("width") - 6, box[1] + 1), kDark.selection);
    }
}

}  // namespace
}  // namespace fw::testing
