#include "reports/engine/ReportLayout.h"

#include "common/Text.h"
#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportValues.h"

namespace tavrine::reports {

namespace {

std::string formatted(const Column& column, const sql::Value& value) {
    if (value.isNull()) return column.nullText;
    switch (column.form) {
        case ValueForm::Text: return value.toText();
        case ValueForm::Trimmed: return trimmed(value.toText());
        case ValueForm::Date: return reportDate(value);
        case ValueForm::Amount: return formatAmount(value, AmountForm::NoLeadingZero);
        case ValueForm::AmountLeadingZero: return formatAmount(value, AmountForm::LeadingZero);
        case ValueForm::AmountPlain: return formatAmount(value, AmountForm::Plain);
    }
    return value.toText();
}

std::size_t totalledColumns(const std::vector<Column>& columns) {
    std::size_t count = 0;
    for (const auto& column : columns) count += column.total ? 1 : 0;
    return count;
}

}  // namespace

Column L(std::string source, std::size_t width, ValueForm form) {
    Column column;
    column.source = std::move(source);
    column.width = width;
    column.form = form;
    return column;
}

Column R(std::string source, std::size_t width, ValueForm form) {
    Column column = L(std::move(source), width, form);
    column.align = Align::Right;
    return column;
}

Column fixed(std::string text) {
    Column column;
    column.literal = std::move(text);
    return column;
}

Column totalled(Column column) {
    column.total = true;
    return column;
}

std::string layoutRow(const std::vector<Column>& columns, const sql::ResultSet& row, ReportTotals& totals) {
    if (totals.sums.size() < totalledColumns(columns)) totals.sums.resize(totalledColumns(columns));
    std::string line;
    std::size_t sumIndex = 0;
    for (const auto& column : columns) {
        std::string text;
        if (column.compute) {
            text = column.compute(row);
        } else if (!column.source.empty()) {
            const sql::Value& value = row[column.source];
            text = formatted(column, value);
            if (column.total) totals.sums[sumIndex].add(value);
        } else {
            text = column.literal;
        }
        if (column.total) ++sumIndex;
        if (column.cut > 0) text = firstCharacters(text, column.cut);
        line += column.width == 0                ? text
                : column.align == Align::Left ? fieldL(text, column.width)
                                                 : fieldR(text, column.width);
    }
    return line;
}

ReportTotals writeRows(ReportWriter& out, const std::vector<Column>& columns, sql::ResultSet& rows) {
    ReportTotals totals;
    totals.sums.resize(totalledColumns(columns));
    while (rows.next()) {
        out.dataLine(layoutRow(columns, rows, totals));
        ++totals.rows;
    }
    return totals;
}

WrittenReport writeReport(const std::filesystem::path& folder, const ReportLayout& layout, sql::ResultSet& rows) {
    ReportWriter out(folder, layout.fileName);
    out.setHeading(layout.heading);
    if (layout.repeatEvery > 0) out.repeatHeadingEvery(layout.repeatEvery, layout.repeatHeading);
    if (layout.headingWhen == HeadingWhen::Always) out.writeHeading();
    ReportTotals totals = writeRows(out, layout.columns, rows);
    if (layout.closing && (totals.rows > 0 || layout.headingWhen == HeadingWhen::Always))
        for (const auto& text : layout.closing(totals)) out.line(text);
    return {out.close(), std::move(totals)};
}

}  // namespace tavrine::reports
