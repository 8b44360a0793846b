#pragma once
// The bank's account workbook as the import's work table takes it: the seven named columns of
// its first worksheet, found by header name without regard to case or order.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/settings/LocalStore.h"
#include "app/settings/LocalWorkTables.h"

namespace tavrine::cycle::accountimport {

// A workbook the import cannot take; what() says why, for the person.
class SheetRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AccountSheet {
    std::vector<app::LocalColumn> columns;
    std::vector<std::vector<app::LocalValue>> rows;
};

// The columns in the order the work table holds them.
const std::vector<app::LocalColumn>& accountColumns();

// Reads the first worksheet; throws SheetRefused for a file that is no readable workbook, an
// empty first sheet or one without a named column.
AccountSheet readAccountSheet(const std::filesystem::path& file);

}  // namespace tavrine::cycle::accountimport
