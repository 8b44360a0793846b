/*
 * Fills the database with payment lines around 8 December 2026 and builds the text the transaction
 * reports are expected to write for them. addTransaction puts each TransactionLine into
 * WorkerRecords and also into TavrineTransactions, with the same serial, reference, account,
 * amount, flag and stamp, so the two tables agree. addDayAround adds five fixed lines on both
 * edges of the day, and the fixtures call it before loading the window. detailRow, bothRow and the
 * heading and total helpers lay out expected lines with L and R, and joined concatenates them for
 * fileOf.
 */
#pragma once
// Lines processed and rejected around one day, for the transaction windows' tests: payment lines
// and their history rows, matched on message, reference and account.
#include "processing_world.h"

namespace tavrine::reports::processing::testing {

// Every field is text spliced into SQL. The amount is a numeric literal and goes in unquoted;
// addTransaction quotes the others.
struct TransactionLine {
    std::string account;
    std::string name;
    std::string reference;
    std::string amount;
    std::string flag;
    std::string stamp;  // processing date and time
    std::string solId;
    std::string tavrine;  // "NULL" for none
    // Written as filenumber; any value below 0 becomes SQL NULL.
    int file;  // below 0: none
};

// Every line shares one serial, TransDate 07/12/2026, post code PO1 and FTO-A, so only the stamp,
// flag and file number tell the days and reports apart.
inline void addTransaction(ProcessingWorld& world, const TransactionLine& l) {
    const std::string serial = "'6F9619FF-8B86-D011-B42D-00C04FC964FF'";
    world.workerLine(serial + ", '07/12/2026', '" + l.reference + "', '" + l.name + "', 'PO1', " + l.amount + ", '" +
                     l.flag + "', '" + l.stamp + "', '" + l.account + "', NULL, NULL, NULL");
    const std::string tavrine = l.tavrine == "NULL" ? l.tavrine : "'" + l.tavrine + "'";
    // Columns in order: account, tavrine number, Sol ID, date, serial, reference, post code,
    // amount, FTO, prepared date, flag as Status, stamp as ProcessedDate, then Remarks, file
    // number and TransactionID.
    world.transaction("'" + l.account + "', " + tavrine + ", '" + l.solId + "', '07/12/2026', " + serial + ", '" +
                      l.reference + "', 'PO1', " + l.amount + ", 'FTO-A', '12/07/2026', '" + l.flag + "', '" + l.stamp +
                      "', NULL, " + (l.file < 0 ? std::string("NULL") : std::to_string(l.file)) + ", NULL");
}

// Processed just after midnight (a name longer than its field), processed in the last minute,
// rejected at noon; and lines of the days before and after.
inline const TransactionLine kEarly{"000111", "LAKSHMI NARAYANAN VENKATARAMAN", "REF1", "0.50", "P",
                                    "2026-12-08 00:00:00", "1001", "5000000001", 1};
// Thirty seconds before midnight, so that the day's last minute is checked.
inline const TransactionLine kLate{"000222", "RAVI", "REF2", "100.25", "P", "2026-12-08 23:59:30", "1002", "5000000002", 2};
inline const TransactionLine kRejected{"000333", "SITA", "REF3", "5.00", "I", "2026-12-08 12:00:00", "1001", "NULL", 2};
// One second before 8 December begins and exactly when it ends, just outside the day on either
// side.
inline const TransactionLine kDayBefore{"000444", "GITA", "REF4", "7.00", "P", "2026-12-07 23:59:59", "1001", "5000000004", 1};
inline const TransactionLine kDayAfter{"000555", "HARI", "REF5", "9.00", "P", "2026-12-09 00:00:00", "1001", "5000000005", 1};

inline void addDayAround(ProcessingWorld& world) {
    for (const auto* line : {&kEarly, &kLate, &kRejected, &kDayBefore, &kDayAfter}) addTransaction(world, *line);
}

// The name is cut to 25 characters, so kEarly's 30-character name prints as "LAKSHMI NARAYANAN
// VENKATA". A NULL tavrine number prints blank.
inline std::string detailRow(const TransactionLine& l, const std::string& amount) {
    return L(l.solId, 10) + L(l.tavrine == "NULL" ? "" : l.tavrine, 12) + L(l.account, 20) + L(l.name.substr(0, 25), 25) +
           L(l.reference, 30) + L("PO1", 20) + R(amount, 10);
}
// Like detailRow, but with a 12-wide amount followed by two spaces and the status flag (P or I).
inline std::string bothRow(const TransactionLine& l, const std::string& amount) {
    return L(l.solId, 10) + L(l.tavrine == "NULL" ? "" : l.tavrine, 12) + L(l.account, 20) + L(l.name.substr(0, 25), 25) +
           L(l.reference, 30) + L("PO1", 20) + R(amount, 12) + "  " + l.flag;
}

inline std::vector<std::string> detailHeading(const std::string& title) {
    return {"", "", "", title, dashes(120),
            " Sol ID  |  Tavrine  |Dorvanipost        | Worker Name            | Reference No                |  POcode      "
            " |    Amount ",
            "         |  A/c No.  | A/c No            |                        |                             |              "
            " |           ",
            dashes(120)};
}
// The rule above the column heads is 147 dashes and the one below is 148.
inline std::vector<std::string> bothHeading(const std::string& title) {
    return {"", "", "", title, dashes(147),
            " Sol ID  |  Tavrine  |Dorvanipost        | Worker Name            | Reference No                |  POcode      "
            " |    Amount    |   Status                 ",
            "         |  A/c No.  | A/c No            |                        |                             |              "
            " |              |                 ",
            dashes(148)};
}
// The total is right-aligned in 15 characters after 90 spaces, between 86-dash rules.
inline std::vector<std::string> totalLines(const std::string& total) {
    return {dashes(86), std::string(90, ' ') + R(total, 15), dashes(86)};
}

inline std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace tavrine::reports::processing::testing
