#include "cycle/rejection/RejectionWork.h"

#include "common/Dates.h"
#include "common/Text.h"
#include "cycle/rejection/RejectionStatements.h"

namespace tavrine::cycle::rejection {

Lookup lookUp(app::StatementRunner& sql, std::string_view number, std::chrono::year_month_day day) {
    const std::string account = trimmed(number);
    if (account.empty()) return {};
    const std::string d = monthFirst(day);
    if (sql.hasRow(rejectedLine(account, d))) return {Lookup::Kind::AlreadyRejected, {}, {}};
    auto lines = sql.query(stagedLine(account, d));
    if (!lines->next()) return {Lookup::Kind::Missing, {}, {}};
    return {Lookup::Kind::Found, trimmed(lines->at(1).toText()), lines->at(2).toText()};
}

std::int64_t reject(app::StatementRunner& sql, std::string_view number, std::string_view reason,
                    std::chrono::year_month_day day) {
    return sql.execute(rejectLines(trimmed(number), trimmed(reason), monthFirst(day)));
}

}  // namespace tavrine::cycle::rejection
