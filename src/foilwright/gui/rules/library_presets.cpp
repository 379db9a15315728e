/*
 * Reads the filter presets from the database, cleans and sorts them, and works out which labels
 * stand for All and for each usage kind. Stored rows pass through normalize_row, which drops
 * unusable ones, before sorting; the built-in table skips this step. make_usage_presets then adds
 * the labels that the chips and sliders are matched by.
 */
#include "foilwright/gui/rules/library_presets.hpp"

#include "core/airfoil_db_text.hpp"
#include "core/number_text.hpp"
#include "core/text.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace fw::gui {
namespace {

// A stored text field, stripped; none counts as empty. Null when the value is not text.
std::optional<std::string> text_field(const DbValue& value) {
    if (value.is_null()) return std::string();
    if (!value.is_text()) return std::nullopt;
    return std::string(trim_space(value.text()));
}

// The display order: none, empty and zero give 0; a real is cut toward zero; a text must hold a
// whole number. Null when the value is unreadable.
std::optional<long long> display_order_of(const DbValue& value) {
    if (value.is_null()) return 0;
    if (value.is_integer()) return value.integer();
    if (value.is_real()) {
        const double cut = std::trunc(value.real());
        // The negated test also rejects NaN, and the bound lies just below 2^63, so the cast is
        // defined. 12.9 gives 12.
        if (!(std::fabs(cut) < 9.2e18)) return std::nullopt;
        return static_cast<long long>(cut);
    }
    if (value.text().empty()) return 0;
    return read_int(value.text());
}

std::optional<UsagePreset> normalize_row(const FilterPresetRow& row) {
    auto label = text_field(row.label);
    auto type_filter = text_field(row.profile_type_filter);
    auto usage_filter = text_field(row.usage_filter);
    const auto order = display_order_of(row.display_order);
    // One unreadable field or a blank label drops the whole row. Empty filters are allowed, as
    // they mark a preset that filters nothing.
    if (!label || label->empty() || !type_filter || !usage_filter || !order) return std::nullopt;
    return UsagePreset{std::move(*label), std::move(*type_filter), std::move(*usage_filter), *order};
}

}  // namespace

const UsageKindInfo& usage_kind_info(UsageKind kind) {
    // Indexes the table by the enum's value, so kUsageKinds must list the kinds in enum order.
    return kUsageKinds[static_cast<std::size_t>(kind)];
}

// Searches from the end, so of several presets with the same label the last one wins.
const UsagePreset* UsagePresets::find(std::string_view label) const {
    const auto it = std::find_if(list.rbegin(), list.rend(), [&](const UsagePreset& p) { return p.label == label; });
    return it == list.rend() ? nullptr : &*it;
}

std::vector<const UsagePreset*> active_presets(const UsagePresets& presets, const ActivePresetLabels& active) {
    std::vector<const UsagePreset*> records;
    for (const auto& preset : presets.list) {
        // Looks the record up by label instead of taking this one, so two presets with equal
        // labels yield the last one twice. The pointers refer into presets.list and are valid only
        // while that list is unchanged.
        if (active.contains(preset.label)) records.push_back(presets.find(preset.label));
    }
    return records;
}

std::vector<UsagePreset> normalize_usage_presets(const std::vector<FilterPresetRow>& rows) {
    std::vector<UsagePreset> presets;
    for (const auto& row : rows) {
        if (auto preset = normalize_row(row)) presets.push_back(std::move(*preset));
    }
    // Equal orders are sorted by label without regard to ASCII case, and rows equal in both keep
    // their stored order.
    std::stable_sort(presets.begin(), presets.end(), [](const UsagePreset& a, const UsagePreset& b) {
        if (a.display_order != b.display_order) return a.display_order < b.display_order;
        return ascii_lower(a.label) < ascii_lower(b.label);
    });
    return presets;
}

std::vector<UsagePreset> load_library_usage_presets(const AirfoilDb& db) {
    std::vector<FilterPresetRow> rows;
    try {
        rows = db.list_filter_presets();
    } catch (const std::exception&) {
        // An unreadable database offers no presets; the built-in ones stand in.
    }
    // A failed read leaves rows empty, so it ends here just like a database without presets.
    if (rows.empty()) return DEFAULT_LIBRARY_USAGE_PRESETS;
    return normalize_usage_presets(rows);
}

UsagePresets make_usage_presets(std::vector<UsagePreset> list) {
    // The list is moved in before the searches, so their iterators refer to its final place.
    UsagePresets presets{.list = std::move(list)};
    const auto all = std::find_if(presets.list.begin(), presets.list.end(), [](const UsagePreset& p) {
        return trim_space(p.profile_type_filter).empty() && trim_space(p.usage_filter).empty();
    });
    // The first preset without any filter names All, whatever its label. If there is none,
    // all_label keeps its default.
    if (all != presets.list.end()) presets.all_label = all->label;
    for (const auto& kind : kUsageKinds) {
        const auto match = std::find_if(presets.list.begin(), presets.list.end(), [&](const UsagePreset& p) {
            return ascii_lower(trim_space(p.profile_type_filter)) == kind.token;
        });
        // The first preset carrying the kind's token gives the label, so a renamed preset is still
        // matched to its kind. Without one, the fallback label stands in, and slider_columns gives
        // that kind a slider only if a chip bears that label.
        presets.kind_labels[static_cast<std::size_t>(kind.kind)] =
            match != presets.list.end() ? match->label : std::string(kind.fallback_label);
    }
    return presets;
}

}  // namespace fw::gui
