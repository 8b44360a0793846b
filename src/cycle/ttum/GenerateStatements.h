#pragma once
// Statement texts of the TTUM generation window. `day` is the "mm/dd/yyyy" literal of the chosen
// extraction date.
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrine::cycle::ttum {

std::string extractionDates();
std::string stagedInHistory();
std::string unsplitLines(std::string_view day);
std::string linesWithoutAccount(std::string_view day);
std::string headOfficeSolId();
std::string fileNumbers(std::string_view day);
std::string fileLines(std::string_view day, std::int64_t fileNumber);

}  // namespace tavrine::cycle::ttum
