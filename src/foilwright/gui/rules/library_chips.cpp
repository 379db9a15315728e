/*
 * Keeps the set of active presets as chips are clicked and sliders moved, and works out how chips
 * look and where sliders stand. Clicks toggle a preset, slider moves only switch one on, and both
 * drop the All label first.
 */
#include "foilwright/gui/rules/library_chips.hpp"

#include "core/airfoil_db_text.hpp"
#include "core/text.hpp"

#include <utility>

namespace fw::gui {

// active_ copies all_label_, which is declared first and therefore already set.
PresetFilter::PresetFilter(std::string all_label) : all_label_(std::move(all_label)), active_{all_label_} {}

ChipClick PresetFilter::click(std::string_view label) {
    const std::string key(trim_space(label));
    if (key.empty()) return ChipClick::ignored;
    if (key == all_label_) {
        active_ = {all_label_};
        return ChipClick::reset;
    }
    active_.erase(all_label_);
    // erase returns 0 when the preset was off, and only then is it inserted.
    if (!active_.erase(key)) active_.insert(key);
    // Switching off the last preset brings All back, so the set is never left empty.
    if (active_.empty()) active_.insert(all_label_);
    return ChipClick::toggled;
}

bool PresetFilter::activate_for_slider(std::string_view label) {
    const std::string key(trim_space(label));
    if (key.empty()) return false;
    active_.erase(all_label_);
    // Further moves of the same slider return false, as the label is already in the set.
    return active_.insert(key).second;
}

std::string chip_text(std::string_view label) {
    return shorten_for_display(label, kChipLabelChars);
}

ChipColors chip_colors(bool active, const ThemeColors& colors) {
    if (active) return {colors.accent, colors.button_text_active, colors.accent};
    return {colors.button, colors.text, colors.border};
}

std::optional<int> slider_length_for_chip(int chip_width) {
    if (chip_width > 12) return chip_width;
    return std::nullopt;
}

std::array<std::optional<int>, kUsageKinds.size()> slider_columns(const UsagePresets& presets) {
    std::array<std::optional<int>, kUsageKinds.size()> columns{};
    for (std::size_t i = 0; i < presets.list.size(); ++i) {
        for (std::size_t k = 0; k < kUsageKinds.size(); ++k) {
            // A later chip with the same label overwrites the column, which agrees with
            // UsagePresets::find taking the last one.
            if (presets.list[i].label == presets.kind_labels[k]) columns[k] = static_cast<int>(i);
        }
    }
    // Two sliders in one cell would lie on each other, and the visible one would change the wrong filter.
    const auto carries_own_token = [&](std::size_t k) {
        // The column is dereferenced unchecked: callers must pass a kind that has one, as the loop
        // below does.
        const UsagePreset& chip = presets.list[static_cast<std::size_t>(*columns[k])];
        return ascii_lower(chip.profile_type_filter) == kUsageKinds[k].token;
    };
    for (std::size_t k = 0; k < kUsageKinds.size(); ++k) {
        for (std::size_t other = 0; other < kUsageKinds.size() && columns[k]; ++other) {
            if (other == k || columns[other] != columns[k]) continue;
            // If kinds 0 and 1 share a chip that carries only kind 1's token, kind 0 loses its
            // column and kind 1 then finds no rival.
            const bool other_wins =
                carries_own_token(other) != carries_own_token(k) ? carries_own_token(other) : other < k;
            if (other_wins) columns[k].reset();
        }
    }
    return columns;
}

}  // namespace fw::gui
