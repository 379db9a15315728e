/*
 * Describes the ttk styling of the whole interface as tables of configure and map calls, then
 * replays them for a given theme. The tables are built once at start and name each colour by its
 * role, so the same tables serve every theme. On applying a theme the base widget theme is
 * selected where present, then the base table runs and then the named one. Roles, fonts and number
 * lists become Tk values only at that moment, from the colours passed in.
 */
#include "foilwright/gui/theme/theme_styles.hpp"

#include <type_traits>

#include "foilwright/gui/theme/style_names.hpp"
#include "tk/fonts.hpp"

namespace fw::gui {
namespace {

using namespace styles;
using C = ThemeColors;

// The three edge colours of the clam elements, all in one role.
std::vector<StyleOption> edges(ColorRole role) {
    // Giving the light and dark edges the border's own colour flattens the bevel that clam would
    // otherwise draw.
    return {{kBorderColor, role}, {kLightColor, role}, {kDarkColor, role}};
}

// Lets a table entry splice shared options such as edges() into its own list, which a braced list
// cannot do. The order is head, then tail.
std::vector<StyleOption> joined(std::vector<StyleOption> head, const std::vector<StyleOption>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Entries and spin boxes: the field stays as it is while read-only and greys out when disabled.
std::vector<StateMap> field_state_maps() {
    // In the normal state neither pair matches, so the configured colours stand; the read-only
    // pairs name those same roles, entry and text.
    return {{kFieldBackground, {{"readonly", &C::entry}, {"disabled", &C::panel_alt}}},
            {kForeground, {{"readonly", &C::text}, {"disabled", &C::muted}}}};
}

// Combo boxes and spin boxes share every fixed value.
std::vector<StyleOption> dropdown_options() {
    // Two padding numbers mean 6 pixels left and right and 4 above and below, the same as the
    // plain entry gets.
    return joined(
        {{kFieldBackground, &C::entry}, {kBackground, &C::panel_alt}, {kForeground, &C::text}, {kArrowColor, &C::fg}},
        joined(edges(&C::border), {{kPadding, std::vector<int>{6, 4}}}));
}

std::vector<StyleOption> scrollbar_options() {
    // A grip count of 0 removes the ridges clam draws on the scrollbar's thumb.
    return joined({{kBackground, &C::panel_alt}, {kTroughColor, &C::plot_bg}, {kArrowColor, &C::fg}},
                  joined(edges(&C::border), {{"-gripcount", 0}}));
}

std::vector<StyleOption> progressbar_options() {
    // Written out instead of using edges(), because the three edges take three different roles
    // here.
    return {{kBackground, &C::accent},
            {kTroughColor, &C::plot_bg},
            {kBorderColor, &C::border},
            {kLightColor, &C::accent_alt},
            {kDarkColor, &C::accent}};
}

// A label style of the named block: a background, a foreground and a font.
ConfigureCall label_style(std::string_view style, ColorRole background, ColorRole foreground, FontSpec font) {
    return {style, {{kBackground, background}, {kForeground, foreground}, {kFont, font}}};
}

// Fonts are plain descriptions at this point, since the tables are built before there is an
// interpreter to make a Tk font with; value_obj does that later. An empty last field means no
// modifier.
constexpr FontSpec kUi7{"Segoe UI", 7, ""};
constexpr FontSpec kUi8{"Segoe UI", 8, ""};
constexpr FontSpec kUi9{"Segoe UI", 9, ""};
constexpr FontSpec kBig{"Segoe UI", 16, "bold"};
constexpr FontSpec kSemi8{"Segoe UI Semibold", 8, ""};
constexpr FontSpec kSemi9{"Segoe UI Semibold", 9, ""};
constexpr FontSpec kSemi10{"Segoe UI Semibold", 10, ""};
constexpr FontSpec kSemi12{"Segoe UI Semibold", 12, ""};

// ttk looks up an option missing from a style in its parent, the name after the first dot, and
// finally in the root style. Accent.TButton therefore lists only its colours and takes its font
// and its 8 by 5 padding from TButton. A change to a base style here reaches the named styles that
// do not set that option themselves.
std::vector<StyleCall> base_style_calls() {
    // In a state map ttk takes the first pair that matches, so the order of pairs matters: a
    // notebook tab lists selected before active and keeps its selection colour under the pointer.
    return {
        ConfigureCall{kRoot, {{kBackground, &C::bg}, {kForeground, &C::fg}}},
        ConfigureCall{kFrame, {{kBackground, &C::bg}}},
        ConfigureCall{kLabel, {{kBackground, &C::panel}, {kForeground, &C::fg}, {kFont, kUi9}}},
        ConfigureCall{kSeparator, {{kBackground, &C::border}}},
        ConfigureCall{kPanedwindow, {{kBackground, &C::bg}, {"-borderwidth", 0}, {"-sashwidth", 6}}},
        ConfigureCall{kNotebook,
                      {{kBackground, &C::bg}, {"-borderwidth", 0}, {"-tabmargins", std::vector<int>{0, 0, 0, 0}}}},
        ConfigureCall{kNotebookTab,
                      {{kBackground, &C::button},
                       {kForeground, &C::muted},
                       {kBorderColor, &C::border},
                       {kLightColor, &C::button},
                       {kDarkColor, &C::button},
                       {kPadding, std::vector<int>{12, 7}},
                       {kFont, kSemi9}}},
        MapCall{kNotebookTab,
                {{kBackground, {{"selected", &C::selection}, {"active", &C::button_hover}}},
                 {kForeground, {{"selected", &C::text}, {"active", &C::text}}}}},
        ConfigureCall{kLabelframe,
                      joined({{kBackground, &C::panel}, {"-borderwidth", 1}, {"-relief", std::string_view("solid")}},
                             edges(&C::border))},
        ConfigureCall{kLabelframeLabel, {{kBackground, &C::panel}, {kForeground, &C::fg}, {kFont, kSemi10}}},
        ConfigureCall{kEntry,
                      joined({{kFieldBackground, &C::entry}, {kForeground, &C::text}, {"-insertcolor", &C::text}},
                             joined(edges(&C::border), {{kPadding, std::vector<int>{6, 4}}}))},
        MapCall{kEntry, field_state_maps()},
        ConfigureCall{kCombobox, dropdown_options()},
        MapCall{kCombobox,
                {{kFieldBackground, {{"readonly", &C::entry}}},
                 {kBackground, {{"readonly", &C::panel_alt}}},
                 {kForeground, {{"readonly", &C::text}, {"disabled", &C::muted}}},
                 {"-selectbackground", {{"readonly", &C::selection}}},
                 {"-selectforeground", {{"readonly", &C::text}}}}},
        ConfigureCall{kSpinbox, dropdown_options()},
        MapCall{kSpinbox, field_state_maps()},
        ConfigureCall{kCheckbutton, {{kBackground, &C::panel}, {kForeground, &C::fg}}},
        MapCall{kCheckbutton, {{kBackground, {{"active", &C::panel_alt}}}, {kForeground, {{"disabled", &C::muted}}}}},
        ConfigureCall{
            kButton,
            joined({{kBackground, &C::button}, {kForeground, &C::fg}, {"-borderwidth", 1}, {"-focuscolor", &C::accent}},
                   joined(edges(&C::border), {{kFont, kSemi9}, {kPadding, std::vector<int>{8, 5}}}))},
        MapCall{kButton,
                {{kBackground, {{"active", &C::button_hover}, {"pressed", &C::button_pressed}}},
                 {kForeground, {{"active", &C::text}, {"disabled", &C::muted}}}}},
        ConfigureCall{kAccentButton,
                      joined({{kBackground, &C::accent}, {kForeground, &C::button_text_active}}, edges(&C::accent))},
        MapCall{kAccentButton,
                {{kBackground, {{"active", &C::accent_alt}, {"pressed", &C::button_pressed}}},
                 {kForeground, {{"active", &C::button_text_active}}}}},
    };
}

// Each orientation of a scrollbar or progress bar is a style name of its own, so both are listed
// and share one option function; a change to only one of them would make the two differ.
std::vector<StyleCall> named_style_calls() {
    // Some roles serve several labels: source_live colours both the live source and the good
    // status, source_fallback both the fallback source and the error status. Changing such a role
    // in a preset changes both.
    return {
        ConfigureCall{kPanelFrame, {{kBackground, &C::panel}}},
        label_style(kPanelLabel, &C::panel, &C::fg, kUi9),
        label_style(kMutedLabel, &C::panel, &C::muted, kUi8),
        label_style(kSummaryLabel, &C::panel, &C::muted, kUi8),
        label_style(kSummaryValue, &C::panel, &C::fg, kSemi9),
        ConfigureCall{kHeroFrame, {{kBackground, &C::hero}}},
        label_style(kHeroTitle, &C::hero, &C::hero_text, kSemi12),
        label_style(kHeroBody, &C::hero, &C::subtle, kUi7),
        label_style(kHeroMeta, &C::hero, &C::hero_accent, kUi7),
        label_style(kHeroValue, &C::hero, &C::hero_text, kSemi10),
        label_style(kHeroSignature, &C::hero, &C::subtle, kUi7),
        ConfigureCall{kVerticalScrollbar, scrollbar_options()},
        ConfigureCall{kHorizontalScrollbar, scrollbar_options()},
        MapCall{kVerticalScrollbar, {{kBackground, {{"active", &C::border}}}}},
        MapCall{kHorizontalScrollbar, {{kBackground, {{"active", &C::border}}}}},
        ConfigureCall{kHorizontalProgressbar, progressbar_options()},
        ConfigureCall{kVerticalProgressbar, progressbar_options()},
        ConfigureCall{kTreeview,
                      joined({{kBackground, &C::entry}, {kFieldBackground, &C::entry}, {kForeground, &C::text}},
                             joined(edges(&C::border), {{"-rowheight", 24}}))},
        MapCall{kTreeview, {{kBackground, {{"selected", &C::selection}}}, {kForeground, {{"selected", &C::text}}}}},
        ConfigureCall{kTreeviewHeading, joined({{kBackground, &C::panel_alt}, {kForeground, &C::text}},
                                               joined(edges(&C::border), {{kFont, kSemi9}}))},
        label_style(kKpiValue, &C::panel, &C::lift, kBig),
        label_style(kKpiValueAlt, &C::panel, &C::drag, kBig),
        label_style(kAeroSourceLabel, &C::panel, &C::muted, kUi8),
        label_style(kAeroSourceDb, &C::panel, &C::source_db, kSemi8),
        label_style(kAeroSourceLive, &C::panel, &C::source_live, kSemi8),
        label_style(kAeroSourceFallback, &C::panel, &C::source_fallback, kSemi8),
        label_style(kXfoilStatusInfo, &C::panel, &C::muted, kUi8),
        label_style(kXfoilStatusOk, &C::panel, &C::source_live, kSemi8),
        label_style(kXfoilStatusError, &C::panel, &C::source_fallback, kSemi8),
        label_style(kFooter, &C::bg, &C::muted, kUi9),
        label_style(kFooterLink, &C::bg, &C::accent, FontSpec{"Segoe UI", 9, "underline"}),
    };
}

// Turns one table value into the Tk value for the current theme. The branches are chosen at
// compile time by the type held, so a new kind of value needs its own branch unless it converts to
// a Tk object directly.
tk::Obj value_obj(const tk::Interp& interp, const StyleValue& value, const ThemeColors& colors) {
    return std::visit(
        [&](const auto& v) -> tk::Obj {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, ColorRole>) {
                // The role is a pointer to a ThemeColors member: the accent role read from the
                // light preset gives "#2f7dd1".
                return colors.*v;
            } else if constexpr (std::is_same_v<V, FontSpec>) {
                // An empty modifier is left out of the call instead of being passed on as an empty
                // word.
                if (v.modifier.empty()) return tk::font(interp, v.family, v.size);
                return tk::font(interp, v.family, v.size, {v.modifier});
            } else if constexpr (std::is_same_v<V, std::vector<int>>) {
                // A padding of 6 and 4 becomes a Tcl list of two elements.
                tk::Args numbers(v.begin(), v.end());
                return tk::Obj::list(numbers);
            } else {
                // Whole numbers and texts pass unchanged, such as 24 for the row height or "solid"
                // for the relief.
                return v;
            }
        },
        value);
}

}  // namespace

// Both tables depend only on constants, not on the theme presets, so the order in which source
// files are initialised does not matter to them.
const std::vector<StyleCall> kBaseStyleCalls = base_style_calls();
const std::vector<StyleCall> kNamedStyleCalls = named_style_calls();

void run_style_calls(const tk::Interp& interp, const tk::Style& style, const std::vector<StyleCall>& calls,
                     const ThemeColors& colors) {
    for (const StyleCall& call : calls) {
        if (const auto* configure = std::get_if<ConfigureCall>(&call)) {
            // Options and values alternate in one flat list, so a style is configured in a single
            // call. For the root style and the light preset that is -background, #f1f3f6,
            // -foreground, #1f2933.
            tk::Args options;
            for (const StyleOption& option : configure->options) {
                options.emplace_back(option.option);
                options.push_back(value_obj(interp, option.value, colors));
            }
            style.configure(configure->style, options);
            continue;
        }
        // Whatever is not a configure call must be a map call; std::get throws if a third kind is
        // ever added without a branch.
        const auto& map = std::get<MapCall>(call);
        // Each option gets its own map call with all its states together, and the pairs keep their
        // table order because ttk matches them in that order.
        for (const StateMap& state_map : map.maps) {
            std::vector<tk::StateValue> pairs;
            for (const StateColor& pair : state_map.pairs)
                pairs.push_back({std::string(pair.state), colors.*pair.color});
            style.map(map.style, state_map.option, pairs);
        }
    }
}

void apply_theme_styles(const tk::Interp& interp, const tk::Style& style, const ThemeColors& colors) {
    // The switch has to come first: ttk stores style settings in the theme in use, so settings
    // made earlier would stay behind in the old one. Where the base theme is missing, the current
    // theme is styled instead.
    if (style.has_theme(kBaseWidgetTheme)) style.theme_use(kBaseWidgetTheme);
    // Both tables run in full on every call, so each colour they set is overwritten and none is
    // left over from the previous theme.
    run_style_calls(interp, style, kBaseStyleCalls, colors);
    run_style_calls(interp, style, kNamedStyleCalls, colors);
}

}  // namespace fw::gui
