// The preset chips and minimum-score sliders: how clicks and slider moves change the set of active
// presets, the chips' colours, and where and how long the sliders are.
#pragma once

#include "foilwright/gui/rules/library_presets.hpp"
#include "foilwright/gui/rules/themes.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fw::gui {

// What a chip click asks of the window besides recolouring the chips, rewriting the hint and
// querying at once.
enum class ChipClick {
    ignored,  // a blank label: nothing changes and nothing more happens
    reset,    // the All chip: the filter state is back at its start, both search texts are to be emptied
    toggled,  // another chip: its preset was switched on or off
};

// The set of active preset labels under the chip and slider rules. It starts as {All} and is never
// empty; it holds All only when it holds nothing else (unless a kind label equals All).
class PresetFilter {
public:
    explicit PresetFilter(std::string all_label);

    const ActivePresetLabels& active() const { return active_; }
    const std::string& all_label() const { return all_label_; }
    bool is_active(std::string_view label) const { return active_.contains(std::string(label)); }

    ChipClick click(std::string_view label);
    // A slider of the preset with this label moved: switches it on. True when it was off, so the
    // chips need recolouring and the hint rewriting.
    bool activate_for_slider(std::string_view label);

private:
    std::string all_label_;
    ActivePresetLabels active_;
};

// Characters a chip shows of its preset's label at most: one long label leaves the other chips of
// the row their room.
inline constexpr std::size_t kChipLabelChars = 40;

// The text of a preset's chip, and how the hint names the preset: the label cut for display.
std::string chip_text(std::string_view label);

struct ChipColors {
    std::string background, foreground, highlight_background;
    friend bool operator==(const ChipColors&, const ChipColors&) = default;
};

ChipColors chip_colors(bool active, const ThemeColors& colors);

// The slider length that matches a chip of this width; none (keep the length) at 12 pixels or less.
std::optional<int> slider_length_for_chip(int chip_width);

// The chip column under which each kind's slider stands (indexed by UsageKind): the column of the
// last chip whose label is the kind's label. A kind without such a chip has no slider, and a chip
// holds one slider at most: of several kinds on one chip, the kind whose type token the chip's
// preset carries, else the first kind.
std::array<std::optional<int>, kUsageKinds.size()> slider_columns(const UsagePresets& presets);

}  // namespace fw::gui
