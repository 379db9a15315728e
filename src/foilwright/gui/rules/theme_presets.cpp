/*
 * Holds the built-in theme presets and derives the lookup tables and the list of labels from them,
 * so a new preset needs only its own entry here. The tables are filled during static
 * initialisation and stay constant afterwards; an initialiser in another source file has no
 * guarantee that they are filled yet. A colour role left out of a preset would compile and stay an
 * empty text.
 */
#include "foilwright/gui/rules/themes.hpp"

namespace fw::gui {
namespace {

// The light preset becomes the pair "Light", "light". Labels must differ between presets, because
// a lookup stops at the first match and a repeated label would reach only the earlier key.
TextTable label_to_key() {
    TextTable table;
    for (const auto& [key, preset] : THEME_PRESETS) table.emplace_back(preset.label, key);
    return table;
}

// theme_label returns references into the finished table, so its entries must stay in place while
// the program runs.
TextTable key_to_label() {
    TextTable table;
    for (const auto& [key, preset] : THEME_PRESETS) table.emplace_back(key, preset.label);
    return table;
}

// Reads the label table rather than the presets, so that table must be filled first; the labels
// keep the order of the presets.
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
