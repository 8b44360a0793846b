#pragma once
// Statement texts of the transaction rejection window. `day` is the "mm/dd/yyyy" literal of the
// chosen extraction date; `number` the trimmed core-banking account number.
#include <string>
#include <string_view>

namespace tavrine::cycle::rejection {

std::string rejectedLine(std::string_view number, std::string_view day);
std::string stagedLine(std::string_view number, std::string_view day);
std::string rejectLines(std::string_view number, std::string_view reason, std::string_view day);

}  // namespace tavrine::cycle::rejection
