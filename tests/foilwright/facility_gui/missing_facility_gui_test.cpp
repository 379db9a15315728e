// The main window when the start-up left a facility unloaded, through the same facility state the
// start-up's package check keeps: a library outline loads the numeric facility first, and the plot
// area is not built without the plotting facility.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foilwright/startup_deps.hpp"
#include "support/gui_driver.hpp"

namespace fw::testing {
namespace {

namespace fs = std::filesystem;

// A loader whose facilities come and go as the test says.
class StandInLoader final : public FacilityLoader {
public:
    bool numeric_available = false;
    int numeric_loads = 0;

    LoadedFacility load_numeric() override {
        ++numeric_loads;
        if (!numeric_available) throw FacilityUnavailable("No numeric array library could be loaded.");
        return {"numeric arrays"};
    }
    LoadedFacility load_plotting_part(PlottingPart) override { return {"plotting"}; }
};

// The facility state the start-up leaves: what the probe found with the loader's answers then.
std::shared_ptr<RequiredDeps> facilities_after_start(const std::shared_ptr<StandInLoader>& loader) {
    auto deps = std::make_shared<RequiredDeps>();
    deps->refs = probe_facilities(*loader);
    deps->loader = loader;
    return deps;
}

// The window on the facilities the start-up left.
MainWindowOptions with_facilities(std::shared_ptr<RequiredDeps> facilities, bool start_may_fail = false) {
    MainWindowOptions options;
    options.facilities = std::move(facilities);
    options.start_may_fail = start_may_fail;
    return options;
}

std::string preview_text(const MainWindowDriver& window) {
    return window.by_class("Text").call({"get", "1.0", "end-1c"}).str();
}

// The header's status line, below the profile's name beside "Current profile".
std::string header_status(const MainWindowDriver& window) {
    return window.shown(window.after_caption(window.interp().root(), "Current profile", 2));
}

std::vector<std::string> canvas_texts(const MainWindowDriver& window) {
    const auto canvases = window.all_of_class_in(window.by_text("Live Profile"), "Canvas");
    EXPECT_EQ(canvases.size(), 1U);
    std::vector<std::string> texts;
    if (canvases.empty()) return texts;
    for (const auto& item : window.canvas_items(canvases.front())) {
        if (item.type == "text") texts.push_back(item.text);
    }
    return texts;
}

// True when a window below `parent` has this text. (Not what it shows: the half-built window's
// variables went with it.)
bool has_text(const tk::Widget& parent, const std::string& text) {
    return !fw::testing::WidgetFinder(parent)
                .all([&](const tk::Widget& w) { return fw::testing::option_or_empty(w, "-text") == text; })
                .empty();
}

TEST(MissingFacilityTest, LibraryOutlineLoadsTheNumericFacilityFirst) {
    const auto loader = std::make_shared<StandInLoader>();
    const auto facilities = facilities_after_start(loader);
    ASSERT_FALSE(facilities->refs.numeric);
    MainWindowDriver window(with_facilities(facilities));
    window.settle();
    // A NACA section does not need it.
    EXPECT_EQ(loader->numeric_loads, 1);
    EXPECT_FALSE(preview_text(window).empty());

    window.click(window.by_text("Library Wing"));
    window.choose(window.field("Library profile"), "Clark Y");
    window.settle();
    const std::string missing = "No numeric array library could be loaded.";
    EXPECT_EQ(canvas_texts(window), std::vector<std::string>{missing});
    EXPECT_EQ(header_status(window), "Check the current inputs");
    // A save reports it before the dialog opens.
    window.click(window.by_text("PTS"));
    ASSERT_EQ(window.dialogs().calls.size(), 1U);
    EXPECT_EQ(window.dialogs().calls[0].kind, "error");
    EXPECT_EQ(window.dialogs().calls[0].message.message, missing);

    // Once it loads, it is kept: the outline shows (nothing of the failed try was kept) and later
    // previews load nothing.
    loader->numeric_available = true;
    window.choose(window.field("Library profile"), "Clark Y");
    window.settle();
    EXPECT_TRUE(facilities->refs.numeric);
    EXPECT_NE(header_status(window), "Check the current inputs");
    EXPECT_FALSE(preview_text(window).empty());
    const int loads = loader->numeric_loads;
    window.type(window.field("Chord [mm]"), "120");
    window.settle();
    EXPECT_TRUE(header_status(window).starts_with("Flat profile | chord 120 mm | span 200 mm"))
        << header_status(window);
    EXPECT_EQ(loader->numeric_loads, loads);
}

TEST(MissingFacilityTest, WithoutThePlottingFacilityTheStartFailsAndLeavesNoHalfBuiltWindow) {
    auto facilities = std::make_shared<RequiredDeps>(make_process_required_deps());
    facilities->refs.figure.reset();
    MainWindowDriver window(with_facilities(facilities, true));
    EXPECT_EQ(window.start_error(), "The plotting facility is required for the window's plots.");
    // Nothing of the half-built window is left behind.
    for (const char* text : {"Section Geometry", "View", "XFOIL Simulation", "Estimated Forces"}) {
        EXPECT_FALSE(has_text(window.interp().root(), text)) << text;
    }
}

}  // namespace
}  // namespace fw::testing
