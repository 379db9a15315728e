// The active theme: its colours, the shared widget style, the theme selector's variable and the
// notification that tells every panel and window to recolour itself.
#pragma once

#include "foilwright/gui/rules/themes.hpp"
#include "foilwright/gui/theme/theme_changes.hpp"
#include "tk/interp.hpp"
#include "tk/style.hpp"
#include "tk/variables.hpp"

namespace fw::gui {

struct ThemeState {
    explicit ThemeState(const tk::Interp& interp);

    tk::Style style;
    tk::StringVar theme_var;  // the active theme's label
    ThemeColors colors;
    ThemeChanges changes;
};

}  // namespace fw::gui
