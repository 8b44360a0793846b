#include "app/login/LoginStatements.h"

#include "sql/Quote.h"

namespace tavrine::app {

std::string workDatabaseStatement() { return "SELECT name FROM Master.Dbo.sysdatabases where name='kolvazal'"; }

std::string permittedPersonsStatement() {
    return " select * from"
           " (select person_name from qdex.qmr.person_user_mapping_table where user_name in"
           " (select user_name  from qdex.qmr.user_table where (user_class = 'counter'  or user_class = 'REPORTS')) "
           "and person_name not in"
           " (select person_name from qdex.qmr.disabled_person_table) ) a group by person_name";
}

std::string passwordCheckStatement(std::string_view trimmedName, std::string_view trimmedTransformed) {
    return "select person_password from qdex.qmr.person_table where person_name =" + sql::quoted(trimmedName) +
           " and  person_password = " + sql::quoted(trimmedTransformed);
}

}  // namespace tavrine::app
