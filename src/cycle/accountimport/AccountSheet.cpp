/*
 * Reads the first worksheet of an account workbook into rows of the seven account columns. The
 * columns are found by header name, so their order in the sheet does not matter. A workbook error,
 * an empty sheet or a missing column each becomes SheetRefused, the exception importAccounts turns
 * into a message.
 */
#include "cycle/accountimport/AccountSheet.h"

#include <cmath>
#include <cstdint>

#include "xls/Workbook.h"

namespace tavrine::cycle::accountimport {
namespace {

// An account or CIF number typed as a number comes as a floating-point cell.
bool isWholeNumber(double value) { return std::trunc(value) == value && std::fabs(value) < 1e15; }

}  // namespace

// The order of these columns is the order of the values in each row readAccountSheet returns.
const std::vector<app::LocalColumn>& accountColumns() {
    static const std::vector<app::LocalColumn> columns{
        {"dv_account_number"}, {"Tavrine_Account_number"}, {"Cif_id"}, {"Product_name"},
        {"product_type"},      {"sol_id", true},           {"name"},
    };
    return columns;
}

AccountSheet readAccountSheet(const std::filesystem::path& file) {
    xls::Sheet sheet;
    try {
        sheet = xls::readFirstSheet(file);
    } catch (const xls::WorkbookError& e) {
        throw SheetRefused(e.what());
    }
    if (sheet.header.empty())
        throw SheetRefused("The first worksheet of " + file.filename().string() + " is empty, hence not updated...");
    AccountSheet out;
    out.columns = accountColumns();
    std::vector<std::size_t> at;
    // at[k] is the sheet index of the k-th account column.
    for (const auto& c : out.columns) {
        const auto found = sheet.column(c.name);
        if (!found)
            throw SheetRefused("The first worksheet of " + file.filename().string() + " has no column \"" + c.name +
                               "\", hence not updated...");
        at.push_back(*found);
    }
    out.rows.reserve(sheet.rows.size());
    for (const auto& line : sheet.rows) {
        std::vector<app::LocalValue> values;
        values.reserve(at.size());
        for (std::size_t i : at) {
            const xls::Cell& cell = line.at(i);
            // An empty text cell becomes an empty value.
            if (const auto* text = std::get_if<std::string>(&cell); text && text->empty())
                values.emplace_back();
            else if (const auto* number = std::get_if<double>(&cell); number && isWholeNumber(*number))
                values.emplace_back(static_cast<std::int64_t>(*number));  // 3900000001, never "3900000001.0"
            else
                std::visit([&values](const auto& v) { values.emplace_back(v); }, cell);
        }
        out.rows.push_back(std::move(values));
    }
    return out;
}

}  // namespace tavrine::cycle::accountimport
