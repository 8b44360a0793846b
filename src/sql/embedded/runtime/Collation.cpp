#include "sql/embedded/runtime/Collation.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "sql/embedded/runtime/CaseFolding.h"
#include "sql/embedded/runtime/Utf8.h"
#include "text/AsciiCase.h"

namespace tavrine::sql::embedded::runtime {
namespace {

constexpr std::array<unsigned char, 128> kLowerAscii = [] {
    std::array<unsigned char, 128> table{};
    for (int c = 0; c < 128; ++c) table[c] = static_cast<unsigned char>(text::lowerAsciiChar(static_cast<char>(c)));
    return table;
}();

// Accented lower-case letters of Latin-1 and Latin Extended-A, grouped by base letter; the position
// in a group gives the order after the base letter.
struct AccentGroup {
    char32_t base;
    std::u32string_view letters;
};
constexpr AccentGroup kAccentGroups[] = {
    {U'a', U"àáâãäåæāăą"}, {U'c', U"çćĉċč"},     {U'd', U"ðďđ"},         {U'e', U"èéêëēĕėęě"},
    {U'g', U"ĝğġģ"},       {U'h', U"ĥħ"},        {U'i', U"ìíîïĩīĭįı"},   {U'j', U"ĵ"},
    {U'k', U"ķĸ"},         {U'l', U"ĺļľŀł"},     {U'n', U"ñńņňŉŋ"},      {U'o', U"òóôõöøōŏőœ"},
    {U'r', U"ŕŗř"},        {U's', U"ßśŝşš"},     {U't', U"ţťŧþ"},        {U'u', U"ùúûüũūŭůűų"},
    {U'w', U"ŵ"},          {U'y', U"ýÿŷ"},       {U'z', U"źżž"},
};

bool blanksFrom(std::string_view s, std::size_t i) {
    for (; i < s.size(); ++i)
        if (s[i] != ' ') return false;
    return true;
}

}  // namespace

std::uint32_t collationWeight(char32_t c) {
    const char32_t folded = foldChar(c);
    if (folded >= 0xDF && folded <= 0x17E) {
        for (const AccentGroup& group : kAccentGroups) {
            const std::size_t rank = group.letters.find(folded);
            if (rank != std::u32string_view::npos) return (group.base << 4) + static_cast<std::uint32_t>(rank) + 1;
        }
    }
    return folded << 4;
}

namespace {

// Character by character after position `start` (a character boundary in both texts), with
// trailing blanks stripped.
int compareFolded(std::string_view a, std::string_view b, std::size_t start) {
    a = stripTrailingBlanks(a);
    b = stripTrailingBlanks(b);
    std::size_t i = start, j = start;
    while (i < a.size() && j < b.size()) {
        const std::uint32_t wa = collationWeight(decodeUtf8(a, i));
        const std::uint32_t wb = collationWeight(decodeUtf8(b, j));
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

int collationCallback(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareText({static_cast<const char*>(a), static_cast<std::size_t>(lengthA)},
                       {static_cast<const char*>(b), static_cast<std::size_t>(lengthB)});
}

}  // namespace

// ASCII fast path in one pass: a text whose remainder is all blanks counts as ended. Keys share
// long prefixes (reference numbers, blank padding), so the identical bytes are skipped eight at a
// time first.
int compareText(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    std::size_t i = 0;
    for (std::uint64_t x = 0, y = 0; i + 8 <= common; i += 8) {
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) break;
    }
    for (; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca == cb) continue;
        if ((ca | cb) >= 0x80) {
            while (i > 0 && ((static_cast<unsigned char>(a[i]) & 0xC0) == 0x80 ||
                             (static_cast<unsigned char>(b[i]) & 0xC0) == 0x80))
                --i;
            return compareFolded(a, b, i);
        }
        const unsigned char la = kLowerAscii[ca], lb = kLowerAscii[cb];
        if (la == lb) continue;
        if (ca == ' ' && blanksFrom(a, i)) return -1;
        if (cb == ' ' && blanksFrom(b, i)) return 1;
        return la < lb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    if (a.size() < b.size()) return blanksFrom(b, i) ? 0 : -1;
    return blanksFrom(a, i) ? 0 : 1;
}

void registerCollation(sqlite3* db) {
    sqlite3_create_collation_v2(db, kCollationName, SQLITE_UTF8, nullptr, collationCallback, nullptr);
    // SQLite's Bloom filter in front of automatic indexes hashes text bytes, so it drops join
    // partners that the collation calls equal ('abc' and 'ABC  '). Switch that one optimization off
    // (the argument is the mask of disabled optimizations; the automatic index itself stays).
    constexpr int kBloomFilter = 0x00080000;
    sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db, kBloomFilter);
}

}  // namespace tavrine::sql::embedded::runtime
