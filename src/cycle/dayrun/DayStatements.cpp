#include "cycle/dayrun/DayStatements.h"

#include "common/Dates.h"
#include "sql/Quote.h"

namespace tavrine::cycle::dayrun {

std::string knownAccountNumbers() {
    return "select Tavrine_Account_Number from kolvazal.dbo.tavrinemaster union"
           " select tavrinenumber from kolvazal.dbo.tavrinetrantemp where tavrinenumber is not null";
}

std::string stagedFileNumbers() {
    return "select filenumber from kolvazal.dbo.tavrinetrantemp where filenumber > 0 group by filenumber";
}

namespace {

std::string processedOn(std::chrono::year_month_day day) {
    const auto next = std::chrono::year_month_day{std::chrono::sys_days{day} + std::chrono::days{1}};
    return " from kolvazal.dbo.tavrinetransactions where ProcessedDate >= '" + isoDay(day) +
           " 00:00:00' and ProcessedDate < '" + isoDay(next) + " 00:00:00' and filenumber > 0";
}

}  // namespace

std::string processedFiles(std::chrono::year_month_day day) {
    return "select filenumber, max(transactionid)" + processedOn(day) + " group by filenumber order by filenumber";
}

std::string anyProcessedFile(std::chrono::year_month_day day) { return "select top 1 filenumber" + processedOn(day); }

std::string unfinishedHistoryLines() {
    return "select count(*) from kolvazal.dbo.tavrinetransactions where status = 'E' or processeddate is null";
}

std::string stagedLines() { return "select count(*) from kolvazal.dbo.tavrinetrantemp where processeddate is null"; }

std::string unsplitLines() {
    return "select count(*) from kolvazal.dbo.tavrinetrantemp where processeddate is null and filenumber is null";
}

std::string stagedDate() { return "select min(prepareddate) from kolvazal.dbo.tavrinetrantemp where status = 'E'"; }

std::string rejectedAccounts(const std::string& monthFirstDay) {
    return "select tavrinenumber from kolvazal.dbo.tavrinetrantemp where status = 'I' and prepareddate = " +
           sql::quoted(monthFirstDay) + " group by tavrinenumber";
}

}  // namespace tavrine::cycle::dayrun
