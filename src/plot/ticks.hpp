// Tick positions and tick labels of an axis.
#pragma once

#include <string>
#include <vector>

namespace fw::plot {

// Round tick values (1, 2, 2.5 or 5 times a power of ten apart) inside [min(lo, hi), max(lo, hi)],
// at most `max_intervals` + 1 of them. Empty when the range is empty or not finite, or when the
// step is too fine for doubles to tell the ticks apart.
std::vector<double> nice_ticks(double lo, double hi, int max_intervals);

// How many tick intervals fit, `room` rounded down and kept within 1 to `most`; a room beyond any
// int (huge zoom or figure, tiny labels) or not a number gives `most` or 1 rather than overflowing.
int tick_interval_count(double room, int most);

// Labels for ticks made by nice_ticks: as many decimals as the step needs and no more ("0", "25",
// "-12.5", "0.05", "2.5" beside "5.0"); zero never shows a minus sign. Very large values and very
// fine steps take the significant digits the step needs beside the largest value, in the exponent
// form where it is shorter ("2e+07", "2.5e-06", "25.30000000000005").
std::vector<std::string> tick_labels(const std::vector<double>& ticks);

// Ticks whose labels would need more significant digits than this are labelled from an offset.
inline constexpr int kMaxTickDigits = 7;

// The labels of an axis's ticks and, for ticks that close beside their size (a deep zoom), the
// offset they are counted from ("+25.3" with labels "-5e-14", "0", "5e-14"); otherwise no offset
// and the labels of tick_labels.
struct TickText {
    std::vector<std::string> labels;
    std::string offset;
};
TickText tick_text(const std::vector<double>& ticks);

}  // namespace fw::plot
