#pragma once
// The two website lists of open FTOs, read and checked whole before anything is imported: the
// money-order service's CSV file and the scheme website's workbook.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sql/Value.h"

namespace tavrine::reports::websites {

// A list the import refuses; what() names the line and says why, for the person.
class ListRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One FTO of the money-order list: its dates as mm/dd/yyyy, its number as given, its serial.
struct ZalFto {
    std::string date;
    std::optional<std::string> secondDate;
    std::string number;
    std::string serial;
};

// One FTO of the scheme list, its number already in the full form "sign_" + number + "_p2w.xml";
// an empty numeric cell is NULL.
struct KolvaFto {
    std::optional<sql::Decimal> serialNumber;
    std::string number;
    std::string agency;
    std::optional<sql::Decimal> lines;
    std::optional<sql::Decimal> amount;
};

inline constexpr std::size_t kZalHeadingLines = 5;

// Every line after the five heading lines, split at each comma; a line with fewer than four
// fields, a date that is not dd/mm/yyyy or a serial that is no GUID refuses the whole file.
std::vector<ZalFto> readZalList(const std::filesystem::path& csv);

// The rows of the first worksheet after the heading row and the row after it; a sheet with
// fewer than five columns, or a serial number, count or amount cell that is not a number,
// refuses the whole workbook.
std::vector<KolvaFto> readKolvaList(const std::filesystem::path& workbook);

}  // namespace tavrine::reports::websites
