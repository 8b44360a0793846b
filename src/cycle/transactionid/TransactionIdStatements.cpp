#include "cycle/transactionid/TransactionIdStatements.h"

#include "common/Dates.h"
#include "sql/Quote.h"

namespace tavrine::cycle::transactionid {
namespace {

std::string dayRange(std::chrono::year_month_day day) {
    const auto next = std::chrono::year_month_day{std::chrono::sys_days{day} + std::chrono::days{1}};
    return "ProcessedDate >= '" + isoDay(day) + " 00:00:00' and ProcessedDate <  '" + isoDay(next) + " 00:00:00'";
}

}  // namespace

std::string filesWithoutIdentifier(std::chrono::year_month_day day, bool afterWrite) {
    return " select filenumber from kolvazal.dbo.tavrinetransactions where  " + dayRange(day) +
           " and filenumber > 0 and transactionid is null " + (afterWrite ? " " : "") +
           "group by filenumber  order by filenumber ";
}

std::string setIdentifier(std::chrono::year_month_day day, int fileNumber, std::string_view identifier) {
    return "Update kolvazal.dbo.tavrinetransactions set transactionid = " + sql::quoted(identifier) +
           " where filenumber = " + std::to_string(fileNumber) + " and " + dayRange(day) +
           " and transactionid is null ";
}

}  // namespace tavrine::cycle::transactionid
