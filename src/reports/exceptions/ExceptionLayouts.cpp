/*
 * Describes the FTO exception reports as data. Each builder returns a ReportLayout with a file
 * name, a heading block and a column list, which the report engine writes from a result set. Small
 * helpers give the column style: trimmed text, day-first dates, right-aligned plain amounts and
 * optional cuts. block() frames the column headings between dash rules. The two "missing" reports
 * are returned as separate headings, columns and closing lines instead of whole layouts.
 */
#include "reports/exceptions/ExceptionLayouts.h"

#include <utility>
#include <vector>

#include "common/Dates.h"
#include "reports/engine/ReportFields.h"

namespace tavrine::reports::exceptions {

namespace {

// Values are trimmed before they are laid out; dates are written day first.
Column text(std::string source, std::size_t width, std::size_t cut = 0) {
    // A cut below the width keeps the value short of the field. For referenceno, width 32 with cut
    // 30 puts at most 30 characters in a 32-wide field.
    Column column = L(std::move(source), width, ValueForm::Trimmed);
    column.cut = cut;
    return column;
}
// Right-aligned columns default to trimmed text; amount columns pass their own form.
Column right(std::string source, std::size_t width, ValueForm form = ValueForm::Trimmed) {
    return R(std::move(source), width, form);
}
Column cutRight(std::string source, std::size_t width, std::size_t cut) {
    Column column = R(std::move(source), width, ValueForm::Trimmed);
    column.cut = cut;
    return column;
}
Column day(std::string source, std::size_t width) { return L(std::move(source), width, ValueForm::Date); }
// The amount is right-aligned and written as the server gives the number, without being forced to
// two decimals.
Column plain(std::string source, std::size_t width) { return R(std::move(source), width, ValueForm::AmountPlain); }

// The title lines come first, then a dash rule of width top, the column heading lines and a rule
// of width bottom. The two rule widths can differ, as in regeneratedLayout (144 and 145).
std::vector<std::string> block(std::vector<std::string> lines, std::size_t top, std::vector<std::string> headings,
                               std::size_t bottom) {
    lines.push_back(dashRule(top));
    lines.insert(lines.end(), std::make_move_iterator(headings.begin()), std::make_move_iterator(headings.end()));
    lines.push_back(dashRule(bottom));
    return lines;
}

// This writes "Order by" in lower case, while the titles built elsewhere in this file write "Order
// By".
std::string period(Day from, Day to, std::string_view orderWords) {
    return dayFirst(from) + " to " + dayFirst(to) + " Order by " + std::string(orderWords);
}

}  // namespace

// This is the only whole layout here with closing lines: one 166-wide rule under the rows. With
// the default heading setting, an empty report gets neither the heading nor this rule. Its amount
// uses the ".00" form rather than the plain number.
ReportLayout duplicatePaymentLayout(Day today, std::string_view orderWords) {
    return {
        .fileName = kDuplicatePaymentFile,
        .heading = block(
            {std::string(kOfficeNameLine), "",
             "Double payment made on FTO as on " + dayFirst(today) + " Order By " + std::string(orderWords)},
            166,
            {" Reference Number              | Pocode        | Processed |Dorvanipost |         Holder Name            "
             "| Amount   |          FTONumber        ",
             "                               |               |   Date    |Account No. |                                "
             "|          |                              "},
            166),
        .columns = {text("referenceno", 32, 30), text("pocode", 16), day("ProcessDate", 13), text("WorkerAccount", 13, 12),
                    text("WorkerName", 32, 30), right("Amount", 10, ValueForm::Amount), fixed("  "),
                    text("FTONumber", 0)},
        .closing = [](const ReportTotals&) { return std::vector<std::string>{dashRule(166)}; },
    };
}

// This heading has no office line. flag is the last column with width 0, so it is written unpadded
// after the rest.
ReportLayout doubleFtoLayout(std::string_view ftoNumber) {
    return {
        .fileName = kDoubleFtoFile,
        .heading = block({"", "Double FTO received for FTO Number : " + std::string(ftoNumber)}, 105,
                         {" FTONumber                                            |  Date    |No. of| Amount     | "
                          "Processed |Flag   ",
                          "                                                      |of receipt|Trans.|            |  "
                          "Date     |       "},
                         105),
        .columns = {text("FTONumber", 55, 54), text("tdate", 13), right("NumberRecd", 4),
                    right("AmountRecd", 13, ValueForm::Amount), fixed("  "), text("dateupd", 13), text("flag", 0)},
    };
}

// The fixed columns add up to 13+80+5+13+5+13+5+13+2 = 149 characters before the processed date,
// which has width 0 and so is written unpadded.
ReportLayout processedFtosLayout(Day from, Day to, std::string_view orderWords) {
    return {
        .fileName = kProcessedFtosFile,
        .heading = block(
            {std::string(kOfficeNameLine), "", "FTO's processed during the period from " + period(from, to, orderWords)},
            160,
            {" Received  |                                                                                |    Received "
             "     |  Accounted      |   Returned       |Processed | ",
             "   Date    |         FTO Number                                                             "
             "|------------------|-----------------|------------------|  Date    | ",
             "           |                                                                                | Nos  |    "
             "Amount | Nos |     Amount| Nos |      Amount|          |"},
            160),
        .columns = {day("tdate", 13), text("Ftonumber", 80), right("Numberrecd", 5), plain("ReceivedAmount", 13),
                    right("AccountedNOs", 5), plain("AccountedAmount", 13), right("ReturnedNOs", 5),
                    plain("ReturnedAmount", 13), fixed("  "), day("DateUpd", 0)},
    };
}

// The received date here is trimmed text, not reformatted day first like the day() columns.
ReportLayout regeneratedLayout(Day on) {
    return {
        .fileName = kRegeneratedFile,
        .heading = block(
            {"", "Re-generated FTOs received for processing  as on " + dayFirst(on)}, 144,
            {" Received  |                                                                     |      Old FTO Number  "
             "                    |    Received      |",
             "   Date    |         FTO Number                                                  |                      "
             "                    |------------------| ",
             "           |                                                                     |                      "
             "                    | Nos  |    Amount |"},
            145),
        .columns = {text("tdate", 13), text("ftonumber", 72, 70), text("oldftonumber", 37, 35), right("nocount", 5),
                    plain("amount", 13)},
    };
}

// Drname comes last with width 0 and cut 70, so it is written unpadded but keeps only its first 70
// characters.
ReportLayout pfmsLayout(Day from, Day to, std::string_view orderWords) {
    return {
        .fileName = kPfmsFile,
        .heading = block(
            {std::string(kOfficeNameLine), "", "PFMS FTO's details for the period from " + period(from, to, orderWords)},
            250,
            {" Received  |                                    | Debit_PFMS   | Credit _PFMS |  ZAL Code   |  Amount    "
             "|      MsgSerial                         | Bank A/c  | PFMS  |Bank Code    | Process   |                  "
             "     Details  ",
             "   Date    |         FTO Number                 |              |              |             |            "
             "|                                        |     No.   | Code  |             |  Date     | "},
            251),
        .columns = {day("Tdate", 12), text("FTONumber", 37, 35), text("Debit_PFMS_Trans", 15),
                    text("Credit_PFMS_Trans", 15), text("zalcode", 13), plain("amountrecd", 13), fixed("  "),
                    text("msgserial", 40), text("DrBBan", 14), text("DrBICFI", 6), text("DrBranchId", 15),
                    day("dateupd", 12), text("Drname", 0, 70)},
    };
}

// The columns follow processedFtosLayout, with a narrower FTO column (72) and an extra pair for
// the unprocessed count and amount.
ReportLayout incompleteLayout(Day on, std::string_view orderWords) {
    return {
        .fileName = kIncompleteFile,
        .heading = block(
            {std::string(kOfficeNameLine), "",
             "Incomplete Processed FTO's held up as on " + dayFirst(on) + " Order By " + std::string(orderWords)},
            143,
            {" Received  |                                                        |    Received      |  Accounted      "
             "|   Returned       |  Un Processed   |Processed | ",
             "   Date    |         FTO Number                                     |------------------|-----------------"
             "|------------------|-----------------|  Date    | ",
             "           |                                                        | Nos  |    Amount | Nos |     Amount"
             "| Nos |      Amount| Nos |     Amount|          |"},
            143),
        .columns = {day("tdate", 13), text("Ftonumber", 72), right("Numberrecd", 5), plain("ReceivedAmount", 13),
                    right("AccountedNOs", 5), plain("AccountedAmount", 13), right("ReturnedNOs", 5),
                    plain("ReturnedAmount", 13), right("UnNos", 5), plain("UnAmount", 13), fixed("  "),
                    day("DateUpd", 0)},
    };
}

// TransDate is right-aligned trimmed text, not a day-first date. FTONumber keeps 35 characters
// right-aligned in 37, and the final amount has width 0, so it is written unpadded.
ReportLayout junkLayout(Day on) {
    return {
        .fileName = kJunkFile,
        .heading = block({"", "FTO's  Received with Junk account Number as on " + dayFirst(on)}, 148,
                         {" FTOnumber                            |Transdate |Referenceno                  |Workername   "
                          "  | Poname      | Workeraccount         | Amount                                          |  "
                          "  Amount        |"},
                         148),
        .columns = {cutRight("FTONumber", 37, 35), right("TransDate", 12), fixed("  "),
                    text("ReferenceNo", 30), text("WorkerName", 17, 15), text("Poname", 17, 15),
                    right("workeraccount", 20), fixed("  "), R("Amount", 0, ValueForm::AmountPlain)},
    };
}

std::vector<std::string> officeMissingHeading(std::string_view database, Day on) {
    return block({"", "FTO's  Processed but not posted in " + std::string(database) + " office for " + dayFirst(on)}, 77,
                 {" Account       |                                          |    Amount        |",
                  "   Number      |         Depositor's Name                     |                  |"},
                 77);
}

// The amount is the only totalled column here, so ReportTotals::sums holds one entry for it.
std::vector<Column> officeMissingColumns() {
    return {cutRight("workeraccount", 14, 12), fixed("  "), text("Workername", 37, 35),
            totalled(plain("amount", 12))};
}

std::vector<std::string> ftoMissingHeading(std::string_view ftoNumber, Day on) {
    return block({"", "Posting missing  for FTO : " + std::string(ftoNumber) + " for " + dayFirst(on)}, 92,
                 {" Po Name          |     Account      |                                    |    Amount      |",
                  "                  |       Number     |         Depositor's Name               |                |"},
                 92);
}

// The office name is fixed text padded to 22 by fieldL, so every row repeats it. The amount is
// totalled and keeps at most 20 characters.
std::vector<Column> ftoMissingColumns(std::string_view officeName) {
    Column amount = totalled(plain("amount", 12));
    amount.cut = 20;
    return {fixed(fieldL(std::string(officeName), 22)), cutRight("workeraccount", 14, 12), fixed("  "),
            text("Workername", 37, 35), amount};
}

// The count and sum come from the caller. A count of 3 gives "   No. of Accounts : 3 for Rs. "
// followed by the sum in the leading-zero form, and the line stands between two rules of the given
// width.
std::vector<std::string> missingClosing(std::size_t width, std::size_t count, const AmountTotal& sum) {
    return {dashRule(width),
            "   No. of Accounts : " + std::to_string(count) + " for Rs. " +
                formatAmount(sum.sum(), AmountForm::LeadingZero),
            dashRule(width)};
}

}  // namespace tavrine::reports::exceptions
