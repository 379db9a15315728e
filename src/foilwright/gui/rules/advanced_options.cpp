/*
 * Supplies the choices and input rules of the advanced options without touching a widget; the
 * lists are built from the shared tables, in table order, so a new table entry appears by itself.
 */
#include "foilwright/gui/rules/advanced_options.hpp"

#include "core/text.hpp"
#include "core/units.hpp"

namespace fw::gui {

std::vector<std::string> section_mode_values() {
    std::vector<std::string> values;
    for (const SectionModeLabel& entry : kSectionModeLabels) values.emplace_back(entry.label);
    return values;
}

// Case and outer spaces do not matter: " XY " is trimmed and lowered to "xy" and matches.
bool is_two_column_format(std::string_view format_text) {
    return ascii_lower(trim(format_text)) == "xy";
}

std::vector<std::string> unit_preset_values() {
    std::vector<std::string> values;
    for (const NamedUnitPreset& preset : UNIT_PRESETS) values.emplace_back(preset.name);
    // The custom entry is no row of the table, so it is added by hand, after the presets.
    values.emplace_back(kCustomUnitPreset);
    return values;
}

std::vector<std::string> speed_unit_values() {
    std::vector<std::string> values;
    for (const SpeedSliderLimits& limits : SPEED_SLIDER_LIMITS) values.emplace_back(limits.unit);
    return values;
}

LimitEntriesEdit edit_limit_entries(LimitEdit edit, std::string_view re_ratio_text, std::string_view alpha_steps_text,
                                    const ExtrapolationLimits& current) {
    ExtrapolationLimitsUpdate update = update_extrapolation_limits(re_ratio_text, alpha_steps_text, current);
    // While the user types, the limits take effect but no texts are returned, so the field is not
    // rewritten under the cursor.
    if (edit == LimitEdit::typing) return {update.limits, std::nullopt, std::nullopt};
    return {update.limits, std::move(update.re_ratio_text), std::move(update.alpha_steps_text)};
}

}  // namespace fw::gui
