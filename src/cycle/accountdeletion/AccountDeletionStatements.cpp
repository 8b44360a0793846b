#include "cycle/accountdeletion/AccountDeletionStatements.h"

#include "text/SqlQuote.h"

namespace tavrine::cycle::accountdeletion {

std::string lookup(By by, std::string_view number) {
    if (by == By::DorvaniNumber)
        return "select Tavrine_Account_Number, SOL_ID  from kolvazal.dbo.tavrinemaster where DV_Account_Number = " +
               text::quoted(number);
    return "select DV_Account_Number, SOL_ID  from kolvazal.dbo.tavrinemaster where Tavrine_Account_Number = " +
           text::quoted(number);
}

std::string deleteMappings(By by, std::string_view number) {
    return std::string("delete kolvazal.dbo.tavrinemaster where ") +
           (by == By::DorvaniNumber ? "DV_Account_Number = " : "Tavrine_Account_Number = ") + text::quoted(number);
}

}  // namespace tavrine::cycle::accountdeletion
