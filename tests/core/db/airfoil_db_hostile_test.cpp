// The reader against files that would make it hang or mislead it: special files, endless queries,
// locks held by a writer, and databases that are damaged or of another schema.
#include "core/airfoil_db_sqlite.hpp"

#include "db_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>

namespace fw {
namespace {

using testing::error_of;
using ::testing::HasSubstr;
using testing::ScopedTempDir;
using ::testing::StartsWith;
using namespace std::chrono_literals;

// Short enough to keep the tests quick. The statement limit reappears in the expected message,
// where 300 ms is written as 0.3 seconds, so changing one means changing the other.
constexpr DbTimeLimits kShortLimits{.statement = 300ms, .busy = 300ms};

// A view named airfoils with the reader's columns whose rows never end.
const char* const kEndlessAirfoilsView =
    "CREATE VIEW airfoils AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
    "SELECT 'x' AS name, NULL AS title, NULL AS family, NULL AS source, NULL AS source_url, NULL AS n_points, "
    "NULL AS max_thickness, NULL AS max_thickness_x, NULL AS max_camber, NULL AS max_camber_x, "
    "1 AS is_valid_geometry, 1 AS is_xfoil_compatible, 0 AS exclude_from_final, NULL AS x_json, NULL AS y_json, "
    "NULL AS raw_dat FROM r WHERE n < 0;";

// The steady clock does not jump when the system time is set, so the bounds on waiting times hold.
double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(AirfoilDbHostile, SpecialFilesAreRefusedBeforeTheEngineOpensThem) {
    ScopedTempDir dir;
    const auto fifo = dir.path() / "fifo.db";
    // Opening a FIFO for reading normally blocks until a writer appears, so the file type has to
    // be checked before the open.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto device = dir.path() / "null.db";  // a copy of the null device
    // Making a device node needs a privilege on Linux. Without it the test ends here and prints
    // the system's reason.
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0) << std::strerror(errno);
    const auto socket_path = dir.path() / "socket.db";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts zeroed and one byte is left out of the copy, so the path stays
    // terminated. It is bind that creates the socket file.
    std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A link to the FIFO is refused the same way: the link is resolved first.
    std::filesystem::create_symlink(fifo, dir.path() / "link.db");

    // Each pair holds the path given to the reader and the path its message must name. They differ
    // only for the link, which is reported as the FIFO it leads to.
    for (const auto& [file, resolved] : std::vector<std::pair<std::filesystem::path, std::filesystem::path>>{
             {fifo, fifo}, {device, device}, {socket_path, socket_path}, {dir.path() / "link.db", fifo}}) {
        // Construction stands outside the error check: the refusal is expected from the first
        // query, not from the constructor.
        const AirfoilDb db(file);
        EXPECT_EQ(error_of<AirfoilDbError>([&] { db.list_profiles(); }),
                  "Database is not a regular file: " + resolved.string())
            << file;
    }
    ::close(fd);
}

TEST(AirfoilDbHostile, EndlessQueryEndsAtTheTimeLimit) {
    ScopedTempDir dir;
    // Tables and views share one set of names in SQLite, so the table must go before a view called
    // airfoils can be made.
    const auto file = testing::make_full_db(dir.path() / "endless.db", "DROP TABLE airfoils;");
    testing::exec_sql(file, kEndlessAirfoilsView);
    const AirfoilDb db(file, kShortLimits);
    // The view counts up from 1 and keeps only rows with n below 0, so no row ever comes back. A
    // time check made between rows would never run; the engine has to be interrupted while it
    // searches.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(error_of<AirfoilDbError>([&] { db.list_profiles(); }),
              "Database query took longer than 0.3 seconds: " + file.string());
    EXPECT_EQ(error_of<AirfoilDbError>([&] { db.get_profile_geometry("x"); }),
              "Database query took longer than 0.3 seconds: " + file.string());
    // Two limits of 0.3 seconds add up to about 0.6; the rest is slack for a slow machine.
    EXPECT_LT(seconds_since(start), 3.0);
    // The other tables still answer: the limit is per statement, not per reader.
    EXPECT_FALSE(db.list_reynolds("NACA 2412").empty());
}

TEST(AirfoilDbHostile, WriterHoldingALockGivesAnErrorAfterTheBusyTimeout) {
    ScopedTempDir dir;
    const auto file = testing::make_full_db(dir.path() / "locked.db");
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &writer), SQLITE_OK);
    // The open transaction keeps the reader out until the rollback below, which also brings back
    // the deleted rows.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; DELETE FROM airfoils;", nullptr, nullptr, nullptr), SQLITE_OK);

    const AirfoilDb db(file, kShortLimits);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(error_of<AirfoilDbError>([&] { db.list_profiles(); }),
              "Database is locked by another program: " + file.string());
    // The lower bound shows that the reader waited for the lock instead of giving up at once. It
    // lies a little under the 300 ms limit to allow for timer rounding.
    EXPECT_GE(seconds_since(start), 0.25);
    EXPECT_LT(seconds_since(start), 3.0);

    sqlite3_exec(writer, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    // The same reader object works again once the lock is gone, so an earlier failure does not
    // stick to it.
    EXPECT_FALSE(db.list_profiles().empty());
}

TEST(AirfoilDbFileCheck, UsableDatabasePassesAndEveryOtherFileIsRefused) {
    ScopedTempDir dir;
    const auto good = testing::make_full_db(dir.path() / "good.db");
    EXPECT_NO_THROW(check_airfoil_db_file(good));
    EXPECT_NO_THROW(check_airfoil_db_file(testing::make_core_db(dir.path() / "core.db")));
    // The damaged files below are made from these bytes, so they differ from a usable database
    // only in the part that was changed.
    const std::string bytes = testing::read_file(good);

    const auto write = [&](const std::string& name, const std::string& content) {
        // The stream is a temporary and is destroyed at the end of this statement, so the content
        // is written and the file closed before its path is returned.
        std::ofstream(dir.path() / name, std::ios::binary) << content;
        return dir.path() / name;
    };
    // A page in the middle of the file overwritten: the header is fine, the tree is not.
    std::string damaged = bytes;
    const std::size_t page = 4096;
    // Makes sure the overwritten range lies inside the file.
    ASSERT_GT(damaged.size(), 3 * page);
    // Fills bytes 4104 to 8191, which is page 2 counting from 1, the page named in the expected
    // message. Its first eight bytes, where the b-tree page header starts, are kept.
    std::fill(damaged.begin() + page + 8, damaged.begin() + 2 * page, '\x5a');

    testing::exec_sql(dir.path() / "view.db", kEndlessAirfoilsView);
    struct Case {
        std::filesystem::path file;
        std::string message;
    };
    // A SQLite file begins with a 100-byte header. garbage.db keeps it and is reported as
    // malformed, while text.db lacks it and is not taken for a database at all. The view has all
    // the columns but does not count as a table, so its endless query is not needed to refuse it.
    const std::vector<Case> cases = {
        {write("truncated.db", bytes.substr(0, bytes.size() / 2)),
         "Database cannot be read: database disk image is malformed"},
        {write("garbage.db", bytes.substr(0, 100) + std::string(8 * page, '\x7f')),
         "Database cannot be read: database disk image is malformed"},
        {write("damaged.db", damaged), "Database integrity check failed: On tree page 2 cell"},
        {write("text.db", std::string(5000, 't')), "Database cannot be read: file is not a database"},
        {testing::make_full_db(dir.path() / "no_airfoils.db", "DROP TABLE airfoils;"),
         "Database has no table airfoils."},
        {dir.path() / "view.db", "Database has no table airfoils."},
        {testing::make_full_db(dir.path() / "old_schema.db",
                               "ALTER TABLE airfoils DROP COLUMN raw_dat; ALTER TABLE airfoils DROP COLUMN title;"),
         "Table airfoils lacks the columns: title, raw_dat."},
    };
    for (const auto& c : cases) {
        // Only the start is compared, because the integrity message goes on with details of the
        // damage.
        EXPECT_THAT(error_of<AirfoilDbError>([&] { check_airfoil_db_file(c.file); }), StartsWith(c.message)) << c.file;
        // Immutable: no journal, WAL or shared-memory file appears beside it.
        EXPECT_FALSE(std::filesystem::exists(c.file.string() + "-shm")) << c.file;
        EXPECT_FALSE(std::filesystem::exists(c.file.string() + "-journal")) << c.file;
    }
}

}  // namespace
}  // namespace fw
