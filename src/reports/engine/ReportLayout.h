#pragma once
// A report described as data: its file name, its heading block, its columns ("L n" / "R n" with
// a value form each), the amounts it totals and its closing lines. One engine writes any such
// report straight from a result set, a row at a time, so a report's memory does not grow with
// its rows.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/Amounts.h"
#include "reports/engine/ReportWriter.h"
#include "sql/Connection.h"

namespace tavrine::reports {

enum class Align { Left, Right };

enum class ValueForm {
    Text,                 // as the server gives it
    Trimmed,              // leading and trailing blanks removed
    Date,                 // dd/mm/yyyy
    Amount,               // ".00"
    AmountLeadingZero,    // "0.00"
    AmountPlain,          // as the server gives the number
};

struct Column {
    std::string source;     // result column, by name without regard to case (empty: `literal` or `compute`)
    std::size_t width = 0;  // the field's width; 0 writes the value as it is
    Align align = Align::Left;
    ValueForm form = ValueForm::Text;
    std::string literal;    // fixed text ("|", blanks) when there is no source
    std::string nullText;   // what a NULL writes
    std::size_t cut = 0;    // keep only the first `cut` characters (0: the whole value)
    bool total = false;     // summed exactly, for the closing lines
    // A value built from the row, for fields that join or choose between columns.
    std::function<std::string(const sql::ResultSet&)> compute;
};

// "L n" and "R n" fields of a result column, and fixed text.
Column L(std::string source, std::size_t width, ValueForm form = ValueForm::Text);
Column R(std::string source, std::size_t width, ValueForm form = ValueForm::Text);
Column fixed(std::string text);
// A column whose amounts are also totalled.
Column totalled(Column column);

// What the closing lines are built from.
struct ReportTotals {
    std::size_t rows = 0;
    std::vector<AmountTotal> sums;  // one per totalled column, in column order
};

enum class HeadingWhen {
    BeforeFirstRow,  // only a report with rows has a heading
    Always,          // the heading also stands over an empty report
};

struct ReportLayout {
    std::string fileName;
    std::vector<std::string> heading;
    HeadingWhen headingWhen = HeadingWhen::BeforeFirstRow;
    std::size_t repeatEvery = 0;               // repeat `repeatHeading` every n data lines
    std::vector<std::string> repeatHeading;
    std::vector<Column> columns;
    // Lines after the last row (totals, rules); not called for an empty report unless the
    // heading shows always.
    std::function<std::vector<std::string>(const ReportTotals&)> closing;
};

// The text of one row laid out by `columns`; adds its totalled amounts to `totals`.
std::string layoutRow(const std::vector<Column>& columns, const sql::ResultSet& row, ReportTotals& totals);

// Writes the rows of `rows` as data lines of `out`; returns their count and totals. For reports
// made of several sections, each from its own statement.
ReportTotals writeRows(ReportWriter& out, const std::vector<Column>& columns, sql::ResultSet& rows);

struct WrittenReport {
    std::filesystem::path path;
    ReportTotals totals;
};

// Writes the whole report into `folder`.
WrittenReport writeReport(const std::filesystem::path& folder, const ReportLayout& layout, sql::ResultSet& rows);

}  // namespace tavrine::reports
