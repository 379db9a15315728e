#include "plot/ticks.hpp"

#include <algorithm>
#include <cmath>

#include "core/number_text.hpp"

namespace fw::plot {

std::vector<double> nice_ticks(double lo, double hi, int max_intervals) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) return {};
    if (lo > hi) std::swap(lo, hi);
    const double range = hi - lo;
    if (!(range > 0.0) || !std::isfinite(range)) return {};
    max_intervals = std::max(1, max_intervals);

    const double raw = range / max_intervals;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10.0 * magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (m * magnitude >= raw * (1.0 - 1e-9)) {
            step = m * magnitude;
            break;
        }
    }
    // Ticks within a hair of the limits still count, so a limit on a round value gets its tick.
    const double tolerance = step * 1e-9;
    const double first = std::ceil((lo - tolerance) / step);
    const double last = std::floor((hi + tolerance) / step);
    const double count = last - first + 1.0;
    if (!std::isfinite(count) || count < 1.0 || count > max_intervals + 2.0) return {};
    // Beyond 2^52 steps from zero, neighbouring ticks are no longer distinct doubles.
    if (std::max(std::fabs(first), std::fabs(last)) > 4.5e15) return {};

    std::vector<double> ticks;
    for (double k = first; k <= last; k += 1.0) {
        double v = k * step;
        if (std::fabs(v) < tolerance) v = 0.0;
        ticks.push_back(v);
    }
    return ticks;
}

int tick_interval_count(double room, int most) {
    if (!(room >= 1.0)) return 1;
    return room >= most ? most : static_cast<int>(room);
}

std::vector<std::string> tick_labels(const std::vector<double>& ticks) {
    std::vector<std::string> labels;
    if (ticks.empty()) return labels;
    double step = 0.0;
    double largest = 0.0;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        largest = std::max(largest, std::fabs(ticks[i]));
        if (i > 0) step = std::max(step, std::fabs(ticks[i] - ticks[i - 1]));
    }
    if (step == 0.0) step = largest > 0.0 ? largest : 1.0;

    const bool exponent_form = largest >= 1e7 || step < 1e-5;
    // Decimals the step needs: 2.5 x 10^k has one digit more than 1, 2 or 5 x 10^k.
    int decimals = 0;
    if (!exponent_form) {
        while (decimals < 12) {
            const double scaled = step * std::pow(10.0, decimals);
            if (std::fabs(scaled - std::round(scaled)) < 1e-6 * scaled) break;
            ++decimals;
        }
    }
    // Significant digits from the largest tick's first digit down to the step's last, so that
    // neighbours differ also where the step is tiny beside the values (a deep zoom). The step
    // measured between ticks that close is rounded to whole doubles, so its round value is taken.
    double step_exponent = std::floor(std::log10(step));
    double mantissa = step / std::pow(10.0, step_exponent);
    for (double nice : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (mantissa < nice * 1.2) {
            mantissa = nice;
            break;
        }
    }
    if (mantissa == 10.0) step_exponent += 1.0;
    const double digits =
        std::floor(std::log10(largest > 0.0 ? largest : step)) - step_exponent + 1.0 + (mantissa == 2.5 ? 1.0 : 0.0);
    const int significant = static_cast<int>(std::clamp(digits, 1.0, 17.0));
    for (double v : ticks) {
        if (v == 0.0) v = 0.0;  // never "-0"
        if (exponent_form) {
            labels.push_back(format_general(v, significant));
        } else {
            labels.push_back(format_fixed(v, decimals));
        }
    }
    return labels;
}

}  // namespace fw::plot
