#include "cycle/rejection/RejectionStatements.h"

#include "sql/Quote.h"

namespace tavrine::cycle::rejection {

std::string rejectedLine(std::string_view number, std::string_view day) {
    return "select tavrineNumber,dorvanino,Amount from kolvazal.dbo.tavrinetrantemp where tavrinenumber = " +
           sql::quoted(number) + " and status = 'I' and prepareddate = " + sql::quoted(day);
}

std::string stagedLine(std::string_view number, std::string_view day) {
    return "select tavrineNumber,dorvanino,Amount from kolvazal.dbo.tavrinetrantemp where tavrinenumber = " +
           sql::quoted(number) + " and prepareddate = " + sql::quoted(day);
}

std::string rejectLines(std::string_view number, std::string_view reason, std::string_view day) {
    return "update kolvazal.dbo.tavrinetrantemp set status = 'I',remarks = " + sql::quoted(reason) +
           " where tavrinenumber = " + sql::quoted(number) + " and prepareddate = " + sql::quoted(day);
}

}  // namespace tavrine::cycle::rejection
