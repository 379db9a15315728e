// The rules of the advanced options window that need no window: the value lists of its combo
// boxes (the mode's list is the main window's too), the column layout a format text names, and how
// edits of the two interpolation-limit entries are taken.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/evaluation_interpolation.hpp"
#include "core/evaluation_units.hpp"
#include "core/geometry.hpp"

namespace fw::gui {

inline constexpr std::array<std::string_view, 2> kDxfEntityValues{"spline", "polyline"};
// The column layouts of the PTS and CSV exports.
inline constexpr std::array<std::string_view, 2> kColumnFormatValues{"xyz", "xy"};
inline constexpr std::array<std::string_view, 3> kForceUnitValues{"kg", "N", "lb"};

// The mode selector's labels, in table order.
std::vector<std::string> section_mode_values();
// Whether a PTS or CSV format text, as typed or chosen, asks for the two-column (x, y) layout.
bool is_two_column_format(std::string_view format_text);

// The unit preset names in table order, then "Custom".
std::vector<std::string> unit_preset_values();
// The speed units of the speed slider table, in its order.
std::vector<std::string> speed_unit_values();

// Typing in a limit entry applies the limits as read but leaves the text alone, so a value can be
// typed through forms such as "2." or "" that would otherwise be rewritten under the cursor; a
// commit (Return, leaving the entry) also writes both entries back in their normalised form.
enum class LimitEdit { typing, commit };

struct LimitEntryBinding {
    std::string_view sequence;
    LimitEdit edit;
};
// The events of both limit entries, in binding order.
inline constexpr std::array<LimitEntryBinding, 3> kLimitEntryBindings{{
    {"<KeyRelease>", LimitEdit::typing},
    {"<Return>", LimitEdit::commit},
    {"<FocusOut>", LimitEdit::commit},
}};

struct LimitEntriesEdit {
    ExtrapolationLimits limits;  // the limits in force from now on
    // The texts to write back into the entries; none while typing.
    std::optional<std::string> re_ratio_text;
    std::optional<std::string> alpha_steps_text;
};

LimitEntriesEdit edit_limit_entries(LimitEdit edit, std::string_view re_ratio_text, std::string_view alpha_steps_text,
                                    const ExtrapolationLimits& current);

}  // namespace fw::gui
