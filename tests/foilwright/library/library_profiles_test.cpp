/*
 * Checks the profile list, the selection made from it and the address of the ratings document.
 * Loading returns names and an error text together, so a failed read shows as an empty list with a
 * message and not as an exception. The names feed the first selection, while a typed or picked
 * text becomes a plain name through the map from lines to names. The last test needs no database,
 * but it does need the build's output in place.
 */
#include "foilwright/gui/rules/library_profiles.hpp"

#include "foilwright/gui/rules/library_browser.hpp"
#include "library_test_support.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fw {
namespace {

using testing::ScopedTempDir;

TEST(LibraryProfilesTest, TheListOffersPlainNamesInCaseInsensitiveOrder) {
    ScopedTempDir dir;
    // The added row is valid and not excluded, and only its name is empty. It is missing from the
    // nine names expected, so the list must leave out profiles without a name.
    const auto list = gui::load_library_profiles(AirfoilDb(testing::make_library_db(
        dir / "library.db", "INSERT INTO airfoils (name, is_valid_geometry, exclude_from_final) VALUES ('', 1, 0);")));
    EXPECT_EQ(list.load_error, "");
    EXPECT_EQ(list.names, (std::vector<std::string>{testing::kHostileName, "axb", "Clark Y", "clark z", "NACA 0012",
                                                    "NACA 2412", "Radar Right", "Radar Up", "Radar Zero"}));
    // With no name wanted the first one is selected. A wanted name is taken only if the list holds
    // it as written; otherwise the first one is used again.
    EXPECT_EQ(gui::initial_library_selection(list.names, ""), testing::kHostileName);
    EXPECT_EQ(gui::initial_library_selection(list.names, "clark z"), "clark z");
    EXPECT_EQ(gui::initial_library_selection(list.names, "CLARK Z"), testing::kHostileName) << "exact match only";
}

TEST(LibraryProfilesTest, WithoutDatabaseTheListIsEmptyAndTheErrorKept) {
    ScopedTempDir dir;
    const auto list = gui::load_library_profiles(AirfoilDb(dir / "missing.db"));
    EXPECT_TRUE(list.names.empty());
    EXPECT_EQ(list.load_error.rfind("Database not found: ", 0), 0u) << list.load_error;
    // An empty list has no first name to fall back on, so the selection is empty even when a name
    // is wanted.
    EXPECT_EQ(gui::initial_library_selection(list.names, "NACA 2412"), "");
}

TEST(LibraryProfilesTest, TheSelectionIsAPlainNameAndPreviewsAddMissingNamesOnce) {
    const gui::DisplayToName labels{{"NACA 2412 | P=80.0", "NACA 2412"}};
    EXPECT_EQ(gui::selected_library_profile_name("  Clark Y \t", labels), "Clark Y");
    EXPECT_EQ(gui::selected_library_profile_name("   ", labels), "");
    // The blanks are cut before the lookup. The map's key has none around it, so the raw text
    // would not be found.
    EXPECT_EQ(gui::selected_library_profile_name(" NACA 2412 | P=80.0 ", labels), "NACA 2412");

    std::vector<std::string> offered{"b", "a"};
    // The result says whether the list grew. A repeated name and an empty one both leave it as it
    // was.
    EXPECT_TRUE(gui::offer_profile_name(offered, "c"));
    EXPECT_FALSE(gui::offer_profile_name(offered, "c"));
    EXPECT_FALSE(gui::offer_profile_name(offered, ""));
    EXPECT_EQ(offered, (std::vector<std::string>{"b", "a", "c"})) << "appended, not sorted";
}

TEST(LibraryRatingsDocTest, TheLinkOpensTheShippedDocumentAsAFileAddress) {
    EXPECT_EQ(gui::ratings_doc_url("/opt/foilwright"), "file:///opt/foilwright/docs/RATINGS.md");
    // The é is two bytes in UTF-8 and becomes two percent codes. Unescaped, # would begin a
    // fragment, ? a query and % a code, and the rest of the path would be misread. Slashes stay,
    // as they separate the directories.
    EXPECT_EQ(gui::ratings_doc_url("/home/r\xC3\xA9mi/foil wright #2/100%/a?b"),
              "file:///home/r%C3%A9mi/foil%20wright%20%232/100%25/a%3Fb/docs/RATINGS.md");

    // The build ships the document beside the executable, where the link looks for it.
    const std::filesystem::path shipped = std::filesystem::path(FW_BINARY_DIR) / "bin" / gui::kRatingsDocFile;
    std::ifstream in(shipped);
    // Stops here when the document is not beside the executable, since otherwise each term below
    // would be reported as missing too.
    ASSERT_TRUE(in) << shipped;
    std::ostringstream text;
    text << in.rdbuf();
    // Each term has to occur at least once as written, capitals included, so renaming one in the
    // document fails here.
    for (const char* term : {"Performance", "Docility", "Robustness", "Confidence", "Versatility", "Autostable",
                             "High Lift", "Rotating", "Famous", "Hydro", "Symmetric"}) {
        EXPECT_NE(text.str().find(term), std::string::npos) << term;
    }
}

}  // namespace
}  // namespace fw
