// Airfoil database provisioning and the asset entry.
#include "setup_test_support.hpp"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace fw::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Runs ensure_airfoil_db and ensure_runtime_assets in a scratch program folder against a local
// HTTP server. SetUp builds a small SQLite database marked "new release" and serves its bytes,
// while put_old_database installs another marked "old", so comparing bytes tells which of the two
// ended up in place. The scripted prompter_ records questions and error reports and the server
// counts requests, which lets a test prove that nothing was asked or fetched. A test that compares
// with old_database() has to call put_old_database() first.
class AirfoilDbTest : public SetupTest {
protected:
    // The address and the route are set after the base SetUp. A test may register the same path
    // again later to change what the server answers.
    void SetUp() override {
        SetupTest::SetUp();
        settings_.airfoil_db_url = server_.url("/airfoil.db");
        write_sqlite_database(scratch_ / "release.db", "new release");
        release_ = read_file(scratch_ / "release.db");
        server_.route("/airfoil.db", {.body = release_});
    }
    // The database is built in the scratch folder and then copied, so the scratch file stays as
    // the reference for old_database(). copy_file throws when its target exists, so this works
    // only while no database is installed.
    void put_old_database() {
        write_sqlite_database(scratch_ / "old.db", "old");
        fs::create_directories(settings_.database_dir());
        fs::copy_file(scratch_ / "old.db", settings_.airfoil_db_path());
    }
    std::string old_database() const { return read_file(scratch_ / "old.db"); }

    LocalHttpServer server_;
    std::string release_;
};

TEST_F(AirfoilDbTest, PresentDatabaseIsKeptWithoutAskingOrDownloading) {
    put_old_database();
    // assume_yes only stands in for an answer. Without refresh_if_exists a present file ends the
    // call before there is anything to ask or fetch.
    EXPECT_EQ(ensure_airfoil_db({.assume_yes = true}, settings_), settings_.airfoil_db_path());
    EXPECT_THAT(prompter_->calls, IsEmpty());
    EXPECT_EQ(server_.total_hits(), 0);
    EXPECT_EQ(read_file(settings_.airfoil_db_path()), old_database());
}

TEST_F(AirfoilDbTest, MissingDatabaseIsOfferedAndDownloaded) {
    // Answers are used in order: the first call is declined, the second accepted. Declining must
    // leave no trace, so that the second call still finds the database missing.
    prompter_->answers = {false, true};
    EXPECT_EQ(ensure_airfoil_db({}, settings_), std::nullopt);
    EXPECT_FALSE(fs::exists(settings_.airfoil_db_path()));
    EXPECT_EQ(server_.total_hits(), 0);

    EXPECT_EQ(ensure_airfoil_db({}, settings_), settings_.airfoil_db_path());
    // ASSERT stops the test here on a wrong count, because the next lines index into calls.
    ASSERT_EQ(prompter_->calls.size(), 2u);
    EXPECT_EQ(prompter_->calls[0].title, "Install airfoil database");
    EXPECT_EQ(prompter_->calls[0].message,
              "The local airfoil database is missing.\nDownload it now to:\n" + settings_.airfoil_db_path().string());
    EXPECT_EQ(read_file(settings_.airfoil_db_path()), release_);
    // Only the final name may remain: the temporary file of the download has to be gone after
    // success too.
    EXPECT_THAT(tree_of(settings_.database_dir()), ElementsAre("airfoil.db"));
}

TEST_F(AirfoilDbTest, AssumeYesDownloadsWithoutAsking) {
    EXPECT_EQ(ensure_airfoil_db({.assume_yes = true}, settings_), settings_.airfoil_db_path());
    EXPECT_THAT(prompter_->calls, IsEmpty());
    EXPECT_EQ(read_file(settings_.airfoil_db_path()), release_);
}

TEST_F(AirfoilDbTest, RefreshAsksAndReplacesOnlyOnYes) {
    put_old_database();
    prompter_->answers = {false, true};
    // A declined refresh returns nullopt although a usable old database is still there. A caller
    // must not read nullopt as "no database".
    EXPECT_EQ(ensure_airfoil_db({.refresh_if_exists = true}, settings_), std::nullopt);
    EXPECT_EQ(read_file(settings_.airfoil_db_path()), old_database());
    EXPECT_EQ(server_.total_hits(), 0);

    EXPECT_EQ(ensure_airfoil_db({.refresh_if_exists = true}, settings_), settings_.airfoil_db_path());
    ASSERT_EQ(prompter_->calls.size(), 2u);
    EXPECT_EQ(prompter_->calls[0].title, "Update airfoil database");
    EXPECT_EQ(prompter_->calls[0].message,
              "Local airfoil database found.\nDownload and replace it with the latest release?\n\nTarget:\n" +
                  settings_.airfoil_db_path().string());
    EXPECT_EQ(read_file(settings_.airfoil_db_path()), release_);
    EXPECT_THAT(tree_of(settings_.database_dir()), ElementsAre("airfoil.db"));
}

TEST_F(AirfoilDbTest, FailedDownloadKeepsTheOldDatabaseAndLeavesNoTemporaryFile) {
    struct Case {
        std::string name;
        HttpRoute response;
        std::string reason;  // the end of the reported text
    };
    // Both files are valid SQLite databases, so they get past the format checks and fail only at
    // the schema: one has no airfoils table, the other has the table with just three columns.
    write_sqlite_file(scratch_ / "other.db", "CREATE TABLE release(marker TEXT); INSERT INTO release VALUES('x');");
    write_sqlite_file(scratch_ / "old_schema.db", "CREATE TABLE airfoils(name TEXT, title TEXT, x_json TEXT);");
    // 4096 is SQLite's default page size. It lets the cases below cut exactly after the first
    // page, or follow the 100-byte file header with 2 * 4096 - 100 = 8092 bytes of garbage to fill
    // exactly two pages.
    const std::size_t page = 4096;
    const std::vector<Case> cases = {
        {"error status", {.status = 500, .body = "boom"}, "500"},
        {"body cut short", {.body = release_, .mode = HttpRoute::Mode::cut_short}, ""},
        {"an HTML page", {.body = "<html><body>Rate limit exceeded</body></html>"}, "not an SQLite database."},
        {"an empty body", {.body = ""}, "not an SQLite database."},
        {"a truncated database", {.body = release_.substr(0, release_.size() - 100)}, "not an SQLite database."},
        {"a database cut at a page boundary", {.body = release_.substr(0, page)}, "malformed"},
        {"a header and garbage", {.body = release_.substr(0, 100) + std::string(2 * page - 100, '\x7f')}, "malformed"},
        {"a database of another schema", {.body = read_file(scratch_ / "other.db")}, "has no table airfoils."},
        {"airfoils without the reader's columns",
         {.body = read_file(scratch_ / "old_schema.db")},
         "Table airfoils lacks the columns: family, source, source_url, n_points, max_thickness, max_thickness_x, "
         "max_camber, max_camber_x, is_valid_geometry, is_xfoil_compatible, exclude_from_final, y_json, raw_dat."},
        {"a body over the size limit", {.body = release_ + std::string(page, '\0')}, "limit of "},
        {"a trickling server", {.body = release_, .mode = HttpRoute::Mode::trickle}, "timed out"},
    };
    // The limit is one byte short of the release plus a page: the release itself fits, while the
    // release with 4096 bytes of padding is one byte over.
    settings_.download.airfoil_db_max_bytes = release_.size() + page - 1;
    // This ends the trickling case after about two seconds. The other cases share the limit and
    // have to be done within it.
    settings_.download.total_seconds = 2;
    // The old database is installed once, before the loop. Each pass must leave it untouched, so
    // the next one starts from the same state.
    put_old_database();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.route("/airfoil.db", c.response);
        // Clearing the record makes index 0 below this pass's report and not that of an earlier
        // case.
        prompter_->calls.clear();
        EXPECT_EQ(ensure_airfoil_db({.assume_yes = true, .refresh_if_exists = true}, settings_), std::nullopt);
        // assume_yes suppresses the refresh question, so the single recorded call must be the
        // error report.
        ASSERT_EQ(prompter_->calls.size(), 1u);
        EXPECT_EQ(prompter_->calls[0].kind, "error");
        EXPECT_EQ(prompter_->calls[0].title, "Download failed");
        EXPECT_THAT(prompter_->calls[0].message, StartsWith("Unable to download airfoil.db.\n\n"));
        // StartsWith would also accept the bare prefix; the length check demands that some reason
        // follows it.
        EXPECT_GT(prompter_->calls[0].message.size(), std::string("Unable to download airfoil.db.\n\n").size());
        EXPECT_THAT(prompter_->calls[0].message, HasSubstr(c.reason));
        EXPECT_EQ(read_file(settings_.airfoil_db_path()), old_database());
        EXPECT_THAT(tree_of(settings_.database_dir()), ElementsAre("airfoil.db"));
    }
}

TEST_F(AirfoilDbTest, FailedRenameIsReportedAndLeavesNoTemporaryFile) {
    // A folder of that name counts as present and cannot be replaced by the downloaded file.
    write_file(settings_.airfoil_db_path() / "keep.txt", "keep");
    // refresh_if_exists is needed to get as far as the rename, since an existing entry would
    // otherwise be returned as it is.
    EXPECT_EQ(ensure_airfoil_db({.assume_yes = true, .refresh_if_exists = true}, settings_), std::nullopt);
    ASSERT_EQ(prompter_->calls.size(), 1u);
    EXPECT_EQ(prompter_->calls[0].title, "Download failed");
    EXPECT_THAT(prompter_->calls[0].message, StartsWith("Unable to download airfoil.db.\n\n"));
    // One request shows that the download did run and that the failure came after it, not from an
    // early check of the target.
    EXPECT_EQ(server_.hits("/airfoil.db"), 1);
    EXPECT_THAT(tree_of(settings_.database_dir()), ElementsAre("airfoil.db", "airfoil.db/keep.txt"));
}

TEST_F(AirfoilDbTest, EndpointCanBeSetFromTheEnvironment) {
    // The environment belongs to the whole process, so the variable is removed in a destructor,
    // which also runs when a test body ends early through an exception.
    struct Restore {
        ~Restore() { ::unsetenv(kAirfoilDbUrlVariable); }
    } restore;
    SetupSettings defaults;
    // This address is only compared, never fetched.
    defaults.airfoil_db_url = "https://example.invalid/airfoil.db";
    ::setenv(kAirfoilDbUrlVariable, "", 1);
    EXPECT_EQ(with_environment(defaults).airfoil_db_url, "https://example.invalid/airfoil.db");

    server_.route("/mirror/airfoil.db", {.body = release_});
    ::setenv(kAirfoilDbUrlVariable, server_.url("/mirror/airfoil.db").c_str(), 1);
    // settings_ still names /airfoil.db, which would serve the same bytes. Only the two hit counts
    // below show that the environment took precedence.
    EXPECT_EQ(ensure_airfoil_db({.assume_yes = true}, with_environment(settings_)), settings_.airfoil_db_path());
    EXPECT_EQ(server_.hits("/mirror/airfoil.db"), 1);
    EXPECT_EQ(server_.hits("/airfoil.db"), 0);
    EXPECT_EQ(read_file(settings_.airfoil_db_path()), release_);
}

TEST_F(AirfoilDbTest, SecondSetupWaitsForTheFirstAndFindsTheDatabaseInPlace) {
    // This test plays the first setup: it holds the program folder's lock while it installs.
    fs::create_directories(settings_.repo_root);
    // A flock lock belongs to the open file description, so a second open of the same file
    // conflicts with it even within one process. That is why a thread can play the second setup.
    // O_CREAT makes the file but not its folder, hence the create_directories before it.
    const int lock = ::open(settings_.lock_path().c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    std::optional<fs::path> result;
    // The thread starts while no database exists, and assume_yes would let it download at once. It
    // avoids that only by waiting for the lock and looking for the file after getting it.
    std::thread second([&] { result = ensure_airfoil_db({.assume_yes = true}, settings_); });
    // The pause gives the thread time to reach the lock. A slower thread still finds the database
    // in place, so timing cannot make the test fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The database must be in place before close() releases the lock; in the reverse order the
    // second setup could find nothing and download.
    put_old_database();
    ::close(lock);
    // The thread writes result, so it may be read only after join.
    second.join();
    EXPECT_EQ(result, settings_.airfoil_db_path());
    EXPECT_EQ(server_.total_hits(), 0);
    EXPECT_EQ(read_file(settings_.airfoil_db_path()), old_database());
}

TEST_F(AirfoilDbTest, StaleDownloadsOfAKilledRunAreRemovedByTheNextDownload) {
    // Name and age decide together: the old file with the download suffix goes, a fresh one of the
    // same pattern stays because another run may still be writing it, and an old file of another
    // name is left alone.
    write_old_file(settings_.database_dir() / "a1B2c3.airfoil.db.tmp", "partial");
    write_file(settings_.database_dir() / "d4E5f6.airfoil.db.tmp", "another run's, still going");
    write_old_file(settings_.database_dir() / "notes.tmp", "not ours");
    EXPECT_EQ(ensure_airfoil_db({.assume_yes = true}, settings_), settings_.airfoil_db_path());
    EXPECT_THAT(tree_of(settings_.database_dir()), ElementsAre("airfoil.db", "d4E5f6.airfoil.db.tmp", "notes.tmp"));
}

TEST_F(AirfoilDbTest, QuestionErrorOnTheConsoleReachesTheCaller) {
    prompter_->unavailable = true;  // console has no input
    // The window prompter is unavailable, so the question falls back to the console, where the end
    // of input throws. The error must pass through ensure_airfoil_db and not be turned into a
    // "no".
    EXPECT_THROW(ensure_airfoil_db({}, settings_), std::runtime_error);
    // The printed question proves that the exception came from the console fallback and not from
    // an earlier step.
    EXPECT_EQ(console_out_.str(), "The local airfoil database is missing.\nDownload it now to:\n" +
                                      settings_.airfoil_db_path().string() + " [y/N]: ");
}

using AssetEntryTest = AirfoilDbTest;

TEST_F(AssetEntryTest, NothingRequestedOnlyCreatesTheFolders) {
    // refresh_airfoil_db has no effect when the database is not included. The folders are created
    // all the same.
    const AssetResults results = ensure_runtime_assets(
        {.include_airfoil_db = false, .include_xfoil = false, .refresh_airfoil_db = true}, settings_);
    EXPECT_FALSE(results.has_airfoil_db);
    EXPECT_FALSE(results.has_xfoil);
    EXPECT_THAT(tree_of(settings_.repo_root), ElementsAre("database", "xfoil"));
    EXPECT_THAT(prompter_->calls, IsEmpty());
}

TEST_F(AssetEntryTest, EachRequestedPartHasItsEntryAndTheDatabaseComesFirst) {
    prompter_->answers = {false, false};
    const AssetResults both = ensure_runtime_assets({}, settings_);
    // The has_ flags tell "not requested" from "requested without result": here both parts were
    // asked for and declined, so the flags are true and the paths nullopt.
    EXPECT_TRUE(both.has_airfoil_db);
    EXPECT_EQ(both.airfoil_db, std::nullopt);
    EXPECT_TRUE(both.has_xfoil);
    EXPECT_EQ(both.xfoil, std::nullopt);
    ASSERT_EQ(prompter_->calls.size(), 2u);
    EXPECT_EQ(prompter_->calls[0].title, "Install airfoil database");
    EXPECT_EQ(prompter_->calls[1].title, "Install XFOIL");

    // With the database present the next call has nothing to ask. The total of three calls below
    // is therefore the two questions above plus one for XFOIL.
    put_old_database();
    const AssetResults db_only = ensure_runtime_assets({.include_xfoil = false}, settings_);
    EXPECT_TRUE(db_only.has_airfoil_db);
    EXPECT_EQ(db_only.airfoil_db, settings_.airfoil_db_path());
    EXPECT_FALSE(db_only.has_xfoil);

    prompter_->answers = {false};
    const AssetResults xfoil_only = ensure_runtime_assets({.include_airfoil_db = false}, settings_);
    EXPECT_FALSE(xfoil_only.has_airfoil_db);
    EXPECT_TRUE(xfoil_only.has_xfoil);
    EXPECT_EQ(prompter_->calls.size(), 3u);
    EXPECT_EQ(server_.total_hits(), 0);
}

}  // namespace
}  // namespace fw::testing
