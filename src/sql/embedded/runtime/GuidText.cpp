#include "sql/embedded/runtime/GuidText.h"

#include <random>

#include "sql/SqlError.h"
#include "sql/embedded/runtime/Collation.h"
#include "sql/embedded/runtime/ServerMessages.h"
#include "text/Hex.h"

namespace tavrine::sql::embedded::runtime {
namespace {

using text::hexDigit;
using text::hexValue;

bool isHyphenPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

[[noreturn]] void conversionFailed() {
    throw sqlError(msg::kGuidConversion, "a character string");
}

// The first three groups are stored least significant byte first.
constexpr std::size_t kStorageOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

// Text offsets of the byte pairs in the order SQL Server compares them.
constexpr std::size_t kComparisonOffsets[16] = {24, 26, 28, 30, 32, 34, 19, 21, 16, 14, 11, 9, 6, 4, 2, 0};

// The 36 characters a text converts from: braces taken off, anything past them cut.
std::string_view guidCharacters(std::string_view text) {
    if (!text.empty() && text.front() == '{') {
        if (text.size() < 38 || text[37] != '}') conversionFailed();
        return text.substr(1, 36);
    }
    if (text.size() < 36) conversionFailed();
    return text.substr(0, 36);
}

bool hasGuidShape(std::string_view s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < 36; ++i)
        if (isHyphenPosition(i) ? s[i] != '-' : hexValue(s[i]) < 0) return false;
    return true;
}

}  // namespace

int compareGuidOrder(std::string_view a, std::string_view b) {
    if (!hasGuidShape(a) || !hasGuidShape(b)) return compareText(a, b);
    for (std::size_t offset : kComparisonOffsets) {
        for (std::size_t k = offset; k < offset + 2; ++k) {
            const int da = hexValue(a[k]), db = hexValue(b[k]);
            if (da != db) return da < db ? -1 : 1;
        }
    }
    return 0;
}

std::array<std::uint8_t, 16> guidStorageBytes(std::string_view text) {
    text = guidCharacters(text);
    std::array<std::uint8_t, 16> ordered{};
    std::size_t b = 0;
    for (std::size_t i = 0; i < 36; i += 2) {
        if (isHyphenPosition(i)) {
            if (text[i] != '-') conversionFailed();
            ++i;
        }
        const int high = hexValue(text[i]), low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) conversionFailed();
        ordered[b++] = static_cast<std::uint8_t>(high * 16 + low);
    }
    std::array<std::uint8_t, 16> stored{};
    for (std::size_t i = 0; i < 16; ++i) stored[i] = ordered[kStorageOrder[i]];
    return stored;
}

Guid parseGuidText(std::string_view text) { return guidFromBytes(guidStorageBytes(text)); }

std::array<std::uint8_t, 16> guidBytes(const Guid& guid) { return guidStorageBytes(guid.text); }

Guid guidFromBytes(const std::array<std::uint8_t, 16>& stored) {
    std::array<std::uint8_t, 16> ordered{};
    for (std::size_t i = 0; i < 16; ++i) ordered[kStorageOrder[i]] = stored[i];
    Guid guid;
    guid.text.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) guid.text += '-';
        guid.text += hexDigit(ordered[i] >> 4);
        guid.text += hexDigit(ordered[i]);
    }
    return guid;
}

Guid newGuid() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::array<std::uint8_t, 16> ordered{};
    for (std::size_t i = 0; i < 16; i += 8) {
        std::uint64_t r = generator();
        for (std::size_t k = 0; k < 8; ++k, r >>= 8) ordered[i + k] = static_cast<std::uint8_t>(r);
    }
    ordered[6] = static_cast<std::uint8_t>((ordered[6] & 0x0F) | 0x40);
    ordered[8] = static_cast<std::uint8_t>((ordered[8] & 0x3F) | 0x80);
    std::array<std::uint8_t, 16> stored{};
    for (std::size_t i = 0; i < 16; ++i) stored[i] = ordered[kStorageOrder[i]];
    return guidFromBytes(stored);
}

}  // namespace tavrine::sql::embedded::runtime
