#pragma once
// BINARY_CHECKSUM over typed values. The algorithm is documented in BinaryChecksum.cpp; its results
// are stored in tables as stamps, so it must never change.
#include <cstdint>
#include <string_view>
#include <vector>

#include "sql/embedded/runtime/SqlTypeName.h"

namespace tavrine::sql::embedded::runtime {

// A value as the runtime stores it: NULL, integer (also exact numerics x 10000), real, text, blob.
struct StoredValue {
    enum class Kind { Null, Integer, Real, Text, Blob } kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view bytes;  // text (UTF-8) or blob
};

// A declared type sorted once into how its values are hashed, so that a stamp over a million rows
// does not compare type names for every value. An empty name takes the type from each value.
class ChecksumType {
public:
    enum class Hash { FromValue, Text, Integer, BigInt, Exact, DateTime, Guid, Real, Binary, Unsupported };

    ChecksumType() = default;
    explicit ChecksumType(SqlTypeName name);

    const SqlTypeName& name() const { return name_; }
    Hash hash() const { return hash_; }
    bool unicode() const { return unicode_; }  // text hashed as UTF-16 code units
    bool padded() const { return padded_; }    // char(n)/nchar(n): blanks up to n count

private:
    SqlTypeName name_;
    Hash hash_ = Hash::FromValue;
    bool unicode_ = false;
    bool padded_ = false;
};

struct ChecksumArgument {
    SqlTypeName type;
    StoredValue value;
};

std::int32_t binaryChecksum(const std::vector<ChecksumArgument>& arguments);

// The same, one argument at a time.
class BinaryChecksumBuilder {
public:
    void add(const ChecksumType& type, const StoredValue& value);
    std::int32_t result() const { return static_cast<std::int32_t>(combined_); }

private:
    std::uint32_t combined_ = 0;
};

}  // namespace tavrine::sql::embedded::runtime
