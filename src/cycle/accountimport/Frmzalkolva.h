#pragma once
// The account map import window: loads the bank's workbook of old savings accounts and their new
// core-banking accounts into the account map, refusing the whole sheet with a report when any
// line is malformed or already mapped.
#include <optional>

#include "cycle/accountimport/AccountImportWork.h"
#include "cycle/window/CycleWindow.h"

namespace tavrine::cycle {

namespace accountimport::ctl {
inline constexpr const char* kOffice = "cc3";
inline constexpr const char* kModes = "Frame1";
inline constexpr const char* kNew = "OptInsert";
inline constexpr const char* kAppend = "OptAppend";
inline constexpr const char* kPath = "TxtFilePath1";
inline constexpr const char* kBrowse = "CmdBrowse1";
inline constexpr const char* kOk = "CmdUploadData1";
inline constexpr const char* kExit = window::ctl::kExit;
inline constexpr const char* kProgress = "Label3";
}  // namespace accountimport::ctl

class Frmzalkolva : public CycleWindow {
public:
    Frmzalkolva(app::Session& session, forms::Dialogs& dialogs);

    // How the last import ended; none before the first and after one that failed on an error.
    std::optional<accountimport::ImportOutcome> lastOutcome() const { return lastOutcome_; }

private:
    void loaded() override;
    void chooseOffice();
    void browse();
    void upload();
    void runImport(const std::string& path);
    void resetChoice();
    void refuseWorkbook(const std::string& message);

    std::optional<accountimport::ImportOutcome> lastOutcome_;
};

// What a person does to import a workbook in the open window: pick the office, Enter, the mode,
// "..." (the dialogs' file picker gives the workbook), Ok. How the import ended; none when the
// window refused before it ran or it failed on an error.
std::optional<accountimport::ImportOutcome> importThroughWindow(Frmzalkolva& window, const std::string& office,
                                                                bool replaceMap);

}  // namespace tavrine::cycle
