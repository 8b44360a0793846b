/*
 * Builds the rejection report from two queries: closed-account lines joined to deletion records,
 * then invalid lines joined to worker records. Each result is peeked first, and the file is
 * created only when the first non-empty section turns up, so nothing is written when both are
 * empty. Each section's columns are a list of reports::Column, either a named field or a function
 * of the row, and writeRows formats every row with them. Statements get the month-first date and
 * headings get the day-first one.
 */
#include "cycle/common/InvalidAccountReports.h"

#include <memory>

#include "common/Dates.h"
#include "common/Text.h"
#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportLayout.h"
#include "cycle/common/InvalidAccountStatements.h"
#include "reports/engine/ReportWriter.h"
#include "sql/PeekedResultSet.h"

namespace tavrine::cycle {
namespace {

using reports::Column;
using reports::L;
using reports::R;
using reports::ValueForm;

// This width is used for the closed section, the accounts-only invalid section and the rule
// between sections; the remarks layout uses 130.
constexpr std::size_t kRuleWidth = 94;

// A null amount gives a blank cell rather than 0; any other amount is shown with no decimal
// places.
std::string wholeRupees(const sql::Value& amount) {
    return amount.isNull() ? std::string() : amount.toDecimal().toFixed(0);
}

// Builds a column whose text comes from a function of the current row rather than from a named
// field.
Column computed(std::size_t width, reports::Align align, std::function<std::string(const sql::ResultSet&)> compute) {
    Column column;
    column.width = width;
    column.align = align;
    column.compute = std::move(compute);
    return column;
}

// The first two columns are read by position because the second is the unnamed isnull(...)
// expression of closedAccounts. The fixed widths are 12+12+10+23+10+2 = 69, and the remarks column
// has width 0.
std::vector<Column> closedAccountColumns() {
    return {
        computed(12, reports::Align::Left, [](const sql::ResultSet& r) { return trimmed(r.at(0).toText()); }),
        computed(12, reports::Align::Left, [](const sql::ResultSet& r) { return trimmed(r.at(1).toText()); }),
        L("sol_id", 10, ValueForm::Trimmed),
        L("FTONumber", 23, ValueForm::Trimmed),
        computed(10, reports::Align::Right, [](const sql::ResultSet& r) { return wholeRupees(r["Amount"]); }),
        reports::fixed("  "),
        L("remarks", 0, ValueForm::Trimmed),
    };
}

// The holder name is cut to 35 characters, then trimmed into a column 37 wide.
std::vector<Column> invalidAccountColumns(InvalidAccountColumns shape) {
    std::vector<Column> columns{
        L("DorvaniNo", 18, ValueForm::Trimmed),
        computed(37, reports::Align::Left,
                 [](const sql::ResultSet& r) { return trimmed(firstCharacters(r["workername"].toText(), 35)); }),
        L("pocode", 17, ValueForm::Trimmed),
        L("FTONumber", 23, ValueForm::Trimmed),
        computed(10, reports::Align::Right, [](const sql::ResultSet& r) { return wholeRupees(r["Amount"]); }),
    };
    // The remarks column is added only in this shape, since only then does invalidAccounts select
    // a remarks column.
    if (shape == InvalidAccountColumns::WithRemarks) {
        columns.push_back(reports::fixed("  "));
        columns.push_back(L("remarks", 0, ValueForm::Trimmed));
    }
    return columns;
}

void writeClosedSection(reports::ReportWriter& out, sql::ResultSet& rows, const std::string& day) {
    out.line();
    out.line("FTOs received with closed account numbers for " + day);
    out.rule(kRuleWidth);
    out.line(" Dorvani   | Tavrine   |  SOLID  | FTO Number           | Amount    | Remarks       ");
    out.line(" A/c. No.  |  A/c No.  |         |                      |  Rs.      |           ");
    out.rule(kRuleWidth);
    reports::writeRows(out, closedAccountColumns(), rows);
}

void writeInvalidSection(reports::ReportWriter& out, sql::ResultSet& rows, const std::string& day,
                         InvalidAccountColumns columns) {
    out.line();
    if (columns == InvalidAccountColumns::AccountsOnly) {
        out.line("FTOs received with invalid account numbers for " + day);
        out.rule(kRuleWidth);
        out.line(" Dorvani         | Holder Name                       |  POCode        | FTO Number  | Amount      ");
        out.line(" A/c. No.        |                                   |                |             |  Rs.   ");
        out.rule(kRuleWidth);
    } else {
        out.line("FTOs received with invalid account numbers / SOLID for " + day);
        out.line(reports::dashRule(130) + "   ");
        out.line(" Dorvani         | Holder Name                       |  POCode        | FTO Number             | "
                 "Amount  | Remarks ");
        out.line(" A/c. No.        |                                   |                |                        |  "
                 "Rs.    |");
        out.rule(130);
    }
    reports::writeRows(out, invalidAccountColumns(columns), rows);
}

}  // namespace

std::optional<InvalidAccountReport> writeInvalidAccountReport(app::StatementRunner& sql, const std::filesystem::path& folder,
                                                          std::chrono::system_clock::time_point now,
                                                          InvalidAccountColumns columns) {
    const auto day = localDate(now);
    const std::string today = monthFirst(day);
    const std::string shown = dayFirst(day);
    std::unique_ptr<reports::ReportWriter> out;
    {
        sql::PeekedResultSet closed(sql.query(closedAccounts(today)));
        if (!closed.empty()) {
            out = std::make_unique<reports::ReportWriter>(folder, reports::stampedReportName("invalid_ac_no_", now));
            writeClosedSection(*out, closed, shown);
        }
    }
    sql::PeekedResultSet invalid(sql.query(invalidAccounts(today, columns)));
    if (!invalid.empty()) {
        // When the closed section exists, a rule and two blank lines separate it from this one;
        // otherwise the file is first created here.
        if (out) {
            out->rule(kRuleWidth);
            out->emptyLines(2);
        } else {
            out = std::make_unique<reports::ReportWriter>(folder, reports::stampedReportName("invalid_ac_no_", now));
        }
        writeInvalidSection(*out, invalid, shown, columns);
    }
    if (!out) return std::nullopt;
    // invalidSection tells the caller whether the second section was written, and close gives the
    // file's path.
    return InvalidAccountReport{.path = out->close(), .invalidSection = !invalid.empty()};
}

}  // namespace tavrine::cycle
