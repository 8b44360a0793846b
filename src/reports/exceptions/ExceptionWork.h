#pragma once
// The exception reports without their windows: each runs its statements and writes its report
// file into the program folder from the streamed rows.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/StatementRunner.h"
#include "reports/engine/ReportLayout.h"
#include "reports/exceptions/ExceptionLayouts.h"
#include "reports/exceptions/OfficeDirectory.h"

namespace tavrine::reports::exceptions {

using Folder = std::filesystem::path;

// A window's ordering choice: the statement's order-by column and the words the title uses.
struct Ordering {
    std::string column;
    std::string words;
};

WrittenReport writeDuplicatePayments(app::StatementRunner& sql, const Folder& folder, Day today, const Ordering& order);

// The unprocessed FTO numbers received more than once (trimmed).
std::vector<std::string> duplicateFtos(app::StatementRunner& sql);
// The receipts of the FTO number `typed` names; nothing is written when there are none.
std::optional<WrittenReport> writeDoubleFtoReport(app::StatementRunner& sql, const Folder& folder, std::string_view typed);

WrittenReport writeProcessedFtos(app::StatementRunner& sql, const Folder& folder, Day from, Day to, const Ordering& order);

// Makes the work table `refto`, writes the report and drops the table again, also when the
// report fails.
WrittenReport writeRegeneratedFtos(app::StatementRunner& sql, const Folder& folder, Day on);

// Makes `##temp` (dropping one an earlier run left), writes the report and drops it, also when
// the report fails.
WrittenReport writePfmsDetails(app::StatementRunner& sql, const Folder& folder, Day from, Day to, const Ordering& order);

struct IncompleteOutcome {
    WrittenReport report;
    bool incompleteFound = false;
    bool discrepancyFound = false;
};
// Writes the incomplete FTOs into Incomplete.txt and, for the complete ones whose header stamp
// fails, the header and its failing lines encoded into Nottransmite.txt.
IncompleteOutcome writeIncompleteReport(app::StatementRunner& sql, const Folder& folder, Day on, const Ordering& order);

inline const std::string kJunkWarning =
    "Kindly take printout and ask the  State Government authority to correct with correct account number. For error "
    "handling this account numbers are changed to 123456789 ";
// The junk-account report; `beforeRows` runs before the first line is written (not at all for
// an empty report).
WrittenReport writeJunkReport(app::StatementRunner& sql, const Folder& folder, Day on,
                              const std::function<void()>& beforeRows);
// Replaces the junk account numbers of the lines the report lists and restamps them, together.
void repairJunkAccounts(app::StatementRunner& sql);

// Lines processed on `day` without their credit in their office's ledger, office by office
// (Diff_pocodewise.txt) or FTO by FTO (Diff_FTOwise.txt); offices the directory does not look
// at are left out.
enum class MissingBy { Office, Fto };
WrittenReport writeMissingPostings(app::StatementRunner& sql, const Folder& folder, Day day, MissingBy by,
                                   OfficeDirectory& offices);

}  // namespace tavrine::reports::exceptions
