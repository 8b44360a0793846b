/*
 * Builds the processing reports as data. Each layout pairs a file name with a heading block and
 * the columns the engine fills from the matching statement's rows. withRules gives every heading
 * the same shape: the leading lines, a rule, the column headings, then another rule. Column
 * sources follow the aliases the matching statements select. The transaction layout also has a
 * heading repeated every kPageRows rows and a closing total, while the received-data pieces are
 * separate so the caller can write one section per FTO.
 */
#include "reports/processing/ProcessingReports.h"

#include "common/Dates.h"
#include "reports/engine/ReportFields.h"

namespace tavrine::reports::processing {

namespace {

// The date columns of these reports are written day first; text values are trimmed.
Column text(std::string source, std::size_t width) { return L(std::move(source), width, ValueForm::Trimmed); }
Column day(std::string source, std::size_t width) { return L(std::move(source), width, ValueForm::Date); }

// Returns a copy with cut set to count and leaves the width as given. For example,
// pendingFtosLayout gives ftonumber width 72 and cut 70.
Column firstCharacters(Column column, std::size_t count) {
    column.cut = count;
    return column;
}

// The order is the leading lines, a rule of width top, the headings, then a rule of width bottom.
// For processedLayout this makes six lines: a blank, the title, rule 84, two heading lines, and
// rule 85.
std::vector<std::string> withRules(std::vector<std::string> lines, std::size_t top, std::size_t bottom,
                                   std::vector<std::string> headings) {
    lines.push_back(dashRule(top));
    lines.insert(lines.end(), headings.begin(), headings.end());
    lines.push_back(dashRule(bottom));
    return lines;
}

const std::vector<std::string> kLineHeadings{
    " Transdate |FTO Number            | SOL ID | Dorvanipost | Tavrine    |  Amount     |",
    "           |                      |        |  Number     | Number     |             | "};

// Used both for the opening heading and for every office break, so each office repeats this title.
std::string processedTitle(Day on, std::string_view orderWords) {
    return "FTO's Processed in TavrineBridge Tool  on " + dayFirst(on) + " Order By " + std::string(orderWords);
}

// The date source differs between callers because processedLines selects Transdate and
// pendingLines selects transdate.
std::vector<Column> lineColumns(std::string dateColumn) {
    return {day(std::move(dateColumn), 13), text("ftonumber", 23),   text("sol_id", 9),
            text("dorvanino", 16),          text("tavrinenumber", 11), R("Amount", 12, ValueForm::Amount)};
}

const std::vector<std::string> kTransactionHeadings{
    " Sol ID  |  Tavrine  |Dorvanipost        | Worker Name            | Reference No                |  POcode       |"
    "    Amount ",
    "         |  A/c No.  | A/c No            |                        |                             |               |"
    "           "};
// Adds a Status column, matching the flag column that transactionLayout appends for
// TransactionKind::Both.
const std::vector<std::string> kBothHeadings{
    " Sol ID  |  Tavrine  |Dorvanipost        | Worker Name            | Reference No                |  POcode       |"
    "    Amount    |   Status                 ",
    "         |  A/c No.  | A/c No            |                        |                             |               |"
    "              |                 "};

// Starts with three blank lines and the title. Both takes rules of 147 and 148 to span its wider
// headings, and the other kinds take 120 for both rules.
std::vector<std::string> transactionBlock(TransactionKind kind, const std::string& title) {
    const bool both = kind == TransactionKind::Both;
    return withRules({"", "", "", title}, both ? 147 : 120, both ? 148 : 120, both ? kBothHeadings : kTransactionHeadings);
}

}  // namespace

// Both breaks out of the switch to the fallback return, which also answers any value outside the
// three enumerators.
const char* transactionFile(TransactionKind kind) {
    switch (kind) {
        case TransactionKind::Processed: return "Processed_tran_day.txt";
        case TransactionKind::Rejected: return "Rejected_tran_day.txt";
        case TransactionKind::Both: break;
    }
    return "Process_reject_tran_day.txt";
}

ReportLayout processedLayout(Day on, std::string_view orderWords) {
    return {.fileName = kProcessedFile,
            .heading = withRules({"", processedTitle(on, orderWords)}, 84, 85, kLineHeadings),
            .columns = lineColumns("Transdate")};
}

// A rule of width 73 closes the previous office, followed by three blank lines. The same title and
// headings as processedLayout then open the next office.
std::vector<std::string> officeBreak(Day on, std::string_view orderWords) {
    return withRules({dashRule(73), "", "", "", processedTitle(on, orderWords)}, 84, 85, kLineHeadings);
}

ReportLayout pendingStatusLayout(Day on, std::string_view orderWords) {
    const std::string title =
        "FTO's pending for processing in TavrineBridge Tool  as on " + dayFirst(on) + " Order By " + std::string(orderWords);
    return {.fileName = kPendingStatusFile,
            .heading = withRules({"", title}, 85, 85,
                                 {" Prepared  |FTO Number            | SOL ID | Dorvanipost | Tavrine    |  Amount     |",
                                  "  Date     |                      |        |  Number     | Number     |             | "}),
            .columns = lineColumns("transdate")};
}

// Only this heading opens with kOfficeNameLine. The columns read the aliases of pendingFtos, where
// amountrecd is selected as ReceivedAmount.
ReportLayout pendingFtosLayout(Day on, std::string_view orderWords) {
    const std::string title = "FTO's Pending for processing  as on " + dayFirst(on) + " Order By " + std::string(orderWords);
    return {
        .fileName = kPendingFtosFile,
        .heading = withRules(
            {std::string(kOfficeNameLine), "", title}, 100, 100,
            {" Received  |                                                                     |    Received      |",
             "   Date    |         FTO Number                                                  |------------------| ",
             "           |                                                                     | Nos  |    Amount |"}),
        .columns = {day("tdate", 13), firstCharacters(text("ftonumber", 72), 70), R("numberrecd", 5),
                    R("ReceivedAmount", 13, ValueForm::AmountPlain)},
    };
}

// fixed("  ") puts two spaces after the file number. The transaction ID is cut to 12 characters
// within its width of 14.
ReportLayout ttumSummaryLayout(Day on) {
    return {
        .fileName = kTtumSummaryFile,
        .heading = withRules({"", "Summary for TTUM File generated  on " + dayFirst(on)}, 79, 79,
                             {" File   | Transaction     |       Processed         |         Rejected        |",
                              " Number |     ID          |----------------------------------------------------",
                              "        |                 |      Nos  |      Amount |      Nos  |      Amount |"}),
        .columns = {R("filenumber", 7), fixed("  "), firstCharacters(text("transactionid", 14), 12), R("pro_cou", 13),
                    R("pro_amount", 15, ValueForm::AmountPlain), R("rej_cou", 12),
                    R("rej_amount", 13, ValueForm::AmountPlain)},
    };
}

// filterWords arrives as "Account Number " or "Beneficiary ID " from writeLedgerReport.
ReportLayout ledgerLayout(Day on, std::string_view filterWords) {
    return {
        .fileName = kLedgerFile,
        .heading = withRules(
            {"", "Ledger details according to " + std::string(filterWords) + " as on   " + dayFirst(on)}, 120, 121,
            {" Processed | SOL ID | Tavrine    | Dorvanipost | Reference No.              | Pocode           | Amount  "
             "| Status   ",
             "  Date     |        |  Number    | Number      |                            |                  |         "
             "|            "}),
        .columns = {day("processdate", 13), text("sol_id", 9), text("tavrinenumber", 11), text("DorvaniPost_ac", 16),
                    text("referenceno", 30), text("pocode", 15), R("amount", 10, ValueForm::Amount), fixed("  "),
                    text("flag", 0)},
    };
}

TransactionTitles dayTitles(TransactionKind kind, Day on) {
    const std::string d = dayFirst(on);
    switch (kind) {
        case TransactionKind::Processed: {
            const std::string title = "Report on details transactions processed on " + d;
            return {title, title};
        }
        case TransactionKind::Rejected: {
            const std::string title = "Report on details transactions rejected on " + d;
            return {title, title};
        }
        case TransactionKind::Both: break;
    }
    const std::string title = "Report on details transactions Processed / Rejected on " + d;
    return {title, title};
}

// Only Processed gives its repeated heading a title whose text differs from the opening one.
TransactionTitles periodTitles(TransactionKind kind, Day from, Day to) {
    const std::string d1 = dayFirst(from);
    const std::string d2 = dayFirst(to);
    switch (kind) {
        case TransactionKind::Processed:
            return {"Report on details transactions processed for a period from " + d1 + " to " + d2,
                    "Report on details transactions processed for period from  " + d1 + " to " + d2};
        case TransactionKind::Rejected: {
            const std::string title = "Report on details transactions rejected for a period from  " + d1 + " To " + d2;
            return {title, title};
        }
        case TransactionKind::Both: break;
    }
    const std::string title = "Report on details transactions Processed / Rejected for a period from  " + d1 + " to " + d2;
    return {title, title};
}

// Amount is the only totalled column, so sums.at(0) in the closing reads its total; its width is
// 12 for Both and 10 otherwise. For Both, two spaces and the flag are added to match the flag that
// transactionDetail selects. The opening block uses titles.first, and the block repeated every
// kPageRows rows uses titles.repeated.
ReportLayout transactionLayout(TransactionKind kind, const TransactionTitles& titles) {
    const bool both = kind == TransactionKind::Both;
    std::vector<Column> columns{text("Sol_id", 10),
                                text("tavrinenumber", 12),
                                text("WorkerAccount", 20),
                                firstCharacters(text("WorkerName", 25), 25),
                                text("referenceno", 30),
                                text("pocode", 20),
                                totalled(R("Amount", both ? 12 : 10, ValueForm::AmountLeadingZero))};
    if (both) {
        columns.push_back(fixed("  "));
        columns.push_back(text("flag", 0));
    }
    return {
        .fileName = transactionFile(kind),
        .heading = transactionBlock(kind, titles.first),
        .repeatEvery = kPageRows,
        .repeatHeading = transactionBlock(kind, titles.repeated),
        .columns = std::move(columns),
        .closing =
            [](const ReportTotals& totals) {
                // After 90 blanks, the amount total is right-aligned in 15 characters between two
                // rules of width 86.
                return std::vector<std::string>{
                    dashRule(86), blanks(90) + fieldR(formatAmount(totals.sums.at(0).sum(), AmountForm::LeadingZero), 15),
                    dashRule(86)};
            },
    };
}

// Written again before the lines of each FTO, so it holds no text specific to one FTO.
std::vector<std::string> receivedHeading() {
    return withRules({"", "Kolva Data received for CBS Offices "}, 47, 47,
                     {" Dorvani            Account          Amount   ", " Post Code           Number              "});
}

std::vector<Column> receivedColumns() {
    return {text("pocode", 16), R("workeraccount", 14, ValueForm::Trimmed), totalled(R("amount", 15, ValueForm::AmountPlain))};
}

// The row count sits under the account column: 16 blanks span pocode, then the count fills 14
// characters. The amount total sits under the amount column, 15 wide. For 3 lines summing 1500,
// the line is 16 spaces, then "3" right-aligned in 14, then the formatted 1500 in 15.
std::vector<std::string> receivedClosing(const ReportTotals& totals) {
    return {dashRule(47),
            blanks(16) + fieldR(std::to_string(totals.rows), 14) +
                fieldR(formatAmount(totals.sums.at(0).sum(), AmountForm::Plain), 15),
            dashRule(47)};
}

}  // namespace tavrine::reports::processing
