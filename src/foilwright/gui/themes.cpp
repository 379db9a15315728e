#include "foilwright/gui/themes.hpp"

#include <algorithm>
#include <initializer_list>

#include "foilwright/gui/app.hpp"
#include "tk/fonts.hpp"

namespace fw::gui {
namespace {

TextTable label_to_key() {
    TextTable table;
    for (const auto& [key, preset] : THEME_PRESETS) table.emplace_back(preset.label, key);
    return table;
}

TextTable key_to_label() {
    TextTable table;
    for (const auto& [key, preset] : THEME_PRESETS) table.emplace_back(key, preset.label);
    return table;
}

std::vector<std::string> option_labels() {
    std::vector<std::string> labels;
    for (const auto& [label, key] : THEME_LABEL_TO_KEY) labels.push_back(label);
    return labels;
}

}  // namespace

// Defined in this order in one file, so each table is built after the ones it reads.
const std::vector<std::pair<std::string, ThemePreset>> THEME_PRESETS{
    {"dark",
     {"Quarro Dark",
      {.bg = "#081323",
       .panel = "#0f172a",
       .panel_alt = "#10263d",
       .border = "#2c5f8b",
       .fg = "#d6e9ff",
       .muted = "#9fb6cf",
       .accent = "#17c3b2",
       .accent_alt = "#2ee6d2",
       .entry = "#0a1728",
       .text = "#dbf4ff",
       .selection = "#123456",
       .plot_bg = "#050d18",
       .grid = "#254766",
       .button = "#10263d",
       .button_hover = "#143253",
       .button_pressed = "#0f2137",
       .button_text_active = "#031318",
       .hero = "#0b1220",
       .hero_accent = "#67e8f9",
       .hero_text = "#f8fafc",
       .subtle = "#a8c7e8",
       .lift = "#4ade80",
       .drag = "#f87171",
       .source_db = "#93c5fd",
       .source_live = "#4ade80",
       .source_fallback = "#fcd34d",
       .plot_fill = "#17c3b2",
       .plot_fill_alt = "#3b82f6"}}},
    {"light",
     {"Light",
      {.bg = "#f1f3f6",
       .panel = "#ffffff",
       .panel_alt = "#eef1f5",
       .border = "#d4dbe4",
       .fg = "#1f2933",
       .muted = "#69798b",
       .accent = "#2f7dd1",
       .accent_alt = "#1e68b9",
       .entry = "#f8f9fb",
       .text = "#1f2933",
       .selection = "#dce9f8",
       .plot_bg = "#ffffff",
       .grid = "#d9e1e8",
       .button = "#f5f7fa",
       .button_hover = "#ecf1f6",
       .button_pressed = "#dfe8f2",
       .button_text_active = "#1f1f1f",
       .hero = "#ffffff",
       .hero_accent = "#2f7dd1",
       .hero_text = "#17324d",
       .subtle = "#66778a",
       .lift = "#16825d",
       .drag = "#d84b2c",
       .source_db = "#1a5fb4",
       .source_live = "#0c8c57",
       .source_fallback = "#b07207",
       .plot_fill = "#acd4fb",
       .plot_fill_alt = "#6eaee8"}}},
};
const TextTable THEME_LABEL_TO_KEY = label_to_key();
const TextTable THEME_KEY_TO_LABEL = key_to_label();
const std::vector<std::string> THEME_OPTION_LABELS = option_labels();

}  // namespace fw::gui

namespace fw::gui {
namespace {

using Role = std::string ThemeColors::*;

// A label style: colours from two roles and a font.
struct LabelStyle {
    const char* name;
    Role background;
    Role foreground;
    const char* family;
    int size;
    const char* modifier;  // "" or "bold" / "underline"
};

constexpr const char* kUi = "Segoe UI";
constexpr const char* kUiSemibold = "Segoe UI Semibold";

const std::initializer_list<LabelStyle> kLabelStyles{
    {"TLabel", &ThemeColors::panel, &ThemeColors::fg, kUi, 9, ""},
    {"HeroTitle.TLabel", &ThemeColors::hero, &ThemeColors::hero_text, kUiSemibold, 12, ""},
    {"HeroSignature.TLabel", &ThemeColors::hero, &ThemeColors::subtle, kUi, 7, ""},
    {"HeroMeta.TLabel", &ThemeColors::hero, &ThemeColors::hero_accent, kUi, 7, ""},
    {"HeroValue.TLabel", &ThemeColors::hero, &ThemeColors::hero_text, kUiSemibold, 10, ""},
    {"HeroBody.TLabel", &ThemeColors::hero, &ThemeColors::subtle, kUi, 7, ""},
    {"Panel.TLabel", &ThemeColors::panel, &ThemeColors::fg, kUi, 9, ""},
    {"Muted.TLabel", &ThemeColors::panel, &ThemeColors::muted, kUi, 8, ""},
    {"AeroSourceLabel.TLabel", &ThemeColors::panel, &ThemeColors::muted, kUi, 8, ""},
    {"AeroSourceDb.TLabel", &ThemeColors::panel, &ThemeColors::source_db, kUiSemibold, 8, ""},
    {"AeroSourceLive.TLabel", &ThemeColors::panel, &ThemeColors::source_live, kUiSemibold, 8, ""},
    {"AeroSourceFallback.TLabel", &ThemeColors::panel, &ThemeColors::source_fallback, kUiSemibold, 8, ""},
    {"XfoilStatusInfo.TLabel", &ThemeColors::panel, &ThemeColors::muted, kUi, 8, ""},
    {"XfoilStatusOk.TLabel", &ThemeColors::panel, &ThemeColors::source_live, kUiSemibold, 8, ""},
    {"XfoilStatusError.TLabel", &ThemeColors::panel, &ThemeColors::source_fallback, kUiSemibold, 8, ""},
    {"SummaryLabel.TLabel", &ThemeColors::panel, &ThemeColors::muted, kUi, 8, ""},
    {"SummaryValue.TLabel", &ThemeColors::panel, &ThemeColors::fg, kUiSemibold, 9, ""},
    {"KPIValue.TLabel", &ThemeColors::panel, &ThemeColors::lift, kUi, 16, "bold"},
    {"KPIValueAlt.TLabel", &ThemeColors::panel, &ThemeColors::drag, kUi, 16, "bold"},
    {"Footer.TLabel", &ThemeColors::bg, &ThemeColors::muted, kUi, 9, ""},
    {"FooterLink.TLabel", &ThemeColors::bg, &ThemeColors::accent, kUi, 9, "underline"},
};

tk::Obj font_of(const tk::Interp& interp, const char* family, int size, const char* modifier) {
    return *modifier ? tk::font(interp, family, size, {modifier}) : tk::font(interp, family, size);
}

tk::Obj pair(int a, int b) {
    return tk::Obj::list(tk::Args{a, b});
}

// The look of the themed widgets that name no style of their own.
void define_base_styles(const tk::Style& s, const tk::Interp& interp, const ThemeColors& c) {
    s.configure(".", {"-background", c.bg, "-foreground", c.fg});
    s.configure("TFrame", {"-background", c.bg});
    s.configure("TSeparator", {"-background", c.border});
    s.configure("TPanedwindow", {"-background", c.bg, "-borderwidth", 0, "-sashthickness", 6});
    s.configure("TLabelframe", {"-background", c.panel, "-borderwidth", 1, "-relief", "solid", "-bordercolor", c.border,
                                "-lightcolor", c.border, "-darkcolor", c.border});
    s.configure("TLabelframe.Label",
                {"-background", c.panel, "-foreground", c.fg, "-font", font_of(interp, kUiSemibold, 10, "")});
    const tk::Args field{"-fieldbackground", c.entry,  "-foreground", c.text,   "-bordercolor", c.border,
                         "-lightcolor",      c.border, "-darkcolor",  c.border, "-padding",     pair(6, 4)};
    tk::Args entry = field;
    entry.insert(entry.end(), {"-insertcolor", c.text});
    s.configure("TEntry", entry);
    tk::Args combo = field;
    combo.insert(combo.end(), {"-background", c.panel_alt, "-arrowcolor", c.fg});
    s.configure("TCombobox", combo);
    s.configure("TSpinbox", combo);
    for (const char* name : {"TEntry", "TSpinbox"}) {
        s.map(name, "-fieldbackground", {{"readonly", c.entry}, {"disabled", c.panel_alt}});
        s.map(name, "-foreground", {{"readonly", c.text}, {"disabled", c.muted}});
    }
    s.map("TCombobox", "-fieldbackground", {{"readonly", c.entry}});
    s.map("TCombobox", "-background", {{"readonly", c.panel_alt}});
    s.map("TCombobox", "-foreground", {{"readonly", c.text}, {"disabled", c.muted}});
    s.map("TCombobox", "-selectbackground", {{"readonly", c.selection}});
    s.map("TCombobox", "-selectforeground", {{"readonly", c.text}});
    s.configure("TCheckbutton", {"-background", c.panel, "-foreground", c.fg});
    s.map("TCheckbutton", "-background", {{"active", c.panel_alt}});
    s.map("TCheckbutton", "-foreground", {{"disabled", c.muted}});
    s.configure("TButton", {"-background", c.button, "-foreground", c.fg, "-borderwidth", 1, "-focuscolor", c.accent,
                            "-bordercolor", c.border, "-lightcolor", c.border, "-darkcolor", c.border, "-font",
                            font_of(interp, kUiSemibold, 9, ""), "-padding", pair(8, 5)});
    s.map("TButton", "-background", {{"active", c.button_hover}, {"pressed", c.button_pressed}});
    s.map("TButton", "-foreground", {{"active", c.text}, {"disabled", c.muted}});
}

// The named styles the windows give their widgets.
void define_named_styles(const tk::Style& s, const tk::Interp& interp, const ThemeColors& c) {
    s.configure("Panel.TFrame", {"-background", c.panel});
    s.configure("Hero.TFrame", {"-background", c.hero});
    for (const LabelStyle& l : kLabelStyles) {
        s.configure(l.name, {"-background", c.*l.background, "-foreground", c.*l.foreground, "-font",
                             font_of(interp, l.family, l.size, l.modifier)});
    }
    for (const char* name : {"Vertical.TScrollbar", "Horizontal.TScrollbar"}) {
        s.configure(name, {"-background", c.panel_alt, "-troughcolor", c.plot_bg, "-arrowcolor", c.fg, "-bordercolor",
                           c.border, "-lightcolor", c.border, "-darkcolor", c.border, "-gripcount", 0});
        s.map(name, "-background", {{"active", c.border}});
    }
    s.configure("Horizontal.TProgressbar", {"-background", c.accent, "-troughcolor", c.plot_bg, "-lightcolor",
                                            c.accent_alt, "-darkcolor", c.accent, "-bordercolor", c.border});
}

}  // namespace

void App::apply_theme(const std::string& key) {
    const auto preset = std::ranges::find(THEME_PRESETS, key, &std::pair<std::string, ThemePreset>::first);
    const ThemePreset& chosen = preset != THEME_PRESETS.end() ? preset->second : THEME_PRESETS.front().second;
    theme.colors = chosen.colors;
    theme.theme_var.set(chosen.label);
    root_.configure({"-background", theme.colors.bg});
    if (theme.style.has_theme("clam")) theme.style.theme_use("clam");
    define_base_styles(theme.style, root_.interp(), theme.colors);
    define_named_styles(theme.style, root_.interp(), theme.colors);
}

}  // namespace fw::gui
