#pragma once
// Writing an Excel 97-2003 workbook (.xls, BIFF8): one or more worksheets of text and number
// cells, up to 65,536 rows and 256 columns each.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "xls/Cell.h"
#include "xls/SharedStrings.h"

namespace tavrine::xls {

class WorkbookWriter {
public:
    inline static constexpr std::size_t kMaxRows = 65536;
    inline static constexpr std::size_t kMaxColumns = 256;

    // Starts a new worksheet; the rows added next go to it. Throws std::invalid_argument for a
    // name that is empty, longer than 31 characters or holds one of : \ / ? * [ ].
    void addSheet(std::string_view name);
    // Adds the next row of the current worksheet; empty cells and empty texts are left out of
    // the file (both read back as empty cells). Throws
    // std::invalid_argument before any sheet, past the row or column limit, or for a text
    // longer than 8,000 characters (the most that FreeXL reads back whole).
    void addRow(const std::vector<Cell>& cells);

    // Writes the workbook (a first sheet "Sheet1" when none was added), replacing `file`
    // only once the whole workbook is written. Throws std::runtime_error when it cannot.
    void save(const std::filesystem::path& file) const;

private:
    struct SheetData {
        std::u16string name{};
        std::string cells{};  // the cell records
        std::uint32_t rows = 0;      // rows added
        std::uint32_t usedRows = 0;  // one past the last row with a cell
        std::uint16_t columns = 0;   // one past the last column with a cell
    };

    std::string workbookStream() const;

    std::vector<SheetData> sheets_;
    SharedStrings strings_;
};

}  // namespace tavrine::xls
