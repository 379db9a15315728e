// The main window tells a user's input refused from a fault of the program: the sentence of an
// input error shows in the preview and in the save's error box, while any other exception leaves
// both alone and reaches the background-error report on standard error. The failure is injected
// where a library outline loads the numeric facility.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/errors.hpp"
#include "foilwright/startup_deps.hpp"
#include "support/gui_driver.hpp"

namespace fw::testing {
namespace {

// A numeric facility missing at the start, whose later loads fail as the test says.
class FailingLoader final : public FacilityLoader {
public:
    std::function<void()> fail = [] { throw FacilityUnavailable("No numeric array library could be loaded."); };

    LoadedFacility load_numeric() override {
        fail();
        return {"numeric arrays"};
    }
    LoadedFacility load_plotting_part(PlottingPart) override { return {"plotting"}; }
};

struct Case {
    const char* name;
    std::function<void()> fail;
    bool shown;  // the user sees the sentence; otherwise it is reported as a fault
};

// The header's status line: the third line beside "Current profile".
std::string header_status(const MainWindowDriver& window) {
    return window.shown(window.after_caption(window.interp().root(), "Current profile", 2));
}

TEST(PreviewFault, InputErrorsShowAndFaultsReachTheBackgroundReport) {
    const std::string sentence = "Numbers only, please.";
    for (const Case& c : {
             Case{"input error", [&] { throw InputError(sentence); }, true},
             Case{"fault", [&] { throw std::out_of_range(sentence); }, false},
         }) {
        SCOPED_TRACE(c.name);
        auto loader = std::make_shared<FailingLoader>();
        auto facilities = std::make_shared<RequiredDeps>();
        facilities->refs = probe_facilities(*loader);
        facilities->loader = loader;
        MainWindowDriver window({.facilities = facilities});
        window.settle();
        const std::string naca_status = header_status(window);
        loader->fail = c.fail;
        window.choose(window.field("Library profile"), "E387");

        window.dialogs().save_file_answers.push_back(window.scratch("wing.pts"));
        window.click(window.by_text("Library Wing"));
        window.click(window.by_text("PTS"));
        window.settle();
        const std::string status = header_status(window);
        const std::string report = window.take_stderr();

        if (c.shown) {
            EXPECT_EQ(status, "Check the current inputs");
            const auto boxes = window.dialogs().calls_of("error");
            ASSERT_EQ(boxes.size(), 1U);
            EXPECT_EQ(boxes[0].message.message, sentence);
            EXPECT_EQ(report, "");
        } else {
            EXPECT_EQ(status, naca_status);
            EXPECT_TRUE(window.dialogs().calls_of("error").empty());
            // One report for the preview's click, one for the save's.
            const std::string line = ": " + sentence + "\n";
            EXPECT_EQ(report.find("Exception in Tk callback"), 0U) << report;
            EXPECT_NE(report.find(line), std::string::npos) << report;
            EXPECT_NE(report.find(line, report.find(line) + 1), std::string::npos) << report;
        }
    }
}

}  // namespace
}  // namespace fw::testing
