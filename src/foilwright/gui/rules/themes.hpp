// The colour themes and the tables derived from them at start.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fw::gui {

// The 28 colour roles of a theme, each "#rrggbb".
struct ThemeColors {
    std::string bg, panel, panel_alt, border, fg, muted, accent, accent_alt, entry, text, selection, plot_bg, grid,
        button, button_hover, button_pressed, button_text_active, hero, hero_accent, hero_text, subtle, lift, drag,
        source_db, source_live, source_fallback, plot_fill, plot_fill_alt;
    bool operator==(const ThemeColors&) const = default;
};

struct ThemePreset {
    std::string label;
    ThemeColors colors;
};

// Ordered text-to-text table.
using TextTable = std::vector<std::pair<std::string, std::string>>;

// Theme key to preset, in the order "dark", "light".
extern const std::vector<std::pair<std::string, ThemePreset>> THEME_PRESETS;
// Built from THEME_PRESETS in its order: label to key, key to label, and the labels.
extern const TextTable THEME_LABEL_TO_KEY;
extern const TextTable THEME_KEY_TO_LABEL;
extern const std::vector<std::string> THEME_OPTION_LABELS;

}  // namespace fw::gui
