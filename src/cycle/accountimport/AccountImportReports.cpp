/*
 * Builds the layouts of the three report files the import writes when it refuses a sheet. Each
 * layout has a file name that carries the stamp, a fixed heading with dash rules, and columns that
 * the report engine fills from rows by column name. Those names must match the names
 * AccountImportWork gives its ValueRows.
 */
#include "cycle/accountimport/AccountImportReports.h"

#include "common/Dates.h"
#include "reports/engine/ReportFields.h"

namespace tavrine::cycle::accountimport {
namespace {

using reports::L;
using reports::R;
using reports::ValueForm;

// Dash rule width of the two wide reports; kNarrow is the width for the two-column sheet
// duplicates report.
constexpr std::size_t kWide = 154;
constexpr std::size_t kNarrow = 39;

// A left-aligned, trimmed column whose null value prints as nullText instead of empty.
reports::Column sheetValue(std::string source, std::size_t width, std::string nullText) {
    reports::Column column = L(std::move(source), width, ValueForm::Trimmed);
    column.nullText = std::move(nullText);
    return column;
}

}  // namespace

// Delegates to dayTimeStamp; importAccounts takes one stamp per run and shares it among every
// report of that run.
std::string reportStamp(std::chrono::system_clock::time_point now) { return dayTimeStamp(now); }

reports::ReportLayout blankLinesReport(const std::string& stamp) {
    reports::ReportLayout layout;
    // The three file names start differently (Blank_acno_, duplicate_xls_, duplicate_), so reports
    // that share a stamp do not overwrite each other.
    layout.fileName = "Blank_acno_" + stamp + ".txt";
    layout.heading = {
        "",
        "",
        "",
        "Blank / Invalid data found in Tavrine or Dorvanipost account Number,CIF or SOLID in the Kolva Old account New "
        "account mapping XLS Sheet",
        reports::dashRule(kWide),
        "                Details in Excel Sheet",
        reports::dashRule(kWide),
        " DV Account               |Tavrine      |  CIF ID    |   SolID          ",
        " No. in Tavrine           | Number      |            |              ",
        reports::dashRule(kWide),
    };
    // Blank values print as NULL in capitals here, while the mapped duplicates report prints null
    // in lower case.
    layout.columns = {sheetValue("dv_account_number", 26, "NULL"), sheetValue("tavrine_account_number", 15, "NULL"),
                      sheetValue("cif_id", 15, "NULL"), sheetValue("sol_id", 0, "NULL")};
    return layout;
}

reports::ReportLayout sheetDuplicatesReport(const std::string& stamp) {
    reports::ReportLayout layout;
    layout.fileName = "duplicate_xls_" + stamp + ".txt";
    layout.heading = {
        "",
        "",
        "Duplicate data found within the Kolva Old account New account mapping list",
        reports::dashRule(kNarrow),
        "  Tavrine Number    |  Count           ",
        reports::dashRule(kNarrow),
    };
    // ta is the count, right-aligned in 3 characters.
    layout.columns = {L("tavrine_account_number", 16), R("ta", 3)};
    return layout;
}

reports::ReportLayout mappedDuplicatesReport(const std::string& stamp) {
    reports::ReportLayout layout;
    layout.fileName = "duplicate_" + stamp + ".txt";
    layout.heading = {
        "",
        "",
        "",
        "Duplicate data found in the Kolva Old account New account mapping list",
        reports::dashRule(kWide),
        "                 Details in Database                                      |                Details in Excel "
        "Sheet",
        reports::dashRule(kWide),
        " DV            |DV Account               |Tavrine   |  CIF ID |   SolID   | DV            |DV Account          "
        "     |Tavrine   |  CIF ID |   SolID          ",
        " Account No.   |No. in Tavrine           | Number   |         |           | Account No.   |No. in Tavrine      "
        "     | Number   |         |              ",
        reports::dashRule(kWide),
    };
    // Server values come first and are trimmed, with nulls left to the column default. A fixed
    // three-space gap follows, then the sheet values, whose nulls print as null.
    layout.columns = {
        L("db_dv_account_number", 16, ValueForm::Trimmed),
        L("db_f_dv_account_number", 26, ValueForm::Trimmed),
        L("db_tavrine_account_number", 11, ValueForm::Trimmed),
        L("db_cif_id", 10, ValueForm::Trimmed),
        L("db_sol_id", 9, ValueForm::Trimmed),
        reports::fixed("   "),
        sheetValue("xls_old_account", 16, "null"),
        sheetValue("xls_full_account", 26, "null"),
        sheetValue("xls_tavrine_account_number", 11, "null"),
        sheetValue("xls_cif_id", 10, "null"),
        sheetValue("xls_sol_id", 0, "null"),
    };
    return layout;
}

}  // namespace tavrine::cycle::accountimport
