// Questions, error reports, the program folders and runtime package installation.
#include "setup_test_support.hpp"

#include <gmock/gmock.h>

#include <sstream>

namespace fw::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how setup asks yes/no questions, reports errors, creates its folders and runs the package
// installer. A question is settled by assume_yes first, then by the window prompter, and by the
// console when no window prompter is set or it cannot show anything. The console takes one line
// and agrees only if its first letter is y or Y, while the end of input throws. In the fixture
// tests prompter_ plays the window and records its calls, and string streams stand for the
// console, so a test can tell which way a question went. The package tests add a shell command
// that records its arguments in place of a real installer.
TEST(ConsolePrompterTest, JudgesAnswersByTheirFirstLetter) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"y", true}, {"Y", true},  {"yes", true}, {"  Yes \t", true}, {"yellow", true},
        {"", false}, {"n", false}, {"no", false}, {"ok", false},      {"x y", false},
    };
    for (const auto& [line, expected] : cases) {
        std::istringstream in(line + "\n");
        std::ostringstream out, err;
        ConsolePrompter console(in, out, err);
        EXPECT_EQ(console.ask_yes_no("Title", "Proceed?"), expected) << "answer '" << line << "'";
        EXPECT_EQ(out.str(), "Proceed? [y/N]: ");
        EXPECT_EQ(err.str(), "");
    }
}

TEST(ConsolePrompterTest, PrintsSeveralLinesUnchangedWithoutTheTitle) {
    std::istringstream in("y");  // a last line without a line end still counts
    std::ostringstream out, err;
    ConsolePrompter console(in, out, err);
    // The title is meant for a window; the console prints only the message and the answer hint.
    EXPECT_TRUE(console.ask_yes_no("Install", "First line.\nSecond line:\n/some/path"));
    EXPECT_EQ(out.str(), "First line.\nSecond line:\n/some/path [y/N]: ");
}

TEST(ConsolePrompterTest, EndOfInputIsAnErrorNotAnAnswer) {
    std::istringstream in("");
    std::ostringstream out, err;
    ConsolePrompter console(in, out, err);
    // Throwing lets a caller tell a console without input from a user who declined.
    EXPECT_THROW(console.ask_yes_no("Title", "Proceed?"), std::runtime_error);
}

TEST(ConsolePrompterTest, ErrorReportIsOneLineOnTheErrorStream) {
    std::istringstream in;
    std::ostringstream out, err;
    ConsolePrompter console(in, out, err);
    console.show_error("Download failed", "Unable to download airfoil.db.\n\nreason");
    // Title and message are joined by a colon and a space. Line breaks inside the message are
    // kept, and one is added at the end.
    EXPECT_EQ(err.str(), "Download failed: Unable to download airfoil.db.\n\nreason\n");
    EXPECT_EQ(out.str(), "");
}

using PromptTest = SetupTest;

TEST_F(PromptTest, AssumeYesShowsNothing) {
    // assume_yes is honoured before any prompter is consulted, so neither the window nor the
    // console sees the question.
    EXPECT_TRUE(prompt_yes_no("Title", "Question?", true, settings_));
    EXPECT_THAT(prompter_->calls, IsEmpty());
    EXPECT_EQ(console_out_.str(), "");
}

TEST_F(PromptTest, WindowPathAnswersWhenItWorks) {
    prompter_->answers = {true, false};
    EXPECT_TRUE(prompt_yes_no("Title", "First?", false, settings_));
    EXPECT_FALSE(prompt_yes_no("Title", "Second?", false, settings_));
    show_error("Oops", "Broken.", settings_);
    // The two questions and the error share one record, in the order they were made, so index 2 is
    // the error.
    ASSERT_EQ(prompter_->calls.size(), 3u);
    EXPECT_EQ(prompter_->calls[2].kind, "error");
    EXPECT_EQ(prompter_->calls[2].title, "Oops");
    EXPECT_EQ(console_out_.str() + console_err_.str(), "");
}

TEST_F(PromptTest, FallsBackToTheConsoleWhenNoWindowCanBeShown) {
    prompter_->unavailable = true;
    // The single input line serves the first question only, which is why the last question of this
    // test finds no input.
    console_in_.str("yes\n");
    EXPECT_TRUE(prompt_yes_no("Title", "Question?", false, settings_));
    EXPECT_EQ(console_out_.str(), "Question? [y/N]: ");
    show_error("Oops", "Broken.", settings_);
    EXPECT_EQ(console_err_.str(), "Oops: Broken.\n");
    // Without any window prompter the console is used directly.
    settings_.window_prompter = nullptr;
    EXPECT_THROW(prompt_yes_no("Title", "Again?", false, settings_), std::runtime_error);  // input used up
}

TEST_F(PromptTest, LocalDirectoriesAreCreatedOnceAndAFileInTheWayIsAnError) {
    ensure_local_directories(settings_);
    // The second call meets folders that already exist and must accept them.
    ensure_local_directories(settings_);
    EXPECT_THAT(tree_of(settings_.repo_root), ElementsAre("database", "xfoil"));

    // A new root is used because in the first one xfoil is already a folder.
    settings_.repo_root = scratch_ / "blocked";
    write_file(settings_.repo_root / "xfoil", "not a folder");
    EXPECT_THROW(ensure_local_directories(settings_), fs::filesystem_error);
    // The database folder exists although the call threw: it is created before xfoil, and a
    // failure does not undo it.
    EXPECT_TRUE(fs::is_directory(settings_.database_dir()));
}

// A stand-in installer that records its arguments, one per line, and ends with the given status.
class PackageTest : public SetupTest {
protected:
    // With sh -c the first word after the script becomes $0 and the rest "$@". Here $0 is the
    // record file, and the arguments are "install" followed by the package names appended later.
    // Packages a and b thus give the lines install, a, b. The script then ends with the given
    // status, which decides whether the installation counts as successful.
    void use_installer(int status) {
        settings_.installer_command = {"sh", "-c", "printf '%s\\n' \"$@\" > \"$0\"; exit " + std::to_string(status),
                                       record_.string(), "install"};
    }
    // The script's redirection creates the file as soon as it runs, so a missing file proves that
    // the installer was never started.
    std::string recorded() const { return fs::exists(record_) ? read_file(record_) : "<not run>"; }

    // The process id and the test name keep tests that run at the same time from sharing a record.
    // The initialiser runs when the fixture is constructed, before SetUp.
    fs::path record_ = fs::temp_directory_path() / ("fw_setup_installer_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void TearDown() override {
        // The record lies directly in the temporary folder, so it is removed here. fs::remove
        // accepts a missing file, as in tests where the installer never ran.
        fs::remove(record_);
        SetupTest::TearDown();
    }
};

TEST_F(PackageTest, NothingToInstallAsksNothingAndRunsNothing) {
    use_installer(0);
    EXPECT_TRUE(ensure_runtime_packages({}, {}, settings_));
    // A context alone is no reason to ask. With nothing to install the result is true, so the
    // caller can go on.
    EXPECT_TRUE(ensure_runtime_packages({"", ""}, {.context = "Needed."}, settings_));
    EXPECT_THAT(prompter_->calls, IsEmpty());
    EXPECT_EQ(recorded(), "<not run>");
}

TEST_F(PackageTest, QuestionNamesThePackagesAndTheContext) {
    use_installer(0);
    prompter_->answers = {false, false};
    EXPECT_FALSE(ensure_runtime_packages({"a", "", "b"}, {}, settings_));
    // The context follows the question after a blank line. A declined question returns false, just
    // like a failed installation, but without an error report.
    EXPECT_FALSE(ensure_runtime_packages({"a", "b"}, {.context = "Needed for plots."}, settings_));
    ASSERT_EQ(prompter_->calls.size(), 2u);
    EXPECT_EQ(prompter_->calls[0].title, "Install dependencies");
    EXPECT_EQ(prompter_->calls[0].message, "Missing dependencies: a, b.\nInstall now?");
    EXPECT_EQ(prompter_->calls[1].message, "Missing dependencies: a, b.\nInstall now?\n\nNeeded for plots.");
    // Declining installs nothing and reports nothing.
    EXPECT_EQ(recorded(), "<not run>");
}

TEST_F(PackageTest, AgreementRunsTheInstallerWithTheNamesInOrder) {
    use_installer(0);
    // Order and duplicates are passed on as given: zlib is listed twice and reaches the installer
    // twice.
    EXPECT_TRUE(ensure_runtime_packages({"zlib", "", "alpha", "zlib"}, {.assume_yes = true}, settings_));
    EXPECT_EQ(recorded(), "install\nzlib\nalpha\nzlib\n");
    EXPECT_THAT(prompter_->calls, IsEmpty());
}

TEST_F(PackageTest, FailedInstallationIsReportedUnlessErrorsAreOff) {
    use_installer(1);
    EXPECT_FALSE(ensure_runtime_packages({"pkg"}, {.assume_yes = true}, settings_));
    // assume_yes removes the question, so the only recorded call is the error report.
    ASSERT_EQ(prompter_->calls.size(), 1u);
    EXPECT_EQ(prompter_->calls[0].kind, "error");
    EXPECT_EQ(prompter_->calls[0].title, "Install failed");
    EXPECT_EQ(prompter_->calls[0].message,
              "Unable to install required packages automatically. Please install them manually and retry.");

    // show_errors affects only the report. The result is still false, and the count stays at the
    // one call from above.
    EXPECT_FALSE(ensure_runtime_packages({"pkg"}, {.assume_yes = true, .show_errors = false}, settings_));
    EXPECT_EQ(prompter_->calls.size(), 1u);
}

TEST_F(PackageTest, InstallerThatCannotStartCountsAsFailure) {
    settings_.installer_command = {(scratch_ / "no-such-installer").string(), "install"};
    EXPECT_FALSE(run_package_install({"pkg"}, settings_));
    // An empty command names no program to start. This too gives a plain false and no exception.
    settings_.installer_command = {};
    EXPECT_FALSE(run_package_install({"pkg"}, settings_));
}

}  // namespace
}  // namespace fw::testing
