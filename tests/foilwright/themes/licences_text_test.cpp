// The texts of the licences window and the opening of web links, without a display.
#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/setup_libraries.hpp"
#include "foilwright/gui/licences/licences.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"
#include "support/test_support.hpp"
#include "tk/dialogs.hpp"

namespace fw::gui {
namespace {

using fw::testing::ScopedTempDir;
using namespace std::string_literals;

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ReadTextFile, DecodesUtf8OrLatin1AndTranslatesLineEnds) {
    const ScopedTempDir dir("fw_read_text");
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases{
        {"empty", "", ""},
        {"utf8", "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\n", "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\n"},
        {"crlf", "a\r\nb\rc\n\r\n", "a\nb\nc\n\n"},
        {"bom", "\xEF\xBB\xBFtext", "\xEF\xBB\xBFtext"},
        // A Windows code page text: every byte becomes the Latin-1 character, CR LF still folded.
        {"latin1", "caf\xE9 \x80\r\n", "caf\xC3\xA9 \xC2\x80\n"},
        // Not strict UTF-8 (overlong slash, a surrogate, a cut sequence): Latin-1 for all bytes.
        {"overlong", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"cut", "ok\xE2\x82", "ok\xC3\xA2\xC2\x82"},
        // A NUL byte cuts no text: it shows as U+FFFD, in either decoding.
        {"nul", "a\0b\n\0"s,
         "a\xEF\xBF\xBD"
         "b\n\xEF\xBF\xBD"},
        {"nul_latin1", "\xE9\0z"s, "\xC3\xA9\xEF\xBF\xBDz"},
    };
    for (const Case& c : cases) {
        write_bytes(dir / c.name, c.bytes);
        EXPECT_EQ(read_text_file(dir / c.name, "fallback"), c.text) << c.name;
    }
}

TEST(ReadTextFile, AnythingButAReadableRegularFileGivesTheFallback) {
    const ScopedTempDir dir("fw_read_text_fallback");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    write_bytes(dir / "locked", "secret");
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::none);
    for (const char* name : {"missing", "", "fifo"}) {
        EXPECT_EQ(read_text_file(dir / name, "none here"), "none here") << name;
    }
    // Root reads any file whatever its mode; others get the fallback.
    if (::geteuid() != 0) {
        EXPECT_EQ(read_text_file(dir / "locked", "none here"), "none here");
    }
}

TEST(LicenceTabs, HeadersPrecedeTheFilesOrTheirFallbacks) {
    const ScopedTempDir dir("fw_licence_tabs");
    EXPECT_EQ(licence_tab_text(dir.path()), std::string(kLicenceHeader) + "LICENSE file not available.");
    EXPECT_EQ(notices_tab_text(dir.path()), std::string(kNoticesHeader) + "Third-party notices file not available.");
    write_bytes(dir / "LICENSE", "MIT\r\n");
    std::filesystem::create_directory(dir / "docs");
    write_bytes(dir / "docs" / "THIRD_PARTY_NOTICES.md", "# Notices\n- **XFOIL**\n");
    EXPECT_EQ(licence_tab_text(dir.path()), std::string(kLicenceHeader) + "MIT\n");
    EXPECT_EQ(notices_tab_text(dir.path()), std::string(kNoticesHeader) + "# Notices\n- **XFOIL**\n");
}

TEST(LicenceTabs, HeadersHaveNoEmptyLineOrBulletBeforeTheirClosingBlankLine) {
    for (const std::string_view header : {kLicenceHeader, kNoticesHeader}) {
        ASSERT_TRUE(header.ends_with("\n\n"));
        const std::string_view body = header.substr(0, header.size() - 2);
        EXPECT_EQ(body.find("\n\n"), std::string_view::npos) << header;
        for (const std::string_view empty_bullet : {"\n-\n", "\n- \n", "- \n"}) {
            EXPECT_EQ(std::string(header).find(empty_bullet), std::string::npos) << header;
        }
    }
    EXPECT_EQ(std::count(kLicenceHeader.begin(), kLicenceHeader.end(), '\n'), 4);
    EXPECT_EQ(std::count(kNoticesHeader.begin(), kNoticesHeader.end(), '\n'), 5);
}

// The shared libraries an ELF file names as needed: those it links itself, not those they load.
std::vector<std::string> needed_libraries(const std::filesystem::path& elf) {
    std::ifstream in(elf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = [&]<class T>(T& out, std::size_t offset) {
        if (offset + sizeof(T) > bytes.size()) throw std::runtime_error("truncated ELF file");
        std::memcpy(&out, bytes.data() + offset, sizeof(T));
    };
    Elf64_Ehdr header{};
    at(header, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        throw std::runtime_error("not a 64-bit ELF file");
    std::vector<std::string> needed;
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr dynamic{};
        at(dynamic, header.e_shoff + i * header.e_shentsize);
        if (dynamic.sh_type != SHT_DYNAMIC) continue;
        Elf64_Shdr strings{};
        at(strings, header.e_shoff + dynamic.sh_link * header.e_shentsize);
        for (std::size_t k = 0; k < dynamic.sh_size / sizeof(Elf64_Dyn); ++k) {
            Elf64_Dyn entry{};
            at(entry, dynamic.sh_offset + k * sizeof(Elf64_Dyn));
            if (entry.d_tag == DT_NEEDED) needed.emplace_back(bytes.c_str() + strings.sh_offset + entry.d_un.d_val);
        }
    }
    return needed;
}

// Every library the program may link itself: its name in the credit line and in the notices.
struct Linked {
    std::string_view soname_stem;  // the file name up to ".so"
    std::string_view credited_as;
    std::string_view noticed_as;
};
constexpr Linked kLinked[]{
    {"libtcl8.6", "Tcl/Tk 8.6", "Tcl/Tk 8.6"},
    {"libtk8.6", "Tcl/Tk 8.6", "Tcl/Tk 8.6"},
    {"libsqlite3", "SQLite", "SQLite 3"},
    {"libicuuc", "ICU", "ICU"},
    {"libcurl", "libcurl", "libcurl"},
    {"libzip", "libzip", "libzip"},
    {"libfmt", "fmt", "{fmt}"},
    // The C++ toolchain's runtime, credited as the language.
    {"libstdc++", "C++20", "libstdc++"},
    {"libgcc_s", "C++20", "libgcc_s"},
    {"libm", "C++20", "GNU C Library"},
    {"libc", "C++20", "GNU C Library"},
    {"ld-linux-x86-64", "C++20", "GNU C Library"},
};

// The names of "built with A, B and C;" in the credit line.
std::set<std::string> credited_libraries(const std::string& line) {
    const std::string_view head = "Foilwright is built with ";
    if (!line.starts_with(head) || line.find(';') == std::string::npos) return {};
    std::string list = line.substr(head.size(), line.find(';') - head.size());
    list.replace(list.rfind(" and "), 5, ", ");
    std::set<std::string> names;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(", ", start), list.size());
        names.insert(list.substr(start, end - start));
        start = end + 2;
    }
    return names;
}

TEST(LinkedLibraries, TheCreditLineAndTheNoticesNameWhatTheProgramLinksItselfAndNothingElse) {
    const std::string notices =
        read_text_file(std::filesystem::path(FW_SOURCE_DIR) / "docs" / "THIRD_PARTY_NOTICES.md", "");
    // The notices' list of linked libraries: the items under its heading.
    const std::size_t heading = notices.find("links these libraries itself");
    ASSERT_NE(heading, std::string::npos);
    const std::size_t list_start = notices.find("\n- ", heading);
    const std::string linked_list = notices.substr(list_start, notices.find("\n\n", list_start) - list_start);

    std::set<std::string> expected{"C++20"};
    // Those it loads at need are linked as much as those the loader brings in before main.
    std::vector<std::string> linked = needed_libraries(FW_EXE);
    linked.insert(linked.end(), libraries_loaded_at_need().begin(), libraries_loaded_at_need().end());
    for (const std::string& library : linked) {
        // The sanitizer build's own runtimes are the build's, not the program's.
        if (library.starts_with("libasan.so") || library.starts_with("libubsan.so")) continue;
        const auto* known = std::find_if(std::begin(kLinked), std::end(kLinked), [&](const Linked& l) {
            return library.starts_with(std::string(l.soname_stem) + ".so");
        });
        ASSERT_NE(known, std::end(kLinked)) << "the program links " << library << ", which nothing credits";
        expected.insert(std::string(known->credited_as));
        EXPECT_NE(linked_list.find(known->noticed_as), std::string::npos) << library;
    }
    EXPECT_EQ(credited_libraries(credit_line()), expected) << credit_line();
    // What reaches the program only through another library is not listed as linked.
    EXPECT_EQ(linked_list.find("OpenSSL"), std::string::npos);
    EXPECT_NE(notices.find("OpenSSL"), std::string::npos);
}

// libcurl and libzip, with the TLS, Kerberos and LDAP libraries they bring, cost every start several
// milliseconds; only a download or the XFOIL archive needs them.
TEST(LinkedLibraries, TheDownloadAndArchiveLibrariesAreNotLoadedAtStart) {
    const std::vector<std::string> needed = needed_libraries(FW_EXE);
    for (const std::string& library : libraries_loaded_at_need()) {
        EXPECT_EQ(std::find(needed.begin(), needed.end(), library), needed.end()) << library;
    }
}

TEST(LinkedLibraries, TheCreditLineEndsWithTheMakersWebDomain) {
    EXPECT_TRUE(credit_line().ends_with(" | " + std::string(kMakerDomain))) << credit_line();
    EXPECT_NE(credit_line().find("section analysis by XFOIL"), std::string::npos);
}

// Real browser start, recorded boxes.
class BrowserAndRecordedBoxes final : public tk::Dialogs {
public:
    explicit BrowserAndRecordedBoxes(tk::Interp interp) : real_(std::move(interp)) {}
    void show_info(const tk::Message& m) override { boxes.show_info(m); }
    void show_warning(const tk::Message& m) override { boxes.show_warning(m); }
    void show_error(const tk::Message& m) override { boxes.show_error(m); }
    bool ask_yes_no(const tk::Message& m) override { return boxes.ask_yes_no(m); }
    std::optional<std::filesystem::path> ask_save_file(const tk::SaveFileRequest& r) override {
        return boxes.ask_save_file(r);
    }
    void set_clipboard(const std::string& text) override { boxes.set_clipboard(text); }
    bool open_url(const std::string& url) override { return real_.open_url(url); }
    tk::RecordingDialogs boxes;

private:
    tk::TkDialogs real_;
};

class ScopedPath {
public:
    explicit ScopedPath(const std::filesystem::path& dir) : old_(std::getenv("PATH")) {
        ::setenv("PATH", dir.c_str(), 1);
    }
    ~ScopedPath() { ::setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

TEST(OpenLink, WithoutXdgOpenAnOpenLinkBoxNamesTheAddress) {
    const ScopedTempDir empty("fw_no_browser");
    tk::Interp interp = tk::Interp::create_tcl_only();
    BrowserAndRecordedBoxes dialogs(interp);
    {
        const ScopedPath path(empty.path());
        open_external_url(dialogs, "https://example.org/ratings?a=1&b=[2]");
    }
    const auto errors = dialogs.boxes.calls_of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message.title, "Open link");
    EXPECT_EQ(errors[0].message.message, "Unable to open URL:\nhttps://example.org/ratings?a=1&b=[2]");
    EXPECT_EQ(errors[0].message.parent, "");
    EXPECT_EQ(dialogs.boxes.calls.size(), 1u);
    interp.shutdown();
}

TEST(OpenLink, AStartedBrowserShowsNoBox) {
    const ScopedTempDir bin("fw_fake_browser");
    const auto marker = bin / "opened";
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << marker.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    tk::Interp interp = tk::Interp::create_tcl_only();
    BrowserAndRecordedBoxes dialogs(interp);
    {
        const ScopedPath path(bin.path());
        open_external_url(dialogs, "https://example.org/a b;$(touch x)");
    }
    EXPECT_TRUE(dialogs.boxes.calls.empty());
    // The marker is created before the browser's one write fills it: wait for its text.
    std::string opened;
    for (int i = 0; i < 1000 && opened.empty(); ++i) {
        std::getline(std::ifstream(marker), opened);
        if (opened.empty()) ::usleep(10000);
    }
    EXPECT_EQ(opened, "https://example.org/a b;$(touch x)");
    interp.shutdown();
}

}  // namespace
}  // namespace fw::gui
