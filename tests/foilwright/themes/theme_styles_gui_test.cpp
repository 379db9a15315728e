// The styles of both themes on a real Tk style database: every option and state list reads back
// with ttk::style lookup, and switching themes leaves nothing of the previous one.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "foilwright/gui/rules/theme_selection.hpp"
#include "foilwright/gui/theme/theme_styles.hpp"
#include "gui_support.hpp"

namespace fw::gui {
namespace {

// Applies a theme to the interpreter's ttk style database and reads it back in two ways. One walks
// the tables of style calls and checks that each entry is stored with the theme's colours; the
// other looks up chosen styles and compares them with literal colours, which also catches a table
// entry that names the wrong colour. The database keeps its contents from one apply to the next,
// so the order in which themes are applied is part of what is tested.
class ThemeStyles : public testing::TkSuite {
protected:
    void apply(std::string_view key) { apply_theme_styles(interp(), style_, theme_colors(key)); }
    // The state is a list of flags separated by blanks that hold at the same time, as in "active
    // pressed"; empty means the normal state.
    std::string lookup(std::string_view style, std::string_view option, std::string_view state = {}) const {
        return style_.lookup(style, option, state);
    }
    // What a fixed value reads back as.
    std::string expected(const StyleValue& value, const ThemeColors& colors) const {
        // A colour role is a pointer to a member of ThemeColors. The first star reaches the role
        // held in the variant, and the second picks that member out of colors.
        if (const auto* role = std::get_if<ColorRole>(&value)) return colors.**role;
        if (const auto* number = std::get_if<int>(&value)) return std::to_string(*number);
        if (const auto* word = std::get_if<std::string_view>(&value)) return std::string(*word);
        if (const auto* font = std::get_if<FontSpec>(&value)) {
            // Without a modifier the shorter call is used, so that no empty modifier is passed on.
            if (font->modifier.empty()) return tk::font(interp(), font->family, font->size).str();
            return tk::font(interp(), font->family, font->size, {font->modifier}).str();
        }
        std::string list;
        // Numbers are joined with single blanks, so {8, 5} becomes "8 5". std::get throws if the
        // value holds another type, so a new kind of StyleValue fails here until it gets a branch
        // of its own.
        for (const int n : std::get<std::vector<int>>(value)) list += (list.empty() ? "" : " ") + std::to_string(n);
        return list;
    }
    // Every fixed value and every state list of the calls is in the style database with the
    // theme's colours. (A lookup can differ where the clam theme maps an option the calls leave
    // unmapped, such as a tab's light edge.)
    void expect_calls_stored(const std::vector<StyleCall>& calls, std::string_view key) {
        const ThemeColors colors = theme_colors(key);
        for (const StyleCall& call : calls) {
            if (const auto* configure = std::get_if<ConfigureCall>(&call)) {
                for (const StyleOption& option : configure->options) {
                    // Asks for the option with configure, which returns what is stored on this
                    // very style. A lookup could be answered by a parent style and hide a missing
                    // entry.
                    EXPECT_EQ(interp().call({"ttk::style", "configure", configure->style, option.option}).str(),
                              expected(option.value, colors))
                        << key << " " << configure->style << " " << option.option;
                }
                continue;
            }
            // A call that is not a ConfigureCall must be a MapCall; anything else throws here.
            const auto& map = std::get<MapCall>(call);
            for (const StateMap& state_map : map.maps) {
                // ttk returns a state map as one flat list of state, colour, state, colour. The
                // order is compared too, because ttk takes the first entry whose states match.
                std::vector<std::string> pairs;
                for (const StateColor& pair : state_map.pairs) {
                    pairs.emplace_back(pair.state);
                    pairs.push_back(colors.*pair.color);
                }
                EXPECT_EQ(interp().call({"ttk::style", "map", map.style, state_map.option}).as_strings(), pairs)
                    << key << " " << map.style << " " << state_map.option;
            }
        }
    }
    tk::Style style_{interp()};
};

TEST_F(ThemeStyles, EveryOptionAndStateListIsStoredInEachThemeAfterASwitch) {
    // Light comes twice so that each theme is also checked right after the other one, when a value
    // that was not overwritten would still hold the old colour.
    for (const char* key : {"light", "dark", "light"}) {
        apply(key);
        EXPECT_EQ(style_.theme_use(), "clam");
        expect_calls_stored(kBaseStyleCalls, key);
        expect_calls_stored(kNamedStyleCalls, key);
    }
}

TEST_F(ThemeStyles, ClamIsSelectedAsTheBaseTheme) {
    // Leaves clam first, so the check below passes only if applying the theme selects it again.
    style_.theme_use("default");
    apply("dark");
    EXPECT_EQ(style_.theme_use(), "clam");
}

TEST_F(ThemeStyles, LookupsOfTheTablesColoursAndStatePriorities) {
    struct Case {
        const char* style;
        const char* option;
        const char* state;
        const char* dark;
        const char* light;
    };
    // Rows with two flags pin down which entry wins. For the dark TButton, "active pressed" gives
    // #143253, the active colour, while "pressed" alone gives #0f2137. For a dark tab, "selected
    // active" gives #123456 and not the active #143253. A dotted name such as Accent.TButton falls
    // back to TButton for options it does not set itself.
    const std::vector<Case> cases{
        {".", "-background", "", "#081323", "#f1f3f6"},
        {"TFrame", "-background", "", "#081323", "#f1f3f6"},
        {"TLabel", "-background", "", "#0f172a", "#ffffff"},  // labels on panel, frames on bg
        {"TNotebook.Tab", "-background", "selected active", "#123456", "#dce9f8"},
        {"TNotebook.Tab", "-background", "active", "#143253", "#ecf1f6"},
        {"TNotebook.Tab", "-foreground", "", "#9fb6cf", "#69798b"},
        {"TButton", "-background", "active pressed", "#143253", "#ecf1f6"},
        {"TButton", "-background", "pressed", "#0f2137", "#dfe8f2"},
        {"Accent.TButton", "-background", "active pressed", "#2ee6d2", "#1e68b9"},
        {"Accent.TButton", "-background", "pressed", "#0f2137", "#dfe8f2"},
        {"Accent.TButton", "-foreground", "", "#031318", "#1f1f1f"},
        {"Accent.TButton", "-padding", "", "8 5", "8 5"},  // from TButton
        {"TEntry", "-fieldbackground", "readonly disabled", "#0a1728", "#f8f9fb"},
        {"TEntry", "-foreground", "disabled", "#9fb6cf", "#69798b"},
        {"TSpinbox", "-fieldbackground", "disabled", "#10263d", "#eef1f5"},
        {"TSpinbox", "-background", "", "#10263d", "#eef1f5"},
        {"TCombobox", "-selectbackground", "readonly", "#123456", "#dce9f8"},
        {"TCombobox", "-foreground", "disabled", "#9fb6cf", "#69798b"},
        {"TCheckbutton", "-background", "active", "#10263d", "#eef1f5"},
        {"TLabelframe", "-darkcolor", "", "#2c5f8b", "#d4dbe4"},
        {"KPIValue.TLabel", "-foreground", "", "#4ade80", "#16825d"},
        {"KPIValueAlt.TLabel", "-foreground", "", "#f87171", "#d84b2c"},
        {"Footer.TLabel", "-background", "", "#081323", "#f1f3f6"},
        {"FooterLink.TLabel", "-foreground", "", "#17c3b2", "#2f7dd1"},
        {"HeroMeta.TLabel", "-foreground", "", "#67e8f9", "#2f7dd1"},
        {"XfoilStatusError.TLabel", "-foreground", "", "#fcd34d", "#b07207"},
        {"AeroSourceDb.TLabel", "-foreground", "", "#93c5fd", "#1a5fb4"},
        {"Vertical.TScrollbar", "-background", "", "#10263d", "#eef1f5"},
        {"Vertical.TScrollbar", "-background", "active", "#2c5f8b", "#d4dbe4"},
        {"Horizontal.TScrollbar", "-troughcolor", "", "#050d18", "#ffffff"},
        {"Horizontal.TProgressbar", "-lightcolor", "", "#2ee6d2", "#1e68b9"},
        {"Treeview", "-background", "selected", "#123456", "#dce9f8"},
        {"Treeview", "-rowheight", "", "24", "24"},
        {"Treeview.Heading", "-background", "", "#10263d", "#eef1f5"},
    };
    for (const char* key : {"dark", "light"}) {
        // Each theme is applied once and then all rows are read, so a row sees the finished
        // database.
        apply(key);
        for (const Case& c : cases) {
            EXPECT_EQ(lookup(c.style, c.option, c.state), std::string(key) == "dark" ? c.dark : c.light)
                << key << " " << c.style << " " << c.option << " [" << c.state << "]";
        }
    }
    // The light theme is still applied here, as the last one of the loop. Tk puts the family in
    // braces because it contains a blank; the size follows, and then the modifier if there is one.
    EXPECT_EQ(lookup("TLabel", "-font"), "{DejaVu Sans} 9");
    EXPECT_EQ(lookup("FooterLink.TLabel", "-font"), "{DejaVu Sans} 9 underline");
    EXPECT_EQ(lookup("KPIValue.TLabel", "-font"), "{DejaVu Sans} 16 bold");
    EXPECT_EQ(lookup("HeroTitle.TLabel", "-font"), "{DejaVu Sans} 12 bold");
}

}  // namespace
}  // namespace fw::gui
