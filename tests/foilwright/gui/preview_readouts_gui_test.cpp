// The preview's read-outs on bare frames: the header band's profile and status and the point
// preview's summary and text as a preview draws or fails, the text's colours on a theme change,
// and both groups gone with the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foilwright/gui/main_window/preview_readouts.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/rules/theme_selection.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"
#include "gui_support.hpp"
#include "tk/controls.hpp"

namespace fw::gui {
namespace {

// Runs PreviewReadouts against real Tk widgets and checks it by what those widgets show. SetUp
// hands the panel two frames and a theme notifier; the tests then drive it through its calls or
// the notifier and read labels and text back from the widget tree. The helpers search that tree
// afresh on each call, so they need a panel that is still alive.
class PreviewReadoutsTest : public testing::TkSuite {
protected:
    void SetUp() override {
        band_ = interp().root().create("ttk::frame");
        band_.pack({"-fill", "x"});
        parent_ = interp().root().create("ttk::frame");
        parent_.pack({"-fill", "x"});
        readouts_ = std::make_unique<PreviewReadouts>(band_, parent_, dark_, changes_);
    }
    // The panel goes before the base teardown. A test may already have dropped it, and resetting
    // an empty pointer does nothing.
    void TearDown() override {
        readouts_.reset();
        testing::TkSuite::TearDown();
    }
    // The texts the labels under `widget` show, in building order.
    static std::vector<std::string> shown_texts(const tk::Widget& widget) {
        // Depth first: a label's own text comes before those of its descendants, and a frame's
        // labels before its next sibling's. The fixed indices in the tests rest on this order.
        std::vector<std::string> texts;
        for (const tk::Widget& child : widget.children()) {
            if (child.winfo("class").str() == "TLabel") {
                // A label tied to a Tcl variable is read through it, as `set` with a name alone
                // returns the value; the others give their fixed text.
                const std::string variable = child.cget("-textvariable").str();
                texts.push_back(variable.empty() ? child.cget("-text").str()
                                                 : child.interp().call({"set", variable}).str());
            }
            for (const std::string& text : shown_texts(child)) texts.push_back(text);
        }
        return texts;
    }
    tk::Text text() const {
        // Looks exactly two levels below the first group, which must exist, since front() on an
        // empty list is undefined.
        const tk::Widget group = parent_.children().front();
        for (const tk::Widget& row : group.children()) {
            for (const tk::Widget& child : row.children()) {
                if (child.winfo("class").str() == "Text") return tk::Text(child);
            }
        }
        return {};
    }

    ThemeColors dark_ = theme_colors("dark");
    ThemeChanges changes_;
    tk::Widget band_;
    tk::Widget parent_;
    // Declared last, so it is destroyed before the notifier and frames above it.
    std::unique_ptr<PreviewReadouts> readouts_;
};

TEST_F(PreviewReadoutsTest, ShowsAPreviewThatDrewAndEmptiesItsReadoutsWhenOneFails) {
    EXPECT_EQ(shown_texts(band_),
              (std::vector<std::string>{"Foilwright", std::string(brand_signature()), "Current profile", "NACA 2412",
                                        "Flat profile | chord 100 mm | span 200 mm"}));
    const FormValues values{.mode = SectionMode::curved, .code = "4415", .chord = 0.12, .span = 0.3, .radius = 0.5};
    readouts_->show(values, "1 0\n0 0\n", 2, "xy");
    readouts_->mark_aero_nd();
    const std::vector<std::string> header = shown_texts(band_);
    // Index 3 is the profile and 4 the status, after the brand, its signature and the "Current
    // profile" caption.
    EXPECT_EQ(header.at(3), header_profile_text(values));
    EXPECT_EQ(header.at(4), header_status_text(values) + " | aero ND");
    EXPECT_EQ(shown_texts(parent_), (std::vector<std::string>{"Mode", std::string(mode_word(SectionMode::curved)),
                                                              "Points", "2", "Format", "XY"}));
    EXPECT_EQ(text().read_all(), "1 0\n0 0\n");
    EXPECT_EQ(readouts_->points_text(), "1 0\n0 0\n");

    // Failing after a successful draw shows that the old values are cleared, not merely never set.
    readouts_->show_failure("Check the current inputs");
    EXPECT_EQ(shown_texts(band_).at(3), "Profile");
    EXPECT_EQ(shown_texts(band_).at(4), "Check the current inputs");
    EXPECT_EQ(shown_texts(parent_), (std::vector<std::string>{"Mode", "-", "Points", "-", "Format", "-"}));
    EXPECT_EQ(text().read_all(), "");
    EXPECT_EQ(readouts_->points_text(), "");
}

TEST_F(PreviewReadoutsTest, TheTextTakesEachThemeAndBothGroupsGoWithThePanel) {
    const ThemeColors light = theme_colors("light");
    // The panel was built with the dark colours, so light is a real change.
    changes_.notify(light);
    const tk::Text shown = text();
    EXPECT_EQ(shown.cget("-bg").str(), light.entry);
    EXPECT_EQ(shown.cget("-fg").str(), light.text);
    EXPECT_EQ(shown.cget("-selectbackground").str(), light.selection);
    EXPECT_EQ(shown.cget("-highlightcolor").str(), light.accent);

    readouts_.reset();
    // The band frame itself is destroyed, while the parent stays and loses only its children.
    EXPECT_FALSE(band_.exists());
    EXPECT_TRUE(parent_.children().empty());
    changes_.notify(dark_);  // nobody left to recolour
}

}  // namespace
}  // namespace fw::gui
