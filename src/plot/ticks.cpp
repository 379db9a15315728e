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

namespace {

// The step between neighbouring ticks, taken as its round value (1, 2, 2.5 or 5 times a power of
// ten): between ticks that close to their size the measured step is rounded to whole doubles.
struct RoundStep {
    double exponent;  // of its power of ten
    double mantissa;  // 1, 2, 2.5 or 5
    double value() const { return mantissa * std::pow(10.0, exponent); }
};

struct TickSpread {
    double step;     // the largest gap between neighbours, or the largest tick (1 without one)
    double largest;  // the largest magnitude
};

TickSpread spread_of(const std::vector<double>& ticks) {
    TickSpread out{0.0, 0.0};
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        out.largest = std::max(out.largest, std::fabs(ticks[i]));
        if (i > 0) out.step = std::max(out.step, std::fabs(ticks[i] - ticks[i - 1]));
    }
    if (out.step == 0.0) out.step = out.largest > 0.0 ? out.largest : 1.0;
    return out;
}

RoundStep round_step(double step) {
    RoundStep out{std::floor(std::log10(step)), 10.0};
    const double mantissa = step / std::pow(10.0, out.exponent);
    for (double nice : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (mantissa < nice * 1.2) {
            out.mantissa = nice;
            break;
        }
    }
    if (out.mantissa == 10.0) out = RoundStep{out.exponent + 1.0, 1.0};
    return out;
}

// Significant digits from the largest tick's first digit down to the step's last, so that
// neighbours differ also where the step is tiny beside the values (a deep zoom).
int significant_digits(const TickSpread& spread) {
    const RoundStep step = round_step(spread.step);
    const double digits = std::floor(std::log10(spread.largest > 0.0 ? spread.largest : spread.step)) - step.exponent +
                          1.0 + (step.mantissa == 2.5 ? 1.0 : 0.0);
    return static_cast<int>(std::clamp(digits, 1.0, 17.0));
}

}  // namespace

std::vector<std::string> tick_labels(const std::vector<double>& ticks) {
    std::vector<std::string> labels;
    if (ticks.empty()) return labels;
    const TickSpread spread = spread_of(ticks);
    const double step = spread.step;
    const bool exponent_form = spread.largest >= 1e7 || step < 1e-5;
    // Decimals the step needs: 2.5 x 10^k has one digit more than 1, 2 or 5 x 10^k.
    int decimals = 0;
    if (!exponent_form) {
        while (decimals < 12) {
            const double scaled = step * std::pow(10.0, decimals);
            if (std::fabs(scaled - std::round(scaled)) < 1e-6 * scaled) break;
            ++decimals;
        }
    }
    const int significant = significant_digits(spread);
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

TickText tick_text(const std::vector<double>& ticks) {
    if (ticks.size() < 2 || significant_digits(spread_of(ticks)) <= kMaxTickDigits) return {tick_labels(ticks), ""};
    // The offset is the round value nearest the ticks' middle at the power of ten above their
    // spread: a multiple of the step, so every tick lies a whole number of steps from it.
    const double step = round_step(spread_of(ticks).step).value();
    const double unit_exponent = std::floor(std::log10(std::fabs(ticks.back() - ticks.front()))) + 1.0;
    const double unit = std::pow(10.0, unit_exponent);
    const double offset = std::round(0.5 * (ticks.front() + ticks.back()) / unit) * unit;
    std::vector<double> shifted;
    for (double v : ticks) shifted.push_back(std::round((v - offset) / step) * step);
    const double offset_digits = std::floor(std::log10(std::fabs(offset))) - unit_exponent + 1.0;
    std::string offset_text;
    if (offset != 0.0) {
        offset_text =
            (offset > 0.0 ? "+" : "") + format_general(offset, static_cast<int>(std::clamp(offset_digits, 1.0, 17.0)));
    }
    return {tick_labels(shifted), offset_text};
}

}  // namespace fw::plot
