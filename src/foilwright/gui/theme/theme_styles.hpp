// The ttk styles of a theme as data: the base widget styles, then the named styles, each a fixed
// run of configure and map calls whose colours are roles of ThemeColors, looked up when the calls
// run. Every application writes the same options and state lists, so no colour of an earlier
// theme survives.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foilwright/gui/rules/themes.hpp"
#include "tk/interp.hpp"
#include "tk/style.hpp"

namespace fw::gui {

// One colour role of a theme.
using ColorRole = std::string ThemeColors::*;

// A font by the window's family names; resolved to an installed family when the call runs.
struct FontSpec {
    std::string_view family;
    int size = 9;
    std::string_view modifier;  // "bold", "underline" or "" for none
};

// A style option's fixed value: a colour role, a number, a word ("solid"), a font or a
// padding / margin list of numbers.
using StyleValue = std::variant<ColorRole, int, std::string_view, FontSpec, std::vector<int>>;

struct StyleOption {
    std::string_view option;  // with its dash: "-background"
    StyleValue value;
};

// One pair of a state map; the pairs of a map are tried in order.
struct StateColor {
    std::string_view state;
    ColorRole color;
};

struct StateMap {
    std::string_view option;
    std::vector<StateColor> pairs;
};

// ttk::style configure STYLE with the options in order.
struct ConfigureCall {
    std::string_view style;
    std::vector<StyleOption> options;
};

// ttk::style map STYLE for each option, replacing that option's whole state list.
struct MapCall {
    std::string_view style;
    std::vector<StateMap> maps;
};

using StyleCall = std::variant<ConfigureCall, MapCall>;

// The base theme the styles are defined on, when the toolkit offers it.
inline constexpr std::string_view kBaseWidgetTheme = "clam";

// The root style and the class styles of every themed widget kind, then Accent.TButton.
extern const std::vector<StyleCall> kBaseStyleCalls;
// The panel, summary, header, read-out, source, XFOIL status and footer styles, and the scroll
// bar, progress bar and tree view styles.
extern const std::vector<StyleCall> kNamedStyleCalls;

// Runs the calls in order with the colours of `colors`; the first failing call ends the run
// with its error, the styles before it keeping their new values.
void run_style_calls(const tk::Interp& interp, const tk::Style& style, const std::vector<StyleCall>& calls,
                     const ThemeColors& colors);

// The styling steps of a theme application, in order: "clam" as the base theme when it is
// offered (else the current one stays), the base styles, the named styles.
void apply_theme_styles(const tk::Interp& interp, const tk::Style& style, const ThemeColors& colors);

}  // namespace fw::gui
