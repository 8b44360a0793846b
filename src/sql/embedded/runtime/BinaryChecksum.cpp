// BINARY_CHECKSUM, as SQL Server's algorithm is publicly described and observed:
//
//   The arguments are combined as c = 0, then for every argument c = rotl32(c, 4) XOR h(argument);
//   the result is c read as a signed 32-bit integer.
//   h(NULL) = 0x7FFFFFFF for every type (BINARY_CHECKSUM(CAST(NULL AS int)) is 2147483647).
//   h(int) is the value itself (BINARY_CHECKSUM(1, 100) is 116 = 0x10 XOR 0x64; of (NULL, NULL) it is
//   -2147483640), and the same for smallint, tinyint and bit.
//   h(character and binary strings) runs over the bytes: h = 0, then for every byte
//   h = rotl32(h, 4) XOR byte, so BINARY_CHECKSUM('A') = 65 and BINARY_CHECKSUM('AB') = 0x452.
//
// Where SQL Server's behaviour is not public, the choices below are ours, fixed forever because the
// results are stored as stamps. Values wider than four bytes are taken as 32-bit words, most
// significant first, combined like bytes: h = 0, then h = rotl32(h, 4) XOR word.
//   char/varchar/text/xml  the characters in code page 1252 (unmappable ones as '?'); char(n) padded
//                          with blanks to n, so padding counts; case counts
//   nchar/nvarchar/ntext   UTF-16 little-endian code units; nchar(n) padded with blanks
//   bigint                 words (high, low)
//   money (value x 10000)  words (high, low); smallmoney one word
//   decimal(p,s)/numeric   words (sign: 1 for >= 0, 0 for < 0; then the magnitude of value x 10^s in
//                          1, 2, 3 or 4 words for p <= 9, 19, 28, 38)
//   datetime               words (days since 1900-01-01, 1/300 s ticks since midnight)
//   smalldatetime          one word: days since 1900-01-01 << 16 | minutes since midnight
//   date                   one word: days since 0001-01-01
//   float                  words (high, low) of the IEEE 754 bits; real one word
//   uniqueidentifier       the 16 bytes in SQL Server's storage order (first three groups reversed)
//   binary(n)/varbinary/image  the bytes; binary(n) padded with zeros to n
// The byte and word steps have a period of eight: a run of 16 equal bytes cancels out, as it does
// on SQL Server.
#include "sql/embedded/runtime/BinaryChecksum.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "sql/SqlError.h"
#include "sql/embedded/runtime/DateArithmetic.h"
#include "sql/embedded/runtime/DateTimeParse.h"
#include "sql/embedded/runtime/ExactNumeric.h"
#include "sql/embedded/runtime/ExactStorage.h"
#include "sql/embedded/runtime/GuidText.h"
#include "sql/embedded/runtime/NumericConversions.h"
#include "sql/embedded/runtime/Utf8.h"

namespace tavrine::sql::embedded::runtime {
namespace {

constexpr std::uint32_t kNullHash = 0x7FFFFFFFu;

// One step for a byte or a 32-bit word. The rotation comes round after eight steps, so sixteen
// steps of one unit cancel out, whatever the hash was.
class ByteHash {
public:
    void add(std::uint32_t unit) { h_ = std::rotl(h_, 4) ^ unit; }
    void addWords(std::uint64_t value) {  // high word, then low word
        add(static_cast<std::uint32_t>(value >> 32));
        add(static_cast<std::uint32_t>(value));
    }
    std::uint32_t value() const { return h_; }

private:
    std::uint32_t h_ = 0;
};

std::uint8_t toCodePage1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || (c >= 0x80 && c <= 0x9F)) return static_cast<std::uint8_t>(c);
    static const struct {
        char32_t unicode;
        std::uint8_t byte;
    } special[] = {{0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
                   {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
                   {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
                   {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
                   {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};
    for (const auto& s : special)
        if (s.unicode == c) return s.byte;
    return '?';
}

std::string textOf(const StoredValue& v) {
    switch (v.kind) {
        case StoredValue::Kind::Integer: return std::to_string(v.integer);
        case StoredValue::Kind::Real: {  // locale-independent shortest form
            char buffer[32];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.real).ptr;
            return std::string(buffer, end);
        }
        default: return std::string(v.bytes);
    }
}

void hashText(ByteHash& h, const ChecksumType& type, const StoredValue& v) {
    const std::string converted = v.kind == StoredValue::Kind::Text ? std::string() : textOf(v);
    const std::string_view text = v.kind == StoredValue::Kind::Text ? v.bytes : std::string_view(converted);
    const bool unicode = type.unicode();
    std::size_t count = 0;
    auto emit = [&](char32_t c) {
        ++count;
        if (!unicode) return h.add(toCodePage1252(c));
        auto unit = [&](std::uint32_t u) {
            h.add(static_cast<std::uint8_t>(u & 0xFF));
            h.add(static_cast<std::uint8_t>(u >> 8));
        };
        if (c < 0x10000) return unit(c);
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    };
    // ASCII, nearly every character, is its own byte in code page 1252 and its own low byte in UTF-16.
    auto ascii = [&](std::uint8_t byte) {
        ++count;
        h.add(byte);
        if (unicode) h.add(0);
    };
    // The blanks at the end, stored or padded, are one run: sixteen equal steps leave the hash as it
    // was (ByteHash), so only the run's remainder is hashed.
    std::string_view body = text;
    while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
    for (std::size_t pos = 0; pos < body.size();) {
        const auto byte = static_cast<std::uint8_t>(body[pos]);
        if (byte < 0x80) {
            ++pos;
            ascii(byte);
        } else {
            emit(decodeUtf8(body, pos));
        }
    }
    std::size_t blanks = text.size() - body.size();
    if (type.padded()) {
        const auto length = static_cast<std::size_t>(type.name().length);
        if (count + blanks < length) blanks = length - count;
    }
    for (blanks %= unicode ? 8 : 16; blanks > 0; --blanks) ascii(' ');
}

std::int64_t integerOf(const StoredValue& v) {
    switch (v.kind) {
        case StoredValue::Kind::Integer: return v.integer;
        case StoredValue::Kind::Real: return realToInt(v.real);
        default: return textToInt(v.bytes);
    }
}

std::int64_t internalOf(const StoredValue& v, const SqlTypeName& type) {
    switch (v.kind) {
        case StoredValue::Kind::Integer: return v.integer;
        case StoredValue::Kind::Real: return realToInternal(v.real, type);
        default: return textToInternal(v.bytes, type);
    }
}

// The units of a long decimal as stored (runtime/ExactStorage.h); 64 bits are hashed.
std::int64_t wideUnitsOf(const StoredValue& v, const SqlTypeName& type) {
    if (v.kind == StoredValue::Kind::Integer) return v.integer;
    if (v.kind == StoredValue::Kind::Blob)
        if (auto units = unitsOfBlob(v.bytes.data(), static_cast<int>(v.bytes.size()))) return static_cast<std::int64_t>(*units);
    const auto d = Decimal::parse(v.bytes);
    return d ? static_cast<std::int64_t>(d->rescaled(type.scale).units) : 0;
}

void hashExact(ByteHash& h, const SqlTypeName& type, const StoredValue& v) {
    std::int64_t units = 0;
    if (type.isWideDecimal()) {
        units = wideUnitsOf(v, type);
    } else {
        const std::int64_t internal = internalOf(v, type);
        if (type.base == "money") return h.addWords(static_cast<std::uint64_t>(internal));
        if (type.base == "smallmoney") return h.add(static_cast<std::uint32_t>(internal));
        std::int64_t divisor = 1;
        for (int i = type.scale; i < kInternalScale; ++i) divisor *= 10;
        units = roundInternal(internal, type.scale) / divisor;
    }
    h.add(units < 0 ? 0 : 1);
    const std::uint64_t magnitude = units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    const int words = type.length <= 9 ? 1 : type.length <= 19 ? 2 : type.length <= 28 ? 3 : 4;
    for (int i = 2; i < words; ++i) h.add(0);
    if (words == 1)
        h.add(static_cast<std::uint32_t>(magnitude));
    else
        h.addWords(magnitude);
}

void hashDateTime(ByteHash& h, const SqlTypeName& type, const StoredValue& v) {
    DateTime d;
    if (v.kind == StoredValue::Kind::Text)
        d = dateTimeFromStorage(v.bytes);
    else
        d = fromMilliseconds(static_cast<std::int64_t>(
            std::llround((v.kind == StoredValue::Kind::Real ? v.real : static_cast<double>(v.integer)) * 86400000.0)));
    const std::int64_t days = daysSince1900(d.year, d.month, d.day);
    const std::int64_t msOfDay = ((std::int64_t{d.hour} * 60 + d.minute) * 60 + d.second) * 1000 + d.millisecond;
    if (type.base == "smalldatetime")
        return h.add(static_cast<std::uint32_t>((days << 16) | (msOfDay / 60000)));
    if (type.base == "date") return h.add(static_cast<std::uint32_t>(days - daysSince1900(1, 1, 1)));
    h.add(static_cast<std::uint32_t>(days));
    h.add(static_cast<std::uint32_t>((msOfDay * 3 + 5) / 10));
}

void hashReal(ByteHash& h, const SqlTypeName& type, const StoredValue& v) {
    double value = v.kind == StoredValue::Kind::Real ? v.real : static_cast<double>(v.integer);
    if (v.kind == StoredValue::Kind::Text || v.kind == StoredValue::Kind::Blob) {
        std::string_view text = v.bytes;
        text = stripLeadingBlanks(text);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
    }
    if (type.base == "real") return h.add(std::bit_cast<std::uint32_t>(static_cast<float>(value)));
    h.addWords(std::bit_cast<std::uint64_t>(value));
}

void hashBinary(ByteHash& h, const SqlTypeName& type, const StoredValue& v) {
    const std::string bytes = textOf(v);
    for (char c : bytes) h.add(static_cast<std::uint8_t>(c));
    if (type.base == "binary")
        for (std::size_t i = bytes.size(); i < static_cast<std::size_t>(type.length); ++i) h.add(0);
}

// A missing type name is taken from the stored value.
const ChecksumType& effectiveType(const ChecksumType& type, const StoredValue& value) {
    if (type.hash() != ChecksumType::Hash::FromValue) return type;
    static const ChecksumType bigint{SqlTypeName::parse("bigint")}, real{SqlTypeName::parse("float")},
        binary{SqlTypeName::parse("varbinary")}, text{SqlTypeName::parse("varchar")};
    switch (value.kind) {
        case StoredValue::Kind::Integer: return bigint;
        case StoredValue::Kind::Real: return real;
        case StoredValue::Kind::Blob: return binary;
        default: return text;
    }
}

std::uint32_t argumentHash(const ChecksumType& declared, const StoredValue& value) {
    if (value.kind == StoredValue::Kind::Null) return kNullHash;
    const ChecksumType& type = effectiveType(declared, value);
    const SqlTypeName& name = type.name();
    ByteHash h;
    switch (type.hash()) {
        case ChecksumType::Hash::Text: hashText(h, type, value); break;
        case ChecksumType::Hash::BigInt: h.addWords(static_cast<std::uint64_t>(integerOf(value))); break;
        case ChecksumType::Hash::Integer: h.add(static_cast<std::uint32_t>(integerOf(value))); break;
        case ChecksumType::Hash::Exact: hashExact(h, name, value); break;
        case ChecksumType::Hash::DateTime: hashDateTime(h, name, value); break;
        case ChecksumType::Hash::Guid:
            for (std::uint8_t b : guidStorageBytes(value.bytes)) h.add(b);
            break;
        case ChecksumType::Hash::Real: hashReal(h, name, value); break;
        case ChecksumType::Hash::Binary: hashBinary(h, name, value); break;
        case ChecksumType::Hash::FromValue:
        case ChecksumType::Hash::Unsupported:
            throw SqlError("BINARY_CHECKSUM does not support the type '" + name.base + "'.");
    }
    return h.value();
}

ChecksumType::Hash hashOf(const SqlTypeName& name) {
    using Hash = ChecksumType::Hash;
    if (name.base.empty()) return Hash::FromValue;
    if (name.isCharacter()) return Hash::Text;
    if (name.isInteger()) return name.base == "bigint" ? Hash::BigInt : Hash::Integer;
    if (name.isExactNumeric()) return Hash::Exact;
    if (name.isDateTime()) return Hash::DateTime;
    if (name.base == "uniqueidentifier") return Hash::Guid;
    if (name.base == "float" || name.base == "real") return Hash::Real;
    if (name.isBinary()) return Hash::Binary;
    return Hash::Unsupported;
}

}  // namespace

ChecksumType::ChecksumType(SqlTypeName name)
    : name_(std::move(name)), hash_(hashOf(name_)), unicode_(name_.isUnicode()), padded_(name_.isFixedCharacter()) {}

void BinaryChecksumBuilder::add(const ChecksumType& type, const StoredValue& value) {
    combined_ = std::rotl(combined_, 4) ^ argumentHash(type, value);
}

std::int32_t binaryChecksum(const std::vector<ChecksumArgument>& arguments) {
    BinaryChecksumBuilder builder;
    for (const ChecksumArgument& argument : arguments) builder.add(ChecksumType(argument.type), argument.value);
    return builder.result();
}

}  // namespace tavrine::sql::embedded::runtime
