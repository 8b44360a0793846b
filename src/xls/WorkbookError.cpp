/*
 * Builds the person-facing messages for WorkbookError. The file's path is wrapped in double
 * quotes, and each Reason selects one sentence. newerWorkbook keeps the NotAWorkbook reason but
 * adds advice for an .xlsx file. So code that branches on reason() treats an .xlsx like any other
 * non-workbook, while the person sees the longer text.
 */
#include "xls/WorkbookError.h"

namespace tavrine::xls {

namespace {

std::string quoted(const std::filesystem::path& file) {
    std::string text(1, '"');
    // The path's native string is inserted unchanged; any quote characters inside it are not
    // escaped.
    text += file.string();
    text += '"';
    return text;
}

std::string messageFor(WorkbookError::Reason reason, const std::string& name) {
    using Reason = WorkbookError::Reason;
    switch (reason) {
        case Reason::Missing: return "The file " + name + " does not exist.";
        case Reason::Unreadable: return "The file " + name + " cannot be read.";
        case Reason::NotAWorkbook: return "The file " + name + " is not an Excel 97-2003 workbook (.xls).";
        case Reason::Encrypted:
            return "The workbook " + name + " is protected by a password. Save it without a password and choose it again.";
        case Reason::Damaged: return "The workbook " + name + " is damaged or incomplete and cannot be read.";
        case Reason::NoWorksheet: return "The workbook " + name + " has no worksheet.";
    }
    // Reached only for a Reason value outside the six enumerators, such as one cast from a stray
    // byte.
    return "The workbook " + name + " cannot be read.";
}

}  // namespace

WorkbookError WorkbookError::about(Reason reason, const std::filesystem::path& file) {
    return WorkbookError(reason, messageFor(reason, quoted(file)));
}

WorkbookError WorkbookError::newerWorkbook(const std::filesystem::path& file) {
    return WorkbookError(Reason::NotAWorkbook,
                         "The file " + quoted(file) +
                             " is not an Excel 97-2003 workbook (.xls); it looks like a newer Excel workbook (.xlsx). "
                             "Save it as \"Excel 97-2003 Workbook\" and choose it again.");
}

}  // namespace tavrine::xls
