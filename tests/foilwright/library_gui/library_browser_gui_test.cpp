// The library browser window under Xvfb: opened from the main window's library source button,
// searched, filtered by chips and minimum scores, clicked in its radar and closed, on a real
// fixture database, with recorded dialogs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/process.hpp"
#include "core/text.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/library_query.hpp"
#include "library_test_support.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"

namespace fw::gui {
namespace {

using namespace std::chrono_literals;

// The widget below parent shown with this -textvariable.
tk::Widget find_bound(const tk::Widget& parent, const std::string& var_name) {
    for (const tk::Widget& child : parent.children()) {
        std::string bound;
        try {
            bound = child.cget("-textvariable").str();
        } catch (const tk::TclError&) {}
        if (bound == var_name) return child;
        if (const tk::Widget found = find_bound(child, var_name)) return found;
    }
    return {};
}

// The first widget below parent of this class whose -text is text.
tk::Widget find_text(const tk::Widget& parent, const std::string& widget_class, const std::string& text) {
    for (const tk::Widget& child : parent.children()) {
        if (child.winfo("class").str() == widget_class && child.cget("-text").str() == text) return child;
        if (const tk::Widget found = find_text(child, widget_class, text)) return found;
    }
    return {};
}

// Every widget below parent of this class, in creation order.
std::vector<tk::Widget> find_class(const tk::Widget& parent, const std::string& widget_class) {
    std::vector<tk::Widget> found;
    for (const tk::Widget& child : parent.children()) {
        if (child.winfo("class").str() == widget_class) found.push_back(child);
        const auto below = find_class(child, widget_class);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// A widget's place on the screen: x, y, width, height.
std::array<int, 4> screen_box(const tk::Widget& widget) {
    return {widget.winfo_int("rootx"), widget.winfo_int("rooty"), widget.winfo_int("width"),
            widget.winfo_int("height")};
}

bool overlap(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

// The texts the radar shows, with their places.
std::vector<std::pair<std::string, std::vector<double>>> radar_texts(const tk::Canvas& radar) {
    std::vector<std::pair<std::string, std::vector<double>>> texts;
    for (const int item : radar.find_withtag("all")) {
        if (radar.call({"type", item}).str() == "text")
            texts.emplace_back(radar.itemcget(item, "-text").str(), radar.coords(item));
    }
    return texts;
}

// x of the "Performance" axis title, which stands straight above the radar's centre.
double performance_title_x(const tk::Canvas& radar) {
    double x = 1e9;
    for (const auto& [text, place] : radar_texts(radar)) {
        if (text == "Performance") x = std::min(x, place.at(0));  // the title, not its shadow
    }
    return x;
}

// The window's image as a PNG in the build folder, to be looked at; it is raised above the others first.
void screenshot(const tk::Widget& window, const std::string& name) {
    if (::access("/usr/bin/xwd", X_OK) != 0 || ::access("/usr/bin/convert", X_OK) != 0) return;
    window.raise();
    window.interp().update();
    const std::filesystem::path dir = std::filesystem::path(FW_BINARY_DIR) / "library_screenshots";
    std::filesystem::create_directories(dir);
    const auto xwd = dir / (name + "." + std::to_string(::getpid()) + ".xwd");
    const auto png = dir / (name + ".png");
    ASSERT_EQ(run_process({"xwd", "-silent", "-id", window.winfo("id").str(), "-out", xwd.string()}), 0);
    ASSERT_EQ(run_process({"convert", "xwd:" + xwd.string(), png.string()}), 0);
    std::filesystem::remove(xwd);
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
}

class LibraryBrowserTest : public ::testing::Test {
protected:
    // The built-in presets: the database offers none.
    void SetUp() override { start("DROP TABLE airfoil_filter_presets;"); }

    void start(const std::string& extra_sql) {
        ::testing::internal::CaptureStderr();
        db_ = fw::testing::make_library_db(dir_ / "airfoil.db", extra_sql);
        interp_ = tk::Interp::create_with_tk();
        app_ = std::make_unique<App>(
            interp_.root(),
            AppContext{.dialogs = dialogs_, .database_path = db_, .setup = {}, .program_folder = dir_.path()});
        interp_.update();
    }
    void TearDown() override {
        interp_.shutdown();
        app_.reset();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(std::filesystem::exists("pwned"));
    }

    // The main window's library source button, then the browser mapped on the screen.
    BrowserWindow& open() {
        app_->set_source_library();
        const tk::Widget top = app_->browser->window->toplevel;
        interp_.run_until([&] { return top.winfo_int("ismapped") == 1; }, 5s);
        interp_.update();
        return *app_->browser->window;
    }
    BrowserWindow& window() { return *app_->browser->window; }

    std::vector<std::string> shown_labels() { return window().results.call({"get", 0, "end"}).as_strings(); }
    // The list the rated query defines, straight from the reader.
    std::vector<std::string> expected_labels(RatedProfileQuery query) {
        query.limit = kLibraryQueryLimit;
        auto rows = AirfoilDb(db_).list_profiles_with_ratings(query);
        sort_by_lower_name(rows);
        return build_result_list(rows).labels;
    }
    std::vector<std::string> shown_names() {
        std::vector<std::string> names;
        for (const auto& label : shown_labels()) names.push_back(app_->library.display_to_name.at(label));
        return names;
    }

    void type(const tk::StringVar& var, const std::string& text) {
        const tk::Widget entry = find_bound(window().toplevel, var.name());
        ASSERT_TRUE(entry) << var.name();
        entry.focus_force();
        entry.call({"delete", 0, "end"});
        entry.call({"insert", 0, text});
        entry.event_generate("<KeyRelease>");
    }
    void click_chip(const std::string& label) { window().usage_buttons.at(label).call({"invoke"}); }
    void move_slider(UsageKind kind, int value) {
        window().sliders[static_cast<std::size_t>(kind)].call({"set", value});
        interp_.update();
    }
    // Lets a debounced query run.
    void settle() { interp_.run_for(std::chrono::milliseconds(kLibraryRefreshDelayMs + 120)); }
    void click_radar(int x, int y) {
        window().radar.event_generate("<Button-1>", {"-x", x, "-y", y});
        interp_.update();
    }

    fw::testing::ScopedTempDir dir_{"fw_library_browser"};
    std::filesystem::path db_;
    tk::Interp interp_;
    tk::RecordingDialogs dialogs_;
    std::unique_ptr<App> app_;
};

TEST_F(LibraryBrowserTest, OpensOnceWithEveryRatedProfileAndTheMainWindowsChoiceSelected) {
    BrowserWindow& browser = open();
    const tk::Widget top = browser.toplevel;
    EXPECT_EQ(top.wm("title").str(), "Library Browser");
    EXPECT_EQ(top.winfo_int("width"), 1280);
    EXPECT_EQ(top.winfo_int("height"), 960);
    EXPECT_EQ(app_->form->source_kind.get(), "Library");

    const auto all = expected_labels({});
    EXPECT_EQ(shown_labels(), all);
    EXPECT_EQ(app_->browser->count.get(),
              "Profiles shown: " + std::to_string(all.size()) + " / " + std::to_string(all.size()));
    EXPECT_EQ(app_->browser->radar_hint.get(), "Click in the radar to focus matching profiles.");
    std::vector<std::string> chips;
    for (const auto& [label, chip] : browser.usage_buttons) chips.push_back(label);
    EXPECT_EQ(chips.size(), DEFAULT_LIBRARY_USAGE_PRESETS.size());
    // The main window's first profile is the list's selected line.
    const auto selected = browser.results.curselection();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(app_->library.display_to_name.at(browser.results.get(selected[0])), fw::testing::kHostileName);
    EXPECT_EQ(browser.radar_points.size(), all.size());

    // Opening again raises the same window and queries afresh.
    app_->browser->rows.clear();
    app_->set_source_library();
    EXPECT_EQ(app_->browser->window->toplevel, top);
    EXPECT_EQ(app_->browser->rows.size(), all.size());
    int toplevels = 0;
    for (const tk::Widget& child : interp_.root().children()) toplevels += child.winfo("class").str() == "Toplevel";
    EXPECT_EQ(toplevels, 1);
}

TEST_F(LibraryBrowserTest, SearchingChipsAndMinimumScoresGiveTheRowsOfTheQuery) {
    open();
    const std::string before = app_->browser->count.get();
    type(app_->browser->search, " clark ");
    type(app_->browser->usage_search, "wing");
    // Nothing before the delay after the last key, then one query.
    EXPECT_EQ(app_->browser->count.get(), before);
    settle();
    EXPECT_EQ(shown_labels(), expected_labels({.search = "clark", .usage_filters = {"wing"}}));
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"Clark Y"}));

    // The All chip empties both texts and queries at once.
    click_chip("All");
    EXPECT_EQ(app_->browser->search.get(), "");
    EXPECT_EQ(shown_labels(), expected_labels({}));

    // A kind's chip: its minimum applies (20 by default), at once.
    click_chip("High Lift");
    EXPECT_EQ(app_->browser->filter.active(), (ActivePresetLabels{"High Lift"}));
    EXPECT_EQ(app_->browser->radar_hint.get(), "Active filter: High Lift.");
    const auto high_lift = expected_labels({.profile_type_filters = {"high_lift"}, .high_lift_min_score = 20.0});
    EXPECT_EQ(shown_labels(), high_lift);
    EXPECT_EQ(shown_names(), (std::vector<std::string>{fw::testing::kHostileName, "Clark Y", "clark z"}));

    // Its slider narrows the rows after the delay; another kind's slider switches that kind on.
    move_slider(UsageKind::high_lift, 80);
    EXPECT_EQ(shown_labels(), high_lift);
    settle();
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"clark z"}));
    move_slider(UsageKind::hydro, 5);
    EXPECT_EQ(app_->browser->filter.active(), (ActivePresetLabels{"High Lift", "Hydro"}));
    EXPECT_EQ(app_->browser->radar_hint.get(), "Active filter: High Lift, Hydro.");
    settle();
    EXPECT_EQ(shown_labels(), expected_labels({.profile_type_filters = {"high_lift", "hydro"},
                                               .high_lift_min_score = 80.0,
                                               .hydro_min_score = 5.0}));
    // Clicking an active chip takes it out; the thresholds stay.
    click_chip("Hydro");
    click_chip("High Lift");
    EXPECT_EQ(app_->browser->filter.active(), (ActivePresetLabels{"All"}));
    EXPECT_EQ(app_->browser->high_lift_threshold.get(), 80.0);
    EXPECT_EQ(shown_labels(), expected_labels({}));

    // Active chips wear the accent colour.
    click_chip("Symmetric");
    const ThemeColors& colors = app_->theme.colors;
    EXPECT_EQ(window().usage_buttons.at("Symmetric").cget("-background").str(), colors.accent);
    EXPECT_EQ(window().usage_buttons.at("All").cget("-background").str(), colors.button);
    EXPECT_EQ(shown_labels(), expected_labels({.profile_type_filters = {"symmetric"}}));
}

TEST_F(LibraryBrowserTest, ChoosingAProfilePreviewsItInTheMainWindow) {
    BrowserWindow& browser = open();
    const auto names = shown_names();
    const auto line = std::find(names.begin(), names.end(), "Clark Y") - names.begin();
    browser.results.selection_clear();
    browser.results.selection_set(static_cast<int>(line));
    browser.results.event_generate("<<ListboxSelect>>");
    EXPECT_EQ(app_->form->library_profile.get(), "Clark Y");
    interp_.run_for(std::chrono::milliseconds(kPreviewDelayMs + 150));
    EXPECT_EQ(app_->preview->header_profile.get(), "Clark Y");
    // The radar lists the chosen profile's uses and shows its bars.
    std::vector<std::string> texts;
    for (const int item : browser.radar.find_withtag("all")) {
        if (browser.radar.call({"type", item}).str() == "text")
            texts.push_back(browser.radar.itemcget(item, "-text").str());
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1. Tail"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2. Wing root @ A"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Performance 60"), texts.end());

    // "Apply profile" previews the selected row; the browser stays open.
    browser.results.selection_clear();
    browser.results.selection_set(0);
    find_text(browser.toplevel, "TButton", "Apply profile").call({"invoke"});
    EXPECT_EQ(app_->form->library_profile.get(), names.front());
    EXPECT_TRUE(browser.toplevel.exists());
}

TEST_F(LibraryBrowserTest, ARefreshWithTheSameRowsSelectsOnlyTheMainWindowsChoice) {
    BrowserWindow& browser = open();
    const auto labels = shown_labels();
    browser.results.selection_set(0);
    app_->form->library_profile.set("Clark Y");
    app_->refresh_library_browser_results();
    EXPECT_EQ(shown_labels(), labels);
    const auto selected = browser.results.curselection();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(app_->library.display_to_name.at(browser.results.get(selected[0])), "Clark Y");

    // A radar click orders the lines by distance; the next refresh brings back the query's lines.
    app_->on_library_radar_click(500, 200);
    EXPECT_NE(shown_labels(), labels);
    app_->refresh_library_browser_results();
    EXPECT_EQ(shown_labels(), labels);
}

TEST_F(LibraryBrowserTest, TheListEndsAsAFreshFillLeavesItWhateverTheRowsBefore) {
    BrowserWindow& browser = open();
    app_->form->library_profile.set("Clark Y");
    // What the list shows and how: lines, selection, view and active line. The selection anchor is
    // left out: a browse-mode list sets it at every click and key before it reads it.
    const auto state = [&] {
        std::vector<std::string> words = shown_labels();
        for (const char* query : {"curselection", "yview", "xview"})
            words.push_back(browser.results.call({query}).str());
        words.push_back(browser.results.call({"index", "active"}).str());
        return words;
    };
    const std::vector<std::function<void()>> steps{
        [&] { click_chip("Hydro"); },
        [&] { click_chip("Hydro"); },
        [&] { click_chip("High Lift"); },
        [&] { click_chip("Symmetric"); },
        [&] { click_chip("Symmetric"); },
        [&] { click_chip("High Lift"); },
        [&] { app_->on_library_radar_click(500, 200), app_->refresh_library_browser_results(); },
        [&] { type(app_->browser->search, "clark"), settle(); },
        [&] { type(app_->browser->search, ""), settle(); },
    };
    int inserted = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const auto before = shown_labels();
        browser.results.selection_set(0);
        browser.results.call({"yview", "end"});
        browser.results.call({"activate", 1});
        steps[i]();
        const auto blocks = insertions_between(before, shown_labels());
        if (blocks && !blocks->empty() && insertions_pay(*blocks, shown_labels().size())) ++inserted;
        const auto shown = state();
        // The same rows again through a fill with every line.
        browser.result_labels.clear();
        app_->refresh_library_browser_results();
        EXPECT_EQ(shown, state());
    }
    EXPECT_GE(inserted, 3) << "some steps only add lines";
}

TEST_F(LibraryBrowserTest, ARadarClickRanksByDistanceAndPreviewsTheNearest) {
    BrowserWindow& browser = open();
    const auto up = std::find_if(browser.radar_points.begin(), browser.radar_points.end(),
                                 [](const RadarPoint& p) { return p.name == "Radar Up"; });
    ASSERT_NE(up, browser.radar_points.end());
    const int x = static_cast<int>(up->px), y = static_cast<int>(up->py);
    click_radar(x, y);
    const auto labels = shown_labels();
    ASSERT_EQ(labels.size(), browser.radar_points.size());
    EXPECT_EQ(app_->library.display_to_name.at(labels.front()), "Radar Up");
    EXPECT_NE(labels.front().find(" | d="), std::string::npos);
    EXPECT_EQ(browser.results.curselection(), std::vector<int>{0});
    EXPECT_EQ(app_->form->library_profile.get(), "Radar Up");
    EXPECT_EQ(app_->browser->radar_hint.get(),
              "Radar focus at x=" + std::to_string(x) + ", y=" + std::to_string(y) + ". Previewing nearest profile.");

    // The "Rating docs" link opens the shipped document and leaves the focus as it is.
    const auto link = browser.radar.bbox(std::string(kRatingsDocLinkTag));
    ASSERT_TRUE(link);
    interp_.call({"event", "generate", browser.radar, "<Motion>", "-x", (*link)[0] + 3, "-y", (*link)[1] + 3});
    interp_.update();
    EXPECT_EQ(browser.radar.cget("-cursor").str(), "hand2");
    click_radar((*link)[0] + 3, (*link)[1] + 3);
    ASSERT_EQ(dialogs_.calls_of("open_url").size(), 1u);
    EXPECT_EQ(dialogs_.calls_of("open_url")[0].text, ratings_doc_url(dir_.path()));
    EXPECT_EQ(app_->library.display_to_name.at(shown_labels().front()), "Radar Up");
    EXPECT_EQ(app_->browser->radar_hint.get().rfind("Radar focus at x=" + std::to_string(x), 0), 0u);
}

TEST_F(LibraryBrowserTest, AProfileNameHoldingTclSyntaxIsShownAsTextAndRunsNothing) {
    BrowserWindow& browser = open();
    type(app_->browser->search, "exec");
    settle();
    ASSERT_EQ(shown_names(), std::vector<std::string>{fw::testing::kHostileName});
    EXPECT_EQ(shown_labels().front().rfind(fw::testing::kHostileName + " | P=12.5", 0), 0u);
    // A double click on the row, while the main window shows another profile.
    app_->layout.library_profile_combo.set("NACA 0012");
    app_->layout.library_profile_combo.event_generate("<<ComboboxSelected>>");
    interp_.run_for(std::chrono::milliseconds(kPreviewDelayMs + 150));
    ASSERT_EQ(app_->preview->header_profile.get(), "NACA 0012");
    const auto row = browser.results.call({"bbox", 0}).as_ints();
    ASSERT_EQ(row.size(), 4u);
    for (int click = 0; click < 2; ++click) {
        browser.results.event_generate("<ButtonPress-1>", {"-x", row[0] + 5, "-y", row[1] + 2});
        browser.results.event_generate("<ButtonRelease-1>", {"-x", row[0] + 5, "-y", row[1] + 2});
    }
    EXPECT_EQ(app_->form->library_profile.get(), fw::testing::kHostileName);
    interp_.run_for(std::chrono::milliseconds(kPreviewDelayMs + 150));
    EXPECT_EQ(app_->preview->header_profile.get(), fw::testing::kHostileName);
    EXPECT_EQ(interp_.call({"info", "exists", "evil"}).str(), "0");
    EXPECT_EQ(interp_.call({"info", "exists", "y"}).str(), "0");
}

TEST_F(LibraryBrowserTest, ClosingClearsTheWindowAndReopeningKeepsTheFilters) {
    open();
    click_chip("Famous");
    type(app_->browser->search, "NACA");
    // Closing with a query pending: the query never runs.
    const auto rows = app_->browser->rows;
    find_text(window().toplevel, "TButton", "Close").call({"invoke"});
    EXPECT_FALSE(app_->browser->window);
    settle();
    EXPECT_EQ(fw::testing::names_of(app_->browser->rows), fw::testing::names_of(rows));

    // Reopened with the same filters; the window manager's close clears it too.
    BrowserWindow& again = open();
    EXPECT_EQ(app_->browser->search.get(), "NACA");
    EXPECT_EQ(app_->browser->filter.active(), (ActivePresetLabels{"Famous"}));
    EXPECT_EQ(again.usage_buttons.at("Famous").cget("-background").str(), app_->theme.colors.accent);
    EXPECT_EQ(shown_labels(),
              expected_labels({.search = "NACA", .profile_type_filters = {"famous"}, .famous_min_score = 20.0}));
    interp_.call({interp_.call({"wm", "protocol", again.toplevel, "WM_DELETE_WINDOW"}).str()});
    EXPECT_FALSE(app_->browser->window);

    // Destroyed some other way: the references go as well, and a new window opens.
    open();
    interp_.call({"destroy", window().toplevel});
    EXPECT_FALSE(app_->browser->window);
    open();
    EXPECT_TRUE(window().toplevel.exists());
}

TEST_F(LibraryBrowserTest, ABrowserWhoseBuildFailedIsDestroyedAndCanBeReopened) {
    // A theme colour Tk cannot read makes the build fail halfway.
    const std::string accent = app_->theme.colors.accent;
    app_->theme.colors.accent = "no such colour";
    EXPECT_THROW(app_->open_library_browser(), tk::TclError);
    EXPECT_FALSE(app_->browser->window);
    int toplevels = 0;
    for (const tk::Widget& child : interp_.root().children()) toplevels += child.winfo("class").str() == "Toplevel";
    EXPECT_EQ(toplevels, 0);
    app_->theme.colors.accent = accent;
    open();
    EXPECT_EQ(shown_labels(), expected_labels({}));
}

TEST_F(LibraryBrowserTest, AFailedQueryShowsNoRowsAndOpensNoDialog) {
    open();
    const auto radar_rows = app_->browser->rows.size();
    std::filesystem::remove(db_);
    click_chip("Rotating");
    EXPECT_EQ(app_->browser->count.get(), "Profiles shown: 0 / " + std::to_string(radar_rows));
    EXPECT_TRUE(shown_labels().empty());
    EXPECT_EQ(app_->library.load_error, "Database not found: " + db_.string());
    // The radar keeps the rows of the last query that worked.
    EXPECT_EQ(window().radar_points.size(), radar_rows);
    EXPECT_TRUE(dialogs_.calls.empty());
}

TEST_F(LibraryBrowserTest, ScreenshotOfTheBrowser) {
    BrowserWindow& browser = open();
    click_chip("Famous");
    const auto up = browser.radar_points.front();
    click_radar(static_cast<int>(up.px) + 4, static_cast<int>(up.py) + 4);
    interp_.update();
    screenshot(browser.toplevel, "browser");
}

TEST_F(LibraryBrowserTest, TheRadarFillsItsCanvasFromTheFirstPaintAndFollowsItsSize) {
    app_->set_source_library();
    const tk::Canvas radar = window().radar;
    // What the canvas holds when it is first shown.
    std::optional<std::pair<double, int>> first_paint;  // the radar's centre x, the canvas width
    radar.bind("<Expose>", [&](tk::Event&) {
        if (!first_paint) first_paint = {performance_title_x(radar), radar.winfo_int("width")};
    });
    interp_.run_until([&] { return first_paint.has_value(); }, 5s);
    ASSERT_TRUE(first_paint);
    EXPECT_GT(first_paint->second, kRadarCanvasWidth) << "the canvas is wider than configured";
    EXPECT_DOUBLE_EQ(first_paint->first, 0.5 * first_paint->second);

    // A wider window: the radar is drawn again at the new size, and a click finds the dots where they are.
    window().toplevel.geometry("1500x960");
    interp_.run_until([&] { return radar.winfo_int("width") > first_paint->second; }, 5s);
    interp_.update();
    const int width = radar.winfo_int("width");
    EXPECT_DOUBLE_EQ(performance_title_x(radar), 0.5 * width);
    const auto up = std::find_if(window().radar_points.begin(), window().radar_points.end(),
                                 [](const RadarPoint& p) { return p.name == "Radar Up"; });
    ASSERT_NE(up, window().radar_points.end());
    EXPECT_NEAR(up->px, 0.5 * width, 0.5);
    click_radar(static_cast<int>(up->px), static_cast<int>(up->py));
    EXPECT_EQ(app_->form->library_profile.get(), "Radar Up");
}

TEST_F(LibraryBrowserTest, AThemeChangeRecoloursTheOpenBrowser) {
    BrowserWindow& browser = open();
    click_chip("Hydro");
    app_->open_advanced_options();
    const tk::Widget theme_combo = find_bound(app_->aux.advanced_window, app_->theme.theme_var.name());
    ASSERT_TRUE(theme_combo);
    for (const char* theme : {"Light", "Quarro Dark"}) {
        SCOPED_TRACE(theme);
        const ThemeColors before = app_->theme.colors;
        tk::Combobox(theme_combo).set(theme);
        theme_combo.event_generate("<<ComboboxSelected>>");
        interp_.update();
        const ThemeColors& c = app_->theme.colors;
        ASSERT_NE(c.entry, before.entry);
        using Options = std::vector<std::pair<std::string, std::string>>;
        std::vector<std::pair<tk::Widget, Options>> plain{
            {browser.toplevel, {{"-background", c.bg}}},
            {browser.results,
             {{"-background", c.entry},
              {"-foreground", c.text},
              {"-selectbackground", c.selection},
              {"-selectforeground", c.text},
              {"-highlightbackground", c.border},
              {"-highlightcolor", c.accent}}},
            {browser.radar,
             {{"-background", c.entry}, {"-highlightbackground", c.border}, {"-highlightcolor", c.accent}}},
        };
        for (const tk::Widget& slider : find_class(browser.toplevel, "Scale")) {
            plain.push_back({slider,
                             {{"-background", c.panel},
                              {"-foreground", c.text},
                              {"-troughcolor", c.entry},
                              {"-activebackground", c.accent}}});
        }
        for (const auto& [label, chip] : browser.usage_buttons) {
            const bool active = label == "Hydro";
            plain.push_back({chip,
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
        for (const int item : browser.radar.find_withtag("all"))
            fills.insert(browser.radar.itemcget(item, "-fill").str());
        EXPECT_TRUE(fills.contains(c.accent));
        EXPECT_FALSE(fills.contains(before.accent));
        EXPECT_EQ(browser.radar.itemcget(std::string(kRatingsDocLinkTag), "-fill").str(), c.accent);
        screenshot(browser.toplevel, std::string(theme) == "Light" ? "browser_light" : "browser_dark");
    }
}

// A database with very long names, usage texts and preset labels, and without a "High Lift" preset.
class LongTextBrowserTest : public LibraryBrowserTest {
protected:
    void SetUp() override { start(fw::testing::read_file(fw::testing::fixture("library_long_texts.sql"))); }

    std::string long_label() const {
        for (const UsagePreset& preset : app_->library.usage_presets) {
            if (preset.label.size() == 5000) return preset.label;
        }
        return {};
    }
    std::vector<std::string> long_names() const {
        std::vector<std::string> names;
        for (const ProfileRow& row : app_->library.profiles) {
            const std::string name = value_text(row.name);
            if (name.size() >= 4000) names.push_back(name);
        }
        return names;
    }
};

TEST_F(LongTextBrowserTest, EachSliderStandsAloneUnderItsOwnChipAndMovesItsOwnFilter) {
    BrowserWindow& browser = open();
    // No preset carries high lift: its kind has neither a chip nor a slider.
    EXPECT_FALSE(browser.usage_buttons.contains("High Lift"));
    const std::vector<tk::Widget> sliders = find_class(browser.toplevel, "Scale");
    EXPECT_EQ(sliders.size(), 4u);
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        for (std::size_t j = i + 1; j < sliders.size(); ++j) {
            EXPECT_FALSE(overlap(screen_box(sliders[i]), screen_box(sliders[j])))
                << sliders[i].path() << " lies on " << sliders[j].path();
        }
    }
    // Each slider is as wide as the chip above it.
    for (const char* label : {"Gliders", "Rotating", "Famous", "Hydro"}) {
        const auto chip = screen_box(browser.usage_buttons.at(label));
        const auto below = std::find_if(sliders.begin(), sliders.end(),
                                        [&](const tk::Widget& s) { return screen_box(s)[0] == chip[0]; });
        ASSERT_NE(below, sliders.end()) << label;
        EXPECT_EQ(screen_box(*below)[2], chip[2]) << label;
        EXPECT_GT(screen_box(*below)[1], chip[1]) << label;
    }

    // The slider the pointer finds under "Gliders" changes the Gliders filter.
    const auto gliders = screen_box(browser.usage_buttons.at("Gliders"));
    const auto under = std::find_if(sliders.begin(), sliders.end(),
                                    [&](const tk::Widget& s) { return screen_box(s)[0] == gliders[0]; });
    ASSERT_NE(under, sliders.end());
    const auto box = screen_box(*under);
    const std::string visible = interp_.call({"winfo", "containing", box[0] + box[2] / 2, box[1] + box[3] / 2}).str();
    interp_.call({visible, "set", 55});
    interp_.update();
    EXPECT_EQ(app_->browser->autostable_threshold.get(), 55.0);
    EXPECT_EQ(app_->browser->high_lift_threshold.get(), 20.0);
    EXPECT_EQ(app_->browser->filter.active(), (ActivePresetLabels{"Gliders"}));
}

TEST_F(LongTextBrowserTest, AVeryLongPresetLabelIsCutAndLeavesTheOtherChipsTheirWidth) {
    BrowserWindow& browser = open();
    const std::string label = long_label();
    ASSERT_EQ(label.size(), 5000u);
    EXPECT_EQ(browser.usage_buttons.at(label).cget("-text").str(), chip_text(label));
    for (const auto& [chip_label, chip] : browser.usage_buttons) {
        EXPECT_EQ(chip.winfo_int("width"), chip.winfo_int("reqwidth")) << chip_text(chip_label);
    }
    // Its filter applies, and the hint names it cut.
    click_chip(label);
    EXPECT_EQ(app_->browser->filter.active(), ActivePresetLabels{label});
    EXPECT_EQ(app_->browser->radar_hint.get(), "Active filter: " + chip_text(label) + ".");
    EXPECT_EQ(shown_labels(), expected_labels({.usage_filters = {"wing"}}));
    click_radar(20, 200);
    EXPECT_EQ(app_->browser->radar_hint.get(),
              "Radar focus at x=20, y=200. Previewing nearest profile | filter=" + chip_text(label) + ".");
}

TEST_F(LongTextBrowserTest, LongNamesAndUsesAreShownCutAndChoosingThemKeepsTheProgram) {
    BrowserWindow& browser = open();
    const auto names = long_names();
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const auto shown = shown_names();
        const auto line = std::find(shown.begin(), shown.end(), name) - shown.begin();
        ASSERT_LT(line, static_cast<std::ptrdiff_t>(shown.size()));
        const std::string text = shown_labels().at(static_cast<std::size_t>(line));
        EXPECT_EQ(text.rfind(shorten_for_display(name) + " | P=", 0), 0u) << text.substr(0, 120);
        EXPECT_LT(text.size(), 400u) << "name, use and aircraft each cut to " << kShownTextChars << " characters";

        browser.results.selection_clear();
        browser.results.selection_set(static_cast<int>(line));
        browser.results.event_generate("<<ListboxSelect>>");
        interp_.run_for(std::chrono::milliseconds(kPreviewDelayMs + 150));
        EXPECT_EQ(app_->form->library_profile.get(), name) << "the choice is the whole name";
        for (const auto& [radar_text, place] : radar_texts(browser.radar)) {
            EXPECT_LE(radar_text.size(), kRadarUsageLineChars + 8) << radar_text.substr(0, 120);  // "20. " and "…"
        }
        EXPECT_TRUE(browser.toplevel.exists());
        screenshot(browser.toplevel, "browser_long_name_" + std::to_string(name.size()));
    }
}

}  // namespace
}  // namespace fw::gui
