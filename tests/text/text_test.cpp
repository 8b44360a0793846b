#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/AsciiCase.h"
#include "text/Hex.h"
#include "text/SqlQuote.h"
#include "text/Trim.h"
#include "text/Utf8.h"

namespace tavrine::text {
namespace {

TEST(Trim, EachKindOfTextTrimsItsOwnCharacters) {
    const struct {
        std::string_view text;
        std::string_view blanks, spaces, whiteSpace;
    } cases[] = {
        {"  D'SOUZA  ", "D'SOUZA", "D'SOUZA", "D'SOUZA"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"\tname \r\n", "\tname \r\n", "name", "name"},
        {" a b ", "a b", "a b", "a b"},
        {"\v\fkey\f", "\v\fkey\f", "\v\fkey\f", "key"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimmed(c.text), c.blanks) << c.text;
        EXPECT_EQ(trimSpaces(c.text), c.spaces) << c.text;
        EXPECT_EQ(trimWhiteSpace(c.text), c.whiteSpace) << c.text;
    }
    EXPECT_EQ(stripLeadingBlanks("  a  "), "a  ");
    EXPECT_EQ(stripTrailingBlanks("  a  "), "  a");
    EXPECT_EQ(stripTrailingBlanks("    "), "");
    EXPECT_EQ(trimmedOf("\t 12.5\t", kSpacesAndTabs), "12.5");
    EXPECT_EQ(trimmedOf("yes\r", kSpacesTabsReturns), "yes");
    EXPECT_EQ(withoutTrailing("default 1 \n", kWhiteSpace), "default 1");
}

TEST(AsciiCase, OnlyAToZChangeCase) {
    EXPECT_EQ(upperAscii("d'souza 1 é"), "D'SOUZA 1 é");
    EXPECT_EQ(lowerAscii("PoCode É"), "pocode É");
    const struct {
        std::string_view a, b;
        bool equal;
    } cases[] = {
        {"DSN", "dsn", true}, {"Sol_Id", "SOL_ID", true}, {"", "", true},
        {"name", "names", false}, {"É", "é", false}, {"a[", "A{", false},
    };
    for (const auto& c : cases) EXPECT_EQ(equalsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_TRUE(equalsNoCase(std::u16string_view(u"Sheet1"), std::u16string_view(u"SHEET1")));
    EXPECT_FALSE(equalsNoCase(std::u16string_view(u"\u00C9"), std::u16string_view(u"\u00E9")));
}

TEST(Utf8, AByteThatStartsNoCharacterIsOneCharacter) {
    // Counting, cutting and decoding agree on every byte string.
    const struct {
        std::string text;
        std::size_t count;
        std::string firstTwo;
        std::u32string decoded;  // a byte that is no character: U+FFFD
    } cases[] = {
        {"abc", 3, "ab", U"abc"},
        {"\xC3\xA9t\xC3\xA9", 3, "\xC3\xA9t", U"\u00E9t\u00E9"},
        {"\x80\x80x", 3, "\x80\x80", U"\uFFFD\uFFFDx"},
        {"a\xC3", 2, "a\xC3", U"a\uFFFD"},
        {"\xE2\x82\xACz", 2, "\xE2\x82\xACz", U"\u20ACz"},
        {"\xE2\x82z", 3, "\xE2\x82", U"\uFFFD\uFFFDz"},
        {"\xF0\x9F\x98\x80!", 2, "\xF0\x9F\x98\x80!", U"\U0001F600!"},
        {"\xC0\x80", 2, "\xC0\x80", U"\uFFFD\uFFFD"},                   // overlong NUL
        {"\xE0\x80\xAF", 3, "\xE0\x80", U"\uFFFD\uFFFD\uFFFD"},         // overlong '/'
        {"\xF4\x90\x80\x80", 4, "\xF4\x90", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xF5\x80\x80", 3, "\xF5\x80", U"\uFFFD\uFFFD\uFFFD"},         // no lead byte above F4
        {"\xFF\xBF\xBF", 3, "\xFF\xBF", U"\uFFFD\uFFFD\uFFFD"},
        {"\xED\xA0\x80", 1, "\xED\xA0\x80", U"\xD800"},                 // a surrogate the server can hold
    };
    for (const auto& c : cases) {
        EXPECT_EQ(characterCount(c.text), c.count) << c.text;
        EXPECT_EQ(firstCharacters(c.text, 2), c.firstTwo) << c.text;
        EXPECT_EQ(decodeUtf8(c.text), c.decoded) << c.text;
        std::size_t characters = 0;
        for (std::size_t at = 0; at < c.text.size(); ++characters) decodeUtf8(c.text, at);
        EXPECT_EQ(characters, c.count) << c.text;
    }
}

TEST(Utf8, MalformedBytesReadAsLatin1AndCharactersRoundTrip) {
    const std::string text = "\xE9x\xC3\xA9";
    std::size_t at = 0;
    EXPECT_EQ(decodeUtf8(text, at), U'\u00E9');
    EXPECT_EQ(at, 1u);
    EXPECT_EQ(decodeUtf8(text, at), U'x');
    EXPECT_EQ(decodeUtf8(text, at), U'\u00E9');
    EXPECT_EQ(at, text.size());

    const std::u32string all = U"a\u00E9\u20AC\U0001F600\U0010FFFF";
    EXPECT_EQ(decodeUtf8(encodeUtf8(all)), all);
    EXPECT_EQ(charSlice("a\u00E9\u20ACz", 1, 2), "\u00E9\u20AC");
    EXPECT_EQ(charSlice("ab", 1, 5), "b");
    EXPECT_EQ(charSlice("ab", 4, 1), "");
    EXPECT_EQ(byteOffsetOfChar("\u00E9\u00E9", 1), 2u);
}

TEST(Hex, DigitsAndValues) {
    EXPECT_EQ(hexOf(std::string_view("\x01\xAB\xFF\x00", 4)), "01ABFF00");
    EXPECT_EQ(hexOf(""), "");
    EXPECT_EQ(hexDigit(10), 'A');
    const struct {
        char digit;
        int value;
    } cases[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'g', -1}, {'G', -1}, {'-', -1}, {' ', -1}};
    for (const auto& c : cases) EXPECT_EQ(hexValue(c.digit), c.value) << c.digit;
}

TEST(SqlQuote, ApostrophesAreDoubled) {
    EXPECT_EQ(quoted("O'Neil"), "'O''Neil'");
    EXPECT_EQ(quoted(""), "''");
    EXPECT_EQ(quoted("'; drop table x --"), "'''; drop table x --'");
    EXPECT_EQ(escaped("''"), "''''");
    EXPECT_EQ(escaped("D'SOUZA"), "D''SOUZA");
}

}  // namespace
}  // namespace tavrine::text
