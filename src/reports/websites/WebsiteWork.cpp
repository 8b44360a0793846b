#include "reports/websites/WebsiteWork.h"

#include <vector>

#include "common/Dates.h"
#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportLayout.h"
#include "reports/websites/WebsiteLists.h"
#include "reports/websites/WebsiteStatements.h"
#include "sql/PeekedResultSet.h"

namespace tavrine::reports::websites {

namespace {

template <class List, class Insert>
std::size_t replaceRows(app::StatementRunner& sql, const std::string& clear, const List& list, Insert insert) {
    sql::Transaction transaction(sql.connection());
    sql.execute(clear);
    for (std::size_t first = 0; first < list.size(); first += kRowsPerInsert)
        sql.execute(insert(list, first, kRowsPerInsert));
    transaction.commit();
    return list.size();
}

struct Section {
    std::string title;
    std::vector<std::string> headings;
    std::vector<Column> columns;
    std::string statement;
};

const std::vector<std::string> kKolvaHeadings{"  FTO Number                           |   Nos   |    Amount  ",
                                              "                                       |         |       "};

std::vector<Column> kolvaColumns() {
    return {L("ftonumber", 45, ValueForm::Trimmed), R("nos", 6, ValueForm::Trimmed), R("amount", 14, ValueForm::AmountPlain)};
}

}  // namespace

std::size_t importZalList(app::StatementRunner& sql, const std::filesystem::path& csv) {
    const std::vector<ZalFto> list = readZalList(csv);
    return replaceRows(sql, clearZalList(), list, insertZal);
}

std::size_t importKolvaList(app::StatementRunner& sql, const std::filesystem::path& workbook) {
    const std::vector<KolvaFto> list = readKolvaList(workbook);
    return replaceRows(sql, clearKolvaList(), list, insertKolva);
}

std::filesystem::path writeComparisonReport(app::StatementRunner& sql, const std::filesystem::path& folder,
                                            std::chrono::year_month_day today) {
    const std::string day = dayFirst(today);
    const Section sections[] = {
        {"FTO Exists in zal Website but not received in Post office as on ",
         {"  Received  |  FTO Number                   ", "    Date    |                               "},
         {L("tdate", 13, ValueForm::Date), L("ftonumber", 45, ValueForm::Trimmed)},
         zalNotReceived()},
        {"FTO Exists in Kolva Website but not received in Post office as on ", kKolvaHeadings, kolvaColumns(),
         kolvaNotReceived()},
        {"FTO Exists in Kolva Website but not found in zAL website as on ", kKolvaHeadings, kolvaColumns(), kolvaNotOnZal()},
    };
    ReportWriter out(folder, kComparisonFile);
    for (const Section& section : sections) {
        sql::PeekedResultSet rows(sql.query(section.statement));
        if (rows.empty()) continue;
        out.line(std::string(kOfficeNameLine));
        out.line("");
        out.line(section.title + day);
        out.line(dashRule(63));
        for (const auto& heading : section.headings) out.line(heading);
        out.line(dashRule(63));
        writeRows(out, section.columns, rows);
    }
    return out.close();
}

}  // namespace tavrine::reports::websites
