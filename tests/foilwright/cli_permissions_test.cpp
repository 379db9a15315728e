// The built program run by an ordinary user: an export writes a file the user may write, also in a
// folder the user may not write, and refuses one the user may not write.
#include "e2e_support.hpp"
#include "support/unprivileged.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace fw::testing {
namespace {

// The program's command line, run as the user "nobody" when the test runs as root.
std::vector<std::string> as_ordinary_user(const ProgramFolder& folder, std::vector<std::string> args) {
    std::vector<std::string> argv;
    if (::geteuid() == 0) {
        const std::string id = std::to_string(kUnprivilegedId);
        argv = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
    }
    argv.push_back(folder.exe().string());
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

TEST(CliAsOrdinaryUser, ExportWritesWhatTheUserMayWriteAndRefusesTheRest) {
    ProgramFolder folder("permissions");
    open_to_everyone(folder.root());
    // Made here, as the program makes them at every start, where the user could not.
    std::filesystem::create_directories(folder.prog() / "database");
    std::filesystem::create_directories(folder.prog() / "xfoil");
    const struct {
        const char* what;
        mode_t folder_mode;
        mode_t file_mode;
        bool saved;
    } cases[] = {
        {"write-protected file", 0777, 0444, false},
        {"writable file in a folder the user may not write", 0755, 0666, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto target_folder = folder.root() / ("out" + std::to_string(c.folder_mode));
        const auto target = target_folder / "wing.pts";
        std::filesystem::create_directories(target_folder);
        write_text(target, "old");
        ASSERT_EQ(::chmod(target.c_str(), c.file_mode), 0);
        ASSERT_EQ(::chmod(target_folder.c_str(), c.folder_mode), 0);

        const RunResult r =
            run_tool(as_ordinary_user(folder, {"export", "2412", "-o", target.string()}), folder.root());
        if (c.saved) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, "Saved PTS file: " + target.string() + "\n");
            EXPECT_TRUE(slurp(target).starts_with("0.100000\t0\t0\n"));
        } else {
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find("foilwright: error: [Errno 13] Permission denied: '" + target.string() + "'\n"),
                      std::string::npos)
                << r.err;
            EXPECT_EQ(slurp(target), "old");
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target_folder), {}), 1);
    }
}

}  // namespace
}  // namespace fw::testing
