// XFOIL provisioning: archives, the system's copy, the download and pruning.
#include "setup_test_support.hpp"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace fw::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const std::string exe_bytes = std::string(
    "\x7f"
    "ELF fake xfoil\0\x01\x02",
    19);

std::string sha256_of(const std::string& content, const fs::path& scratch) {
    write_file(scratch / "digest-input", content);
    const std::string digest = file_sha256_hex(scratch / "digest-input");
    fs::remove(scratch / "digest-input");
    return digest;
}

fs::perms permissions_of(const fs::path& file) {
    return fs::status(file).permissions();
}

class XfoilTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        settings_.xfoil_zip_url = server_.url("/XFOIL6.99.zip");
        fs::create_directories(settings_.xfoil_dir());
    }
    // Serves an archive with the right digest.
    std::string serve_archive(const std::vector<ZipEntry>& entries) {
        write_zip(scratch_ / "served.zip", entries);
        const std::string bytes = read_file(scratch_ / "served.zip");
        server_.route("/XFOIL6.99.zip", {.body = bytes});
        settings_.xfoil_zip_sha256 = sha256_of(bytes, scratch_);
        return bytes;
    }
    void expect_installed(const std::string& bytes) {
        EXPECT_THAT(tree_of(settings_.xfoil_dir()), ElementsAre("xfoil"));
        EXPECT_EQ(read_file(settings_.xfoil_exe_path()), bytes);
        EXPECT_EQ(permissions_of(settings_.xfoil_exe_path()), fs::perms(0755));
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> result;
        for (const auto& call : prompter_->calls)
            if (call.kind == "error") result.push_back(call.title + "|" + call.message);
        return result;
    }

    LocalHttpServer server_;
};

TEST_F(XfoilTest, ExistingExecutableIsKeptAndEverythingElsePruned) {
    write_file(settings_.xfoil_exe_path(), "existing");
    write_zip(settings_.xfoil_local_zip_path(), {{"xfoil", "from zip"}});
    write_file(settings_.xfoil_dir() / "notes.txt", "text");
    write_file(settings_.xfoil_dir() / "sub" / "deeper" / "file.dat", "data");
    fs::create_directories(settings_.xfoil_dir() / "empty");
    // A link to a folder outside: the link goes, the folder it points to stays whole.
    write_file(scratch_ / "outside" / "keep.txt", "keep");
    fs::create_directory_symlink(scratch_ / "outside", settings_.xfoil_dir() / "link");

    EXPECT_EQ(ensure_xfoil({}, settings_), settings_.xfoil_exe_path());
    EXPECT_THAT(tree_of(settings_.xfoil_dir()), ElementsAre("xfoil"));
    EXPECT_EQ(read_file(settings_.xfoil_exe_path()), "existing");
    EXPECT_EQ(read_file(scratch_ / "outside" / "keep.txt"), "keep");
    EXPECT_THAT(prompter_->calls, IsEmpty());
    EXPECT_EQ(server_.total_hits(), 0);
}

TEST_F(XfoilTest, LocalArchiveIsExtractedInstalledAndRemoved) {
    write_zip(settings_.xfoil_local_zip_path(), {{"XFOIL6.99/readme.txt", "read me"},
                                                 {"XFOIL6.99/bin/xfoil", exe_bytes},
                                                 {"XFOIL6.99/bin/pplot", "other program"}});
    EXPECT_EQ(ensure_xfoil({}, settings_), settings_.xfoil_exe_path());
    expect_installed(exe_bytes);
    EXPECT_THAT(prompter_->calls, IsEmpty());
    EXPECT_EQ(server_.total_hits(), 0);
}

TEST_F(XfoilTest, TopLevelExecutableInTheArchiveIsInstalledRunnable) {
    write_zip(settings_.xfoil_local_zip_path(), {{"xfoil", exe_bytes}, {"readme.txt", "read me"}});
    EXPECT_EQ(ensure_xfoil({}, settings_), settings_.xfoil_exe_path());
    expect_installed(exe_bytes);
    EXPECT_THAT(prompter_->calls, IsEmpty());
}

TEST_F(XfoilTest, ArchiveFoldersNamedLikeTheExecutableDoNotBlockIt) {
    // Top level "xfoil" is a folder here, so the executable cannot be extracted to its place.
    write_zip(settings_.xfoil_local_zip_path(), {{"xfoil/", "", ZipEntry::Kind::folder}, {"xfoil/xfoil", exe_bytes}});
    EXPECT_EQ(ensure_xfoil({}, settings_), settings_.xfoil_exe_path());
    expect_installed(exe_bytes);
}

TEST_F(XfoilTest, BrokenLocalArchiveIsPassedOverSilently) {
    write_file(settings_.xfoil_local_zip_path(), "this is not a zip archive");
    prompter_->answers = {false};
    EXPECT_EQ(ensure_xfoil({}, settings_), std::nullopt);
    ASSERT_EQ(prompter_->calls.size(), 1u);
    EXPECT_EQ(prompter_->calls[0].title, "Install XFOIL");
    EXPECT_EQ(prompter_->calls[0].message,
              "XFOIL is missing.\nDownload and extract it now to:\n" + settings_.xfoil_dir().string());
    EXPECT_EQ(read_file(settings_.xfoil_local_zip_path()), "this is not a zip archive");
    EXPECT_EQ(server_.total_hits(), 0);
}

TEST_F(XfoilTest, SearchOrderIsFixedWhateverTheArchiveOrder) {
    struct Case {
        std::vector<std::string> paths;  // archive order; each file holds its own path
        std::string chosen;
    };
    const std::vector<Case> cases = {
        {{"b/c/d/xfoil", "a/xfoil"}, "a/xfoil"},
        {{"b/xfoil", "a/c/d/xfoil"}, "a/c/d/xfoil"},  // the first subfolder is searched completely first
        {{"m/a/xfoil", "m/xfoil"}, "m/xfoil"},        // a folder's files before its subfolders
        {{"sub/xfoil", "xfoil"}, "xfoil"},
        {{"Xfoil", "XFOIL", "x/xfoil.exe"}, ""},  // names match exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const fs::path folder = scratch_ / "search";
        fs::remove_all(folder);
        std::vector<ZipEntry> entries;
        for (const auto& path : c.paths) entries.push_back({path, path});
        write_zip(scratch_ / "search.zip", entries);
        extract_zip_archive(scratch_ / "search.zip", folder);
        const auto found = find_xfoil_executable(folder);
        EXPECT_EQ(found ? found->lexically_relative(folder).generic_string() : "", c.chosen);
    }
}

TEST_F(XfoilTest, TwoMatchesInstallTheFirstAndPruneTheOther) {
    write_zip(settings_.xfoil_local_zip_path(), {{"later/two/levels/xfoil", "deeper one"}, {"first/xfoil", exe_bytes}});
    EXPECT_EQ(ensure_xfoil({}, settings_), settings_.xfoil_exe_path());
    expect_installed(exe_bytes);
}

TEST_F(XfoilTest, HostileEntryNamesStayInsideTheFolder) {
    const fs::path folder = scratch_ / "box" / "inside";
    fs::create_directories(folder);
    write_zip(scratch_ / "hostile.zip", {{"../escape.txt", "1"},
                                         {"/abs/evil.txt", "2"},
                                         {"C:\\drive\\win.txt", "3"},
                                         {"sub/../../up.txt", "4"},
                                         {"./dot/./file.txt", "5"},
                                         {"link", "/etc/passwd", ZipEntry::Kind::symlink},
                                         {"../", "", ZipEntry::Kind::folder}});
    extract_zip_archive(scratch_ / "hostile.zip", folder);
    EXPECT_THAT(tree_of(scratch_ / "box"), ElementsAre("inside", "inside/abs", "inside/abs/evil.txt", "inside/dot",
                                                       "inside/dot/file.txt", "inside/drive", "inside/drive/win.txt",
                                                       "inside/escape.txt", "inside/sub", "inside/sub/up.txt"));
    EXPECT_EQ(read_file(folder / "escape.txt"), "1");
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "link")));
}

TEST_F(XfoilTest, ExtractionRefusesToWriteThroughALinkedFolder) {
    const fs::path folder = scratch_ / "inside";
    fs::create_directories(folder);
    fs::create_directories(scratch_ / "outside");
    fs::create_directory_symlink(scratch_ / "outside", folder / "linked");
    write_zip(scratch_ / "through.zip", {{"linked/planted.txt", "x"}});
    EXPECT_THROW(extract_zip_archive(scratch_ / "through.zip", folder), std::runtime_error);
    EXPECT_THAT(tree_of(scratch_ / "outside"), IsEmpty());
}

TEST_F(XfoilTest, SystemExecutableIsCopiedInWithoutAskingOrDownloading) {
    settings_.system_xfoil = "xfoil";  // looked up on PATH
    if (!fs::exists("/usr/bin/xfoil")) GTEST_SKIP() << "the xfoil package is not installed";
    const auto result = ensure_xfoil({}, settings_);
    ASSERT_EQ(result, settings_.xfoil_exe_path());
    EXPECT_THAT(tree_of(settings_.xfoil_dir()), ElementsAre("xfoil"));
    EXPECT_EQ(read_file(*result), read_file("/usr/bin/xfoil"));
    EXPECT_EQ(permissions_of(*result), fs::perms(0755));
    EXPECT_THAT(prompter_->calls, IsEmpty());
    EXPECT_EQ(server_.total_hits(), 0);
}

// Looks the system's XFOIL up on a PATH made of the given elements, from a working folder that
// holds an executable "xfoil" of its own in "." and in "bin".
TEST_F(XfoilTest, SystemExecutableIsTakenOnlyFromAbsolutePathFolders) {
    const fs::path work = scratch_ / "work";
    const fs::path system_bin = scratch_ / "system" / "bin";
    for (const fs::path& folder : {work, work / "bin", system_bin}) {
        write_file(folder / "xfoil", "#!/bin/sh\n# " + folder.string() + "\n");
        fs::permissions(folder / "xfoil", fs::perms(0755));
    }
    struct Case {
        std::string path;
        bool installed;
    };
    const std::vector<Case> cases = {
        {system_bin.string(), true},
        {"bin:" + system_bin.string(), true},  // the relative element is passed over
        {".", false},
        {"bin", false},
        {":", false},
    };
    // PATH and the working folder belong to the whole process: put back even when an assertion ends the test.
    struct Restore {
        std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
        fs::path cwd = fs::current_path();
        ~Restore() {
            ::setenv("PATH", path.c_str(), 1);
            fs::current_path(cwd);
        }
    } restore;
    fs::current_path(work);
    settings_.system_xfoil = "xfoil";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        fs::remove_all(settings_.xfoil_dir());
        prompter_->calls.clear();
        prompter_->answers = {false};
        ::setenv("PATH", c.path.c_str(), 1);
        const auto result = ensure_xfoil({}, settings_);
        if (c.installed) {
            EXPECT_EQ(result, settings_.xfoil_exe_path());
            expect_installed(read_file(system_bin / "xfoil"));
            EXPECT_THAT(prompter_->calls, IsEmpty());
        } else {
            EXPECT_EQ(result, std::nullopt);
            EXPECT_THAT(tree_of(settings_.xfoil_dir()), IsEmpty());
            ASSERT_EQ(prompter_->calls.size(), 1u);
            EXPECT_EQ(prompter_->calls[0].title, "Install XFOIL");
        }
    }
}

TEST_F(XfoilTest, DownloadIsCheckedExtractedAndInstalled) {
    serve_archive({{"pkg/bin/xfoil", exe_bytes}, {"pkg/doc.txt", "doc"}});
    EXPECT_EQ(ensure_xfoil({.assume_yes = true}, settings_), settings_.xfoil_exe_path());
    expect_installed(exe_bytes);
    EXPECT_THAT(prompter_->calls, IsEmpty());
    EXPECT_THAT(tree_of(settings_.temp_root), IsEmpty());

    // Once installed, later calls neither ask nor download.
    EXPECT_EQ(ensure_xfoil({}, settings_), settings_.xfoil_exe_path());
    EXPECT_EQ(server_.hits("/XFOIL6.99.zip"), 1);
}

TEST_F(XfoilTest, DeclinedDownloadFetchesNothing) {
    serve_archive({{"xfoil", exe_bytes}});
    prompter_->answers = {false};
    EXPECT_EQ(ensure_xfoil({}, settings_), std::nullopt);
    EXPECT_EQ(server_.total_hits(), 0);
    EXPECT_THAT(tree_of(settings_.xfoil_dir()), IsEmpty());
}

TEST_F(XfoilTest, FailedDownloadIsReportedAndExtractsNothing) {
    struct Case {
        std::string name;
        HttpRoute response;
        bool matching_digest;
    };
    write_zip(scratch_ / "good.zip", {{"xfoil", exe_bytes}});
    const std::string good = read_file(scratch_ / "good.zip");
    const std::vector<Case> cases = {
        {"digest mismatch", {.body = good}, false},
        {"error status", {.status = 404}, true},
        {"body cut short", {.body = good, .mode = HttpRoute::Mode::cut_short}, true},
        {"not a zip archive", {.body = "<html>oops</html>"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.route("/XFOIL6.99.zip", c.response);
        settings_.xfoil_zip_sha256 = sha256_of(c.matching_digest ? c.response.body : good + "changed", scratch_);
        prompter_->calls.clear();
        EXPECT_EQ(ensure_xfoil({.assume_yes = true}, settings_), std::nullopt);
        const auto reported = errors();
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_THAT(reported[0], StartsWith("Download failed|Unable to download or extract XFOIL.\n\n"));
        EXPECT_THAT(tree_of(settings_.xfoil_dir()), IsEmpty());
        EXPECT_THAT(tree_of(settings_.temp_root), IsEmpty());
    }
}

TEST_F(XfoilTest, DownloadFolderThatCannotBeMadeIsAFailedDownload) {
    serve_archive({{"xfoil", exe_bytes}});
    settings_.temp_root = scratch_ / "no-such-folder";
    EXPECT_EQ(ensure_xfoil({.assume_yes = true}, settings_), std::nullopt);
    const auto reported = errors();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_THAT(reported[0], StartsWith("Download failed|Unable to download or extract XFOIL.\n\n"));
    EXPECT_EQ(server_.total_hits(), 0);
    EXPECT_THAT(tree_of(settings_.xfoil_dir()), IsEmpty());
}

TEST_F(XfoilTest, DownloadWithoutTheExecutableIsReportedAndKeepsItsFiles) {
    serve_archive({{"docs/readme.txt", "no program here"}});
    EXPECT_EQ(ensure_xfoil({.assume_yes = true}, settings_), std::nullopt);
    const auto reported = errors();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_THAT(reported[0], StartsWith("Install failed|XFOIL was downloaded but xfoil was not found under:\n"));
    EXPECT_THAT(reported[0], EndsWith("\n" + settings_.xfoil_dir().string()));
    EXPECT_THAT(tree_of(settings_.xfoil_dir()), ElementsAre("docs", "docs/readme.txt"));
}

}  // namespace
}  // namespace fw::testing
