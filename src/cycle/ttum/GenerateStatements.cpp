#include "cycle/ttum/GenerateStatements.h"

#include "sql/Quote.h"

namespace tavrine::cycle::ttum {

std::string extractionDates() {
    return "select prepareddate from kolvazal.dbo.tavrinetrantemp where status = 'E' group by prepareddate  ";
}

std::string stagedInHistory() {
    return " select COUNT(referenceno) from kolvazal.dbo.TavrineTransactions  where referenceno in (select ReferenceNo "
           "from kolvazal.dbo.tavrinetrantemp)";
}

std::string unsplitLines(std::string_view day) {
    return "select count(prepareddate) from kolvazal.dbo.tavrinetrantemp where prepareddate = " + sql::quoted(day) +
           " And FileNumber Is Null and status = 'E'";
}

// Eligible lines that would be credited to a blank account.
std::string linesWithoutAccount(std::string_view day) {
    return "select count(*) from kolvazal.dbo.tavrinetrantemp where prepareddate = " + sql::quoted(day) +
           " and status = 'E' and ProcessedDate is null and ltrim(rtrim(isnull(TavrineNumber, ''))) = ''";
}

std::string headOfficeSolId() { return "select sol_id from kolvazal.dbo.poinfo where pocategory = 'H'"; }

std::string fileNumbers(std::string_view day) {
    return "select filenumber from kolvazal.dbo.tavrinetrantemp where prepareddate = " + sql::quoted(day) +
           " and status = 'E' group by filenumber order by filenumber";
}

std::string fileLines(std::string_view day, std::int64_t fileNumber) {
    return "select tavrinenumber,'INR',sol_id,'C',amount,   ltrim(rtrim(dorvanino))+'-'+left(referenceno,18)  from  "
           "kolvazal.dbo.tavrinetrantemp where  status = 'E' and prepareddate = " +
           sql::quoted(day) + " and ProcessedDate is null and filenumber = " + std::to_string(fileNumber) +
           " order by sol_id,TavrineNumber";
}

}  // namespace tavrine::cycle::ttum
