#pragma once
// Statement texts of the account status window. `today` is the "mm/dd/yyyy" literal of the day.
#include <string>
#include <string_view>

namespace tavrine::cycle::correction {

std::string lookUpInvalidAgain(std::string_view today);
std::string returnMappedLines(std::string_view today);
std::string rejectMalformedSolIds(std::string_view today);
std::string eligibleCount(std::string_view today);
std::string serverVersion();
std::string linesInFile(std::string_view today, int fileNumber);

enum class SplitForm { Ordered, RowCount };
// The ordered form for versions "10" and "9.", the row-count form for anything else.
SplitForm splitFormFor(std::string_view productVersion);
// Numbers up to `room` of today's unnumbered eligible lines as file `fileNumber`.
std::string numberFile(SplitForm form, std::string_view today, int fileNumber, int room);
std::string numberTheRestZero();

}  // namespace tavrine::cycle::correction
