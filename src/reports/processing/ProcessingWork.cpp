/*
 * Runs the processing statements and writes their reports. Most kinds pair one statement with one
 * layout in the written helper. The by-office processed report and the received-data report drive
 * ReportWriter themselves, adding office breaks and per-FTO sections. Each function returns the
 * written path, with totals where runReport needs them.
 */
#include "reports/processing/ProcessingWork.h"

#include <optional>

#include "common/Text.h"
#include "sql/PeekedResultSet.h"

namespace tavrine::reports::processing {

namespace {

WrittenReport written(app::StatementRunner& sql, const Folder& folder, const ReportLayout& layout, std::string statement) {
    auto rows = sql.query(std::move(statement));
    return writeReport(folder, layout, *rows);
}

// Null becomes empty text, so a null SOL ID and a blank one count as the same office.
std::string trimmedText(const sql::Value& value) { return value.isNull() ? std::string() : trimmed(value.toText()); }

}  // namespace

WrittenReport writeProcessedReport(app::StatementRunner& sql, const Folder& folder, Day day, const Ordering& order,
                                   bool byOffice) {
    const ReportLayout layout = processedLayout(day, order.words);
    if (!byOffice) return written(sql, folder, layout, processedLines(day, order.columns));
    auto rows = sql.query(processedLines(day, order.columns));
    ReportWriter out(folder, layout.fileName);
    out.setHeading(layout.heading);
    const std::vector<std::string> officeHeading = officeBreak(day, order.words);
    ReportTotals totals;
    // Stays empty until the first row, so no break comes before the first office.
    std::optional<std::string> office;
    while (rows->next()) {
        std::string solId = trimmedText((*rows)["sol_id"]);
        // A break is added whenever sol_id differs from the previous row. Offices therefore group
        // only as far as the ordering keeps them together: rows A, A, B, A get a break before B
        // and another before the second A.
        if (office && *office != solId)
            for (const auto& text : officeHeading) out.line(text);
        office = std::move(solId);
        out.dataLine(layoutRow(layout.columns, *rows, totals));
        // The row count is kept by hand here because runReport reads totals.rows to spot an empty
        // report.
        ++totals.rows;
    }
    return {out.close(), std::move(totals)};
}

WrittenReport writePendingStatusReport(app::StatementRunner& sql, const Folder& folder, Day day, const Ordering& order) {
    return written(sql, folder, pendingStatusLayout(day, order.words), pendingLines(day, order.columns));
}

WrittenReport writePendingFtosReport(app::StatementRunner& sql, const Folder& folder, Day day, const Ordering& order) {
    return written(sql, folder, pendingFtosLayout(day, order.words), pendingFtos(order.columns));
}

WrittenReport writeTtumSummaryReport(app::StatementRunner& sql, const Folder& folder, Day day) {
    return written(sql, folder, ttumSummaryLayout(day), ttumSummary(day));
}

WrittenReport writeLedgerReport(app::StatementRunner& sql, const Folder& folder, Day day, LedgerFilter filter,
                                std::string_view typed) {
    // An empty entry turns the reference filter into a bare '%', which matches every reference.
    const std::string value = trimmed(typed);
    if (filter == LedgerFilter::Account)
        return written(sql, folder, ledgerLayout(day, "Account Number "), ledgerByAccount(value));
    return written(sql, folder, ledgerLayout(day, "Beneficiary ID "), ledgerByReference(value));
}

std::optional<std::vector<std::string>> transactionFileNumbers(app::StatementRunner& sql, TransactionKind kind,
                                                               const StampRange& range) {
    const app::Rows files = sql.rows(transactionFiles(kind, range));
    // No rows gives nullopt, while rows whose numbers are all null give an empty list.
    if (files.empty()) return std::nullopt;
    std::vector<std::string> numbers;
    for (const auto& row : files.rows)
        if (!row.at(0).isNull()) numbers.push_back(trimmedText(row.at(0)));
    return numbers;
}

WrittenReport writeTransactionReport(app::StatementRunner& sql, const Folder& folder, TransactionKind kind,
                                     const StampRange& range, const TransactionTitles& titles,
                                     const std::optional<std::string>& fileNumber) {
    return written(sql, folder, transactionLayout(kind, titles), transactionDetail(kind, range, fileNumber));
}

std::filesystem::path writeReceivedReport(app::StatementRunner& sql, const Folder& folder) {
    const app::Rows ftos = sql.rows(receivedFtos());
    const std::size_t serial = ftos.column("msgserial");
    ReportWriter out(folder, kReceivedFile);
    const std::vector<Column> columns = receivedColumns();
    const std::vector<std::string> heading = receivedHeading();
    for (const auto& fto : ftos.rows) {
        // An FTO with no lines in a mapped office is skipped and gets no heading.
        sql::PeekedResultSet lines(sql.query(receivedLines(trimmedText(fto.at(serial)))));
        if (lines.empty()) continue;
        for (const auto& text : heading) out.line(text);
        // writeRows returns the section's totals, which the closing turns into the count and
        // amount lines.
        for (const auto& text : receivedClosing(writeRows(out, columns, lines))) out.line(text);
    }
    return out.close();
}

}  // namespace tavrine::reports::processing
