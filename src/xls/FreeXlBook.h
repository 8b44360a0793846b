#pragma once
// A workbook opened with FreeXL, closed with the object. FreeXL trusts the file's inner lengths,
// so a crafted or damaged file can make it read out of bounds: the public readers in
// Workbook.h use this only inside a child process.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "xls/Sheet.h"
#include "xls/WorkbookError.h"

namespace tavrine::xls {

class FreeXlBook {
public:
    // Throws WorkbookError when FreeXL cannot open the file, it is password-protected or it has
    // no worksheet.
    explicit FreeXlBook(const std::filesystem::path& file);

    std::size_t sheetCount() const { return sheetCount_; }
    std::string sheetName(std::size_t index) const;
    // The worksheet at `index`; its first row becomes the header.
    Sheet sheet(std::size_t index);

private:
    struct Close {
        void operator()(const void* handle) const;
    };
    std::filesystem::path file_;
    std::unique_ptr<const void, Close> handle_;
    std::size_t sheetCount_ = 0;
};

}  // namespace tavrine::xls
