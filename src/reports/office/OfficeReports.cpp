/*
 * Describes the office and account reports as ReportLayout values: a file name, a heading block,
 * columns and a closing function over the running totals. block() builds every heading. The four
 * branch-office layouts also go through paged() so their heading repeats every kPageRows rows.
 * Closing lines read totals.sums by position with at(), so a closing that asks for more sums than
 * the columns total throws instead of printing. Serial-number columns keep their own counters
 * inside the layout's columns.
 */
#include "reports/office/OfficeReports.h"

#include <memory>
#include <vector>

#include "common/Dates.h"
#include "common/Text.h"
#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportWriter.h"

namespace tavrine::reports::office {

namespace {

using Lines = std::vector<std::string>;

// A left-aligned column of the trimmed source value in the given width.
Column text(std::string source, std::size_t width) { return L(std::move(source), width, ValueForm::Trimmed); }

// The first 35 characters of the value, then trimmed, in a field of 37.
Column name35(std::string source) {
    Column column;
    column.width = 37;
    // The field name is moved into the lambda, so the column does not depend on the caller's
    // string.
    column.compute = [source = std::move(source)](const sql::ResultSet& row) {
        const sql::Value& value = row[source];
        // A NULL value prints as an empty field rather than as text.
        return value.isNull() ? std::string() : trimmed(firstCharacters(value.toText(), 35));
    };
    return column;
}

// The row's serial number from 1, as `form` writes it; each report written from the layout
// counts from 1 again.
Column serial(std::function<std::string(std::size_t)> form) {
    Column column;
    // The counter sits in a shared_ptr, so every copy of this column advances one count.
    // Incrementing before form() makes the first row 1.
    column.compute = [count = std::make_shared<std::size_t>(0), form = std::move(form)](const sql::ResultSet&) {
        return form(++*count);
    };
    return column;
}

// Three blank lines, the title, a dash rule of width top, the heading lines, then a dash rule of
// width bottom. branchTotalsHeading, for example, gives seven lines.
Lines block(std::string title, std::size_t top, Lines headings, std::size_t bottom) {
    Lines lines{"", "", "", std::move(title), dashRule(top)};
    lines.insert(lines.end(), headings.begin(), headings.end());
    lines.push_back(dashRule(bottom));
    return lines;
}

// Formats sum number index with a leading zero; at() throws if that sum does not exist.
std::string zeroed(const ReportTotals& totals, std::size_t index) {
    return formatAmount(totals.sums.at(index).sum(), AmountForm::LeadingZero);
}
// The same sum in the plain amount form, used by the NIC and account closings.
std::string plain(const ReportTotals& totals, std::size_t index) {
    return formatAmount(totals.sums.at(index).sum(), AmountForm::Plain);
}

// For totalLine(86, 32) the middle line is 32 blanks, then the first sum right-aligned in 15
// characters, between two 86-dash rules.
std::function<Lines(const ReportTotals&)> totalLine(std::size_t rule, std::size_t lead) {
    return [rule, lead](const ReportTotals& totals) {
        return Lines{dashRule(rule), blanks(lead) + fieldR(zeroed(totals, 0), 15), dashRule(rule)};
    };
}

// The branch office reports repeat their heading block every page of rows.
ReportLayout paged(ReportLayout layout) {
    layout.repeatEvery = kPageRows;
    layout.repeatHeading = layout.heading;
    return layout;
}

// Shared by both per-branch totals layouts, so those two reports have the same heading.
Lines branchTotalsHeading(Day day) {
    return block("KOLVA BOwise consolidation List for " + dayFirst(day), 78,
                 {" Sl.No.|Office Name                              |  Amount Rs.   "}, 78);
}

// For 2015 this gives "01/04/2015 to 31/03/2016".
std::string yearTitle(int year) {
    return "01/04/" + std::to_string(year) + " to 31/03/" + std::to_string(year + 1);
}

}  // namespace

// The serial pads 1-digit numbers with six blanks and larger ones with five, so numbers 1 to 99
// take seven characters: "      9" and "     12".
ReportLayout processedBranchLayout(std::string_view branch, Day day) {
    return paged({
        .fileName = kBranchDetailFile,
        .heading = block("KOLVA List for " + trimmed(branch) + "  BO for " + dayFirst(day), 91,
                         {" Sl.No.|  Tavrine    |  CIF ID   |   Amount     |          Remarks     ",
                          "       |   Number    |           |              | FTO Number and Dorvani A/c No."},
                         88),
        .columns = {serial([](std::size_t n) { return blanks(n < 10 ? 6 : 5) + std::to_string(n); }), fixed("  "),
                    text("Tavrinenumber", 14), text("Cif_id", 13),
                    totalled(R("amount", 12, ValueForm::AmountLeadingZero)), fixed("  "), text("rem", 0)},
        .closing = totalLine(86, 32),
    });
}

// Five blanks, the number, then two blanks; the field grows with each extra digit.
ReportLayout processedTotalsLayout(Day day) {
    return paged({
        .fileName = kBranchSummaryFile,
        .heading = branchTotalsHeading(day),
        .columns = {serial([](std::size_t n) { return blanks(5) + std::to_string(n) + blanks(2); }),
                    name35("branch_name"), totalled(R("amount", 15, ValueForm::AmountPlain))},
        .closing = totalLine(79, 46),
    });
}

// The serial is right-aligned in seven characters; only the amount is totalled for the closing
// line.
ReportLayout ledgerBranchLayout(std::string_view branch, Day day) {
    return paged({
        .fileName = kBranchDetailFile,
        .heading = block("KOLVA List for " + trimmed(branch) + "  BO for " + dayFirst(day), 88,
                         {" Sl.No.|  Account      |  Depositors Name                         |      Amount     ",
                          "       |   Number      |                                          |       Rs.   "},
                         88),
        .columns = {serial([](std::size_t n) { return fieldR(std::to_string(n), 7); }),
                    R("acctno", 16, ValueForm::Trimmed), fixed("  "), name35("name1"),
                    totalled(R("amount", 16, ValueForm::AmountPlain))},
        .closing = totalLine(86, 24),
    });
}

// The same seven-character serial plus two blanks before the 37-wide branch name.
ReportLayout ledgerTotalsLayout(Day day) {
    return paged({
        .fileName = kBranchSummaryFile,
        .heading = branchTotalsHeading(day),
        .columns = {serial([](std::size_t n) { return fieldR(std::to_string(n), 7) + blanks(2); }),
                    name35("branch_name"), totalled(R("amount", 15, ValueForm::AmountPlain))},
        .closing = totalLine(79, 46),
    });
}

// Not paged: the heading prints once. Its three totalled columns feed sums 0, 1 and 2 in the
// closing.
ReportLayout nicCompareLayout(Day day) {
    return {
        .fileName = kNicCompareFile,
        .heading = block("Kolva Account comparison list with Local database with NIC data  on " + dayFirst(day), 56,
                         {" POCode        | No.of A/c | No.of A/c |  Diff in   ",
                          "               |  Local DB |  NIC DB   |   A/c      "},
                         56),
        .columns = {text("p_pocode", 16), totalled(R("po_acno", 11, ValueForm::AmountPlain)),
                    totalled(R("nic_acno", 12, ValueForm::AmountPlain)), totalled(R("diff", 13, ValueForm::AmountPlain))},
        .closing =
            [](const ReportTotals& totals) {
                // "Total" plus 10 blanks fills the 16-wide POCode column, and the sums use the
                // widths 11, 12 and 13 of their columns, so they line up under them.
                return Lines{dashRule(86),
                             "Total " + blanks(10) + fieldR(plain(totals, 0), 11) + fieldR(plain(totals, 1), 12) +
                                 fieldR(plain(totals, 2), 13),
                             dashRule(86)};
            },
    };
}

// Not paged; the account count and the amount are the two totalled columns.
ReportLayout accountSummaryLayout(int year) {
    return {
        .fileName = kAccountSummaryFile,
        .heading = block("POCode wise Kolva Account Summary for the period from " + yearTitle(year), 56,
                         {" POCode        | No.of A/c | Total Amount", "               |           |             "}, 56),
        .columns = {text("pocode", 16), totalled(R("No_of_ac", 11, ValueForm::AmountPlain)),
                    totalled(R("amount", 15, ValueForm::AmountPlain))},
        .closing =
            [](const ReportTotals& totals) {
                // The widths 11 and 15 match the two totalled columns, after the 16 characters of
                // "Total" and blanks.
                return Lines{dashRule(86),
                             "Total " + blanks(10) + fieldR(plain(totals, 0), 11) + fieldR(plain(totals, 1), 15),
                             dashRule(86)};
            },
    };
}

// Only the amount is totalled; the transaction count "cou" is printed per row but never summed.
ReportLayout accountDetailLayout(int year) {
    return {
        .fileName = kAccountDetailFile,
        .heading = block("Kolva Accountwise Transactions Details for the period from " + yearTitle(year), 70,
                         {" POCode                 | Account     |   No. of      | Total Amount",
                          "                        |  Number     | Transactions  |          "},
                         69),
        .columns = {text("pocode", 16), R("WorkerAccount", 21, ValueForm::Trimmed), R("cou", 15, ValueForm::AmountPlain),
                    totalled(R("amount", 15, ValueForm::AmountPlain))},
        .closing =
            [](const ReportTotals& totals) {
                // The closing prints the number of rows, not a sum of "cou": with 3 rows, "3" is
                // left-aligned in 11 characters after 31 leading characters, then 10 blanks and
                // the amount total in 15.
                return Lines{dashRule(86),
                             "Total " + blanks(25) + fieldL(std::to_string(totals.rows), 11) + blanks(10) +
                                 fieldR(plain(totals, 0), 15),
                             dashRule(86)};
            },
    };
}

}  // namespace tavrine::reports::office
