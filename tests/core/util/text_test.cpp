#include "core/text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace fw {
namespace {

TEST(Text, TrimsAndFoldsAsciiOnly) {
    EXPECT_EQ(trim(" \t\r\n\f\vab c \n"), "ab c");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim("\xc2\xa0x\xc2\xa0"), "\xc2\xa0x\xc2\xa0");  // a no-break space is no ASCII space
    EXPECT_EQ(ascii_lower("LiBrary \xc3\x89"), "library \xc3\x89");
    EXPECT_EQ(ascii_upper("pts-x \xc3\xa9"), "PTS-X \xc3\xa9");
    EXPECT_TRUE(equals_ignoring_ascii_case("AIRFOIL", "airfoil"));
    EXPECT_FALSE(equals_ignoring_ascii_case("AIRFOIL", "airfoils"));
}

// A view into a temporary would dangle: trimming one does not compile; named texts and literals do.
template <class Text>
concept Trimmable = requires(Text&& text) {
    trim(std::forward<Text>(text));
};
static_assert(!Trimmable<std::string>);
static_assert(Trimmable<const std::string&>);
static_assert(Trimmable<std::string&>);
static_assert(Trimmable<const char (&)[4]>);
static_assert(Trimmable<std::string_view>);

TEST(Text, ReprQuotesLikePython) {
    EXPECT_EQ(repr_text("abc"), "'abc'");
    EXPECT_EQ(repr_text("it's"), "\"it's\"");
    EXPECT_EQ(repr_text("a'b\"c"), "'a\\'b\"c'");
    EXPECT_EQ(repr_text("tab\there\n\\\r\x01\x7f"), "'tab\\there\\n\\\\\\r\\x01\\x7f'");
    EXPECT_EQ(repr_text("caf\xc3\xa9 \xc2\x85"), "'caf\xc3\xa9 \\x85'");
    // Bytes that cannot start a UTF-8 sequence show as escaped surrogates, one per byte.
    EXPECT_EQ(repr_text("\xf8\x88\x80"), "'\\udcf8\\udc88\\udc80'");
    EXPECT_EQ(repr_text("\xff\xbf\xbf!"), "'\\udcff\\udcbf\\udcbf!'");
    EXPECT_EQ(repr_text("\xed\xa0\x80"), "'\\udced\\udca0\\udc80'");  // an encoded surrogate is not UTF-8
}

TEST(Text, TellsStrictUtf8AtTheEdgesOfEachRange) {
    struct Case {
        std::string text;
        bool valid;
    } const cases[] = {
        {"", true},
        {std::string("a\0b", 3), true},
        {"\x7f\xc2\x80\xdf\xbf", true},              // last ASCII, first and last two-byte
        {"\xe0\xa0\x80\xed\x9f\xbf", true},          // first three-byte, last before the surrogates
        {"\xee\x80\x80\xef\xbf\xbf", true},          // first after the surrogates, last three-byte
        {"\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", true},  // first and last four-byte
        {"\xc0\xaf", false},                         // overlong two-byte
        {"\xc1\xbf", false},
        {"\xe0\x9f\xbf", false},  // overlong three-byte
        {"\xed\xa0\x80", false},  // a surrogate
        {"\xed\xbf\xbf", false},
        {"\xf0\x8f\xbf\xbf", false},  // overlong four-byte
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"\x80", false},        // a lone continuation byte
        {"ok\xe2\x82", false},  // cut short at the end
        {"\xe2\x82z", false},   // cut short by ASCII
        {"\xff", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.text), c.valid) << repr_text(c.text);
}

TEST(Text, ShortensForDisplayAtWholeCharacters) {
    const std::string e = "\u2026";
    struct Case {
        std::string text;
        std::size_t max;
        std::string shown;
    } const cases[] = {
        {"", 3, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "ab" + e},
        {"\u00e9\u00e9\u00e9\u00e9", 3, "\u00e9\u00e9" + e},  // two-byte characters kept whole
        {"a\U0001F600bc", 3, "a\U0001F600" + e},
        {"\xff\xfe\xfd\xfc", 3, "\xff\xfe" + e},  // stray bytes count one each
        {"abc", 0, ""},
        {"abc", 1, e},
    };
    for (const auto& c : cases) EXPECT_EQ(shorten_for_display(c.text, c.max), c.shown) << c.text << " " << c.max;
    const std::string long_name(4000, 'x');
    const auto shown = shorten_for_display(long_name);
    EXPECT_EQ(shown, std::string(kShownTextChars - 1, 'x') + e);
}

}  // namespace
}  // namespace fw
