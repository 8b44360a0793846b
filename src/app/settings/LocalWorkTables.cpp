/*
 * Loads the import sheet into the local table temp, copies it to tempdata, and runs the import's
 * checks as SQL over that copy; linkSheet comes before copySheet, and copySheet before any
 * tempdata query.
 */
#include "app/settings/LocalWorkTables.h"

namespace tavrine::app {
namespace {

// A line is a savings line when the first two characters of product_name equal SB in any letter
// case.
constexpr const char* kSavings = "substr(product_name, 1, 2) = 'SB' collate nocase";

// Columns a (numeric) and b give "a" numeric, "b" text, or "a", "b" without types.
std::string columnList(const std::vector<LocalColumn>& columns, bool withTypes) {
    std::string list;
    for (const auto& c : columns) {
        if (!list.empty()) list += ", ";
        list += "\"" + c.name + "\"";
        if (withTypes) list += c.numeric ? " numeric" : " text";
    }
    return list;
}

}  // namespace

// Dropping the old temp first keeps create table from failing on a leftover sheet; three columns
// give the placeholders ?, ?, ?.
void LocalWorkTables::linkSheet(const std::vector<LocalColumn>& columns, const std::vector<std::vector<LocalValue>>& rows) {
    unlinkSheet();
    store_.execute("create table temp (" + columnList(columns, true) + ")");
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) marks += i ? ", ?" : "?";
    store_.executeForEach("insert into temp (" + columnList(columns, false) + ") values (" + marks + ")", rows);
}

void LocalWorkTables::unlinkSheet() { store_.execute("drop table if exists temp"); }

bool LocalWorkTables::sheetHasSolId(std::int64_t solId) {
    return !store_.rows("select 1 from temp where sol_id = ? limit 1", {std::to_string(solId)}).empty();
}

void LocalWorkTables::copySheet() {
    store_.execute("drop table if exists tempdata");
    // Ordering by rowid keeps the copy's rowids in sheet order, which savingsLines relies on for
    // sheet_row.
    store_.execute("create table tempdata as select * from temp order by rowid");
}

// AND binds before OR, so the cif_id and sol_id length tests catch any line, savings or not, while
// the account number tests apply to savings lines only.
std::vector<LocalRow> LocalWorkTables::blankOrInvalidLines() {
    return store_.rows(std::string("select dv_account_number, tavrine_account_number, cif_id, sol_id from tempdata where ") +
                       kSavings +
                       " and (tavrine_account_number is null or length(tavrine_account_number) <> 10"
                       " or dv_account_number = '' or dv_account_number is null or length(dv_account_number) < 11)"
                       " or length(rtrim(cif_id)) > 9 or length(rtrim(sol_id)) > 8 order by rowid");
}

// count skips NULL, so lines without a Tavrine number are never reported.
std::vector<LocalRow> LocalWorkTables::duplicateTavrineNumbers() {
    return store_.rows(
        "select tavrine_account_number, count(tavrine_account_number) as ta from tempdata"
        " group by tavrine_account_number having count(tavrine_account_number) > 1 order by tavrine_account_number");
}

void LocalWorkTables::defaultHolderNames() { store_.execute("update tempdata set name = 'A' where name is null or name = ''"); }

std::optional<std::string> LocalWorkTables::firstSavingsSolId() {
    const auto found = store_.rows(std::string("select sol_id from tempdata where ") + kSavings +
                                   " group by sol_id order by sol_id limit 1");
    if (found.empty()) return std::nullopt;
    // NULL sorts first, so a savings line with a NULL sol_id yields the empty string.
    return found.front().front().value_or("");
}

std::vector<LocalRow> LocalWorkTables::savingsLines() {
    return store_.rows(
        std::string("select dv_account_number, tavrine_account_number, cif_id, product_name, product_type, sol_id, name,"
                    " rowid + 1 as sheet_row from tempdata where ") +
        kSavings + " order by rowid");
}

}  // namespace tavrine::app
