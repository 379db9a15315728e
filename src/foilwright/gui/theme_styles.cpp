/*
 * Builds two constant tables of ttk calls during static initialisation and replays them for each
 * theme that is applied. Small builders put together the option lists that several styles share.
 * The tables hold pointers to members of ThemeColors instead of colour strings, so one table
 * serves any set of colours. Applying a theme picks the base widget theme first, then sends both
 * tables through one runner, which turns each stored value into a Tk object just before the call
 * that uses it.
 */
#include "foilwright/gui/theme_styles.hpp"

#include <type_traits>

#include "tk/fonts.hpp"

namespace fw::gui {
namespace {

using C = ThemeColors;

// The three edge colours of the clam elements, all in one role.
std::vector<StyleOption> edges(ColorRole role) {
    return {{"-bordercolor", role}, {"-lightcolor", role}, {"-darkcolor", role}};
}

// Takes the head by value so a temporary list can be extended in place, and copies the tail behind
// it. Order is kept and duplicates are not removed, so an option given in both lists would be sent
// twice.
std::vector<StyleOption> joined(std::vector<StyleOption> head, const std::vector<StyleOption>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Entries and spin boxes: the field stays as it is while read-only and greys out when disabled.
std::vector<StateMap> field_state_maps() {
    // Each map covers only the states it names; in any other state ttk falls back to the value set
    // by configure. Pairs are tried in order, so a widget that is both read-only and disabled
    // takes the read-only colours.
    return {{"-fieldbackground", {{"readonly", &C::entry}, {"disabled", &C::panel_alt}}},
            {"-foreground", {{"readonly", &C::text}, {"disabled", &C::muted}}}};
}

// Combo boxes and spin boxes share every fixed value.
std::vector<StyleOption> dropdown_options() {
    // The nested joins give eight options in a fixed order: four colours, the three edges, then
    // the padding. A padding of two numbers means 6 pixels left and right and 4 above and below.
    return joined({{"-fieldbackground", &C::entry},
                   {"-background", &C::panel_alt},
                   {"-foreground", &C::text},
                   {"-arrowcolor", &C::fg}},
                  joined(edges(&C::border), {{"-padding", std::vector<int>{6, 4}}}));
}

// Shared by the vertical and horizontal styles, so a change here reaches both. A grip count of 0
// leaves the thumb without grip lines.
std::vector<StyleOption> scrollbar_options() {
    return joined({{"-background", &C::panel_alt}, {"-troughcolor", &C::plot_bg}, {"-arrowcolor", &C::fg}},
                  joined(edges(&C::border), {{"-gripcount", 0}}));
}

// Spelled out instead of using edges(), because the three edge options take three different roles
// here: border, accent_alt and accent.
std::vector<StyleOption> progressbar_options() {
    return {{"-background", &C::accent},
            {"-troughcolor", &C::plot_bg},
            {"-bordercolor", &C::border},
            {"-lightcolor", &C::accent_alt},
            {"-darkcolor", &C::accent}};
}

// A label style of the named block: a background, a foreground and a font.
ConfigureCall label_style(std::string_view style, ColorRole background, ColorRole foreground, FontSpec font) {
    // Sets all three options each time, so none of them falls back to TLabel. The style name is
    // kept as a view, so callers must pass text that lives as long as the table, such as a
    // literal.
    return {style, {{"-background", background}, {"-foreground", foreground}, {"-font", font}}};
}

// An empty modifier makes value_obj ask for the font without a modifier list. The semibold fonts
// get their weight from the family name, while kBig uses the "bold" modifier on the plain family.
constexpr FontSpec kUi7{"Segoe UI", 7, ""};
constexpr FontSpec kUi8{"Segoe UI", 8, ""};
constexpr FontSpec kUi9{"Segoe UI", 9, ""};
constexpr FontSpec kBig{"Segoe UI", 16, "bold"};
constexpr FontSpec kSemi8{"Segoe UI Semibold", 8, ""};
constexpr FontSpec kSemi9{"Segoe UI Semibold", 9, ""};
constexpr FontSpec kSemi10{"Segoe UI Semibold", 10, ""};
constexpr FontSpec kSemi12{"Segoe UI Semibold", 12, ""};

// Values set on "." are the fallback for every style that lacks its own. A dotted name falls back
// to the part after its first dot: Accent.TButton sets only colours and takes its font, padding
// and border width from TButton. In the tab map "selected" stands before "active", so the selected
// tab keeps its selection colour under the pointer.
std::vector<StyleCall> base_style_calls() {
    return {
        ConfigureCall{".", {{"-background", &C::bg}, {"-foreground", &C::fg}}},
        ConfigureCall{"TFrame", {{"-background", &C::bg}}},
        ConfigureCall{"TLabel", {{"-background", &C::panel}, {"-foreground", &C::fg}, {"-font", kUi9}}},
        ConfigureCall{"TSeparator", {{"-background", &C::border}}},
        ConfigureCall{"TPanedwindow", {{"-background", &C::bg}, {"-borderwidth", 0}, {"-sashwidth", 6}}},
        ConfigureCall{"TNotebook",
                      {{"-background", &C::bg}, {"-borderwidth", 0}, {"-tabmargins", std::vector<int>{0, 0, 0, 0}}}},
        ConfigureCall{"TNotebook.Tab",
                      {{"-background", &C::button},
                       {"-foreground", &C::muted},
                       {"-bordercolor", &C::border},
                       {"-lightcolor", &C::button},
                       {"-darkcolor", &C::button},
                       {"-padding", std::vector<int>{12, 7}},
                       {"-font", kSemi9}}},
        MapCall{"TNotebook.Tab",
                {{"-background", {{"selected", &C::selection}, {"active", &C::button_hover}}},
                 {"-foreground", {{"selected", &C::text}, {"active", &C::text}}}}},
        ConfigureCall{"TLabelframe",
                      joined({{"-background", &C::panel}, {"-borderwidth", 1}, {"-relief", std::string_view("solid")}},
                             edges(&C::border))},
        ConfigureCall{"TLabelframe.Label", {{"-background", &C::panel}, {"-foreground", &C::fg}, {"-font", kSemi10}}},
        ConfigureCall{"TEntry",
                      joined({{"-fieldbackground", &C::entry}, {"-foreground", &C::text}, {"-insertcolor", &C::text}},
                             joined(edges(&C::border), {{"-padding", std::vector<int>{6, 4}}}))},
        MapCall{"TEntry", field_state_maps()},
        ConfigureCall{"TCombobox", dropdown_options()},
        MapCall{"TCombobox",
                {{"-fieldbackground", {{"readonly", &C::entry}}},
                 {"-background", {{"readonly", &C::panel_alt}}},
                 {"-foreground", {{"readonly", &C::text}, {"disabled", &C::muted}}},
                 {"-selectbackground", {{"readonly", &C::selection}}},
                 {"-selectforeground", {{"readonly", &C::text}}}}},
        ConfigureCall{"TSpinbox", dropdown_options()},
        MapCall{"TSpinbox", field_state_maps()},
        ConfigureCall{"TCheckbutton", {{"-background", &C::panel}, {"-foreground", &C::fg}}},
        MapCall{"TCheckbutton",
                {{"-background", {{"active", &C::panel_alt}}}, {"-foreground", {{"disabled", &C::muted}}}}},
        ConfigureCall{"TButton",
                      joined({{"-background", &C::button},
                              {"-foreground", &C::fg},
                              {"-borderwidth", 1},
                              {"-focuscolor", &C::accent}},
                             joined(edges(&C::border), {{"-font", kSemi9}, {"-padding", std::vector<int>{8, 5}}}))},
        MapCall{"TButton",
                {{"-background", {{"active", &C::button_hover}, {"pressed", &C::button_pressed}}},
                 {"-foreground", {{"active", &C::text}, {"disabled", &C::muted}}}}},
        ConfigureCall{"Accent.TButton", joined({{"-background", &C::accent}, {"-foreground", &C::button_text_active}},
                                               edges(&C::accent))},
        MapCall{"Accent.TButton",
                {{"-background", {{"active", &C::accent_alt}, {"pressed", &C::button_pressed}}},
                 {"-foreground", {{"active", &C::button_text_active}}}}},
    };
}

// No style here also appears in the base table, so neither table overwrites the other. Some roles
// serve two purposes: source_live colours both AeroSourceLive and XfoilStatusOk, and
// source_fallback both AeroSourceFallback and XfoilStatusError, so changing such a role in a theme
// alters both labels.
std::vector<StyleCall> named_style_calls() {
    return {
        ConfigureCall{"Panel.TFrame", {{"-background", &C::panel}}},
        label_style("Panel.TLabel", &C::panel, &C::fg, kUi9),
        label_style("Muted.TLabel", &C::panel, &C::muted, kUi8),
        label_style("SummaryLabel.TLabel", &C::panel, &C::muted, kUi8),
        label_style("SummaryValue.TLabel", &C::panel, &C::fg, kSemi9),
        ConfigureCall{"Hero.TFrame", {{"-background", &C::hero}}},
        label_style("HeroTitle.TLabel", &C::hero, &C::hero_text, kSemi12),
        label_style("HeroBody.TLabel", &C::hero, &C::subtle, kUi7),
        label_style("HeroMeta.TLabel", &C::hero, &C::hero_accent, kUi7),
        label_style("HeroValue.TLabel", &C::hero, &C::hero_text, kSemi10),
        label_style("HeroSignature.TLabel", &C::hero, &C::subtle, kUi7),
        ConfigureCall{"Vertical.TScrollbar", scrollbar_options()},
        ConfigureCall{"Horizontal.TScrollbar", scrollbar_options()},
        MapCall{"Vertical.TScrollbar", {{"-background", {{"active", &C::border}}}}},
        MapCall{"Horizontal.TScrollbar", {{"-background", {{"active", &C::border}}}}},
        ConfigureCall{"Horizontal.TProgressbar", progressbar_options()},
        ConfigureCall{"Vertical.TProgressbar", progressbar_options()},
        ConfigureCall{"Treeview",
                      joined({{"-background", &C::entry}, {"-fieldbackground", &C::entry}, {"-foreground", &C::text}},
                             joined(edges(&C::border), {{"-rowheight", 24}}))},
        MapCall{"Treeview",
                {{"-background", {{"selected", &C::selection}}}, {"-foreground", {{"selected", &C::text}}}}},
        ConfigureCall{"Treeview.Heading", joined({{"-background", &C::panel_alt}, {"-foreground", &C::text}},
                                                 joined(edges(&C::border), {{"-font", kSemi9}}))},
        label_style("KPIValue.TLabel", &C::panel, &C::lift, kBig),
        label_style("KPIValueAlt.TLabel", &C::panel, &C::drag, kBig),
        label_style("AeroSourceLabel.TLabel", &C::panel, &C::muted, kUi8),
        label_style("AeroSourceDb.TLabel", &C::panel, &C::source_db, kSemi8),
        label_style("AeroSourceLive.TLabel", &C::panel, &C::source_live, kSemi8),
        label_style("AeroSourceFallback.TLabel", &C::panel, &C::source_fallback, kSemi8),
        label_style("XfoilStatusInfo.TLabel", &C::panel, &C::muted, kUi8),
        label_style("XfoilStatusOk.TLabel", &C::panel, &C::source_live, kSemi8),
        label_style("XfoilStatusError.TLabel", &C::panel, &C::source_fallback, kSemi8),
        label_style("Footer.TLabel", &C::bg, &C::muted, kUi9),
        label_style("FooterLink.TLabel", &C::bg, &C::accent, FontSpec{"Segoe UI", 9, "underline"}),
    };
}

// Picks the conversion at compile time from the type held in the variant. A colour role is read
// from the given colours at this moment, which is what lets a constant table follow the theme.
tk::Obj value_obj(const tk::Interp& interp, const StyleValue& value, const ThemeColors& colors) {
    return std::visit(
        [&](const auto& v) -> tk::Obj {
            using V = std::decay_t<decltype(v)>;
            // The decay matters: v is a const reference, and without stripping that no comparison
            // here would match.
            if constexpr (std::is_same_v<V, ColorRole>) {
                return colors.*v;
            } else if constexpr (std::is_same_v<V, FontSpec>) {
                // kUi9 takes this path as family and size 9 alone; the FooterLink font goes on to
                // the next line with "underline" as its single modifier.
                if (v.modifier.empty()) return tk::font(interp, v.family, v.size);
                return tk::font(interp, v.family, v.size, {v.modifier});
            } else if constexpr (std::is_same_v<V, std::vector<int>>) {
                // The numbers become one list object, so {6, 4} reaches Tk as a single option
                // value and not as two separate arguments.
                tk::Args numbers(v.begin(), v.end());
                return tk::Obj::list(numbers);
            } else {
                // Only int and string_view get here. A new alternative in StyleValue would also
                // land here, and would compile only if it converts to tk::Obj.
                return v;
            }
        },
        value);
}

}  // namespace

// The extern declarations in the header give these constants external linkage; const alone would
// keep them local to this file. They are filled by dynamic initialisation, so static initialisers
// in other source files must not rely on them being ready.
const std::vector<StyleCall> kBaseStyleCalls = base_style_calls();
const std::vector<StyleCall> kNamedStyleCalls = named_style_calls();

void run_style_calls(const tk::Interp& interp, const tk::Style& style, const std::vector<StyleCall>& calls,
                     const ThemeColors& colors) {
    for (const StyleCall& call : calls) {
        if (const auto* configure = std::get_if<ConfigureCall>(&call)) {
            // Names and values alternate in one flat list, so TFrame yields "-background" followed
            // by the colour of bg, and a style is configured in a single call however many options
            // it has.
            tk::Args options;
            for (const StyleOption& option : configure->options) {
                options.emplace_back(option.option);
                options.push_back(value_obj(interp, option.value, colors));
            }
            style.configure(configure->style, options);
            continue;
        }
        // Whatever is not a ConfigureCall must be a MapCall. A third kind added to StyleCall would
        // still compile, but std::get would throw std::bad_variant_access here.
        const auto& map = std::get<MapCall>(call);
        // Each option gets a map call of its own with its complete pair list, so TNotebook.Tab
        // makes two calls, one for the background and one for the foreground.
        for (const StateMap& state_map : map.maps) {
            std::vector<tk::StateValue> pairs;
            for (const StateColor& pair : state_map.pairs)
                pairs.push_back({std::string(pair.state), colors.*pair.color});
            style.map(map.style, state_map.option, pairs);
        }
    }
}

void apply_theme_styles(const tk::Interp& interp, const tk::Style& style, const ThemeColors& colors) {
    // Must come before the tables run: ttk stores style settings in the theme that is current at
    // the time, so settings made earlier would stay with the previous theme and not show.
    if (style.has_theme(kBaseWidgetTheme)) style.theme_use(kBaseWidgetTheme);
    run_style_calls(interp, style, kBaseStyleCalls, colors);
    run_style_calls(interp, style, kNamedStyleCalls, colors);
}

}  // namespace fw::gui
