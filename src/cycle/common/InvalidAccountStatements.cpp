/*
 * Builds statement texts on kolvazal.dbo.TavrineTrantemp. Each one limits itself to lines prepared
 * on `today` (quoted through sql::quoted) that have no ProcessedDate yet.
 */
#include "cycle/common/InvalidAccountStatements.h"

#include "sql/Quote.h"

namespace tavrine::cycle {

// Eligible lines that have neither a core-banking number nor a CIF become 'I' with "Invalid AC
// Number". invalidAccounts and the look-up again later pick up these 'I' lines.
std::string rejectUnmapped(std::string_view today) {
    return "update kolvazal.dbo.TavrineTrantemp set Status = 'I' , Remarks = 'Invalid AC Number' where TavrineNumber "
           "is null and CIF_ID is null and status = 'E' and prepareddate = " +
           sql::quoted(today) + " and ProcessedDate is null";
}

// A deletion record matches by either the old or the new number, and must have the same sol_id.
// isnull shows a missing new number as 0.
std::string closedAccounts(std::string_view today) {
    return " select DorvaniNo,isnull(tavrine_account_number,0),  FTONumber,Amount,a.sol_id  as sol_id,b.Remarks as "
           "remarks  from (select * from kolvazal.dbo.TavrineTrantemp where  status = 'I'   and prepareddate = " +
           sql::quoted(today) +
           " and ProcessedDate is null  ) a inner join (select   dv_account_number,tavrine_account_number, "
           "sol_id,remarks     from kolvazal.dbo.tavrine_delete  ) b  on  (a.dorvanino = b.dv_account_number  or "
           "a.DorvaniNo  = b.tavrine_account_number) and a.sol_id = b.sol_id";
}

// When remarks are wanted they are selected in both the inner and the outer select. The inner join
// means an invalid line shows only if an unchecked worker record has the same serial, reference
// and account.
std::string invalidAccounts(std::string_view today, InvalidAccountColumns columns, bool ordered) {
    const bool remarks = columns == InvalidAccountColumns::WithRemarks;
    return std::string(" select DorvaniNo,workername, pocode, FTONumber,Amount") + (remarks ? ",remarks" : "") +
           "   from (select dorvanino,pocode,ftonumber,ReferenceNo,Msgserial,Amount " + (remarks ? ",remarks" : "") +
           "   from kolvazal.dbo.TavrineTrantemp where  status = 'I'  and prepareddate = " + sql::quoted(today) +
           " and ProcessedDate is null  ) a inner join (select msgserial,referenceno,workeraccount, workername, poname  "
           "from kolvazal.dbo.workerrecords where updatechk is null) b  on  a.msgserial = b.MsgSerial and "
           "a.referenceno = b.ReferenceNo and a.dorvanino = b.WorkerAccount" +
           (ordered ? " order by dorvanino" : "");
}

}  // namespace tavrine::cycle
