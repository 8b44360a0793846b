#pragma once
// The report "ftostatus.txt" as data: the heading block over the FTO headers, the header and
// payment-line layouts, the statuses they show, and what differs between the four windows.
#include <chrono>
#include <string>
#include <vector>

#include "reports/engine/ReportLayout.h"
#include "reports/ftostatus/FtoStatusStatements.h"

namespace tavrine::reports::ftostatus {

inline constexpr const char* kFtoStatusReport = "ftostatus.txt";
// Marks a header or line whose stored stamp differs from the one recomputed now.
inline constexpr const char* kTampered = "***";

// What sets one window's report apart from the others'.
struct FtoStatusLayout {
    Search search = Search::FtoNumber;
    std::size_t firstRule = 140;   // the heading block's rules over and under the column headings
    std::size_t secondRule = 140;
    std::vector<std::string> headerHeadings;  // three lines
    std::vector<std::string> lineHeadings;    // two lines
    std::size_t accountWidth = 20;
    std::string notProcessedLine;  // the status of every line of an FTO not processed
    bool totalBlock = false;       // the sum of the headers' amounts after them
};

FtoStatusLayout byFtoNumber();
FtoStatusLayout byMessageSerial();
FtoStatusLayout byStatementNumber();  // with the total block
FtoStatusLayout byPfmsStatementNumber();

struct HeaderStatus {
    std::string text;
    bool notProcessed = false;  // the FTO was never taken up; its lines all say so
};

// The status of a header row (msgserial2, flag, dateupd, updchk, upchknew).
HeaderStatus headerStatus(const sql::ResultSet& row);
// The status of a line row (flag, formno, updatechk, processdate, updatenew).
std::string lineStatus(const sql::ResultSet& row, const FtoStatusLayout& layout, bool ftoNotProcessed);

std::vector<std::string> headingBlock(const FtoStatusLayout& layout, std::chrono::year_month_day today);
std::vector<Column> headerColumns();
// The two report lines of each payment line.
std::vector<Column> lineColumns(const FtoStatusLayout& layout, bool ftoNotProcessed);
std::vector<Column> referenceColumns();
std::vector<std::string> lineSectionHeading(const FtoStatusLayout& layout);
// The sum of the headers' amounts between rules, then two empty lines.
std::vector<std::string> totalBlock(const AmountTotal& total);
// After the lines: where to send a database copy when a status shows "***".
std::vector<std::string> tamperedNote();

}  // namespace tavrine::reports::ftostatus
