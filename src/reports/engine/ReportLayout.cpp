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

namespace {

constexpr std::size_t kNoSource = static_cast<std::size_t>(-1);

// Each column's position in the result set, found once per result set rather than once per row.
std::vector<std::size_t> positionsIn(const std::vector<Column>& columns, const sql::ResultSet& rows) {
    std::vector<std::size_t> positions;
    positions.reserve(columns.size());
    for (const auto& column : columns)
        positions.push_back(column.source.empty() || column.compute ? kNoSource : rows.columnIndex(column.source));
    return positions;
}

std::string laidOut(const std::vector<Column>& columns, const std::vector<std::size_t>& positions,
                    const sql::ResultSet& row, ReportTotals& totals) {
    if (totals.sums.size() < totalledColumns(columns)) totals.sums.resize(totalledColumns(columns));
    std::string line;
    std::size_t sumIndex = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        std::string text;
        if (column.compute) {
            text = column.compute(row);
        } else if (positions[i] != kNoSource) {
            const sql::Value& value = row.at(positions[i]);
            text = formatted(column, value);
            if (column.total) totals.sums[sumIndex].add(value);
        } else {
            text = column.literal;
        }
        if (column.total) ++sumIndex;
        if (column.cut > 0) text = firstCharacters(text, column.cut);
        if (column.width == 0)
            line += text;
        else
            line += column.align == Align::Left ? fieldL(text, column.width) : fieldR(text, column.width);
    }
    return line;
}

}  // namespace

std::string layoutRow(const std::vector<Column>& columns, const sql::ResultSet& row, ReportTotals& totals) {
    return laidOut(columns, positionsIn(columns, row), row, totals);
}

ReportTotals writeRows(ReportWriter& out, const std::vector<Column>& columns, sql::ResultSet& rows) {
    ReportTotals totals;
    totals.sums.resize(totalledColumns(columns));
    const std::vector<std::size_t> positions = positionsIn(columns, rows);
    while (rows.next()) {
        out.dataLine(laidOut(columns, positions, rows, totals));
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
