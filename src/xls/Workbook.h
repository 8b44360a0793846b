#pragma once
// Reading Excel 97-2003 workbooks (.xls). Every failure, whatever the file holds, is a
// WorkbookError with a message for a person; a damaged file never crashes the program,
// because the file is parsed in a child process.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "xls/Sheet.h"
#include "xls/WorkbookError.h"

namespace tavrine::xls {

// The first worksheet, whatever its name, with its first row as the header. An empty first
// worksheet gives a Sheet with no header and no rows.
Sheet readFirstSheet(const std::filesystem::path& file);

// The worksheet at `index` (0 is the first).
Sheet readSheet(const std::filesystem::path& file, std::size_t index);

// The names of the workbook's worksheets, in order.
std::vector<std::string> worksheetNames(const std::filesystem::path& file);

}  // namespace tavrine::xls
