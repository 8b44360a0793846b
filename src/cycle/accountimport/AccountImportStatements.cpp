#include "cycle/accountimport/AccountImportStatements.h"

#include "sql/Quote.h"

namespace tavrine::cycle::accountimport {

std::string mappedOffices() { return "select poname from kolvazal.dbo.poinfo where status is not null  "; }

std::string purgeBlankMappings() {
    return "delete from kolvazal.dbo.tavrinemaster where (dv_account_number = '' or f_dv_account_number = '' or "
           "Tavrine_account_number = '')";
}

std::string officeSolId(std::string_view officeName) {
    return "select sol_id from kolvazal.dbo.poinfo where poname = " + sql::quoted(officeName);
}

std::string purgeIncompleteMappings() {
    return "delete kolvazal.dbo.Tavrinemaster where DV_Account_Number is null or DV_Account_Number = '' or "
           "Tavrine_Account_Number is null or Tavrine_Account_Number = ''";
}

std::string mappingsOfSolId(std::string_view solId) {
    return "select sol_id from kolvazal.dbo.Tavrinemaster where sol_id = " + sql::quoted(solId);
}

std::string deleteWholeMap() { return "delete from kolvazal.dbo.tavrinemaster"; }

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

std::string insertMapping(const AccountLine& line) {
    return "insert into kolvazal.dbo.tavrinemaster values (" + sql::quoted(line.oldAccount) + "," +
           sql::quoted(line.fullAccount) + "," + sql::quoted(line.tavrineNumber) + "," + sql::quoted(line.cifId) + "," +
           sql::quoted(line.productName) + "," + sql::quoted(line.productType) + "," + sql::quoted(line.solId) + "," +
           sql::quoted(line.holderName) + ")";
}

}  // namespace tavrine::cycle::accountimport
