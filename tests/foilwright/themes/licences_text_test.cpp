// The texts of the licences window and the opening of web links, without a display.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "foilwright/gui/licences.hpp"
#include "support/test_support.hpp"
#include "tk/dialogs.hpp"

namespace fw::gui {
namespace {

using fw::testing::ScopedTempDir;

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
    for (const char* part :
         {"C++20", "Tcl/Tk 8.6", "SQLite", "libcurl", "libzip", "OpenSSL libcrypto", "fmt", "XFOIL"}) {
        EXPECT_NE(kCreditLine.find(part), std::string_view::npos) << part;
    }
}

TEST(ShippedNotices, NameEveryComponentTheCreditLineNames) {
    const std::string notices =
        read_text_file(std::filesystem::path(FW_SOURCE_DIR) / "docs" / "THIRD_PARTY_NOTICES.md", "");
    for (const char* part : {"Tcl/Tk 8.6", "SQLite", "libcurl", "libzip", "OpenSSL libcrypto", "fmt", "XFOIL"}) {
        EXPECT_NE(notices.find(part), std::string::npos) << part;
    }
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
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i) ::usleep(10000);
    std::string opened;
    std::getline(std::ifstream(marker), opened);
    EXPECT_EQ(opened, "https://example.org/a b;$(touch x)");
    interp.shutdown();
}

}  // namespace
}  // namespace fw::gui
