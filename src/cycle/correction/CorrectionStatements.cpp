/*
 * Statement texts that Correction::run issues in order: look rejected lines up again, return
 * mapped ones, reject malformed SOL IDs, count eligible lines, then number them into files.
 * kNotInAFile and kWithoutAccount restrict which rejected lines the correction may bring back.
 */
#include "cycle/correction/CorrectionStatements.h"

#include "sql/Quote.h"

namespace tavrine::cycle::correction {
namespace {

std::string q(std::string_view value) { return sql::quoted(value); }

// Lines rejected by the extraction or by the SOL ID check; a line rejected after the split
// carries its file number and stays rejected.
constexpr std::string_view kNotInAFile = " and (filenumber is null or filenumber = 0)";
// Only the extraction rejects a line that has no core-banking number; the operator rejects lines
// by theirs. A line of file 0 the operator rejected therefore never counts as unmapped.
constexpr std::string_view kWithoutAccount = " and TavrineNumber is null";

}  // namespace

// Today's rejected lines outside any file and without a number are joined to Tavrinemaster by old
// number and sol_id, counting only master rows with a CIF. Each match, joined back by DorvaniNo
// and ReferenceNo, gets the number and CIF, becomes 'E' and has its remark cleared.
std::string lookUpInvalidAgain(std::string_view today) {
    return "  update kolvazal.dbo.tavrinetrantemp  set TavrineNumber  =  b.Tavrine_Account_Number    , CIF_ID  =  "
           "b.CIF_ID , Status = 'E' , Remarks = ''  from     kolvazal.dbo.tavrinetrantemp a inner join   (select "
           "a.Tavrine_Account_Number as tavrine_account_number , a.CIF_ID As CIF_ID , DorvaniNo ,ReferenceNo  from   "
           "(select * from kolvazal.dbo.tavrinetrantemp  where status = 'I' and prepareddate = " +
           q(today) + "    and ProcessedDate is null" + std::string(kNotInAFile) + std::string(kWithoutAccount) +
           ")  b  inner join kolvazal.dbo.Tavrinemaster  a on  a.DV_Account_Number = b.DorvaniNo     And a.Sol_ID = "
           "b.Sol_ID and a.CIF_ID is not null ) b on  a.DorvaniNo  = b.DorvaniNo and a.ReferenceNo = b.ReferenceNo";
}

// Lines rejected for their SOL ID that now have a number and a CIF become eligible again.
// rejectMalformedSolIds, run after this, rejects them again if the SOL ID is still bad.
std::string returnMappedLines(std::string_view today) {
    return "update kolvazal.dbo.tavrinetrantemp set Status = 'E' , Remarks = '' where TavrineNumber is not null and "
           "CIF_ID is not null and status = 'I' and prepareddate = " +
           q(today) + " and ProcessedDate is null" + std::string(kNotInAFile) + " and Remarks = 'Invalid SOLID'";
}

// A SOL ID passes only when it is numeric, has no '.' or ',', and is exactly 8 long. For example,
// "1234.567" is numeric and 8 long but fails on '.', and "1234567" fails on length.
std::string rejectMalformedSolIds(std::string_view today) {
    return "update kolvazal.dbo.TavrineTrantemp set Status = 'I' , Remarks = 'Invalid SOLID' where   "
           "(IsNumeric(sol_id) <> 1 or sol_id  like '%[.,]%'  or len(sol_id) <> 8)  and status = 'E' and prepareddate "
           "= " +
           q(today) + " and ProcessedDate is null";
}

// Counts every eligible line of today, whether or not it already has a file number.
std::string eligibleCount(std::string_view today) {
    return " select count(prepareddate) as cou from kolvazal.dbo.tavrinetrantemp where   prepareddate = " + q(today) +
           " and ProcessedDate is null and status = 'E'";
}

std::string serverVersion() { return "SELECT SERVERPROPERTY('productversion')"; }

// Lines already in a file; splitIntoFiles uses this to top up a file that was left short.
std::string linesInFile(std::string_view today, int fileNumber) {
    return "select count(*) from kolvazal.dbo.tavrinetrantemp where prepareddate = " + q(today) +
           " and ProcessedDate is null and status = 'E' and filenumber = " + std::to_string(fileNumber);
}

// Only the first two characters count: "10.50…" and "9.00…" give Ordered, while "11.0…" and
// "8.00…" give RowCount.
SplitForm splitFormFor(std::string_view productVersion) {
    const std::string_view first = productVersion.substr(0, 2);
    return first == "10" || first == "9." ? SplitForm::Ordered : SplitForm::RowCount;
}

// The ordered form takes the TOP `room` rows by sol_id then tavrinenumber, so each file is grouped
// by SOL ID. The row-count form caps the update with SET ROWCOUNT in no set order, and resets it
// to 0 afterwards.
std::string numberFile(SplitForm form, std::string_view today, int fileNumber, int room) {
    if (form == SplitForm::Ordered)
        return " ;WITH CTE AS ( SELECT TOP " + std::to_string(room) +
               " * From kolvazal.dbo.tavrinetrantemp  where prepareddate = " + q(today) +
               " and ProcessedDate is null and status = 'E' and filenumber is null  order by sol_id,tavrinenumber ) "
               "UPDATE CTE set filenumber = " +
               std::to_string(fileNumber);
    return "SET ROWCOUNT " + std::to_string(room) + ";  update  kolvazal.dbo.tavrinetrantemp set filenumber = " +
           std::to_string(fileNumber) + " where prepareddate = " + q(today) +
           " and ProcessedDate is null and status = 'E' and filenumber is null ; SET ROWCOUNT 0;";
}

// Sets 0 on every row with a null file number, with no date or status condition.
std::string numberTheRestZero() {
    return " update kolvazal.dbo.tavrinetrantemp set filenumber = 0 where filenumber is null";
}

}  // namespace tavrine::cycle::correction
