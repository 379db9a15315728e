/*
 * Reads loosely typed database values by their stored type, each converter giving a fallback
 * instead of throwing on a type it cannot use.
 */
#include "foilwright/gui/rules/library_values.hpp"

#include "core/number_text.hpp"

#include <cmath>

namespace fw::gui {

std::string value_text(const DbValue& value) {
    if (value.is_text()) return value.text();
    if (value.is_integer()) return std::to_string(value.integer());
    if (value.is_real()) return repr(value.real());
    return {};
}

std::optional<double> score_value(const DbValue& value) {
    const auto number = value.as_double();
    // Infinity and NaN are dropped here, so score_or_zero turns them into 0.0 as well.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

double score_or_zero(const DbValue& value) {
    return score_value(value).value_or(0.0);
}

std::int64_t count_value(const DbValue& value) {
    if (value.is_integer()) return value.integer();
    if (value.is_text()) return read_int(value.text()).value_or(0);
    if (value.is_real()) {
        // 3.9 gives 3 and -3.9 gives -3. The negated test below also catches NaN, and it must come
        // before the cast, which is undefined for a double outside the integer's range.
        const double cut = std::trunc(value.real());
        // Outside the integer range (or not finite) the count is unreadable.
        if (!(std::fabs(cut) < 9.2e18)) return 0;
        return static_cast<std::int64_t>(cut);
    }
    return 0;
}

}  // namespace fw::gui
