#pragma once
// The day's extraction without controls: the guards, the duplicate references set aside, the
// lines staged and looked up in the account map, the FTOs dated, the outcome told and the
// rejection report shown.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/shell/StatementRunner.h"
#include "forms/Dialogs.h"

namespace tavrine::cycle::extraction {

inline const std::string kNothingInTray = "No FTOs avaialble in the Master tray to extract...";
inline const std::string kOnceADay =
    "Already FTO extracted for today. As per process FTOs will be extracted only once in a day. Hence exits ....";
inline const std::string kRedoQuestion = "Already FTOs extrated, are you want to redo the process once again ";
inline const std::string kRedoRefused = "Already FTOs extracted . Use Generate option to generate TTUM File  ....";
inline const std::string kFileWaiting = "First process the File which is already Generated then Re-try...";
inline const std::string kDayProcessed =
    "Already FTO's are processed for this Day. SO you are not allowed to extract...";
inline const std::string kPaidReferences =
    "Trying to process duplicate transactions for the FTOs received. Use Improper processing under tools option and "
    "then retry..";
inline const std::string kAllRejected =
    "All Transactions are rejected.Check the rejection is correct otherwise upload the Tavrine account details in the "
    "required format using Import Tavrine Accounts option and then use Update Correct Account Status ...";
inline const std::string kSomeRejected =
    "Some Transactions are rejected.Check the rejection is correct otherwise upload the Tavrine account details in the "
    "required format using Import Tavrine Accounts option and then use Update Correct Account Status ...";
inline const std::string kReadyForTtum = "Use Generate TTUM option to generate tavrine upload file ....";
inline const std::string kNoTavrineFtos =
    "No FTO's  received  for tavrine offices . Hence process the FTO through dorvanipost for non tavrine offices ....";
inline const std::string kImproperProcessingAdvice =
    "Use ImproperProcessing Option under Tools main menu to resolve this issue";

enum class ExtractionEnd {
    Refused,    // a guard stopped the run (its message, if any, was shown)
    HeldUp,     // FTOs are held up; their report was shown
    Extracted,  // lines were staged (or none were eligible) and the outcome told
};

struct Extraction {
    app::StatementRunner& sql;
    forms::Dialogs& dialogs;
    std::filesystem::path programFolder;
    // Called with the serial of each FTO whose accounts are looked up; with empty text once the
    // invalid accounts are reported.
    std::function<void(const std::string&)> progress;

    ExtractionEnd run();

private:
    bool mayProceed(const std::string& today);
    bool heldUp(const std::string& today);
    void setAsideDuplicates(const std::string& today);
    bool uploadPending(const std::string& today);
    void stageAndLookUp(const std::string& today);
    void tellOutcome(const std::string& today);
    void showReport(const std::filesystem::path& report);
};

}  // namespace tavrine::cycle::extraction
