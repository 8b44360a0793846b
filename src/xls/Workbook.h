#pragma once
// Reading an Excel 97-2003 workbook (.xls) with FreeXL. Every failure, whatever the file holds,
// is a WorkbookError with a message for a person.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "xls/Sheet.h"
#include "xls/WorkbookError.h"

namespace tavrine::xls {

class Workbook {
public:
    // Opens the workbook; throws WorkbookError when it is missing, unreadable, not an Excel
    // 97-2003 workbook, password-protected, damaged or without any worksheet.
    explicit Workbook(const std::filesystem::path& file);

    std::size_t sheetCount() const { return sheetCount_; }
    std::string sheetName(std::size_t index) const;
    // The whole worksheet at `index` (0 is the first); its first row becomes the header.
    Sheet sheet(std::size_t index);

private:
    struct Close {
        void operator()(const void* handle) const;
    };
    std::filesystem::path file_;
    std::unique_ptr<const void, Close> handle_;
    std::size_t sheetCount_ = 0;
};

// The first worksheet of the workbook in `file`.
Sheet readFirstSheet(const std::filesystem::path& file);

}  // namespace tavrine::xls
