// Font families of the windows resolved to what the machine has: a named family if installed,
// else its stand-in ("Segoe UI" -> DejaVu Sans, "Segoe UI Semibold" -> DejaVu Sans bold,
// "Consolas" -> DejaVu Sans Mono).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tk/interp.hpp"
#include "tk/obj.hpp"

namespace fw::tk {

struct ResolvedFamily {
    std::string family;
    bool bold = false;  // the stand-in for a semibold family is the bold weight
    friend bool operator==(const ResolvedFamily&, const ResolvedFamily&) = default;
};

// Pure table lookup against a list of installed families (compared without case).
ResolvedFamily resolve_font_family(std::string_view family, const std::vector<std::string>& installed);

// The installed families of this interpreter's display (font families), read once and cached.
const std::vector<std::string>& installed_font_families(const Interp& interp);

// A Tk font description {family size ?bold? ?italic? ?underline? ?overstrike?} for family and
// point size, resolved through the table. Modifiers: "bold", "italic", "underline", "overstrike".
Obj font(const Interp& interp, std::string_view family, int size,
         std::initializer_list<std::string_view> modifiers = {});

// How many pixels wide `text` is drawn in `font` on this interpreter's display.
int measure_text(const Interp& interp, const Obj& font, std::string_view text);

}  // namespace fw::tk
