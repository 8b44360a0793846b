#include "xls/Workbook.h"

#include <freexl.h>

#include "xls/FileSignature.h"

namespace tavrine::xls {

namespace {

using Reason = WorkbookError::Reason;

std::string quoted(const std::filesystem::path& file) {
    return "\"" + file.string() + "\"";
}

[[noreturn]] void fail(Reason reason, const std::filesystem::path& file) {
    const std::string name = quoted(file);
    switch (reason) {
        case Reason::Missing: throw WorkbookError(reason, "The file " + name + " does not exist.");
        case Reason::Unreadable: throw WorkbookError(reason, "The file " + name + " cannot be read.");
        case Reason::NotAWorkbook:
            throw WorkbookError(reason, "The file " + name + " is not an Excel 97-2003 workbook (.xls).");
        case Reason::Encrypted:
            throw WorkbookError(reason, "The workbook " + name +
                                            " is protected by a password. Save it without a password and choose it again.");
        case Reason::Damaged:
            throw WorkbookError(reason, "The workbook " + name + " is damaged or incomplete and cannot be read.");
        case Reason::NoWorksheet: throw WorkbookError(reason, "The workbook " + name + " has no worksheet.");
    }
    throw WorkbookError(reason, "The workbook " + name + " cannot be read.");
}

[[noreturn]] void failAsNewerWorkbook(const std::filesystem::path& file) {
    throw WorkbookError(Reason::NotAWorkbook,
                        "The file " + quoted(file) +
                            " is not an Excel 97-2003 workbook (.xls); it looks like a newer Excel workbook (.xlsx). "
                            "Save it as \"Excel 97-2003 Workbook\" and choose it again.");
}

void refuseByContainer(const std::filesystem::path& file) {
    switch (fileSignature(file)) {
        case FileSignature::Missing: fail(Reason::Missing, file);
        case FileSignature::Unreadable: fail(Reason::Unreadable, file);
        case FileSignature::ZipPackage: failAsNewerWorkbook(file);
        case FileSignature::Other: fail(Reason::NotAWorkbook, file);
        case FileSignature::CompoundFile: break;
    }
}

bool isPasswordProtected(const void* handle) {
    unsigned int password = 0;
    return handle && freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
           password == FREEXL_BIFF_OBFUSCATED;
}

Cell cellFrom(const FreeXL_CellValue& value) {
    switch (value.type) {
        case FREEXL_CELL_NULL: return {};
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

void Workbook::Close::operator()(const void* handle) const {
    freexl_close(handle);
}

Workbook::Workbook(const std::filesystem::path& file) : file_(file) {
    refuseByContainer(file);
    const void* opened = nullptr;
    const int status = freexl_open(file.c_str(), &opened);
    handle_.reset(opened);
    if (isPasswordProtected(opened)) fail(Reason::Encrypted, file);
    switch (status) {
        case FREEXL_OK: break;
        case FREEXL_FILE_NOT_FOUND: fail(Reason::Unreadable, file);
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            if (holdsEncryptedPackage(file)) fail(Reason::Encrypted, file);
            fail(Reason::NotAWorkbook, file);
        default: fail(Reason::Damaged, file);
    }
    unsigned int count = 0;
    if (freexl_get_info(opened, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) fail(Reason::Damaged, file);
    if (count == 0) fail(Reason::NoWorksheet, file);
    sheetCount_ = count;
}

std::string Workbook::sheetName(std::size_t index) const {
    const char* name = nullptr;
    if (index >= sheetCount_ ||
        freexl_get_worksheet_name(handle_.get(), static_cast<unsigned short>(index), &name) != FREEXL_OK)
        fail(Reason::Damaged, file_);
    return name ? name : "";
}

Sheet Workbook::sheet(std::size_t index) {
    Sheet sheet;
    sheet.name = sheetName(index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle_.get(), static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_.get(), &rows, &columns) != FREEXL_OK)
        fail(Reason::Damaged, file_);
    if (rows == 0) return sheet;
    const auto cellAt = [&](unsigned int row, unsigned short column) {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(handle_.get(), row, column, &value) != FREEXL_OK) fail(Reason::Damaged, file_);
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

Sheet readFirstSheet(const std::filesystem::path& file) {
    return Workbook(file).sheet(0);
}

}  // namespace tavrine::xls
