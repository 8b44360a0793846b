#include "cycle/transactionid/TransactionIdWork.h"

#include "cycle/transactionid/TransactionIdStatements.h"

namespace tavrine::cycle::transactionid {

std::vector<int> filesWithoutIdentifier(app::StatementRunner& sql, std::chrono::year_month_day day, bool afterWrite) {
    std::vector<int> files;
    for (const auto& row : sql.rows(transactionid::filesWithoutIdentifier(day, afterWrite)).rows)
        files.push_back(static_cast<int>(row[0].toInteger()));
    return files;
}

std::int64_t writeIdentifier(app::StatementRunner& sql, std::chrono::year_month_day day, int fileNumber,
                             std::string_view identifier) {
    return sql.execute(setIdentifier(day, fileNumber, identifier));
}

}  // namespace tavrine::cycle::transactionid
