#pragma once
// The processed-data update without its window: which prepared dates wait to be completed, and
// the update of one of them, from the guards to the closing of complete FTOs.
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "app/shell/StatementRunner.h"
#include "cycle/update/UpdateStatements.h"
#include "forms/Dialogs.h"

namespace tavrine::cycle::update {

inline const std::string kNoDataToUpload = "No Data exists for this date to Upload ..";
inline const std::string kGenerateFilesFirst =
    "Use Correct Update A/c Status , Generate TTUM File and then use this option..";
inline const std::string kFilesUploaded =
    "Before using this option kindly ensure that TTUM files were succesfully uploaded  ";
inline const std::string kNoMoreFiles = "After Updation you can't able to generate TTUM files";
inline const std::string kNoDataToUpdate = "No Data exists for updation..";
inline const std::string kUpdated =
    "Updatad sucessfully. Don't forget to process the Pending Transactions in the FTOs through Dorvanipost for Non "
    "Tavrine Offices";
inline const std::string kNotCompleted = "Update not happened correctly contact zuvo velmora for solution ";
inline const std::string kErrorHint = "contact zuvo, velmora for solution";

// The prepared dates still to complete and the table that holds them: the history when an
// earlier run copied lines there without completing them, else the staging table.
struct DatesToComplete {
    Source source = Source::Staging;
    std::vector<std::chrono::year_month_day> days;
};

// None when neither table has a line at 'E' or without a processing date.
std::optional<DatesToComplete> datesToComplete(app::StatementRunner& sql);

enum class UpdateOutcome {
    Refused,     // a guard or a declined confirmation; nothing written
    Completed,   // lines written back, complete FTOs closed
    Incomplete,  // lines of another prepared date still wait; the history holds the copies
};

// Updates the lines prepared on `day`: asks the two confirmations, then marks, copies, writes
// back, returns the set-aside duplicates and closes complete FTOs in one transaction, and tells
// the outcome. The table is found again for each run, so a second run never copies twice.
UpdateOutcome updateProcessedData(app::StatementRunner& sql, forms::Dialogs& dialogs, std::chrono::year_month_day day,
                                  std::string_view operatorName);

// The operator name as FilesReceived.clerkname holds it: trimmed, at most 20 characters.
std::string clerkName(std::string_view operatorName);

}  // namespace tavrine::cycle::update
