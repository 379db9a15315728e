// Shared pieces of the library browser's tests: the fixture database and row helpers.
#pragma once

#include "core/airfoil_db_sqlite.hpp"
#include "core/db/db_fixture.hpp"
#include "foilwright/gui/rules/library_presets.hpp"
#include "foilwright/gui/rules/library_values.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace fw::testing {

// The name of the fixture profile whose name holds Tcl syntax.
inline const std::string kHostileName = R"([exec touch pwned] {x $y "z" \)";

// Every table and optional column, with the browser's own rows.
inline std::filesystem::path make_library_db(const std::filesystem::path& file, const std::string& extra_sql = "") {
    return make_db(file, {"airfoil_db_core.sql", "airfoil_db_optional.sql", "library_browser.sql"}, extra_sql);
}

template <typename Row>
std::vector<std::string> names_of(const std::vector<Row>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(gui::value_text(row.name));
    return names;
}

inline RatedProfileRow rated_row(const std::string& name) {
    RatedProfileRow row;
    row.name = name;
    return row;
}

inline gui::UsagePresets builtin_presets() {
    return gui::make_usage_presets(gui::DEFAULT_LIBRARY_USAGE_PRESETS);
}

}  // namespace fw::testing
