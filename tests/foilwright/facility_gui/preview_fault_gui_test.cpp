// The main window tells a user's input refused from a fault of the program: the sentence of an
// input error shows in the preview and in the save's error box, while any other exception leaves
// both alone and reaches the background-error report on standard error. The failure is injected
// where a library outline loads the numeric facility.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "db_fixture.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/startup_deps.hpp"
#include "support/test_support.hpp"
#include "tk/tk.hpp"

namespace fw::gui {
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

// The first widget below `parent` whose text is `text`.
tk::Widget widget_with_text(const tk::Widget& parent, const std::string& text) {
    for (const tk::Widget& child : parent.children()) {
        try {
            if (child.cget("-text").str() == text) return child;
        } catch (const tk::TclError&) {}
        if (const tk::Widget found = widget_with_text(child, text)) return found;
    }
    return {};
}

struct Case {
    const char* name;
    std::function<void()> fail;
    bool shown;  // the user sees the sentence; otherwise it is reported as a fault
};

TEST(PreviewFault, InputErrorsShowAndFaultsReachTheBackgroundReport) {
    const std::string sentence = "Numbers only, please.";
    for (const Case& c : {
             Case{"input error", [&] { throw InputError(sentence); }, true},
             Case{"fault", [&] { throw std::out_of_range(sentence); }, false},
         }) {
        SCOPED_TRACE(c.name);
        fw::testing::ScopedTempDir dir{"fw_preview_fault"};
        const auto db = fw::testing::make_core_db(dir / "airfoil.db");
        tk::RecordingDialogs dialogs;
        auto loader = std::make_shared<FailingLoader>();
        auto facilities = std::make_shared<RequiredDeps>();
        facilities->refs = probe_facilities(*loader);
        facilities->loader = loader;
        ::testing::internal::CaptureStderr();
        tk::Interp interp = tk::Interp::create_with_tk();
        auto app = std::make_unique<App>(interp.root(), AppContext{.dialogs = dialogs,
                                                                   .database_path = db,
                                                                   .setup = {},
                                                                   .program_folder = dir.path(),
                                                                   .facilities = facilities});
        interp.update();
        const std::string naca_status = app->preview->header_status.get();
        loader->fail = c.fail;
        app->form->library_profile.set("E387");

        widget_with_text(interp.root(), "Library Wing").call({"invoke"});
        widget_with_text(interp.root(), "PTS").call({"invoke"});
        interp.update();
        const std::string status = app->preview->header_status.get();
        interp.shutdown();
        app.reset();
        const std::string report = ::testing::internal::GetCapturedStderr();

        if (c.shown) {
            EXPECT_EQ(status, "Check the current inputs");
            ASSERT_EQ(dialogs.calls.size(), 1U);
            EXPECT_EQ(dialogs.calls[0].message.message, sentence);
            EXPECT_EQ(report, "");
        } else {
            EXPECT_EQ(status, naca_status);
            EXPECT_TRUE(dialogs.calls.empty());
            // One report for the preview's click, one for the save's.
            const std::string line = ": " + sentence + "\n";
            EXPECT_EQ(report.find("Exception in Tk callback"), 0U) << report;
            EXPECT_NE(report.find(line), std::string::npos) << report;
            EXPECT_NE(report.find(line, report.find(line) + 1), std::string::npos) << report;
        }
    }
}

}  // namespace
}  // namespace fw::gui
