#pragma once
// A ready program folder for trying the tool: the embedded server holding the sibling system's
// world with today's FTOs, the settings row pointing at it, and a print script that uses lp.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sibling/AccountWorkbook.h"
#include "sql/Value.h"

namespace tavrine::sibling {

inline constexpr std::string_view kDemoSaPassword = "Kolva@2026";

struct DemoOptions {
    std::filesystem::path folder;
    std::size_t lines = 1000;
    std::uint64_t seed = 1;
    bool replace = false;  // delete an earlier demo world in the folder first
    sql::DateTime today;   // the working day; the local date when left at its default
    bool todaySet = false;
    std::size_t workbookRows = xls::WorkbookWriter::kMaxRows;  // the most rows of one account workbook's sheet
};

struct DemoOffice {
    std::string code;
    std::string name;
    std::string solId;  // the SOL ID the bank's workbook lists the office's accounts under
};

struct DemoSummary {
    std::filesystem::path folder;
    std::string serverName;
    std::string saPassword;
    std::string person;
    std::string password;
    std::size_t ftos = 0;
    std::size_t lines = 0;
    std::size_t mappedAccounts = 0;
    std::vector<DemoOffice> offices;    // the head office first
    std::filesystem::path accountWorkbook;  // the bank's account-conversion workbook (the first when several)
    std::vector<AccountWorkbookFile> accountWorkbooks;  // all of them, in the order to import them
    double seconds = 0;
};

// Builds the demo world in options.folder. Refuses a folder that already holds a server or a
// settings store unless `replace` is set.
DemoSummary buildDemoWorld(const DemoOptions& options);

}  // namespace tavrine::sibling
