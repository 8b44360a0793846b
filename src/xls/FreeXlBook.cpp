#include "xls/FreeXlBook.h"

#include <freexl.h>

#include "xls/FileSignature.h"

namespace tavrine::xls {

namespace {

using Reason = WorkbookError::Reason;

bool isPasswordProtected(const void* handle) {
    unsigned int password = 0;
    return handle && freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
           password == FREEXL_BIFF_OBFUSCATED;
}

Cell cellFrom(const FreeXL_CellValue& value) {
    switch (value.type) {
        case FREEXL_CELL_INT: return std::int64_t{value.value.int_value};
        case FREEXL_CELL_DOUBLE: return value.value.double_value;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: return std::string(value.value.text_value ? value.value.text_value : "");
        default: return {};
    }
}

}  // namespace

void FreeXlBook::Close::operator()(const void* handle) const {
    freexl_close(handle);
}

FreeXlBook::FreeXlBook(const std::filesystem::path& file) : file_(file) {
    const void* opened = nullptr;
    const int status = freexl_open(file.c_str(), &opened);
    handle_.reset(opened);
    if (isPasswordProtected(opened)) throw WorkbookError::about(Reason::Encrypted, file);
    switch (status) {
        case FREEXL_OK: break;
        case FREEXL_FILE_NOT_FOUND: throw WorkbookError::about(Reason::Unreadable, file);
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            throw WorkbookError::about(holdsEncryptedPackage(file) ? Reason::Encrypted : Reason::NotAWorkbook, file);
        default: throw WorkbookError::about(Reason::Damaged, file);
    }
    unsigned int count = 0;
    if (freexl_get_info(opened, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        throw WorkbookError::about(Reason::Damaged, file);
    if (count == 0) throw WorkbookError::about(Reason::NoWorksheet, file);
    sheetCount_ = count;
}

std::string FreeXlBook::sheetName(std::size_t index) const {
    if (index >= sheetCount_) throw WorkbookError::about(Reason::NoWorksheet, file_);
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle_.get(), static_cast<unsigned short>(index), &name) != FREEXL_OK)
        throw WorkbookError::about(Reason::Damaged, file_);
    return name ? name : "";
}

Sheet FreeXlBook::sheet(std::size_t index) {
    Sheet sheet;
    sheet.name = sheetName(index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle_.get(), static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_.get(), &rows, &columns) != FREEXL_OK)
        throw WorkbookError::about(Reason::Damaged, file_);
    if (rows == 0) return sheet;
    const auto cellAt = [&](unsigned int row, unsigned short column) {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(handle_.get(), row, column, &value) != FREEXL_OK)
            throw WorkbookError::about(Reason::Damaged, file_);
        return cellFrom(value);
    };
    sheet.header.reserve(columns);
    for (unsigned short c = 0; c < columns; ++c) sheet.header.push_back(displayText(cellAt(0, c)));
    sheet.rows.reserve(rows - 1);
    for (unsigned int r = 1; r < rows; ++r) {
        std::vector<Cell>& row = sheet.rows.emplace_back();
        row.reserve(columns);
        for (unsigned short c = 0; c < columns; ++c) row.push_back(cellAt(r, c));
    }
    return sheet;
}

}  // namespace tavrine::xls
