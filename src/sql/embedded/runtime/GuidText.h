#pragma once
// uniqueidentifier conversions.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sql/Value.h"

namespace tavrine::sql::embedded::runtime {

// Text to the canonical form (36 characters, upper case, no braces). Text longer than 36
// characters is cut to 36 first (38 when it starts with '{'), as SQL Server does; braces are
// accepted; anything else throws SqlError "Conversion failed when converting from a character
// string to uniqueidentifier."
Guid parseGuidText(std::string_view text);
// The 16 bytes as SQL Server stores them (first three groups little-endian) and back.
std::array<std::uint8_t, 16> guidBytes(const Guid& guid);
Guid guidFromBytes(const std::array<std::uint8_t, 16>& bytes);
// guidBytes(parseGuidText(text)) without building the canonical text (same errors).
std::array<std::uint8_t, 16> guidStorageBytes(std::string_view text);
Guid newGuid();  // random (version 4)

// Orders canonical GUID texts as SQL Server orders uniqueidentifier values: by the last six bytes
// first, then bytes 8-9, 7-6, 5-4 and 3-0 (so ORDER BY matches the server). Texts not in GUID form
// compare as the TSQL_CI collation does. Equal only when equal as GUIDs.
int compareGuidOrder(std::string_view a, std::string_view b);

inline constexpr const char* kGuidCollationName = "TSQL_GUID";

}  // namespace tavrine::sql::embedded::runtime
