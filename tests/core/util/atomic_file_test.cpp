/*
 * Checks atomic writing against real files, links, devices, pipes and folders, with each test
 * working in its own temporary folder. The outcome is judged from outside: read_all gives the
 * content, status_of the mode, owner and inode, and entries the number of names, so a leftover
 * temporary shows up as one too many. Failures are compared by their whole message, which makes
 * the wording and the quoted path part of the contract. The last two tests age files with set_age
 * before the sweep for old temporaries runs. Creating device nodes needs root's rights on Linux,
 * and the tests that do so assert that it worked.
 */
#include "core/atomic_file.hpp"

#include "core/errors.hpp"
#include "support/test_support.hpp"
#include "support/unprivileged.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace fw {
namespace {

namespace fs = std::filesystem;
using fw::testing::error_of;
using fw::testing::FifoReader;
using fw::testing::open_to_everyone;
using fw::testing::run_unprivileged;
using fw::testing::ScopedTempDir;

// A file that cannot be opened gives an empty string, just as an empty file does, so a comparison
// is only telling when the expected text is not empty. On a named pipe this waits for a writer and
// reads until the writing side is closed.
std::string read_all(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts the names directly in the folder, hidden ones included, without descending into
// subfolders. The empty braces become a default-made iterator, which marks the end of the listing.
std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

// Uses lstat, so a symbolic link is described itself and not what it points at. If the call fails,
// the test is marked as failed but goes on with a zeroed struct.
struct stat status_of(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
}

// Sets access and modification time to the given age; 11 minutes becomes now minus 660 seconds. A
// link is aged itself, not its target. A failed assertion leaves only this helper, and the calling
// test continues.
void set_age(const fs::path& p, std::chrono::minutes age) {
    const struct timespec then[2] = {{std::time(nullptr) - std::chrono::seconds(age).count(), 0},
                                     {std::time(nullptr) - std::chrono::seconds(age).count(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), then, AT_SYMLINK_NOFOLLOW), 0) << p;
}

TEST(AtomicFile, ReplacesARegularFileOnlyWhenComplete) {
    ScopedTempDir dir;
    std::ofstream(dir / "out.txt") << "old";
    {
        // Only write is called before the scope closes, so the destructor meets an unfinished
        // file, as it would when an exception unwinds the caller. The old content must survive
        // that.
        AtomicFile file(dir / "out.txt");
        file.write("half");
    }
    EXPECT_EQ(read_all(dir / "out.txt"), "old");
    EXPECT_EQ(entries(dir.path()), 1u);

    write_file_atomically(dir / "out.txt", "new content");
    EXPECT_EQ(read_all(dir / "out.txt"), "new content");
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(AtomicFile, NewFileGetsTheUsualPermissions) {
    ScopedTempDir dir;
    // The umask is fixed so the result does not depend on who runs the test: 0666 without 022 is
    // 0644. It belongs to the whole process, hence the restore straight after the write. A file
    // left at the 0600 that mkstemp gives would fail here.
    const mode_t mask = umask(022);
    write_file_atomically(dir / "new.txt", "x");
    umask(mask);
    EXPECT_EQ(status_of(dir / "new.txt").st_mode & 07777, 0644u);
}

TEST(AtomicFile, ReplacementKeepsPermissionBits) {
    // None of these modes equals the 0644 of a new file under the usual umask, so a default cannot
    // pass for a kept mode.
    for (const mode_t mode : {0600, 0640, 0755, 0444}) {
        ScopedTempDir dir;
        std::ofstream(dir / "out.txt") << "old";
        ASSERT_EQ(::chmod((dir / "out.txt").c_str(), mode), 0);
        write_file_atomically(dir / "out.txt", "new");
        EXPECT_EQ(read_all(dir / "out.txt"), "new");
        EXPECT_EQ(status_of(dir / "out.txt").st_mode & 07777, mode) << std::oct << mode;
    }
}

TEST(AtomicFile, ReplacementKeepsTheOwnerWhereAllowed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
    ScopedTempDir dir;
    std::ofstream(dir / "out.txt") << "old";
    // The two numbers differ so that swapping user and group would be noticed. No such account has
    // to exist, as chown takes bare numbers.
    ASSERT_EQ(::chown((dir / "out.txt").c_str(), 4321, 4322), 0);
    write_file_atomically(dir / "out.txt", "new");
    const struct stat st = status_of(dir / "out.txt");
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
}

// Replacing a file takes rights on its folder, writing in place takes rights on the file, and the
// cases cross the two. A 0777 folder would let the user rename over root's 0444 file, yet the
// write must be refused. In a 01777 folder the user may create files but not rename over one of
// root's, so a 0666 file there has to be written in place.
TEST(AtomicFile, AnOrdinaryUserWritesWhatItMayWriteAndNothingElse) {
    // Folder mode, file mode (none: no file), what the user gets, and whether the file is replaced
    // (a new file) rather than written in place (the same file). Everything belongs to root.
    const struct {
        const char* what;
        mode_t folder_mode;
        std::optional<mode_t> file_mode;
        // An empty text means the write must succeed; otherwise it is the start of the message,
        // before the path. The replaced field is looked at only on success.
        const char* error;
        bool replaced;
    } cases[] = {
        {"protected file, writable folder", 0777, 0444, "[Errno 13] Permission denied", false},
        {"protected file, closed folder", 0755, 0444, "[Errno 13] Permission denied", false},
        {"writable file, closed folder", 0755, 0666, "", false},
        {"writable file, sticky folder of another owner", 01777, 0666, "", false},
        {"writable file, writable folder", 0777, 0666, "", true},
        {"new file, closed folder", 0755, std::nullopt, "[Errno 13] Permission denied", false},
        {"new file, writable folder", 0777, std::nullopt, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedTempDir dir;
        // The other user has to get through this outer folder first, or each case would be denied
        // before the mode of the inner folder counts.
        open_to_everyone(dir.path());
        const fs::path folder = dir / "folder";
        const fs::path target = folder / "out.pts";
        fs::create_directory(folder);
        if (c.file_mode) {
            std::ofstream(target) << "old";
            ASSERT_EQ(::chmod(target.c_str(), *c.file_mode), 0);
        }
        // Set by chmod because the mode given at creation is cut by the umask, and only after the
        // file has been put inside.
        ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);
        // An unchanged inode number afterwards proves writing in place. A replacement exists
        // beside the old file before the rename, so it cannot have the same number.
        const ino_t before = c.file_mode ? status_of(target).st_ino : 0;

        const std::string outcome = run_unprivileged([&] {
            write_file_atomically(target, "new");
            return std::string();
        });
        if (*c.error) {
            // The message must name the file the caller asked for, not a temporary beside it.
            EXPECT_EQ(outcome, "error: " + std::string(c.error) + ": '" + target.string() + "'");
            if (c.file_mode) {
                EXPECT_EQ(read_all(target), "old");
            } else {
                EXPECT_FALSE(fs::exists(target));
            }
        } else {
            EXPECT_EQ(outcome, "");
            EXPECT_EQ(read_all(target), "new");
            // For the sticky folder the inode is unchanged, so both sides are true. For a new file
            // there is no mode, the left side is false, and replaced being true makes the right
            // side false too.
            EXPECT_EQ(c.file_mode && status_of(target).st_ino == before, !c.replaced);
            if (c.file_mode) {
                EXPECT_EQ(status_of(target).st_mode & 07777, *c.file_mode);
            }
        }
        EXPECT_EQ(entries(folder), fs::exists(target) ? 1u : 0u) << "no temporary file stays";
    }
}

TEST(AtomicFile, LinksKeepPointingWhereTheyDid) {
    // Link name -> what it points at, relative or absolute, over one or two hops.
    const struct {
        const char* name;
        const char* points_at;
    } links[] = {{"abs.txt", ""}, {"rel.txt", "real/out.txt"}, {"hop.txt", "rel.txt"}};
    ScopedTempDir dir;
    fs::create_directory(dir / "real");
    std::ofstream(dir / "real" / "out.txt") << "old";
    ASSERT_EQ(::chmod((dir / "real" / "out.txt").c_str(), 0600), 0);
    for (const auto& link : links) {
        // The empty entry stands for the absolute path, which is known only once the temporary
        // folder exists. The relative ones resolve from the folder of the link, so hop.txt leads
        // to rel.txt and on to real/out.txt.
        const fs::path points_at = *link.points_at ? fs::path(link.points_at) : dir / "real" / "out.txt";
        fs::create_symlink(points_at, dir / link.name);
        // The link's own name is the content, so text left from the previous round cannot pass as
        // this round's.
        write_file_atomically(dir / link.name, link.name);
        // A rename onto the path as given would put a regular file where the link was.
        EXPECT_TRUE(fs::is_symlink(dir / link.name)) << link.name;
        EXPECT_EQ(fs::read_symlink(dir / link.name), points_at) << link.name;
        EXPECT_EQ(read_all(dir / "real" / "out.txt"), link.name);
        EXPECT_EQ(status_of(dir / "real" / "out.txt").st_mode & 0777, 0600u) << link.name;
    }
    EXPECT_EQ(entries(dir / "real"), 1u);
}

TEST(AtomicFile, UnresolvablePathsNameThePathAndTheReason) {
    ScopedTempDir dir;
    fs::create_symlink(dir / "missing.txt", dir / "dangling.txt");
    // A link may be made before its target exists, which is what lets the two point at each other.
    fs::create_symlink(dir / "loop_b", dir / "loop_a");
    fs::create_symlink(dir / "loop_a", dir / "loop_b");
    fs::create_directory(dir / "sub");
    std::ofstream(dir / "file.txt") << "x";
    const struct {
        fs::path target;
        int error_number;
        const char* reason;
        std::string note;
    } cases[] = {
        {dir / "dangling.txt", ENOENT, "[Errno 2] No such file or directory",
         " (the link's target '" + (dir / "missing.txt").string() + "' is missing)"},
        {dir / "loop_a", ELOOP, "[Errno 40] Too many levels of symbolic links"},
        {dir / "no" / "such" / "out.txt", ENOENT, "[Errno 2] No such file or directory"},
        {dir / "sub", EISDIR, "[Errno 21] Is a directory"},
        {dir / "file.txt" / "out.txt", ENOTDIR, "[Errno 20] Not a directory"},
    };
    for (const auto& c : cases) {
        try {
            write_file_atomically(c.target, "x");
            ADD_FAILURE() << c.target << ": no error";
        } catch (const OsError& e) {
            EXPECT_EQ(e.error_number(), c.error_number) << c.target;
            // The quoted path is the one passed in, even for the dangling link; its missing target
            // appears only in the note, which is empty in the other cases.
            EXPECT_EQ(std::string(e.what()), std::string(c.reason) + ": '" + c.target.string() + "'" + c.note);
        }
    }
    EXPECT_FALSE(fs::exists(dir / "missing.txt"));
    // The three links, the folder and file.txt: no failed write has left anything behind.
    EXPECT_EQ(entries(dir.path()), 5u);
}

TEST(AtomicFile, DevicesAreWrittenInPlace) {
    ScopedTempDir dir;
    // Private nodes with the numbers of the null and full devices keep a mistaken rename inside
    // the temporary folder, away from /dev.
    const fs::path null_copy = dir / "null";
    const fs::path full_copy = dir / "full";
    ASSERT_EQ(::mknod(null_copy.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::mknod(full_copy.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    fs::create_symlink(null_copy, dir / "null_link");

    write_file_atomically(null_copy, "discarded");
    write_file_atomically(dir / "null_link", "discarded");
    EXPECT_TRUE(S_ISCHR(status_of(null_copy).st_mode));
    EXPECT_TRUE(fs::is_symlink(dir / "null_link"));

    // The full device accepts being opened but refuses the data, so this covers an error that
    // comes while writing rather than while opening.
    EXPECT_EQ(error_of<OsError>([&] { write_file_atomically(full_copy, "no room"); }),
              "[Errno 28] No space left on device: '" + full_copy.string() + "'");
    EXPECT_TRUE(S_ISCHR(status_of(full_copy).st_mode));
    EXPECT_EQ(entries(dir.path()), 3u);
}

TEST(AtomicFile, FifosAndPipesAreWrittenInPlace) {
    ScopedTempDir dir;
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a named pipe waits for the other side, so reading and writing need two threads. The
    // text may be looked at only after the join.
    std::thread reader([&] { received = read_all(fifo); });
    write_file_atomically(fifo, "through the fifo");
    reader.join();
    EXPECT_EQ(received, "through the fifo");
    EXPECT_TRUE(S_ISFIFO(status_of(fifo).st_mode));
    EXPECT_EQ(entries(dir.path()), 1u);

    // What /dev/stdout leads to when standard output is a pipe.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Opens the pipe through its descriptor's path. The 16 bytes fit in the pipe's buffer, so
    // nobody has to read while the write runs.
    write_file_atomically("/proc/self/fd/" + std::to_string(ends[1]), "through the pipe");
    ::close(ends[1]);
    char buffer[64] = {};
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
    ::close(ends[0]);
    // A failed read returns -1, which is turned into an empty text instead of a huge length.
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "through the pipe");
}

TEST(AtomicFile, FifoWithoutAReaderFailsAtOnceWhenTheWriterMayNotWait) {
    ScopedTempDir dir;
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const AtomicFileOptions no_waiting{.wait_for_reader = false};
    EXPECT_EQ(error_of<std::runtime_error>([&] { write_file_atomically(fifo, "nobody listens", no_waiting); }),
              "Nothing is reading from the named pipe '" + fifo.string() +
                  "'. Start the program that reads it, then save again.");
    EXPECT_TRUE(S_ISFIFO(status_of(fifo).st_mode));
    EXPECT_EQ(entries(dir.path()), 1u);

    // With a reader, more than the pipe holds at once arrives whole: the writes wait for the reader.
    const std::string text(1 << 20, 'x');
    // The reader is set up before the write, because with no_waiting a pipe nobody reads is an
    // error. The text is 1 MiB, while a Linux pipe holds 64 KiB by default.
    FifoReader reader(fifo);
    write_file_atomically(fifo, text, no_waiting);
    const std::string received = reader.take();
    // Comparing the length first gives a short, readable failure when part of the text is lost.
    EXPECT_EQ(received.size(), text.size());
    EXPECT_EQ(received, text);

    // Devices are opened the same way.
    const fs::path null_copy = dir / "null";
    ASSERT_EQ(::mknod(null_copy.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    write_file_atomically(null_copy, "discarded", no_waiting);
    EXPECT_TRUE(S_ISCHR(status_of(null_copy).st_mode));
}

// A temporary name built like .out.txt.fwtmp.Ab3dE9 adds 14 bytes to the target's name. With 250
// bytes that makes 264, beyond the 255 that common Linux file systems take, so the name has to be
// shortened for the temporary only.
TEST(AtomicFile, LongestNamesTheFolderTakesCanBeWritten) {
    ScopedTempDir dir;
    // 250 bytes, plain and with a two-byte character across the point where the name is cut.
    for (const std::string& name :
         {std::string(250, 'a'), "c" + std::string(98, 'x') + "\xC3\xA9\xC3\xA9" + std::string(147, 'y')}) {
        write_file_atomically(dir / name, name.substr(0, 1));
        EXPECT_EQ(read_all(dir / name), name.substr(0, 1));
    }
    EXPECT_EQ(entries(dir.path()), 2u);
}

// The sweep is a side effect of an ordinary write and covers the folder, not just the target's own
// leftovers: .other.pts goes too. A name must start with a dot and end in .fwtmp. and six
// characters, so the one with seven stays. At 5 minutes a file may still belong to a running
// writer and is kept; at 11 it goes.
TEST(AtomicFile, StaleTemporariesOfOldRunsAreRemoved) {
    ScopedTempDir dir;
    // Name, age in minutes, whether the next write takes it away.
    const struct {
        const char* name;
        int age;
        bool removed;
    } files[] = {
        {".out.txt.fwtmp.Ab3dE9", 11, true},
        {".other.pts.fwtmp.zzzzzz", 60, true},
        {".out.txt.fwtmp.Ab3dE9x", 60, false},
        {".out.txt.fwtmp.Q1w2e3", 5, false},
        {".out.txt.Ab3dE9", 60, false},
        {"out.txt.fwtmp.Ab3dE9", 60, false},
        {"notes.txt", 60, false},
    };
    for (const auto& f : files) {
        std::ofstream(dir / f.name) << "x";
        // Comes after the content is written, since writing would set the time back to now.
        set_age(dir / f.name, std::chrono::minutes(f.age));
    }
    // A link and a folder with a matching name, and a file the link points at.
    fs::create_directory(dir / ".dir.fwtmp.aaaaaa");
    std::ofstream(dir / "kept.txt") << "x";
    fs::create_symlink(dir / "kept.txt", dir / ".link.fwtmp.bbbbbb");
    set_age(dir / ".link.fwtmp.bbbbbb", std::chrono::minutes(60));
    // The link's target is old as well, so its age cannot be what saves it if the sweep were to
    // follow the link.
    set_age(dir / "kept.txt", std::chrono::minutes(60));

    write_file_atomically(dir / "out.txt", "new");
    // symlink_status looks at the name itself, without following links.
    for (const auto& f : files) EXPECT_EQ(fs::exists(fs::symlink_status(dir / f.name)), !f.removed) << f.name;
    EXPECT_TRUE(fs::is_directory(dir / ".dir.fwtmp.aaaaaa"));
    EXPECT_TRUE(fs::is_symlink(dir / ".link.fwtmp.bbbbbb"));
    EXPECT_TRUE(fs::exists(dir / "kept.txt"));
}

TEST(AtomicFile, StaleTemporariesMatchOnlyTheGivenPatterns) {
    ScopedTempDir dir;
    for (const char* name : {"x1.airfoil.db.tmp", "x2.airfoil.db.tmp", "airfoil.db", "sub/x3.airfoil.db.tmp"}) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << "x";
        set_age(dir / name, std::chrono::minutes(30));
    }
    // Overrides the 30 minutes from the loop, leaving x2 too young for the default limit but old
    // enough for the limit of zero used later.
    set_age(dir / "x2.airfoil.db.tmp", std::chrono::minutes(1));
    const std::string_view patterns[] = {"*.airfoil.db.tmp", "*.none"};
    remove_stale_temporaries(dir.path(), patterns);
    EXPECT_FALSE(fs::exists(dir / "x1.airfoil.db.tmp"));
    EXPECT_TRUE(fs::exists(dir / "x2.airfoil.db.tmp"));
    EXPECT_TRUE(fs::exists(dir / "airfoil.db"));
    // This one matches by name and age, so only its place in a subfolder keeps it.
    EXPECT_TRUE(fs::exists(dir / "sub/x3.airfoil.db.tmp"));
    remove_stale_temporaries(dir.path(), patterns, std::chrono::minutes(0));
    EXPECT_FALSE(fs::exists(dir / "x2.airfoil.db.tmp"));
    // A folder that does not exist is no error; an exception here would fail the test.
    remove_stale_temporaries(dir / "no-such-folder", patterns);
}

}  // namespace
}  // namespace fw
