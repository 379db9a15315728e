// The active theme: its colours, the shared widget style and the theme selector's variable.
#pragma once

#include "foilwright/gui/rules/themes.hpp"
#include "tk/interp.hpp"
#include "tk/style.hpp"
#include "tk/variables.hpp"

namespace fw::gui {

struct ThemeState {
    explicit ThemeState(const tk::Interp& interp);

    tk::Style style;
    tk::StringVar theme_var;  // the active theme's label
    ThemeColors colors;
};

}  // namespace fw::gui
