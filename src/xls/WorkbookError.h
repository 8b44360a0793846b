#pragma once
// Why a workbook could not be read, with a message meant for the person who chose the file.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tavrine::xls {

class WorkbookError : public std::runtime_error {
public:
    enum class Reason {
        Missing,       // no such file
        Unreadable,    // the file exists but cannot be opened or read
        NotAWorkbook,  // not an Excel 97-2003 workbook (a text file, an .xlsx, another document)
        Encrypted,     // password-protected
        Damaged,       // an Excel 97-2003 workbook that is truncated or corrupt
        NoWorksheet,   // a workbook without any worksheet (or without the one asked for)
    };

    WorkbookError(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}
    Reason reason() const noexcept { return reason_; }

    // The error with this system's message for `reason` about `file`.
    static WorkbookError about(Reason reason, const std::filesystem::path& file);
    // A newer Excel workbook (.xlsx) chosen where an Excel 97-2003 one is needed.
    static WorkbookError newerWorkbook(const std::filesystem::path& file);

private:
    Reason reason_;
};

}  // namespace tavrine::xls
