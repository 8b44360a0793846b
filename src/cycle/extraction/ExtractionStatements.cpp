#include "cycle/extraction/ExtractionStatements.h"

#include "common/Text.h"
#include "db/Stamps.h"
#include "sql/Quote.h"

namespace tavrine::cycle::extraction {
namespace {

std::string q(std::string_view value) { return sql::quoted(value); }

// Unpaid lines: not processed, not rejected, not stamped.
constexpr std::string_view kUnpaid = "Formno is null and Flag is null and UpdateChk is null and RejectionReason is null";

// Reference numbers on two unpaid lines, or on an unpaid line and a processed one.
std::string duplicatedReferenceSet() {
    return "(select referenceno   from   (select referenceno from kolvazal.dbo.WorkerRecords where " + std::string(kUnpaid) +
           " union all select referenceno from kolvazal.dbo.TavrineTransactions where ProcessedDate is not null group "
           "by ReferenceNo ) a   group by ReferenceNo having COUNT(referenceno) > 1)";
}

}  // namespace

std::string masterTrayFtos(std::string_view today) {
    return " select msgserial from kolvazal.dbo.filesreceived where (dateupd is null or dateupd <=  " + q(today) +
           ") and msgserial2 is null and updchk is null";
}

std::string processedToday(std::string_view today) {
    return " select prepareddate from kolvazal.dbo.tavrinetransactions where prepareddate = " + q(today) +
           "  and processeddate is not null group by prepareddate";
}

std::string datedFtoDays(std::string_view today) {
    return "select DateUpd  from kolvazal.dbo.filesreceived where MsgSerial2 is null and UpdChk is null and DateUpd <= " +
           q(today) + "  group by DateUpd ";
}

std::string stagedEarlier(std::string_view today) {
    return "select prepareddate from kolvazal.dbo.tavrinetrantemp where prepareddate <= " + q(today) +
           "  and processeddate is  null and filenumber is null group by prepareddate";
}

std::string redoResetFtos(std::string_view today) {
    return " update  kolvazal.dbo.filesreceived set dateupd = null, updchk = null,Flag = null ,cntrname =null ,clerkname "
           "= null,Formno = null  ,RejectionReason = null  where MsgSerial in (select MsgSerial from "
           "kolvazal.dbo.TavrineTrantemp where PreparedDate <= " +
           q(today) + " and ProcessedDate is null and filenumber is null group by MsgSerial )";
}

// Only the rows whose FTOs the redo resets; numbered rows and processed ones stay.
std::string redoDeleteStaged(std::string_view today) {
    return "delete from kolvazal.dbo.tavrinetrantemp where PreparedDate <= " + q(today) +
           " and ProcessedDate is null and filenumber is null";
}

std::string datedFtoSerials(std::string_view today) {
    return "select msgserial  from kolvazal.dbo.filesreceived where MsgSerial2 is null and UpdChk is null and DateUpd <= " +
           q(today) + "  ";
}

std::string serialList(const std::vector<std::string>& serials) {
    std::string list = "(";
    for (const auto& serial : serials) list += (list.size() > 1 ? "," : "") + q(trimmed(serial));
    return list + ")";
}

std::string traceCounts(std::string_view list) {
    const std::string l(list);
    return " select COUNT(*) as cou from kolvazal.dbo.tavrinetransactions where msgserial in " + l +
           " union  select COUNT(*) as cou from kolvazal.dbo.WorkerRecords  where msgserial in " + l +
           "  and Flag is not  null  union  select COUNT(*) as cou from kolvazal.dbo.TavrineTrantemp   where msgserial in " +
           l;
}

std::string undateFtos(std::string_view list) {
    return "update kolvazal.dbo.filesreceived set dateupd =  null where msgserial in " + std::string(list);
}

std::string heldUpFtos() {
    return "select ftonumber from kolvazal.dbo.filesreceived where MsgSerial2 is null and ((dateupd is not null  and "
           "updchk is null ) or (UpdChk is null and DateUpd is not null) or   dateupd = '01/01/1900') ";
}

std::string deleteEligibleStaged() {
    return "delete from kolvazal.dbo.tavrinetrantemp where status = 'E' and processeddate is null and filenumber is null";
}

std::string duplicateReferences() {
    return " select referenceno, count(referenceno)   from   (select referenceno from kolvazal.dbo.WorkerRecords where " +
           std::string(kUnpaid) +
           " union all select distinct referenceno from kolvazal.dbo.TavrineTransactions where ProcessedDate is not "
           "null) a   group by ReferenceNo having COUNT(referenceno) > 1";
}

std::string workerDuplicateExists() {
    return "SELECT  1 From KOLVAZAL.INFORMATION_SCHEMA.Tables  WHERE TABLE_TYPE='BASE TABLE'  AND "
           "TABLE_NAME='worker_duplicate' and table_schema = 'dbo'";
}

std::string stampWorkerDuplicate() {
    return "update kolvazal.dbo.Worker_duplicate set UpdateChk =   " + std::string(db::stamp::kLine);
}

// A line already back in the payment records is not copied a second time.
std::string putBackWorkerDuplicate() {
    return "insert into kolvazal.dbo.workerrecords select * from kolvazal.dbo.worker_duplicate d where not exists "
           "(select 1 from kolvazal.dbo.WorkerRecords w where w.MsgSerial = d.MsgSerial and w.ReferenceNo = "
           "d.ReferenceNo)";
}

std::string dropWorkerDuplicate() { return "drop table kolvazal.dbo.worker_duplicate"; }

// Only unpaid lines are set aside; a processed line sharing the reference keeps its state.
std::string setAsideDuplicates() {
    return " select * into kolvazal.dbo.worker_duplicate from (select * from kolvazal.dbo.WorkerRecords  where " +
           std::string(kUnpaid) + " and ReferenceNo in " + duplicatedReferenceSet() + ") a ";
}

std::string markDuplicates() {
    return " update kolvazal.dbo.worker_duplicate set Flag = 'I',RejectionReason = 'Duplicate Ref Number' , ProcessDate "
           "= GETDATE()";
}

std::string deleteDuplicates() {
    return " delete from kolvazal.dbo.WorkerRecords   where  " + std::string(kUnpaid) + " and ReferenceNo in " +
           duplicatedReferenceSet();
}

std::string pendingUploadFile(std::string_view today) {
    return " select status from kolvazal.dbo.TavrineTrantemp  where (status = 'E' or  ProcessedDate is null) and "
           "prepareddate <= " +
           q(today) + " and filenumber is not null";
}

std::string stagedAnyStatus() { return " select status from kolvazal.dbo.TavrineTrantemp where status in ('E','I') "; }

std::string paidReferences() {
    return " select count(referenceno) from kolvazal.dbo.TavrineTransactions where ReferenceNo in (select ReferenceNo "
           "from kolvazal.dbo.WorkerRecords where Flag is null)";
}

std::string stageLines(std::string_view today) {
    return " insert into kolvazal.dbo.TavrineTrantemp select  WorkerAccount , null,null,SOL_ID,TransDate,MsgSerial "
           ",ReferenceNo , pocode, Amount,ftonumber1, " +
           q(today) +
           ",  'E',null,null,null,null  from  ( select TransDate,MsgSerial ,ReferenceNo , a.pocode as pocode,  "
           "Amount,WorkerAccount,sol_id,ftonumber1   from  (select TransDate,a.MsgSerial  as msgserial ,ReferenceNo , "
           "pocode,Amount,WorkerAccount,ftonumber1  from  (select TransDate,MsgSerial ,ReferenceNo , "
           "pocode,Amount,WorkerAccount   from kolvazal.dbo.WorkerRecords where " +
           std::string(kUnpaid) +
           " ) a inner join     (select  SUBSTRING(ftonumber, 18,21) as  ftonumber1, MsgSerial  from "
           "kolvazal.dbo.FilesReceived where MsgSerial2 is null   and dateupd  is null and updchk is null  ) b    on "
           "a.msgserial = b.msgserial ) a inner join    (select  pocode,sol_id from kolvazal.dbo.Poinfo where sol_id is "
           "not null) b on a.pocode = b.Pocode  ) b";
}

std::string selfMappingCandidates() {
    return "select f_dv_account_number ,sol_id  from (SELECT LEFT(subsrt, PATINDEX('%[^0-9]%', subsrt + 't') - 1) as "
           "f_dv_account_number,Sol_ID,dorvanino   FROM (SELECT subsrt = SUBSTRING(dorvanino , pos, "
           "LEN(dorvanino)),sol_id,DorvaniNo   FROM (SELECT dorvanino,  pos = PATINDEX('%[0-9]%', dorvanino),Sol_ID  "
           "FROM kolvazal.dbo.TavrineTransactions where TavrineNumber is null) d ) t) a where dorvanino = "
           "f_dv_account_number and LEN(f_dv_account_number ) = 10 and f_dv_account_number not in (select "
           "f_dv_account_number from kolvazal.dbo.Tavrinemaster) group by f_dv_account_number ,Sol_ID ";
}

std::string mappedCoreBankingAccount(std::string_view account) {
    return "select tavrine_account_number from kolvazal.dbo.tavrinemaster where tavrine_account_number = " + q(account);
}

std::string selfMap(std::string_view account, std::string_view solId) {
    const std::string full = std::string(solId) + "SB" + std::string(account);
    return "insert into kolvazal.dbo.tavrinemaster values(" + q(account) + "," + q(full) + "," + q(account) +
           ",'123456789','SBGEN','SB'," + q(solId) + ",'AAAA')";
}

std::string ftosToLookUp(std::string_view today) {
    return " select msgserial from kolvazal.dbo.tavrinetrantemp where (status = 'E' or ProcessedDate is null) and  "
           "prepareddate = " +
           q(today) + "  group by msgserial";
}

std::string lookUpExactAccount(std::string_view today, std::string_view msgSerial) {
    return "  update kolvazal.dbo.TavrineTrantemp  set TavrineNumber  =  b.Tavrine_Account_Number    , CIF_ID  =  "
           "b.CIF_ID  from     kolvazal.dbo.TavrineTrantemp a inner join   (select a.Tavrine_Account_Number as "
           "tavrine_account_number , a.CIF_ID As CIF_ID , DorvaniNo ,ReferenceNo  from   (select * from "
           "kolvazal.dbo.TavrineTrantemp  where status = 'E' and prepareddate = " +
           q(today) + "    and ProcessedDate is null  and msgserial = " + q(msgSerial) +
           ")  b  inner join kolvazal.dbo.Tavrinemaster  a on  a.DV_Account_Number = b.DorvaniNo     And a.Sol_ID = "
           "b.Sol_ID ) b on  a.DorvaniNo  = b.DorvaniNo and a.ReferenceNo = b.ReferenceNo";
}

std::string lookUpBareAccount(std::string_view today, std::string_view msgSerial) {
    return " update kolvazal.dbo.TavrineTrantemp  set TavrineNumber  =  b.Tavrine_Account_Number    , CIF_ID  =  "
           "b.CIF_ID  from     kolvazal.dbo.TavrineTrantemp a inner join   (select a.Tavrine_Account_Number as "
           "tavrine_account_number , a.CIF_ID As CIF_ID , DorvaniNo ,ReferenceNo  from  (select * from "
           "kolvazal.dbo.TavrineTrantemp  where status = 'E' and  prepareddate = " +
           q(today) + " and ProcessedDate is null and tavrinenumber is null  and msgserial = " + q(msgSerial) +
           ")  b  inner join kolvazal.dbo.Tavrinemaster  a on  a.DV_Account_Number = SUBSTRING(b.DorvaniNo, "
           "PATINDEX('%[^0 ]%', b.DorvaniNo + ' '), LEN(b.DorvaniNo))  And a.Sol_ID = b.Sol_ID ) b on  a.DorvaniNo  "
           "= b.DorvaniNo and a.ReferenceNo = b.ReferenceNo";
}

std::string lookUpCoreBankingAccount(std::string_view today, std::string_view msgSerial) {
    return " update kolvazal.dbo.TavrineTrantemp  set TavrineNumber  =  b.Tavrine_Account_Number    , CIF_ID  =  "
           "b.CIF_ID  from     kolvazal.dbo.TavrineTrantemp a inner join   (select a.Tavrine_Account_Number as "
           "tavrine_account_number , a.CIF_ID As  CIF_ID , DorvaniNo ,ReferenceNo  from   (select * from "
           "kolvazal.dbo.TavrineTrantemp  where status = 'E' and prepareddate = " +
           q(today) + "  and ProcessedDate is null    and msgserial = " + q(msgSerial) +
           ")  b  inner join kolvazal.dbo.Tavrinemaster  a on  a.Tavrine_Account_Number  = b.DorvaniNo     And "
           "a.Sol_ID = b.Sol_ID ) b on  a.DorvaniNo  = b.tavrine_account_number and a.ReferenceNo = b.ReferenceNo";
}

// The FTOs staged by stageLines: the same master-tray, undated, unsealed filter.
std::string dateExtractedFtos(std::string_view today) {
    return " update kolvazal.dbo.filesreceived set dateupd = " + q(today) +
           " where dateupd is null and MsgSerial2 is null and updchk is null and MsgSerial in (select msgserial from "
           "(select MsgSerial  from (select MsgSerial  ,pocode  from kolvazal.dbo.WorkerRecords where " +
           std::string(kUnpaid) +
           " ) a inner join (select  pocode,sol_id from kolvazal.dbo.Poinfo where sol_id is not null) b on a.pocode = "
           "b.Pocode )   a group by msgserial)";
}

std::string allLinesInvalid(std::string_view today) {
    return "select * from (select 'test' as tes ,COUNT(prepareddate) as  total1 from kolvazal.dbo.TavrineTrantemp where "
           "prepareddate =" +
           q(today) +
           " group by prepareddate) a  inner join (select 'test' as tes1,count(prepareddate) as total2 from "
           "kolvazal.dbo.TavrineTrantemp  where prepareddate = " +
           q(today) + "  and  Status = 'I' group by prepareddate) b on a.tes = b.tes1 where a.total1 = b.total2";
}

std::string someLinesInvalid(std::string_view today) {
    return "select 'test' as tes1,count(prepareddate) as total2 from kolvazal.dbo.TavrineTrantemp  where prepareddate = " +
           q(today) + " and  Status = 'I' group by prepareddate";
}

std::string someLinesEligible(std::string_view today) {
    return " select 'test' as tes1,count(prepareddate) as total2 from kolvazal.dbo.TavrineTrantemp  where prepareddate = " +
           q(today) + " and  Status = 'E' group by prepareddate";
}

}  // namespace tavrine::cycle::extraction
