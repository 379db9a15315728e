// Which theme a key, a label or any other text names, and the preset tables read by key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foilwright/gui/rules/themes.hpp"

namespace fw::gui {

// A theme key of THEME_PRESETS: the value itself when it is a key, the key of a label, else the
// default theme's key. Matching is exact (no trimming, case counts); none reads as the empty text.
std::string get_theme_key(std::optional<std::string_view> theme_value);

// The theme a theme application resolves: the value when it is a non-empty text, else the text
// the theme variable holds.
std::string resolve_theme_key(std::optional<std::string_view> theme_value, std::string_view current_label);

// A copy of the colours of a theme key; KeyError for any other text.
ThemeColors theme_colors(std::string_view theme_key);
// The label of a theme key, as THEME_KEY_TO_LABEL gives it; KeyError for any other text.
const std::string& theme_label(std::string_view theme_key);

}  // namespace fw::gui
