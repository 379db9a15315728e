// The library browser window under Xvfb: opened from the main window's library source button,
// searched, filtered by chips and minimum scores, clicked in its radar and closed, on a real
// fixture database, with recorded dialogs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/process.hpp"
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
    if (::access("/usr/bin/xwd", X_OK) != 0 || ::access("/usr/bin/convert", X_OK) != 0) {
        GTEST_SKIP() << "xwd or convert is not installed";
    }
    BrowserWindow& browser = open();
    click_chip("Famous");
    const auto up = browser.radar_points.front();
    click_radar(static_cast<int>(up.px) + 4, static_cast<int>(up.py) + 4);
    interp_.update();
    const std::filesystem::path dir = std::filesystem::path(FW_BINARY_DIR) / "library_screenshots";
    std::filesystem::create_directories(dir);
    const auto xwd = dir / ("browser." + std::to_string(::getpid()) + ".xwd");
    const auto png = dir / "browser.png";
    ASSERT_EQ(run_process({"xwd", "-silent", "-id", browser.toplevel.winfo("id").str(), "-out", xwd.string()}), 0);
    ASSERT_EQ(run_process({"convert", "xwd:" + xwd.string(), png.string()}), 0);
    std::filesystem::remove(xwd);
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
}

}  // namespace
}  // namespace fw::gui
