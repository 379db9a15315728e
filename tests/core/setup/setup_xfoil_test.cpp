// XFOIL provisioning: the local archive, the system's copy, the distribution's package and pruning.
#include "setup_test_support.hpp"
#include "support/test_support.hpp"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace fw::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The literal is split after "\x7f" because a hex escape takes every hex digit that follows, and
// the E of "ELF" is one. The explicit length keeps the bytes behind the embedded NUL, where a
// plain C string would stop: 1 + 14 + 3 bytes are written out, and the literal's own terminator
// makes 19. A copy that treats the content as text would therefore fail the comparison.
const std::string exe_bytes = std::string(
    "\x7f"
    "ELF fake xfoil\0\x01\x02",
    19);

// Follows symbolic links, so for a link this reports the target's permissions; a test that must
// rule out a link has to ask for that separately.
fs::perms permissions_of(const fs::path& file) {
    return fs::status(file).permissions();
}

// Gives each test an existing, empty XFOIL folder, plus helpers that stand in for the
// distribution's package installer with a shell script.
class XfoilTest : public SetupTest {
protected:
    // The base runs first because the folder's path comes from the settings it prepares.
    void SetUp() override {
        SetupTest::SetUp();
        fs::create_directories(settings_.xfoil_dir());
    }
    // The listing must hold exactly one entry, so this also proves that the archive, temporaries
    // and extracted companions are gone. The mode is compared exactly: 0755, not merely
    // executable.
    void expect_installed(const std::string& bytes) {
        EXPECT_THAT(tree_of(settings_.xfoil_dir()), ElementsAre("xfoil"));
        EXPECT_EQ(read_file(settings_.xfoil_exe_path()), bytes);
        EXPECT_EQ(permissions_of(settings_.xfoil_exe_path()), fs::perms(0755));
    }
    // Leaves the questions out and joins each error as "title|message", so one string comparison
    // covers both parts.
    std::vector<std::string> errors() const {
        std::vector<std::string> result;
        for (const auto& call : prompter_->calls)
            if (call.kind == "error") result.push_back(call.title + "|" + call.message);
        return result;
    }
    // The system's XFOIL that the package installer puts in place.
    fs::path system_xfoil() const { return scratch_ / "system" / "xfoil"; }
    // A package installer running `script`, with the system's XFOIL looked for where it puts it.
    void use_package_installer(const std::string& script) {
        // A full path here, unlike the tests that set a bare name to have it searched on PATH.
        settings_.system_xfoil = system_xfoil().string();
        // With `sh -c`, the first word after the script becomes $0. The closing "sh" fills that
        // place, so whatever setup appends starts at $1 and shows up whole in "$@".
        settings_.installer_command = {"sh", "-c", script, "sh"};
        // The script's redirection creates a file but no folders, so the parent has to exist
        // beforehand.
        fs::create_directories(system_xfoil().parent_path());
    }
    // Installs an executable XFOIL and notes its arguments.
    std::string installer_puts_xfoil() const {
        const std::string exe = system_xfoil().string();
        // The steps are chained with &&, so the arguments are noted only after the executable is
        // in place and runnable. The noted file doubles as evidence that the installer ran at all.
        return "printf '#!/bin/sh\\n# from the package\\n' > '" + exe + "' && chmod 755 '" + exe +
               "' && echo \"$@\" > '" + (scratch_ / "installer-args").string() + "'";
    }
};

TEST_F(XfoilTest, ExistingExecutableIsKeptAndEverythingElsePruned) {
    write_file(settings_.xfoil_exe_path(), "existing");
    // Holds different bytes from the file on disk, so an installation over the existing executable
    // would show in its content.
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
}

TEST_F(XfoilTest, LocalArchiveExecutableIsInstalledAndTheArchiveRemoved) {
    // The wanted file sits two folders deep between two others; neither the folders nor the
    // companions may remain afterwards.
    write_zip(settings_.xfoil_local_zip_path(), {{"XFOIL6.99/readme.txt", "read me"},
                                                 {"XFOIL6.99/bin/xfoil", exe_bytes},
                                                 {"XFOIL6.99/bin/pplot", "other program"}});
    EXPECT_EQ(ensure_xfoil({}, settings_), settings_.xfoil_exe_path());
    expect_installed(exe_bytes);
    EXPECT_THAT(prompter_->calls, IsEmpty());
}

TEST_F(XfoilTest, TopLevelExecutableInTheArchiveIsInstalledRunnable) {
    write_zip(settings_.xfoil_local_zip_path(), {{"xfoil", exe_bytes}, {"readme.txt", "read me"}});
    EXPECT_EQ(ensure_xfoil({}, settings_), settings_.xfoil_exe_path());
    expect_installed(exe_bytes);
    EXPECT_THAT(prompter_->calls, IsEmpty());
}

TEST_F(XfoilTest, FoldersNamedLikeTheExecutableDoNotBlockIt) {
    // In the archive and on disk, "xfoil" is a folder here.
    write_file(settings_.xfoil_dir() / "xfoil" / "old.txt", "left over");
    // The entry "xfoil/" matches the wanted name but is a folder, so the search has to go on into
    // it and take "xfoil/xfoil". On disk, the old folder has to make way before a file can bear
    // its name.
    write_zip(settings_.xfoil_local_zip_path(), {{"xfoil/", "", ZipEntry::Kind::folder}, {"xfoil/xfoil", exe_bytes}});
    EXPECT_EQ(ensure_xfoil({}, settings_), settings_.xfoil_exe_path());
    expect_installed(exe_bytes);
}

TEST_F(XfoilTest, BrokenLocalArchiveIsPassedOverSilently) {
    write_file(settings_.xfoil_local_zip_path(), "this is not a zip archive");
    // With the archive unusable and no system copy, setup gets as far as the question; declining
    // ends the run there.
    prompter_->answers = {false};
    EXPECT_EQ(ensure_xfoil({}, settings_), std::nullopt);
    ASSERT_EQ(prompter_->calls.size(), 1u);
    EXPECT_EQ(prompter_->calls[0].title, "Install XFOIL");
    EXPECT_EQ(prompter_->calls[0].message,
              "XFOIL is missing.\nDownload and extract it now to:\n" + settings_.xfoil_dir().string());
    // Nothing was installed, so nothing is pruned: the unusable archive stays as it was.
    EXPECT_EQ(read_file(settings_.xfoil_local_zip_path()), "this is not a zip archive");
}

TEST_F(XfoilTest, ArchiveEntryIsChosenInTheSearchOrderWhateverTheArchiveOrder) {
    struct Case {
        std::vector<std::string> paths;  // archive order; each file holds its own path
        std::string chosen;
    };
    // The expected order is a folder's own files first, then its subfolders by name, each searched
    // to the bottom before the next. For {"b/xfoil", "a/c/d/xfoil"} the folder a comes before b,
    // so the deeper file wins although the archive lists the other first.
    const std::vector<Case> cases = {
        {{"b/c/d/xfoil", "a/xfoil"}, "a/xfoil"},
        {{"b/xfoil", "a/c/d/xfoil"}, "a/c/d/xfoil"},  // the first subfolder is searched completely first
        {{"m/a/xfoil", "m/xfoil"}, "m/xfoil"},        // a folder's files before its subfolders
        {{"sub/xfoil", "xfoil"}, "xfoil"},
        {{"later/two/levels/xfoil", "first/xfoil"}, "first/xfoil"},
        {{"../../xfoil"}, "../../xfoil"},         // confined: it lands at the top of the folder
        {{"Xfoil", "XFOIL", "x/xfoil.exe"}, ""},  // names match exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // An executable left by the previous case would count as existing and be kept, and the new
        // archive would never be looked into.
        fs::remove_all(settings_.xfoil_dir());
        fs::create_directories(settings_.xfoil_dir());
        std::vector<ZipEntry> entries;
        // Name and content are the same string, so the installed bytes tell which entry was
        // chosen.
        for (const auto& path : c.paths) entries.push_back({path, path});
        write_zip(settings_.xfoil_local_zip_path(), entries);
        // Assigned rather than appended: cases that install leave their answer unused, and it must
        // not pile up. Only the last case, where no name matches, needs it.
        prompter_->answers = {false};
        const auto result = ensure_xfoil({}, settings_);
        if (c.chosen.empty()) {
            EXPECT_EQ(result, std::nullopt);
            EXPECT_THAT(tree_of(settings_.xfoil_dir()), ElementsAre("XFOIL6.99.zip")) << "nothing is extracted";
        } else {
            expect_installed(c.chosen);
        }
    }
    EXPECT_FALSE(fs::exists(settings_.repo_root / "xfoil.exe"));
    EXPECT_FALSE(fs::exists(scratch_ / "xfoil"));
}

TEST_F(XfoilTest, EmptyOversizedAndLinkedEntriesAreNotInstalled) {
    // The limit is inclusive: 1000 bytes are installed, 1001 are refused.
    settings_.xfoil_max_bytes = 1000;
    struct Case {
        std::string name;
        ZipEntry entry;
        bool installed;
    };
    const std::vector<Case> cases = {
        {"empty", {"bin/xfoil", ""}, false},
        {"over the limit", {"bin/xfoil", std::string(1001, 'x')}, false},
        {"a link", {"xfoil", "/bin/sh", ZipEntry::Kind::symlink}, false},
        {"at the limit", {"bin/xfoil", std::string(1000, 'x')}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(settings_.xfoil_dir());
        fs::create_directories(settings_.xfoil_dir());
        write_zip(settings_.xfoil_local_zip_path(), {c.entry});
        // Emptied for each case, since the count of one further down must cover this run alone.
        prompter_->calls.clear();
        prompter_->answers = {false};
        const auto result = ensure_xfoil({}, settings_);
        if (c.installed) {
            expect_installed(c.entry.content);
        } else {
            EXPECT_EQ(result, std::nullopt);
            // The refused entry leaves no partial file or link behind, and the archive is kept.
            EXPECT_THAT(tree_of(settings_.xfoil_dir()), ElementsAre("XFOIL6.99.zip"));
            EXPECT_EQ(prompter_->calls.size(), 1u) << "passed over to the question";
        }
    }
}

TEST_F(XfoilTest, LinkInTheWayIsReplacedNotFollowed) {
    // A dangling link and a link to a file outside stand where the executable goes.
    write_file(scratch_ / "outside" / "victim", "keep");
    // The first target does not exist, so writing through the link would create "planted"; the
    // second exists, so writing through it would overwrite "victim".
    for (const fs::path& target : {scratch_ / "outside" / "planted", scratch_ / "outside" / "victim"}) {
        SCOPED_TRACE(target);
        fs::remove_all(settings_.xfoil_dir());
        fs::create_directories(settings_.xfoil_dir());
        fs::create_symlink(target, settings_.xfoil_exe_path());
        write_zip(settings_.xfoil_local_zip_path(), {{"bin/xfoil", exe_bytes}});
        // Determined before the run, because a write through the link would create the target and
        // change the answer.
        const bool dangling = !fs::exists(target);
        const auto result = ensure_xfoil({}, settings_);
        EXPECT_EQ(result, settings_.xfoil_exe_path());
        if (dangling) {
            // Needed besides the next check, whose permission test follows links and would accept
            // a link to a suitable file. For a link whose target exists, only the returned path
            // and the untouched outside folder are required.
            EXPECT_FALSE(fs::is_symlink(settings_.xfoil_exe_path()));
            expect_installed(exe_bytes);
        }
        // The list would also contain "planted" if the dangling link had been followed.
        EXPECT_THAT(tree_of(scratch_ / "outside"), ElementsAre("victim"));
        EXPECT_EQ(read_file(scratch_ / "outside" / "victim"), "keep");
    }
}

TEST_F(XfoilTest, LinkedXfoilFolderIsRefusedAndNothingOutsideIsDeleted) {
    const fs::path outside = scratch_ / "elsewhere";
    // Seen through the link, this looks like an executable already in place, so the refusal has to
    // come before the usual shortcut for an existing one.
    write_file(outside / "xfoil", exe_bytes);
    write_file(outside / "precious.txt", "keep");
    write_file(outside / "sub" / "data.bin", "keep too");
    // The real folder from SetUp has to go first, or the link could not take its name.
    fs::remove_all(settings_.xfoil_dir());
    fs::create_directory_symlink(outside, settings_.xfoil_dir());
    const std::string message = "The XFOIL folder is a symbolic link; nothing is installed or deleted through it: " +
                                settings_.xfoil_dir().string();
    expect_error<std::runtime_error>([&] { ensure_xfoil({}, settings_); }, message);
    // Pruning is called directly as well, because it deletes files and must refuse by itself,
    // without relying on the check made during provisioning.
    expect_error<std::runtime_error>([&] { prune_xfoil_directory(settings_.xfoil_exe_path(), settings_); }, message);
    EXPECT_THAT(tree_of(outside), ElementsAre("precious.txt", "sub", "sub/data.bin", "xfoil"));
    EXPECT_THAT(prompter_->calls, IsEmpty());
}

TEST_F(XfoilTest, SecondSetupWaitsForTheFirstAndFindsTheExecutableInPlace) {
    // This test plays the first setup: it holds the program folder's lock while it installs.
    const int lock = ::open(settings_.lock_path().c_str(), O_RDWR | O_CREAT, 0644);
    // These assertions come before the thread starts: leaving the test with a thread still
    // joinable would terminate the whole program.
    ASSERT_GE(lock, 0);
    // flock locks belong to the open file description, so a separate open of the same file
    // conflicts even within one process. That lets two threads play two setups.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    std::optional<fs::path> result;
    std::thread second([&] { result = ensure_xfoil({}, settings_); });
    // Gives the second setup time to reach the lock. One that did not wait would find no
    // executable during this pause and go on to the question.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Written before the descriptor is closed, since closing it releases the lock and lets the
    // second setup look.
    write_file(settings_.xfoil_exe_path(), exe_bytes);
    ::close(lock);
    // Joining comes before `result` is read, because the other thread writes it without any other
    // synchronisation.
    second.join();
    EXPECT_EQ(result, settings_.xfoil_exe_path());
    EXPECT_THAT(prompter_->calls, IsEmpty());
}

TEST_F(XfoilTest, StaleTemporariesOfAKilledRunAreRemoved) {
    write_old_file(settings_.xfoil_dir() / ".xfoil.fwtmp.a1B2c3", "partial");
    // Just written, so its age marks it as possibly in use; only the hour-old temporary of the
    // same name pattern may go.
    write_file(settings_.xfoil_dir() / ".xfoil.fwtmp.d4E5f6", "another run's, still going");
    write_old_file(settings_.xfoil_dir() / "notes.txt", "not ours");
    prompter_->answers = {false};
    EXPECT_EQ(ensure_xfoil({}, settings_), std::nullopt);
    // "notes.txt" is old too but does not have a temporary's name. It also escapes pruning, as no
    // executable was installed.
    EXPECT_THAT(tree_of(settings_.xfoil_dir()), ElementsAre(".xfoil.fwtmp.d4E5f6", "notes.txt"));
}

TEST_F(XfoilTest, SystemExecutableIsCopiedInWithoutAsking) {
    settings_.system_xfoil = "xfoil";  // looked up on PATH
    if (!fs::exists("/usr/bin/xfoil")) GTEST_SKIP() << "the xfoil package is not installed";
    const auto result = ensure_xfoil({}, settings_);
    // Asserted, not just expected, because the lines below dereference the result.
    ASSERT_EQ(result, settings_.xfoil_exe_path());
    EXPECT_THAT(tree_of(settings_.xfoil_dir()), ElementsAre("xfoil"));
    EXPECT_EQ(read_file(*result), read_file("/usr/bin/xfoil"));
    EXPECT_EQ(permissions_of(*result), fs::perms(0755));
    EXPECT_THAT(prompter_->calls, IsEmpty());
}

// Looks the system's XFOIL up on a PATH made of the given elements, from a working folder that
// holds an executable "xfoil" of its own in "." and in "bin".
TEST_F(XfoilTest, SystemExecutableIsTakenOnlyFromAbsolutePathFolders) {
    const fs::path work = scratch_ / "work";
    const fs::path system_bin = scratch_ / "system" / "bin";
    for (const fs::path& folder : {work, work / "bin", system_bin}) {
        // Each script names its own folder, so the installed bytes reveal which of the three
        // copies was taken.
        write_file(folder / "xfoil", "#!/bin/sh\n# " + folder.string() + "\n");
        fs::permissions(folder / "xfoil", fs::perms(0755));
    }
    struct Case {
        std::string path;
        bool installed;
    };
    // An empty PATH element traditionally means the working folder, so ":" would find the copy in
    // `work`, just as "." would. All three relative forms must lead to the question instead.
    const std::vector<Case> cases = {
        {system_bin.string(), true},
        {"bin:" + system_bin.string(), true},  // the relative element is passed over
        {".", false},
        {"bin", false},
        {":", false},
    };
    // PATH and the working folder belong to the whole process: put back even when an assertion ends the test.
    struct Restore {
        // Copied into a string because later setenv calls may invalidate the pointer getenv
        // returns; the condition avoids building a string from null when PATH is unset.
        std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
        fs::path cwd = fs::current_path();
        ~Restore() {
            ::setenv("PATH", path.c_str(), 1);
            fs::current_path(cwd);
        }
    } restore;
    // Changed only after `restore` has recorded the previous folder.
    fs::current_path(work);
    settings_.system_xfoil = "xfoil";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Not created again, unlike in the other case tables, so the installing cases also cover a
        // missing XFOIL folder.
        fs::remove_all(settings_.xfoil_dir());
        prompter_->calls.clear();
        prompter_->answers = {false};
        ::setenv("PATH", c.path.c_str(), 1);
        const auto result = ensure_xfoil({}, settings_);
        if (c.installed) {
            EXPECT_EQ(result, settings_.xfoil_exe_path());
            // For "bin:" followed by the system folder, this fails if the copy in the relative
            // "bin" was taken, as its text names another folder.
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

TEST_F(XfoilTest, PackageIsInstalledAfterTheQuestionAndCopiedIn) {
    use_package_installer(installer_puts_xfoil());
    prompter_->answers = {true};
    EXPECT_EQ(ensure_xfoil({}, settings_), settings_.xfoil_exe_path());
    ASSERT_EQ(prompter_->calls.size(), 1u);
    EXPECT_EQ(prompter_->calls[0].title, "Install XFOIL");
    EXPECT_EQ(prompter_->calls[0].message,
              "XFOIL is missing.\nDownload and extract it now to:\n" + settings_.xfoil_dir().string());
    // Exactly one argument was appended to the configured command: the package name.
    EXPECT_EQ(read_file(scratch_ / "installer-args"), "xfoil\n");
    expect_installed("#!/bin/sh\n# from the package\n");

    // Once installed, later calls neither ask nor install.
    fs::remove(scratch_ / "installer-args");
    // The only scripted answer is used up and the note file was removed, so a second installer run
    // would show by the file coming back.
    EXPECT_EQ(ensure_xfoil({}, settings_), settings_.xfoil_exe_path());
    EXPECT_FALSE(fs::exists(scratch_ / "installer-args"));
}

TEST_F(XfoilTest, AssumeYesInstallsThePackageWithoutAsking) {
    use_package_installer(installer_puts_xfoil());
    // The scripted prompter has no answers here; the option alone has to carry the run past the
    // question.
    EXPECT_EQ(ensure_xfoil({.assume_yes = true}, settings_), settings_.xfoil_exe_path());
    EXPECT_THAT(prompter_->calls, IsEmpty());
    expect_installed("#!/bin/sh\n# from the package\n");
}

TEST_F(XfoilTest, DeclinedQuestionRunsNoInstaller) {
    use_package_installer(installer_puts_xfoil());
    prompter_->answers = {false};
    EXPECT_EQ(ensure_xfoil({}, settings_), std::nullopt);
    // The script would have written this file as its last step.
    EXPECT_FALSE(fs::exists(scratch_ / "installer-args"));
    EXPECT_THAT(tree_of(settings_.xfoil_dir()), IsEmpty());
}

TEST_F(XfoilTest, FailedPackageInstallationIsReported) {
    struct Case {
        std::string script;
        std::string error;
    };
    // A non-zero exit status reports a failed download. Status 0 alone is not taken as success:
    // the executable is looked for again, and its absence gives the second message.
    const std::vector<Case> cases = {
        {"exit 100",
         "Download failed|Unable to download or extract XFOIL.\n\nThe package installer could not install "
         "xfoil."},
        {"exit 0",
         "Install failed|XFOIL was downloaded but xfoil was not found under:\n" + settings_.xfoil_dir().string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        use_package_installer(c.script);
        prompter_->calls.clear();
        // No question is asked with this option, yet errors still go through the prompter, where
        // errors() finds them.
        EXPECT_EQ(ensure_xfoil({.assume_yes = true}, settings_), std::nullopt);
        EXPECT_THAT(errors(), ElementsAre(c.error));
        EXPECT_THAT(tree_of(settings_.xfoil_dir()), IsEmpty());
    }
}

}  // namespace
}  // namespace fw::testing
