// The library the main window and the browser share, on real database files: its presets, the
// profile list with the names behind the browser's lines, and the outlines it keeps.
#include "foilwright/gui/rules/airfoil_library.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "library_test_support.hpp"
#include "support/test_support.hpp"

namespace fw {
namespace {

using testing::ScopedTempDir;

TEST(AirfoilLibraryTest, ThePresetsAreTheDatabasesOrTheBuiltInOnes) {
    ScopedTempDir dir;
    const gui::AirfoilLibrary full(testing::make_full_db(dir / "full.db"));
    EXPECT_EQ(full.presets().list, gui::make_usage_presets(gui::load_library_usage_presets(full.db())).list);
    // These presets must differ from the built-in ones, or the check above could pass through the
    // fallback alone.
    EXPECT_NE(full.presets().list, gui::DEFAULT_LIBRARY_USAGE_PRESETS);
    // The constructor accepts a path with no file behind it. The presets then come from the
    // built-in list and nothing is thrown.
    const gui::AirfoilLibrary missing(dir / "missing.db");
    EXPECT_EQ(missing.presets().list, gui::DEFAULT_LIBRARY_USAGE_PRESETS);
    EXPECT_EQ(missing.presets().all_label, "All");
}

TEST(AirfoilLibraryTest, TheBrowsersLinesStandForTheirProfilesUntilTheListIsReadAgain) {
    ScopedTempDir dir;
    gui::AirfoilLibrary library(testing::make_library_db(dir / "library.db"));
    const std::string line = "Clark Y | P=80.0";
    // An empty name marks a line that stands for no profile, so looking it up gives the same empty
    // text as an unknown line.
    library.show_lines({{line, "Clark Y"}, {"nameless", ""}});
    EXPECT_EQ(library.name_of_line(line), "Clark Y");
    EXPECT_EQ(library.name_of_line("nameless"), "");
    EXPECT_EQ(library.name_of_line("Clark Y"), "") << "a name is no line";
    // Outer blanks are cut before the line is looked up. A text that is no known line is taken as
    // a profile name itself, as with NACA 2412 below.
    EXPECT_EQ(library.name_of_selection("  " + line + " "), "Clark Y");
    EXPECT_EQ(library.name_of_selection(" NACA 2412 "), "NACA 2412");
    // The answer is an index into the lines passed in. "a" has no name behind it, so index 1 is
    // the first of the two equal matches.
    EXPECT_EQ(library.line_of_name({"a", line, line}, "Clark Y"), 1u);
    EXPECT_EQ(library.line_of_name({"a", line}, "NACA 2412"), std::nullopt);

    // Sets a failure by hand, so that the list read below has an error to clear.
    library.note_query_failure("disk I/O error");
    EXPECT_EQ(library.load_error(), "disk I/O error");
    const std::vector<std::string> names = library.load_profile_names();
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(library.load_error(), "") << "a good read clears the last failure";
    // Reading the list also dropped the map from lines to names. The old line now counts as plain
    // text and comes back unchanged as a selection.
    EXPECT_EQ(library.name_of_line(line), "");
    EXPECT_EQ(library.name_of_selection(line), line);
    EXPECT_EQ(library.line_of_name({line}, "Clark Y"), std::nullopt);
}

TEST(AirfoilLibraryTest, AFailedListReadKeepsItsError) {
    ScopedTempDir dir;
    gui::AirfoilLibrary library(dir / "missing.db");
    EXPECT_TRUE(library.load_profile_names().empty());
    // rfind from position 0 tests for a prefix only, as the rest of the message varies with the
    // temporary directory.
    EXPECT_EQ(library.load_error().rfind("Database not found: ", 0), 0u) << library.load_error();
}

TEST(AirfoilLibraryTest, AnOutlineIsReadOnceAndAFailedReadAgain) {
    ScopedTempDir dir;
    const auto file = testing::make_library_db(dir / "library.db");
    gui::AirfoilLibrary library(file);
    // The reference is compared by address further down, so geometry() must hand out its kept
    // object and not a copy.
    const ProfileGeometry& first = library.geometry("axb");
    EXPECT_EQ(first.x, (std::vector<double>{0, 1, 0}));
    EXPECT_THROW(library.geometry("Later"), std::exception);

    // The stored outline changes and the unknown profile appears while the library is open. The
    // kept outline must not follow the change, but the name that failed has to be looked up again
    // and find its row.
    testing::exec_sql(file,
                      "UPDATE airfoils SET x_json = '[5,6,7]' WHERE name = 'axb';"
                      "INSERT INTO airfoils (name, is_valid_geometry, x_json, y_json) "
                      "VALUES ('Later', 1, '[1,0,1]', '[0,0.2,0]');");
    EXPECT_EQ(&library.geometry("axb"), &first);
    EXPECT_EQ(library.geometry("axb").x, (std::vector<double>{0, 1, 0})) << "kept, not read again";
    EXPECT_EQ(library.geometry("Later").y, (std::vector<double>{0, 0.2, 0}));
}

}  // namespace
}  // namespace fw
