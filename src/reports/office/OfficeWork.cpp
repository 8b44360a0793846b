/*
 * Runs the office statements through a StatementRunner and writes each report into the program
 * folder. written always writes a report, even from no rows. writtenWhenRows checks the rows first
 * and writes nothing when there are none, which is how the ledger, NIC and account reports return
 * an empty optional. The processed-line reports use written.
 */
#include "reports/office/OfficeWork.h"

#include "common/Text.h"
#include "sql/PeekedResultSet.h"

namespace tavrine::reports::office {

namespace {

WrittenReport written(app::StatementRunner& sql, const Folder& folder, const ReportLayout& layout, std::string statement) {
    // The result set goes straight to writeReport, which reads the rows from it.
    auto rows = sql.query(std::move(statement));
    return writeReport(folder, layout, *rows);
}

std::optional<WrittenReport> writtenWhenRows(app::StatementRunner& sql, const Folder& folder, const ReportLayout& layout,
                                             std::string statement) {
    // Wrapping the result lets empty() be checked before writeReport reads the same rows.
    sql::PeekedResultSet rows(sql.query(std::move(statement)));
    if (rows.empty()) return std::nullopt;
    return writeReport(folder, layout, rows);
}

}  // namespace

std::vector<std::string> firstColumn(app::StatementRunner& sql, std::string statement) {
    std::vector<std::string> values;
    auto rows = sql.query(std::move(statement));
    while (rows->next()) values.push_back(rows->at(0).isNull() ? std::string() : trimmed(rows->at(0).toText()));
    return values;
}

WrittenReport writeProcessedBranchReport(app::StatementRunner& sql, const Folder& folder, Day day, std::string_view branch) {
    return written(sql, folder, processedBranchLayout(branch, day), processedBranchLines(day, branch));
}

WrittenReport writeProcessedTotalsReport(app::StatementRunner& sql, const Folder& folder, Day day) {
    return written(sql, folder, processedTotalsLayout(day), processedBranchTotals(day));
}

bool runByHeadOffice(app::StatementRunner& sql) {
    auto rows = sql.query(officeCategory());
    // No row means not a head office; only the first row is read.
    if (!rows->next()) return false;
    const sql::Value& category = (*rows)["pocategory"];
    // A null category also gives false; the text is trimmed first, so 'H ' counts as 'H'.
    return !category.isNull() && trimmed(category.toText()) == "H";
}

std::optional<WrittenReport> writeLedgerBranchReport(app::StatementRunner& sql, const Folder& folder, Day day,
                                                     bool headOffice, std::string_view branch) {
    return writtenWhenRows(sql, folder, ledgerBranchLayout(branch, day), ledgerBranchLines(day, headOffice, branch));
}

std::optional<WrittenReport> writeLedgerTotalsReport(app::StatementRunner& sql, const Folder& folder, Day day,
                                                     bool headOffice) {
    return writtenWhenRows(sql, folder, ledgerTotalsLayout(day), ledgerBranchTotals(day, headOffice));
}

bool nicDatabaseRestored(app::StatementRunner& sql) { return sql.hasRow(nicDatabase()); }

std::optional<WrittenReport> writeNicReport(app::StatementRunner& sql, const Folder& folder, Day day, std::string_view table) {
    return writtenWhenRows(sql, folder, nicCompareLayout(day), nicComparison(table));
}

std::optional<WrittenReport> writeAccountReport(app::StatementRunner& sql, const Folder& folder, AccountReport kind, int year) {
    // Any kind other than Summary writes the detail report.
    if (kind == AccountReport::Summary)
        return writtenWhenRows(sql, folder, accountSummaryLayout(year), accountSummary(year));
    return writtenWhenRows(sql, folder, accountDetailLayout(year), accountDetail(year));
}

}  // namespace tavrine::reports::office
