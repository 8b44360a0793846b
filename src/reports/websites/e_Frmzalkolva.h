#pragma once
// "Comparison Kolva-zAL-PO data": imports the money-order service's list of open FTOs (CSV) and
// the scheme website's (workbook), then reports the FTOs the office has not received and those
// one list has and the other lacks.
#include "cycle/window/CycleWindow.h"

namespace tavrine::reports::websites {

namespace ctl {
inline constexpr const char* kCsvLabel = "Label1";
inline constexpr const char* kCsvPath = "TxtFilePath";
inline constexpr const char* kCsvBrowse = "CmdBrowse";
inline constexpr const char* kCsvImport = "CmdUploadData";
inline constexpr const char* kXlsLabel = "Label2";
inline constexpr const char* kXlsNote = "Label3";
inline constexpr const char* kXlsPath = "TxtFilePath1";
inline constexpr const char* kXlsBrowse = "CmdBrowse1";
inline constexpr const char* kXlsImport = "CmdUploadData1";
inline constexpr const char* kReport = "Report";
inline constexpr const char* kExit = "CmdExit";
}  // namespace ctl

// One import row: its path box, browse and import buttons, file filter and extension.
struct ListRow {
    const char* path;
    const char* browse;
    const char* import;
    const char* filter;
    const char* extension;
};

class e_Frmzalkolva : public cycle::CycleWindow {
public:
    e_Frmzalkolva(app::Session& session, forms::Dialogs& dialogs);

private:
    void browse(const ListRow& row);
    // The chosen file, or nothing after telling the person what is missing.
    std::optional<std::string> chosenFile(const ListRow& row);
    void importZal();
    void importKolva();
    void report();

    bool imported_ = false;
};

}  // namespace tavrine::reports::websites
