// The built program's setup subcommand, run as a process, with the database endpoint taken from
// the environment and served by a local HTTP server.
#include "../../foilwright/e2e_support.hpp"
#include "setup_test_support.hpp"

#include "core/setup_libraries.hpp"

#include <gmock/gmock.h>

namespace fw::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class SetupProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        write_sqlite_database(folder_.root() / "release.db", "mirror release");
        release_ = read_file(folder_.root() / "release.db");
        server_.route("/mirror/airfoil.db", {.body = release_});
    }
    RunResult setup_with_mirror(const std::vector<std::pair<std::string, std::string>>& env = {}) const {
        std::vector<std::pair<std::string, std::string>> all{
            {kAirfoilDbUrlVariable, server_.url("/mirror/airfoil.db")}};
        all.insert(all.end(), env.begin(), env.end());
        return folder_.run({"setup", "--yes", "--skip-packages", "--skip-xfoil"}, "", all);
    }
    fs::path db() const { return folder_.prog() / "database" / "airfoil.db"; }

    ProgramFolder folder_{"setup_process"};
    LocalHttpServer server_;
    std::string release_;
};

TEST_F(SetupProcessTest, DatabaseComesFromTheAddressTheEnvironmentNames) {
    const auto r = setup_with_mirror();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Setup completed.\nairfoil.db: " + db().string() + "\n");
    EXPECT_EQ(server_.hits("/mirror/airfoil.db"), 1);
    EXPECT_EQ(read_file(db()), release_);
}

TEST_F(SetupProcessTest, DatabaseOfAnotherSchemaLeavesTheOldOneAndEndsWithOne) {
    write_sqlite_file(folder_.root() / "other.db", "CREATE TABLE release(marker TEXT);");
    server_.route("/mirror/airfoil.db", {.body = read_file(folder_.root() / "other.db")});
    write_text(db(), "old database");
    const auto r = setup_with_mirror();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, HasSubstr("Download failed: Unable to download airfoil.db.\n\nDatabase has no table airfoils."));
    EXPECT_EQ(slurp(db()), "old database");
    EXPECT_EQ(server_.hits("/mirror/airfoil.db"), 1);
}

// libcurl is loaded for the first download only: a copy that cannot be loaded (here a file of its
// name that is no library, found first) fails the download with the loader's reason instead of
// keeping the program from starting at all.
TEST_F(SetupProcessTest, ALibcurlThatCannotBeLoadedFailsTheDownloadWithTheLoadersReason) {
    const fs::path libraries = folder_.root() / "libraries";
    write_text(libraries / curl_library_file(), "not a library");
    const auto r = setup_with_mirror({{"LD_LIBRARY_PATH", libraries.string()}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, HasSubstr("Download failed: Unable to download airfoil.db.\n\nDownloading needs the library " +
                                 curl_library_file() +
                                 ", which cannot be loaded: " + (libraries / curl_library_file()).string() + ": "));
    EXPECT_EQ(server_.hits("/mirror/airfoil.db"), 0);
    EXPECT_FALSE(fs::exists(db()));
}

}  // namespace
}  // namespace fw::testing
