// The airfoil library as the main window and the library browser share it: the reader, the usage
// presets, the profile list's state, the names behind the browser's list lines and the outlines
// read so far.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/airfoil_db_sqlite.hpp"
#include "foilwright/gui/rules/library_presets.hpp"
#include "foilwright/gui/rules/library_rows.hpp"

namespace fw::gui {

class AirfoilLibrary {
public:
    // Reads the usage presets of the database at `database_path`, the built-in ones when it offers
    // none or cannot be read.
    explicit AirfoilLibrary(std::filesystem::path database_path);
    AirfoilLibrary(const AirfoilLibrary&) = delete;
    AirfoilLibrary& operator=(const AirfoilLibrary&) = delete;

    const AirfoilDb& db() const { return db_; }
    const UsagePresets& presets() const { return presets_; }

    // The names the profile list offers, read afresh; the browser's lines, read before, no longer
    // stand for a profile.
    std::vector<std::string> load_profile_names();
    // The last failure to read the profiles (the list's or the browser's); empty after a good read.
    const std::string& load_error() const { return load_error_; }
    void note_query_failure(std::string error) { load_error_ = std::move(error); }

    // The lines the browser's list shows now and the profile each stands for.
    void show_lines(DisplayToName display_to_name) { display_to_name_ = std::move(display_to_name); }
    // The profile of a line of the browser's list; empty for a line that stands for none.
    std::string name_of_line(const std::string& line) const;
    // The first of `lines` that stands for the profile `name`.
    std::optional<std::size_t> line_of_name(const std::vector<std::string>& lines, std::string_view name) const;
    // The profile a selection text names: a browser line its profile, any other text itself, trimmed.
    std::string name_of_selection(std::string_view text) const;

    // A profile's stored outline, read from the database once and then kept; a failed read keeps
    // nothing, so the next look-up asks again.
    const ProfileGeometry& geometry(const std::string& name);

private:
    AirfoilDb db_;
    UsagePresets presets_;
    std::string load_error_;
    DisplayToName display_to_name_;
    std::map<std::string, ProfileGeometry> geometry_cache_;  // never emptied while the window lives
};

}  // namespace fw::gui
