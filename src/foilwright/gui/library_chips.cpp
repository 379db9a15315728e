/*
 * Keeps the active preset chips as a set of labels in which the "all" label stands alone:
 * activating another label removes it, and it comes back when a click turns off the last of the
 * others. The free functions turn chip state, chip width and the preset order into colours, a
 * slider length and slider columns.
 */
#include "foilwright/gui/library_chips.hpp"

#include "core/airfoil_db_text.hpp"

#include <utility>

namespace fw::gui {

PresetFilter::PresetFilter(std::string all_label) : all_label_(std::move(all_label)), active_{all_label_} {}

ChipClick PresetFilter::click(std::string_view label) {
    const std::string key(trim_space(label));
    if (key.empty()) return ChipClick::ignored;
    if (key == all_label_) {
        active_ = {all_label_};
        return ChipClick::reset;
    }
    active_.erase(all_label_);
    // Toggles by erasing first: with only A active, a click on A empties the set, so the next line
    // restores the "all" label.
    if (!active_.erase(key)) active_.insert(key);
    if (active_.empty()) active_.insert(all_label_);
    return ChipClick::toggled;
}

bool PresetFilter::activate_for_slider(std::string_view label) {
    const std::string key(trim_space(label));
    if (key.empty()) return false;
    active_.erase(all_label_);
    return active_.insert(key).second;
}

ChipColors chip_colors(bool active, const ThemeColors& colors) {
    if (active) return {colors.accent, colors.button_text_active, colors.accent};
    return {colors.button, colors.text, colors.border};
}

std::optional<int> slider_length_for_chip(int chip_width) {
    if (chip_width > 12) return chip_width;
    return std::nullopt;
}

// A kind whose label matches no preset keeps column 0.
std::array<int, kUsageKinds.size()> slider_columns(const UsagePresets& presets) {
    std::array<int, kUsageKinds.size()> columns{};
    for (std::size_t i = 0; i < presets.list.size(); ++i) {
        for (std::size_t k = 0; k < kUsageKinds.size(); ++k) {
            if (presets.list[i].label == presets.kind_labels[k]) columns[k] = static_cast<int>(i);
        }
    }
    return columns;
}

}  // namespace fw::gui
