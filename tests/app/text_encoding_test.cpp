#include <gtest/gtest.h>

#include "app/settings/TextEncoding.h"
#include "common/Windows1252.h"

namespace tavrine::app {
namespace {

TEST(TextEncoding, ShiftsEachCharacterByItsWindows1252Code) {
    EXPECT_EQ(EncodeText("SA", 13, 2), "`N");
    EXPECT_EQ(EncodeText("abc", 13, 3), "nop");
    // 't' (0x74) moves to 0x81, a code the code page leaves unassigned; it still round-trips.
    EXPECT_EQ(EncodeText("t", 13, 1), "\u0081");
    // 'ò' (242) is the last character with an encoded form: it becomes 'ÿ' (255).
    EXPECT_EQ(EncodeText("ò", 13, 1), "ÿ");
    // 0x80 is the euro sign in Windows-1252; it becomes 0x8D.
    EXPECT_EQ(EncodeText("€", 13, 1), "\u008D");
    // 'u' + 13 = 0x82, the low single quotation mark.
    EXPECT_EQ(EncodeText("u", 13, 1), "\u201A");
}

TEST(TextEncoding, RoundTripsEveryEncodableCharacter) {
    for (int code = 0; code <= 242; ++code) {
        std::string text = fromWindows1252(std::string(1, static_cast<char>(code)));
        std::string encoded = EncodeText(text, 13, 1);
        ASSERT_FALSE(encoded.empty()) << code;
        EXPECT_EQ(DecodeText(encoded, 13, 1), text) << code;
    }
}

TEST(TextEncoding, EncodesOnlyTheGivenLength) {
    EXPECT_EQ(EncodeText("secret", 13, 3), EncodeText("sec", 13, 3));
    EXPECT_EQ(DecodeText(EncodeText("secret", 13, 6), 13, 2), "se");
    EXPECT_EQ(EncodeText("", 13, 0), "");
    EXPECT_EQ(EncodeText("ab", 13, 5), "no");
}

TEST(TextEncoding, StopsAtACharacterWithoutEncodedForm) {
    // 'ó' is 243: 243 + 13 passes 255. Ω has no Windows-1252 code at all.
    EXPECT_EQ(EncodeText("abóc", 13, 4), "no");
    EXPECT_EQ(EncodeText("aΩc", 13, 3), "n");
    EXPECT_FALSE(isEncodable("abóc"));
    EXPECT_FALSE(isEncodable("ÿ"));
    EXPECT_FALSE(isEncodable("aΩc"));
    EXPECT_TRUE(isEncodable("Pass;word é1"));
    EXPECT_TRUE(isEncodable(""));
}

TEST(Windows1252, ConvertsBetweenUtf8AndCodes) {
    EXPECT_EQ(toWindows1252("a€é"), std::string("a\x80\xE9"));
    EXPECT_EQ(toWindows1252("Ω"), std::nullopt);
    EXPECT_EQ(fromWindows1252("a\x80\xE9"), "a€é");
    // Malformed UTF-8 reads as a replacement character, which has no code.
    EXPECT_EQ(toWindows1252("\xC3"), std::nullopt);
}

}  // namespace
}  // namespace tavrine::app
