#include <gtest/gtest.h>

#include "app/login/LoginRules.h"
#include "app/login/LoginStatements.h"
#include "app/login/PasswordTransform.h"

namespace tavrine::app {
namespace {

struct TransformCase {
    const char* password;
    const char* transformed;
    const char* why;
};

TEST(PasswordTransform, TransformsAsTheSiblingSystemStoresPasswords) {
    const TransformCase cases[] = {
        {"abc", "42", "27+28 -> entry 55 '2', 28+29 -> '4', last 'c' swapped; odd last character dropped"},
        {"abcd", "42D6", "even length keeps every character"},
        {"a", "$ ", "one character is followed by '$': 27+66 -> entry 93, a blank"},
        {"A", "$%", "1+66 -> entry 67 '%'"},
        {"AB", "bc", "1+2 -> 'C' swapped to 'c'; last 'B' swapped to 'b'"},
        {"ab", "B2", "27+28 -> '2'; last 'b' swapped to 'B'"},
        {"  ", " /", "93+93 = 186, less 95 -> entry 91 '/'"},
        {"a%", "~~", "27+67 = 94, the two-character entry \"~~\"; the trailing '%' is dropped"},
        {"a^", "\"~", "27+68 = 95, the two-character entry \"~\"\" swapped with its neighbour"},
        {"~a", "AA", "a single '~' is not in the table and counts 0"},
        {"1é", "é1", "a character outside the table counts 0: 54+0 -> entry 54 '1'; the last character is kept"},
        {"a5", "5'", "27+58 -> entry 85, an apostrophe"},
        {"", "", "nothing typed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transformedPassword(c.password), c.transformed) << c.password << ": " << c.why;
}

TEST(PasswordTransform, HasNoFormWhenTwoNeighboursAreOutsideTheTable) {
    EXPECT_EQ(transformedPassword("éé345678"), std::nullopt);
    EXPECT_EQ(transformedPassword("~~"), std::nullopt);
    EXPECT_EQ(transformedPassword("a\"\"b"), std::nullopt);
}

TEST(PasswordTransform, PasswordsDifferingOnlyInTheDroppedCharacterTransformAlike) {
    // Both last characters count 0 in their pair, and the odd last character is dropped.
    EXPECT_EQ(transformedPassword("ab~"), transformedPassword("abé"));
    EXPECT_EQ(transformedPassword("ab~"), "B2");
    EXPECT_NE(transformedPassword("abc"), transformedPassword("abC"));
}

TEST(PasswordTransform, CompareIsCaseSensitive) {
    EXPECT_NE(transformedPassword("Secret12"), transformedPassword("secret12"));
}

TEST(LoginRules, ChecksOnlyTheFirstEightCharacters) {
    EXPECT_EQ(checkedPassword("abcdefghij"), "abcdefgh");
    EXPECT_EQ(checkedPassword("abcdefgh"), "abcdefgh");
    EXPECT_EQ(checkedPassword("abc"), "abc");
    // Seven characters and a blank: trimmed it is shorter than 8, so it is used as typed.
    EXPECT_EQ(checkedPassword("abcdefg "), "abcdefg ");
    EXPECT_EQ(checkedPassword("éééééééééé"), "éééééééé");
}

TEST(LoginRules, QuotesNameAndTransformedPassword) {
    EXPECT_EQ(passwordCheckStatement("D'SOUZA", "5'"),
              "select person_password from qdex.qmr.person_table where person_name ='D''SOUZA' and  "
              "person_password = '5'''");
}

}  // namespace
}  // namespace tavrine::app
