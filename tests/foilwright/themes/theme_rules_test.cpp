// Theme resolution, the preset tables, the plot colours of a theme and the advanced options' rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "foilwright/gui/rules/advanced_options.hpp"
#include "foilwright/gui/rules/theme_plot.hpp"
#include "foilwright/gui/rules/theme_selection.hpp"
#include "foilwright/gui/rules/themes.hpp"

namespace fw::gui {
namespace {

// Checks the theme and option rules as plain values, with no window open. Text from a user or a
// variable resolves leniently to a theme key, the key looks up a label or a colour set strictly,
// and the colour set is applied to a figure whose parts are read back. The advanced options go
// from typed text to limits in force and, on a commit, back to normalised text.
TEST(ThemeKey, KeysAndLabelsResolveExactlyAndAnythingElseIsTheDefault) {
    struct Case {
        std::optional<std::string_view> value;
        const char* key;
    };
    // Matching is case-sensitive and does not trim: "Light" is a label and "light" a key, while
    // "LIGHT" and "light " are neither and give dark. "Dark" gives dark only as the default,
    // because that theme's label is "Quarro Dark".
    const std::vector<Case> cases{
        {"dark", "dark"},       {"light", "light"}, {"Light", "light"}, {"Quarro Dark", "dark"},
        {std::nullopt, "dark"}, {"", "dark"},       {"Dark", "dark"},   {"LIGHT", "dark"},
        {" light", "dark"},     {"light ", "dark"}, {"Blue", "dark"},   {"quarro dark", "dark"},
    };
    for (const Case& c : cases) EXPECT_EQ(get_theme_key(c.value), c.key) << c.value.value_or("<none>");
}

// The second argument counts only when the first is missing or empty, and it then follows the same
// rule: "Light" gives light and "Sepia" falls to dark.
TEST(ThemeKey, AnEmptyOrMissingValueTakesTheThemeVariablesText) {
    EXPECT_EQ(resolve_theme_key(std::nullopt, "Light"), "light");
    EXPECT_EQ(resolve_theme_key("", "Light"), "light");
    EXPECT_EQ(resolve_theme_key("", "Sepia"), "dark");
    EXPECT_EQ(resolve_theme_key("dark", "Light"), "dark");
    EXPECT_EQ(resolve_theme_key("Blue", "Light"), "dark");  // a value that names nothing is not the variable
}

TEST(ThemePresets, LabelsTablesAndCopies) {
    EXPECT_EQ(THEME_OPTION_LABELS, (std::vector<std::string>{"Quarro Dark", "Light"}));
    EXPECT_EQ(THEME_LABEL_TO_KEY, (TextTable{{"Quarro Dark", "dark"}, {"Light", "light"}}));
    EXPECT_EQ(THEME_KEY_TO_LABEL, (TextTable{{"dark", "Quarro Dark"}, {"light", "Light"}}));
    EXPECT_EQ(theme_label("dark"), "Quarro Dark");
    EXPECT_EQ(theme_label("light"), "Light");
    // The lookups by key have no default, unlike the resolving functions. "Light" is a label here,
    // so text has to be resolved to a key before it reaches them.
    EXPECT_THROW(theme_label("Light"), KeyError);
    EXPECT_THROW(theme_colors("sepia"), KeyError);

    ThemeColors colors = theme_colors("light");
    EXPECT_EQ(colors.bg, "#f1f3f6");
    colors.bg = "#000000";  // a copy: the preset stays
    EXPECT_EQ(theme_colors("light").bg, "#f1f3f6");
    EXPECT_EQ(theme_colors("dark").plot_fill_alt, "#3b82f6");
}

TEST(PlotTheme, TwoDAxesTakeBackgroundTextAndFrameColoursOnly) {
    plot::Figure figure;
    const ThemeColors light = theme_colors("light");
    configure_plot_theme(figure, light);
    // A new figure starts with 2-D axes, which is why the pointer can be dereferenced without
    // replacing the axes first.
    const plot::Axes2d& axes = *figure.axes_2d();
    EXPECT_EQ(figure.face_color(), "#ffffff");
    EXPECT_EQ(axes.background(), "#ffffff");
    EXPECT_EQ(axes.tick_color(), "#1f2933");
    EXPECT_EQ(axes.title_color(), "#1f2933");
    EXPECT_EQ(axes.label_color(0), "#1f2933");
    EXPECT_EQ(axes.label_color(1), "#1f2933");
    EXPECT_EQ(axes.frame_color(), "#69798b");
    EXPECT_EQ(axes.label_color(2), "#000000");  // no z axis in 2-D: left as it was

    // The same figure is themed again, so the dark colours have to overwrite the light ones
    // already set.
    configure_plot_theme(figure, theme_colors("dark"));
    EXPECT_EQ(figure.face_color(), "#050d18");
    EXPECT_EQ(figure.axes().tick_color(), "#d6e9ff");
}

TEST(PlotTheme, ThreeDAxesAlsoTakeZLabelPanesAndGrid) {
    plot::Figure figure;
    // The axes are replaced before theming, because panes and a z label colour are taken by 3-D
    // axes only.
    figure.replace_axes(plot::AxesKind::three_d);
    const ThemeColors dark = theme_colors("dark");
    configure_plot_theme(figure, dark);
    configure_plot_theme(figure, dark);  // twice changes nothing
    const plot::Axes3d& axes = *figure.axes_3d();
    EXPECT_EQ(figure.face_color(), "#050d18");
    EXPECT_EQ(axes.background(), "#050d18");
    EXPECT_EQ(axes.label_color(2), "#d6e9ff");
    EXPECT_EQ(axes.pane_face(), "#10263d");
    EXPECT_EQ(axes.pane_edge(), "#9fb6cf");
    EXPECT_EQ(axes.grid().color, "#254766");
}

TEST(PlotTheme, ARefusedPaneColourIsSkippedAndTheGridStillColoured) {
    plot::Figure figure;
    figure.replace_axes(plot::AxesKind::three_d);
    ThemeColors colors = theme_colors("light");
    // panel_alt supplies the pane face, so this value is refused in the middle of theming. The
    // grid colour checked below shows that the remaining steps still run.
    colors.panel_alt = "not a colour";
    configure_plot_theme(figure, colors);
    EXPECT_EQ(figure.axes_3d()->pane_face(), "#f2f2f2");  // the plot layer's own default stays
    EXPECT_EQ(figure.axes_3d()->grid().color, "#d9e1e8");

    // Starts again from the preset, so fg is the only bad value and the exception can come from
    // nowhere else.
    colors = theme_colors("light");
    colors.fg = "not a colour";  // outside the guarded steps the refusal reaches the caller
    EXPECT_THROW(configure_plot_theme(figure, colors), std::invalid_argument);
}

TEST(AdvancedOptions, ComboBoxValueLists) {
    // Whole lists are compared, so a changed order fails as well as a changed name.
    EXPECT_EQ(unit_preset_values(), (std::vector<std::string>{"Metric", "Imperial", "Marine/Aero", "Custom"}));
    EXPECT_EQ(speed_unit_values(), (std::vector<std::string>{"km/h", "m/s", "mph", "kn"}));
    EXPECT_EQ(kForceUnitValues.front(), "kg");
    EXPECT_EQ(section_mode_values(), (std::vector<std::string>{"Flat profile", "Curved profile (radius)"}));
}

// Case and surrounding blanks are ignored, but a blank inside counts: " XY " matches and "x y"
// does not.
TEST(AdvancedOptions, OnlyAnXyFormatAsksForTwoColumns) {
    for (const char* two : {"xy", " XY ", "Xy"}) EXPECT_TRUE(is_two_column_format(two)) << two;
    for (const char* three : {"xyz", "", "x y", "xyy"}) EXPECT_FALSE(is_two_column_format(three)) << three;
}

TEST(AdvancedOptions, TypingAppliesTheLimitsAndOnlyACommitRewritesTheEntries) {
    // Both limits differ from their minimums, 1 for the ratio and 0 for the steps, so a kept limit
    // cannot be mistaken for a raised one.
    const ExtrapolationLimits current{3.0, 2.0};
    struct Case {
        const char* re;
        const char* alpha;
        double re_limit;
        double alpha_limit;
        const char* re_text;
        const char* alpha_text;
    };
    // In the fourth row "2,5" reads as 2.5 and "-1" is raised to 0, so a commit writes "2.5" and
    // "0". In the fifth, "1e999" is too large for a double and the steps stay at 2.
    const std::vector<Case> cases{
        {"0", "2", 1.0, 2.0, "1", "2"},        // raised to the minimum
        {"", "2", 3.0, 2.0, "3", "2"},         // emptied: the limit in force comes back
        {"2.", "2", 2.0, 2.0, "2", "2"},       // the trailing point goes only on commit
        {"2,5", "-1", 2.5, 0.0, "2.5", "0"},   // a comma is a decimal point
        {"abc", "1e999", 3.0, 2.0, "3", "2"},  // unreadable and non-finite keep the limits
        {" 4.50 ", "0.125", 4.5, 0.125, "4.5", "0.125"},
    };
    for (const Case& c : cases) {
        // Typing changes the limits at once but returns no texts, so "2." keeps its point while
        // the user goes on to "2.5".
        const LimitEntriesEdit typing = edit_limit_entries(LimitEdit::typing, c.re, c.alpha, current);
        EXPECT_EQ(typing.limits.re_extrapolation_limit, c.re_limit) << c.re;
        EXPECT_EQ(typing.limits.alpha_extrapolation_steps_limit, c.alpha_limit) << c.alpha;
        EXPECT_FALSE(typing.re_ratio_text);
        EXPECT_FALSE(typing.alpha_steps_text);
        const LimitEntriesEdit commit = edit_limit_entries(LimitEdit::commit, c.re, c.alpha, current);
        EXPECT_EQ(commit.limits.re_extrapolation_limit, c.re_limit) << c.re;
        // A commit returns a text even when nothing changed; an empty optional would fail this
        // comparison.
        EXPECT_EQ(commit.re_ratio_text, c.re_text) << c.re;
        EXPECT_EQ(commit.alpha_steps_text, c.alpha_text) << c.alpha;
    }
    // Key release only types; Return and leaving the entry commit.
    for (const LimitEntryBinding& binding : kLimitEntryBindings) {
        // Comparing the two conditions checks both directions: a key release must be typing, and
        // any other sequence must not be.
        EXPECT_EQ(binding.edit == LimitEdit::typing, binding.sequence == "<KeyRelease>") << binding.sequence;
    }
}

}  // namespace
}  // namespace fw::gui
