/*
 * Builds the SQL texts of the import. Each value that comes from outside is put in through
 * sql::quoted, and the table names are fixed.
 */
#include "cycle/accountimport/AccountImportStatements.h"

#include "sql/Quote.h"

namespace tavrine::cycle::accountimport {

std::string mappedOffices() { return "select poname from kolvazal.dbo.poinfo where status is not null  "; }

// Removes mappings that have an empty-string number; null numbers are left to
// purgeIncompleteMappings.
std::string purgeBlankMappings() {
    return "delete from kolvazal.dbo.tavrinemaster where (dv_account_number = '' or f_dv_account_number = '' or "
           "Tavrine_account_number = '')";
}

std::string officeSolId(std::string_view officeName) {
    return "select sol_id from kolvazal.dbo.poinfo where poname = " + sql::quoted(officeName);
}

// Tests the DV and Tavrine numbers for both null and empty, but not F_DV_Account_Number.
std::string purgeIncompleteMappings() {
    return "delete kolvazal.dbo.Tavrinemaster where DV_Account_Number is null or DV_Account_Number = '' or "
           "Tavrine_Account_Number is null or Tavrine_Account_Number = ''";
}

std::string mappingsOfSolId(std::string_view solId) {
    return "select sol_id from kolvazal.dbo.Tavrinemaster where sol_id = " + sql::quoted(solId);
}

std::string deleteWholeMap() { return "delete from kolvazal.dbo.tavrinemaster"; }

// Joins the quoted numbers with a comma before each one but the first; importAccounts always
// passes at least one number.
std::string mappingsOfTavrineNumbers(const std::vector<std::string>& tavrineNumbers) {
    std::string list;
    for (const auto& number : tavrineNumbers) {
        if (!list.empty()) list += ',';
        list += sql::quoted(number);
    }
    return "select DV_Account_Number,F_DV_Account_Number,Tavrine_Account_Number,CIF_ID,SOL_ID from "
           "kolvazal.dbo.tavrinemaster where tavrine_account_number in (" +
           list + ")";
}

// Lines are separated by a comma, found by comparing each element's address with the first. Each
// tuple opens with '(' and then uses ',', giving eight quoted values in AccountLine's field order.
// No column list is given, so that order must match the table's column order.
std::string insertMappings(std::span<const AccountLine> lines) {
    std::string statement = "insert into kolvazal.dbo.tavrinemaster values ";
    for (const AccountLine& line : lines) {
        if (&line != lines.data()) statement += ',';
        char separator = '(';
        for (const std::string* value : {&line.oldAccount, &line.fullAccount, &line.tavrineNumber, &line.cifId,
                                         &line.productName, &line.productType, &line.solId, &line.holderName}) {
            statement += separator;
            statement += sql::quoted(*value);
            separator = ',';
        }
        statement += ')';
    }
    return statement;
}

}  // namespace tavrine::cycle::accountimport
