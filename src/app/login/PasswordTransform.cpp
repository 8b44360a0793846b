/*
 * Maps a password to the form the sibling system stores. Each neighbouring pair of characters
 * selects a table entry by the sum of their positions, and the last character follows
 * case-swapped. The characters of the result are then swapped in pairs.
 */
#include "app/login/PasswordTransform.h"

#include "common/Windows1252.h"

namespace tavrine::app {
namespace {

constexpr int kTableSize = 95;

// Entries 1 to 93 are single characters; 94 and 95 are the pairs "~~" and "~"".
constexpr std::u32string_view kSingleEntries =
    U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!@#$%^&*()-_+=|\\{[}]:;'<,>.?/` ";
static_assert(kSingleEntries.size() == 93);

// Position 1..95 of a single character in the table; 0 when absent.
int positionOf(char32_t c) {
    std::size_t at = kSingleEntries.find(c);
    return at == std::u32string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool isAsciiLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

char32_t caseSwapped(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    return c;
}

std::u32string entry(int position) {
    if (position == 94) return U"~~";
    if (position == 95) return U"~\"";
    char32_t c = kSingleEntries[static_cast<std::size_t>(position - 1)];
    return std::u32string(1, isAsciiLetter(c) ? caseSwapped(c) : c);
}

}  // namespace

std::optional<std::string> transformedPassword(std::string_view password) {
    std::u32string p = decodeUtf8(password);
    // A single character is paired with '$' so that it still yields one entry.
    if (p.size() == 1) p += U'$';

    std::u32string r;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        // A character outside the table counts 0, and sums above 95 wrap: positions 60 and 50 give
        // 110, which becomes entry 15.
        int sum = positionOf(p[i]) + positionOf(p[i + 1]);
        if (sum == 0) return std::nullopt;
        while (sum > kTableSize) sum -= kTableSize;
        r += entry(sum);
    }
    if (!p.empty()) r += caseSwapped(p.back());

    std::u32string swapped;
    // When the result has an odd length, its last character has no partner and is left out.
    for (std::size_t i = 0; i + 1 < r.size(); i += 2) {
        swapped += r[i + 1];
        swapped += r[i];
    }
    return encodeUtf8(swapped);
}

}  // namespace tavrine::app
