#pragma once
// What the reading child process sends back to the program: a worksheet, the worksheet names,
// or the WorkbookError it met, as bytes.
#include <string>
#include <string_view>
#include <vector>

#include "xls/Sheet.h"
#include "xls/WorkbookError.h"

namespace tavrine::xls {

std::string encodeSheet(const Sheet& sheet);
std::string encodeNames(const std::vector<std::string>& names);
std::string encodeError(const WorkbookError& error);

// Each throws the WorkbookError that `bytes` carries, and std::invalid_argument for bytes of
// another kind or cut short.
Sheet decodeSheet(std::string_view bytes);
std::vector<std::string> decodeNames(std::string_view bytes);

}  // namespace tavrine::xls
