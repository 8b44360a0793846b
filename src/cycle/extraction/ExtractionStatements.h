/*
 * Declares builders that return statement text for the extraction run, grouped as Extraction::run
 * uses them: guards first, then duplicate handling, then staging with the account lookup, then the
 * outcome checks.
 */
#pragma once
// Statement texts of the extraction window. `today` is the "mm/dd/yyyy" literal of the run's day.
#include <string>
#include <string_view>
#include <vector>

namespace tavrine::cycle::extraction {

// Guards.
std::string masterTrayFtos(std::string_view today);
std::string processedToday(std::string_view today);
std::string datedFtoDays(std::string_view today);
std::string stagedEarlier(std::string_view today);
// These two run together in one transaction when the operator agrees to redo an earlier
// extraction.
std::string redoResetFtos(std::string_view today);
std::string redoDeleteStaged(std::string_view today);
std::string datedFtoSerials(std::string_view today);
// "('a','b')" from message serials (trimmed, each quoted).
std::string serialList(const std::vector<std::string>& serials);
// Takes the text built by serialList; a nonzero first column in any row stops the run.
std::string traceCounts(std::string_view serialList);
std::string undateFtos(std::string_view serialList);
std::string heldUpFtos();

// Duplicate reference numbers.
std::string deleteEligibleStaged();
std::string duplicateReferences();
// When it returns a row, the next three run in this order inside the set-aside transaction.
std::string workerDuplicateExists();
std::string stampWorkerDuplicate();
std::string putBackWorkerDuplicate();
std::string dropWorkerDuplicate();
std::string setAsideDuplicates();
std::string markDuplicates();
std::string deleteDuplicates();

// Staging and lookup.
std::string pendingUploadFile(std::string_view today);
std::string stagedAnyStatus();
std::string paidReferences();
std::string stageLines(std::string_view today);
std::string selfMappingCandidates();
std::string mappedCoreBankingAccount(std::string_view account);
std::string selfMap(std::string_view account, std::string_view solId);
std::string ftosToLookUp(std::string_view today);
// These three run in this order for each serial from ftosToLookUp.
std::string lookUpExactAccount(std::string_view today, std::string_view msgSerial);
std::string lookUpBareAccount(std::string_view today, std::string_view msgSerial);
std::string lookUpCoreBankingAccount(std::string_view today, std::string_view msgSerial);
std::string dateExtractedFtos(std::string_view today);

// Outcome.
std::string allLinesInvalid(std::string_view today);
std::string someLinesInvalid(std::string_view today);
std::string someLinesEligible(std::string_view today);

}  // namespace tavrine::cycle::extraction
