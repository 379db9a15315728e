/*
 * Resolves free text to a theme key and reads the preset tables by key. Resolving falls back to
 * the default theme, while the readers of colours and labels throw on an unknown key, so text from
 * outside goes through the resolving functions first.
 */
#include "foilwright/gui/rules/theme_selection.hpp"

#include <algorithm>
#include "core/defaults.hpp"
#include "core/errors.hpp"

namespace fw::gui {
namespace {

const ThemePreset* find_preset(std::string_view key) {
    const auto it = std::ranges::find_if(THEME_PRESETS, [&](const auto& entry) { return entry.first == key; });
    return it == THEME_PRESETS.end() ? nullptr : &it->second;
}

const std::string* find_in(const TextTable& table, std::string_view key) {
    const auto it = std::ranges::find_if(table, [&](const auto& entry) { return entry.first == key; });
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

std::string get_theme_key(std::optional<std::string_view> theme_value) {
    const std::string_view value = theme_value.value_or("");
    // Keys are tried before labels: "light" matches here, "Light" matches as a label below, and
    // "LIGHT" ends at the default.
    if (find_preset(value) != nullptr) return std::string(value);
    const std::string* mapped = find_in(THEME_LABEL_TO_KEY, value);
    if (mapped != nullptr && find_preset(*mapped) != nullptr) return *mapped;
    return std::string(GUI_DEFAULTS.theme);
}

std::string resolve_theme_key(std::optional<std::string_view> theme_value, std::string_view current_label) {
    // An unknown non-empty value gives the default theme, not the current one; only a missing or
    // empty value falls through to the current label.
    if (theme_value && !theme_value->empty()) return get_theme_key(theme_value);
    return get_theme_key(current_label);
}

ThemeColors theme_colors(std::string_view theme_key) {
    const ThemePreset* preset = find_preset(theme_key);
    if (preset == nullptr) throw KeyError(std::string(theme_key));
    return preset->colors;
}

const std::string& theme_label(std::string_view theme_key) {
    const std::string* label = find_in(THEME_KEY_TO_LABEL, theme_key);
    if (label == nullptr) throw KeyError(std::string(theme_key));
    return *label;
}

}  // namespace fw::gui
