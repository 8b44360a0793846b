#pragma once
// The account map import without controls: every step after the workbook has been chosen, from
// the link to the sheet to the last insert, with its messages, questions and reports.
#include <filesystem>
#include <functional>
#include <string>

#include "app/settings/LocalWorkTables.h"
#include "app/shell/Session.h"
#include "app/shell/StatementRunner.h"
#include "forms/Dialogs.h"

namespace tavrine::cycle::accountimport {

inline const std::string kNoMappedOffice = "No Post office Names are mapped as CBS Office...";
inline const std::string kNoOfficeChosen = "No Postoffice Name  selected...";
inline const std::string kNoWorkbook = "Please select the Excel file...       ";
inline const std::string kNotAWorkbookName = "Please select Excel file...       ";
inline const std::string kWorkbookFilter = "Excel files(*.xls)|*.xls|";
inline const std::string kProcessing = "Processing plase wait....";
inline const std::string kNoOfficeFound = "No office name selected from drop down box...";
inline const std::string kBlankLines =
    "Blank / Invalid data found in Dorvanipost and Tavrine account Number, CIF ID or SOLID hence exits";
inline const std::string kSheetDuplicates =
    "Duplicate data found in the Kolva Old account New account mapping list itself hence not posted";
inline const std::string kMappedDuplicates =
    "Duplicate data found in the Kolva Old account New account mapping list hence not posted";
inline const std::string kNoSavingsLines = "Tavrine data not available.....";
inline const std::string kImported = "Tavrine  data imported Successfully.....";
inline const std::string kDeleteOldData = "Delete old Data ";
inline const std::string kCannotRecover = "After Deletion Data cannot be recovered ";

std::string notThisOffice(const std::string& office);
std::string officeNotMapped(const std::string& office);

enum class ImportOutcome {
    Reset,        // refused before anything was checked; the person chooses an office again
    Reported,     // the sheet was refused with a report; the window closes
    Cancelled,    // No to a deletion question
    NothingToLoad,
    Imported,
};

struct ImportRequest {
    std::string office;  // as the combo box shows it
    std::filesystem::path workbook;
    bool replaceMap = false;  // mode New
};

struct ImportPlace {
    app::StatementRunner& sql;
    app::LocalWorkTables& tables;
    forms::Dialogs& dialogs;
    app::Session& session;             // the program folder; the report last written
    std::function<void(const std::string&)> progress = [](const std::string&) {};
};

// Runs the import; a failure of the server or of the local store propagates after the map has
// been restored. The sheet link is left for the caller to remove.
ImportOutcome importAccounts(const ImportPlace& place, const ImportRequest& request);

}  // namespace tavrine::cycle::accountimport
