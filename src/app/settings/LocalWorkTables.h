#pragma once
// The account import's work tables in the local store: "temp", the chosen workbook's sheet while
// an import runs, and "tempdata", its copy, kept until the next import replaces it. The checks
// read them with the same meaning the import's rules give them: products compared without regard
// to case, AND before OR, lines in sheet order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/LocalStore.h"

namespace tavrine::app {

struct LocalColumn {
    std::string name;
    bool numeric = false;  // numbers stay numbers and compare as numbers; other values are text
};

class LocalWorkTables {
public:
    explicit LocalWorkTables(LocalStore& store) : store_(store) {}

    // Replaces "temp" with these columns and rows (one value per column, in column order).
    void linkSheet(const std::vector<LocalColumn>& columns, const std::vector<std::vector<LocalValue>>& rows);
    void unlinkSheet();
    // Whether any sheet line carries this SOL ID, compared as a number.
    bool sheetHasSolId(std::int64_t solId);
    // Replaces "tempdata" with a copy of "temp".
    void copySheet();

    // dv_account_number, tavrine_account_number, cif_id, sol_id of every blank or malformed line.
    std::vector<LocalRow> blankOrInvalidLines();
    // tavrine_account_number and its count (ta) of every number found on more than one line.
    std::vector<LocalRow> duplicateTavrineNumbers();
    // An empty holder name becomes "A".
    void defaultHolderNames();
    // The lowest SOL ID of the savings lines (empty when it is blank); none without savings lines.
    std::optional<std::string> firstSavingsSolId();
    // dv_account_number, tavrine_account_number, cif_id, product_name, product_type, sol_id, name
    // and sheet_row (the line's row in the sheet, the header being row 1) of every savings line,
    // in sheet order.
    std::vector<LocalRow> savingsLines();

private:
    LocalStore& store_;
};

}  // namespace tavrine::app
