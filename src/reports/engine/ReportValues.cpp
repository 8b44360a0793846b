/*
 * Turns a result-set value into the date text that report lines write. It chooses by the value's
 * kind: NULL gives empty text, and date-times and ISO-date text are written day first.
 */
#include "reports/engine/ReportValues.h"

#include "common/Dates.h"

namespace tavrine::reports {

std::string reportDate(const sql::Value& date) {
    switch (date.kind()) {
        case sql::Value::Kind::Null: return "";
        case sql::Value::Kind::DateTime: return dayFirst(date.asDateTime());
        case sql::Value::Kind::Text:
            if (auto parsed = sql::DateTime::parseIso(date.asText())) return dayFirst(*parsed);
            // Text that does not parse as an ISO date is written unchanged.
            return date.asText();
        default: return date.toText();
    }
}

}  // namespace tavrine::reports
