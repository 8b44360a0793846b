/*
 * Writes the FTO status report in two passes over the server. The header query's rows go through
 * writeHeaders, which lays out each row, notes whether any header is not processed, keeps the last
 * message serial for FTO-number searches, and takes the first running total. The lines query then
 * uses that serial, or the search value itself, and writeLines prints each row as two report
 * lines. Each result set is reset before the next step, so the header rows are released before the
 * lines query runs.
 */
#include "reports/ftostatus/FtoStatusWork.h"

#include "reports/engine/ReportWriter.h"

namespace tavrine::reports::ftostatus {
namespace {

// What the header pass hands to the lines pass and to the total block.
struct HeadersWritten {
    std::size_t rows = 0;
    bool notProcessed = false;
    // With several headers only the last one's serial survives, so the lines of that FTO alone are
    // listed.
    std::string lastSerial;  // message serial of the last header (searches by FTO number)
    AmountTotal amounts;
};

// Every header row goes into one running totals object, but only its first sum is kept.
HeadersWritten writeHeaders(sql::ResultSet& headers, ReportWriter& out, Search search) {
    HeadersWritten written;
    const std::vector<Column> columns = headerColumns();
    ReportTotals totals;
    while (headers.next()) {
        // A single not-processed header is enough to make the lines use the not-processed columns.
        if (headerStatus(headers).notProcessed) written.notProcessed = true;
        if (search == Search::FtoNumber) written.lastSerial = headers["msgserial"].toText();
        out.dataLine(layoutRow(columns, headers, totals));
        ++written.rows;
    }
    // If the header columns total nothing, amounts keeps its default value.
    if (!totals.sums.empty()) written.amounts = totals.sums.front();
    return written;
}

// Returns how many payment rows were written. The section heading is printed just before the first
// row, so an empty result prints no heading. Each row gives two lines: the payment columns, then
// the reference columns.
std::size_t writeLines(sql::ResultSet& lines, ReportWriter& out, const FtoStatusLayout& layout, bool notProcessed) {
    const std::vector<Column> first = lineColumns(layout, notProcessed);
    const std::vector<Column> second = referenceColumns();
    // layoutRow needs a totals object, but the line totals are never printed.
    ReportTotals unused;
    std::size_t count = 0;
    while (lines.next()) {
        if (count == 0)
            for (const auto& text : lineSectionHeading(layout)) out.line(text);
        out.line(layoutRow(first, lines, unused));
        out.line(layoutRow(second, lines, unused));
        ++count;
    }
    return count;
}

}  // namespace

std::filesystem::path writeFtoStatusReport(app::StatementRunner& sql, const std::filesystem::path& folder,
                                           const FtoStatusLayout& layout, std::string_view value,
                                           std::chrono::year_month_day today) {
    auto headers = sql.query(headerQuery(layout.search, value));
    ReportWriter out(folder, kFtoStatusReport);
    out.setHeading(headingBlock(layout, today));
    const HeadersWritten written = writeHeaders(*headers, out, layout.search);
    // Releases the header result set before the lines query is sent on the same runner.
    headers.reset();
    if (layout.totalBlock)
        for (const auto& text : totalBlock(written.amounts)) out.line(text);

    // An FTO number that found nothing has no message serial to list lines of.
    if (layout.search == Search::FtoNumber && written.rows == 0) return out.close();
    // string_view into written.lastSerial, which lives until this function returns, so it stays
    // valid through the query.
    const std::string_view serial = layout.search == Search::FtoNumber ? std::string_view(written.lastSerial) : value;
    auto lines = sql.query(lineQuery(layout.search, serial));
    // The tampering note is added only when at least one line was written.
    if (writeLines(*lines, out, layout, written.notProcessed) > 0)
        for (const auto& text : tamperedNote()) out.line(text);
    lines.reset();
    return out.close();
}

}  // namespace tavrine::reports::ftostatus
