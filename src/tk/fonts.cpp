/*
 * Turns a family name, a size and modifiers into a Tk font description the machine can draw.
 * font() reads the installed families through a cache in the interpreter's state, lets
 * resolve_font_family pick the family and weight, then builds the list that measure_text and
 * widgets take.
 */
#include "tk/fonts.hpp"

#include <algorithm>
#include <array>

#include "core/text.hpp"
#include "tk/interp_state.hpp"

namespace fw::tk {
namespace {

struct FontStandIn {
    std::string_view family;
    std::string_view stand_in;
    bool bold;
};

// The windows name Windows families; Linux desktops have DejaVu.
constexpr std::array<FontStandIn, 3> kStandIns{{
    {"Segoe UI", "DejaVu Sans", false},
    {"Segoe UI Semibold", "DejaVu Sans", true},
    {"Consolas", "DejaVu Sans Mono", false},
}};

bool installed_has(const std::vector<std::string>& installed, std::string_view family) {
    return std::ranges::any_of(installed,
                               [&](const std::string& name) { return equals_ignoring_ascii_case(name, family); });
}

}  // namespace

ResolvedFamily resolve_font_family(std::string_view family, const std::vector<std::string>& installed) {
    // An installed family wins over the table. A missing "segoe ui semibold" gives DejaVu Sans
    // with bold set; a missing family outside the table is returned as asked.
    if (!installed_has(installed, family)) {
        for (const FontStandIn& entry : kStandIns) {
            if (equals_ignoring_ascii_case(entry.family, family)) {
                return {std::string(entry.stand_in), entry.bold};
            }
        }
    }
    return {std::string(family), false};
}

const std::vector<std::string>& installed_font_families(const Interp& interp) {
    interp.raw();  // throws without a live interpreter
    auto& cache = interp.state()->font_families;
    if (!cache) {
        cache = interp.call({"font", "families"}).as_strings();
    }
    // The reference points into the interpreter's state, so it must not outlive that state.
    return *cache;
}

Obj font(const Interp& interp, std::string_view family, int size, std::initializer_list<std::string_view> modifiers) {
    const ResolvedFamily resolved = resolve_font_family(family, installed_font_families(interp));
    const auto wants = [&](std::string_view modifier) {
        return std::ranges::find(modifiers, modifier) != modifiers.end();
    };
    Args description{resolved.family, size};
    if (resolved.bold || wants("bold")) {
        description.emplace_back("bold");
    }
    // Fixed order whatever the caller's: {"underline", "italic"} gives "italic underline". Other
    // modifiers are ignored.
    for (std::string_view modifier : {"italic", "underline", "overstrike"}) {
        if (wants(modifier)) {
            description.emplace_back(modifier);
        }
    }
    return Obj::list(description);
}

int measure_text(const Interp& interp, const Obj& font, std::string_view text) {
    return interp.call({"font", "measure", font, text}).as_int();
}

}  // namespace fw::tk
