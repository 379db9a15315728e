// The plot frame: view modes, the axes' placement per mode, the error display and the titles.
#include <gtest/gtest.h>

#include "core/errors.hpp"
#include "core/text.hpp"
#include "foilwright/gui/rules/plot_view.hpp"
#include "support/test_support.hpp"

namespace fw::gui {
namespace {

TEST(PlotFrame, OnlyThreeDAfterTrimmingAndUpperCasingSelectsTheWing) {
    for (const char* text : {"3D", "3d", " 3d\t", "\n3D "}) EXPECT_EQ(parse_view_mode(text), ViewMode::three_d) << text;
    // Only the ends are trimmed, so the inner space in "3 D" keeps it from matching. Unknown or
    // empty text falls back to 2-D instead of raising an error.
    for (const char* text : {"2D", "", "3 D", "3DD", "three"})
        EXPECT_EQ(parse_view_mode(text), ViewMode::two_d) << text;
}

TEST(PlotFrame, AxesChangeOnlyWithTheirKindAndSitInTheModesBox) {
    plot::Figure figure;
    EXPECT_TRUE(ensure_axes_kind(figure, ViewMode::three_d));
    plot::Axes* first = &figure.axes();
    // The title acts as a marker: axes that were rebuilt or cleared by the next call would lose
    // it, even if the new object landed at the same address.
    first->set_title("kept");
    EXPECT_FALSE(ensure_axes_kind(figure, ViewMode::three_d));
    EXPECT_EQ(&figure.axes(), first);
    EXPECT_EQ(figure.axes().title(), "kept");
    EXPECT_EQ(figure.axes().position(), (plot::BoxFractions{0.015, 0.07, 0.97, 0.84}));
    // The subplot slot is kept apart from the axes' own box: its left edge is 0.03 while the axes
    // start at 0.015.
    EXPECT_EQ(figure.subplot_box().left, 0.03);

    EXPECT_TRUE(ensure_axes_kind(figure, ViewMode::two_d));
    EXPECT_EQ(figure.axes_kind(), plot::AxesKind::two_d);
    EXPECT_EQ(figure.axes().position(), (plot::BoxFractions{0.06, 0.12, 0.91, 0.76}));
    // The slot reaches further than the axes inside it, whose right edge is 0.06 + 0.91 = 0.97 and
    // top 0.12 + 0.76 = 0.88. The edges are sums of doubles, hence the comparison that tolerates
    // rounding.
    const plot::BoxFractions slot = figure.subplot_box();
    EXPECT_DOUBLE_EQ(slot.left + slot.width, 0.985);
    EXPECT_DOUBLE_EQ(slot.bottom + slot.height, 0.94);
}

TEST(PlotFrame, ErrorDisplayIsTwoDimensionalTextWithoutAxisLines) {
    plot::Figure figure;
    // Starting from the wing's axes makes the message display switch the kind by itself.
    ensure_axes_kind(figure, ViewMode::three_d);
    const ThemeColors& colors = THEME_PRESETS.front().second.colors;
    show_plot_message(figure, "Chord must be greater than zero.", colors);
    ASSERT_EQ(figure.axes_kind(), plot::AxesKind::two_d);
    EXPECT_FALSE(figure.axes().axis_visible());
    EXPECT_EQ(figure.axes().background(), colors.plot_bg);
    EXPECT_EQ(figure.axes().position(), (plot::BoxFractions{0.06, 0.12, 0.91, 0.76}));
    EXPECT_EQ(figure.axes().xlim(), (plot::Limits{0.0, 1.0}));
    int texts = 0;
    for (const plot::SceneItem& item : figure.build_scene()) {
        // Other kinds of item may be in the scene, but the message must be its sole text: a
        // leftover title or tick label would fail the checks below.
        if (item.kind != plot::ItemKind::text) continue;
        ++texts;
        EXPECT_EQ(item.text.text, "Chord must be greater than zero.");
        EXPECT_EQ(item.fill, colors.fg);
        EXPECT_GT(item.text.wrap_width, 0.0);
    }
    EXPECT_EQ(texts, 1);
}

// Mode and source kind stay at their defaults, which the titles show as a flat NACA profile; the
// chord of 0.15 m reads as 150.0 mm.
FormValues values(double angle = 0.0) {
    FormValues v;
    v.code = "2412";
    v.chord = 0.15;
    v.span = 0.2;
    v.angle_deg = angle;
    return v;
}

TEST(PlotFrame, TitlesNameTheSectionItsSizesModeBendAndRotation) {
    EXPECT_EQ(section_title(values(5.0)), "NACA 2412 | chord=150.0 mm | span=200.0 mm | Flat profile | rot=5.0 deg");
    EXPECT_EQ(section_title(values(0.5)), "NACA 2412 | chord=150.0 mm | span=200.0 mm | Flat profile | rot=0.5 deg");
    // The angle is not rounded to one decimal as the lengths are: both decimals of -12.25 survive.
    EXPECT_EQ(section_title(values(-12.25)),
              "NACA 2412 | chord=150.0 mm | span=200.0 mm | Flat profile | rot=-12.25 deg");
    // Negative zero compares equal to zero, so the rotation part is left out rather than shown
    // with a minus sign.
    EXPECT_EQ(section_title(values(-0.0)), "NACA 2412 | chord=150.0 mm | span=200.0 mm | Flat profile");
    // Any non-zero angle shows, also one too small to rotate the marker.
    EXPECT_EQ(section_title(values(1e-13)),
              "NACA 2412 | chord=150.0 mm | span=200.0 mm | Flat profile | rot=1e-13 deg");

    FormValues curved = values(5.0);
    curved.mode = SectionMode::curved;
    // 333.33 mm, to be rounded to one decimal in the title.
    curved.radius = 0.33333;
    EXPECT_EQ(section_title(curved),
              "NACA 2412 | chord=150.0 mm | span=200.0 mm | Curved profile | R=333.3 mm | rot=5.0 deg");
    // The wing title leaves out the radius and the rotation, though the same values carry both.
    EXPECT_EQ(wing_title(curved), "NACA 2412 | chord=150.0 mm | span=200.0 mm | Curved profile");

    FormValues library = values();
    library.source_kind = SectionSource::library;
    // The outer spaces must survive into the title, which is why two spaces precede the first bar
    // below.
    library.library_profile_name = " e387 (Eppler) ";
    EXPECT_EQ(section_title(library), " e387 (Eppler)  | chord=150.0 mm | span=200.0 mm | Flat profile");
    EXPECT_EQ(wing_title(library), " e387 (Eppler)  | chord=150.0 mm | span=200.0 mm | Flat profile");
    // A name of any length shows its first characters and an ellipsis, cut between whole characters.
    std::string name;
    for (int i = 0; i < 2000; ++i) name += "ée";  // 4000 characters, every other one two bytes
    library.library_profile_name = name;
    // One character of the limit goes to the ellipsis.
    const std::size_t kept = kShownTextChars - 1;  // pairs of "ée" take three bytes
    // Converts a character count into bytes. An odd count ends on the two-byte "é" that opens a
    // pair: 5 characters would be 2 * 3 + 2 = 8 bytes.
    const std::string shown = name.substr(0, kept / 2 * 3 + kept % 2 * 2) + "…";
    EXPECT_EQ(section_title(library), shown + " | chord=150.0 mm | span=200.0 mm | Flat profile");
    EXPECT_EQ(wing_title(library), shown + " | chord=150.0 mm | span=200.0 mm | Flat profile");

    // The span is optional in the form values, but a title cannot be built without it: the error
    // text is the field's name in single quotes.
    FormValues no_span = values();
    no_span.span.reset();
    EXPECT_EQ(fw::testing::error_of<KeyError>([&] { section_title(no_span); }), "'span'");
}

}  // namespace
}  // namespace fw::gui
