#pragma once
// The import's three refusal reports: blank or invalid sheet lines, numbers found twice in the
// sheet, and sheet lines whose number is already mapped.
#include <chrono>
#include <string>

#include "reports/engine/ReportLayout.h"

namespace tavrine::cycle::accountimport {

// "ddmmyyyyhhmm" of the local time, the stamp in the reports' file names.
std::string reportStamp(std::chrono::system_clock::time_point now);

// Rows: dv_account_number, tavrine_account_number, cif_id, sol_id (blank values as NULL).
reports::ReportLayout blankLinesReport(const std::string& stamp);
// Rows: tavrine_account_number, ta.
reports::ReportLayout sheetDuplicatesReport(const std::string& stamp);
// Rows: the mapping found (db_ columns) and the sheet line (xls_ columns), blank sheet values as NULL.
reports::ReportLayout mappedDuplicatesReport(const std::string& stamp);

}  // namespace tavrine::cycle::accountimport
