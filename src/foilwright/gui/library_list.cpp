// The main window's library profile list and the usage presets read at start. The browser window
// itself joins the window with the library browser.
#include <algorithm>

#include "core/text.hpp"
#include "foilwright/gui/app.hpp"

namespace fw::gui {
namespace {

// The most profiles the main window's list holds.
constexpr std::int64_t kProfileListLimit = 3000;

std::string text_of(const DbValue& value) {
    return value.is_text() ? std::string(trim(value.text())) : std::string();
}

}  // namespace

PresetLabels pick_preset_labels(const std::vector<UsagePreset>& presets) {
    PresetLabels labels;
    const auto first_label = [&](auto&& matches, std::string& label) {
        const auto it = std::ranges::find_if(presets, matches);
        if (it != presets.end()) label = std::string(trim(it->label));
    };
    first_label(
        [](const UsagePreset& p) { return trim(p.profile_type_filter).empty() && trim(p.usage_filter).empty(); },
        labels.all);
    const auto kind = [](std::string_view token) {
        return [token](const UsagePreset& p) { return ascii_lower(trim(p.profile_type_filter)) == token; };
    };
    first_label(kind("autostable"), labels.autostable);
    first_label(kind("high_lift"), labels.high_lift);
    first_label(kind("rotating"), labels.rotating);
    first_label(kind("hydro"), labels.hydro);
    first_label(kind("famous"), labels.famous);
    return labels;
}

std::vector<UsagePreset> App::load_library_usage_presets() const {
    std::vector<UsagePreset> presets;
    try {
        for (const fw::FilterPresetRow& row : library.db.list_filter_presets()) {
            UsagePreset preset{text_of(row.label), text_of(row.profile_type_filter), text_of(row.usage_filter),
                               static_cast<long long>(row.display_order.as_double().value_or(0.0))};
            if (!preset.label.empty()) presets.push_back(std::move(preset));
        }
    } catch (const std::exception&) {
        presets.clear();  // an unreadable database gives the built-in presets
    }
    if (presets.empty()) return DEFAULT_LIBRARY_USAGE_PRESETS;
    std::ranges::stable_sort(presets, [](const UsagePreset& a, const UsagePreset& b) {
        return std::pair(a.display_order, ascii_lower(a.label)) < std::pair(b.display_order, ascii_lower(b.label));
    });
    return presets;
}

void App::refresh_library_profiles() {
    library.load_error.clear();
    try {
        library.profiles = library.db.list_profiles(ProfileListOptions{.limit = kProfileListLimit});
    } catch (const std::exception& e) {
        library.profiles.clear();
        library.load_error = e.what();
    }
    std::vector<std::string> names;
    for (const ProfileRow& row : library.profiles) {
        if (row.name.is_text() && !row.name.text().empty()) names.push_back(row.name.text());
    }
    std::ranges::stable_sort(
        names, [](const std::string& a, const std::string& b) { return ascii_lower(a) < ascii_lower(b); });
    layout.library_profile_combo.values(names);
    const std::string selected = form->library_profile.get();
    if (names.empty()) {
        form->library_profile.set("");
    } else if (std::ranges::find(names, selected) == names.end()) {
        form->library_profile.set(names.front());
    }
    library.display_to_name.clear();
}

std::string App::get_selected_library_profile_name() const {
    const std::string shown(trim(form->library_profile.get()));
    if (shown.empty()) return shown;
    const auto it = library.display_to_name.find(shown);
    return it != library.display_to_name.end() ? it->second : shown;
}

void App::open_library_browser() {
    // Inert until the library browser window is part of the program.
}

}  // namespace fw::gui
