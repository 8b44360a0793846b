#include "cycle/officemap/OfficeMapStatements.h"

#include "sql/Quote.h"

namespace tavrine::cycle::officemap {

std::string unmappedOffices() { return "select poname from kolvazal.dbo.poinfo where status is  null  "; }

std::string unmappedOfficesAfterUpdate() { return "select poname from kolvazal.dbo.poinfo where status is null  "; }

std::string officeDetails(std::string_view officeName) {
    return "select pocode,DBname,pocategory from kolvazal.dbo.poinfo where poname = " + sql::quoted(officeName);
}

std::string officeCodeAndDatabase(std::string_view officeName) {
    return "select pocode,DBname from kolvazal.dbo.poinfo where poname = " + sql::quoted(officeName);
}

std::string officeNameOfCode(std::string_view officeCode) {
    return "select poname from kolvazal.dbo.poinfo where pocode = " + sql::quoted(officeCode);
}

std::string headOfficeStatus() { return "select status from kolvazal.dbo.poinfo where pocategory = 'H' "; }

std::string mappedHeadOffice() {
    return "select status from kolvazal.dbo.poinfo where pocategory = 'H' and status is not null  ";
}

std::string setSolId(std::string_view officeCode, std::string_view solId) {
    return "update kolvazal.dbo.poinfo set status = 'Y' , sol_id = " + sql::quoted(solId) +
           " where pocode = " + sql::quoted(officeCode);
}

}  // namespace tavrine::cycle::officemap
