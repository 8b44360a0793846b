#pragma once
// Statement texts of the improper-processing repair, in the order the repair runs them.
#include <string>
#include <string_view>
#include <vector>

namespace tavrine::cycle::improper {

// "'serial','serial',..." (no parentheses), each serial trimmed and quoted.
std::string serialList(const std::vector<std::string>& serials);

// Unfinished FTOs with a processed transaction and a line without status, date or past 'E'.
std::string incompleteFtos();
// Their lines take the outcome of their transaction (savings-system account only).
std::string writeBackIncomplete(std::string_view serials);
std::string stampFlaggedLines(std::string_view serials);
// The headers lose their date (01/01/1900 stays) so that the header repair dates them again.
std::string undateHeaders(std::string_view serials);

// Lines with a status but no stamp in dated and sealed unfinished FTOs.
std::string unstampedLinesOfSealedFtos();
std::string stampUnstampedLinesOfSealedFtos();

// FTOs of history lines whose record has no status.
std::string ftosOfUnsettledHistoryLines();
// One such FTO's lines take their transaction's outcome (either account matches).
std::string writeBackFto(std::string_view serial);
std::string stampFtoLines(std::string_view serial);

// Sealed unfinished headers whose sealed lines of one processing day match their count and total.
std::string headersSealedOnOneDay();
// `amount` and `count` are numbers as this program writes them ("1500.50", "2").
std::string dateHeader(std::string_view serial, std::string_view amount, std::string_view count,
                       std::string_view processDay);
std::string dateUnflaggedHeader(std::string_view serial, std::string_view amount, std::string_view count,
                                std::string_view processDay);
std::string stampHeader(std::string_view serial, std::string_view amount, std::string_view count);

// Finished headers (second serial) without status.
std::string flagFinishedHeaders();

}  // namespace tavrine::cycle::improper
