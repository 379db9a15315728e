// The reader run by a user who may read the database but not write its folder: the engine cannot
// make the files a WAL database is read through there.
#include "core/airfoil_db_session.hpp"
#include "core/airfoil_db_sqlite.hpp"

#include "db_fixture.hpp"
#include "support/unprivileged.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fw {
namespace {

namespace fs = std::filesystem;
using testing::open_to_everyone;
using testing::run_unprivileged;
using testing::ScopedTempDir;

// What each kind of read gives: the listed names, the browser's row count, an outline's size.
std::string what_is_read(const fs::path& file) {
    const AirfoilDb db(file);
    std::string text;
    for (const auto& row : db.list_profiles()) text += row.name.text() + ", ";
    RatedQuerySession session(db);
    text += std::to_string(session.list_profiles_with_ratings().size()) + " rated, ";
    text += std::to_string(db.get_profile_geometry("NACA 2412").x.size()) + " points";
    return text;
}

TEST(AirfoilDbReadOnlyFolder, EveryJournalModeIsReadWhereTheUserMayNotWrite) {
    // Folder names that change what a "file:" URI does unless the path is encoded.
    for (const char* folder_name : {"plain", "odd?name#with%20chars"}) {
        for (const char* journal_mode : {"WAL", "DELETE"}) {
            SCOPED_TRACE(std::string(folder_name) + ", journal mode " + journal_mode);
            ScopedTempDir dir;
            open_to_everyone(dir.path());
            const fs::path folder = dir / folder_name;
            fs::create_directory(folder);
            const fs::path file =
                testing::make_full_db(folder / "airfoil.db", "PRAGMA journal_mode=" + std::string(journal_mode) + ";");
            open_to_everyone(folder);
            ASSERT_EQ(::chmod(file.c_str(), 0644), 0);

            const std::string read = run_unprivileged([&] { return what_is_read(file); });
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "nothing made beside the file";
            EXPECT_EQ(read, what_is_read(file));
        }
    }
}

TEST(AirfoilDbReadOnlyFolder, ChangesWaitingInAWalFileAreNeverSkipped) {
    ScopedTempDir dir;
    open_to_everyone(dir.path());
    const fs::path file = testing::make_full_db(dir / "airfoil.db", "PRAGMA journal_mode=WAL;");
    // A writer that stopped before it checkpointed leaves its -wal file, without the -shm file that
    // the user cannot make: the main file alone is an older database.
    const std::string older = testing::read_file(file);
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "DELETE FROM airfoils WHERE name = 'axb'", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string changes = testing::read_file(file.string() + "-wal");
    sqlite3_close(writer);
    std::ofstream(file, std::ios::binary) << older;
    std::ofstream(file.string() + "-wal", std::ios::binary) << changes;
    ASSERT_FALSE(changes.empty());
    ASSERT_EQ(::chmod((file.string() + "-wal").c_str(), 0644), 0);

    EXPECT_EQ(run_unprivileged([&] { return what_is_read(file); }), "error: unable to open database file");
}

}  // namespace
}  // namespace fw
