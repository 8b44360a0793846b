#include "reports/ftostatus/FtoStatusStatements.h"

#include "sql/Quote.h"

namespace tavrine::reports::ftostatus {
namespace {

// The stamps as these statements spell them (they show in error messages); the server computes
// the same values as the stamps written by the cycle (db/Stamps.h).
const std::string kFtoStamp = "binary_checksum(MsgSerial,flag,dateupd,rejectionreason,cntrname,clerkname, 'RT58KLOVW@PZMXQ')";
const std::string kLineStamp = "Binary_checksum(MsgSerial, ReferenceNo,flag,processdate,rejectionreason, 'RT58KLOVW@PZMXQ')";

// The header columns up to the recomputed stamp's alias.
const std::string kHeaderColumns =
    std::string(" select tdate2, ftonumber, numberrecd, amountrecd ,dateupd, flag,msgserial2, updchk ,") +
    "  case when UpdChk IS null then  null  else  " + kFtoStamp + " end  as";

const std::string kLineColumns =
    " select poname, workeraccount,workername,referenceno, amount, flag, formno,updatechk,processdate,updatenew from";

// `table` ends with the blanks that stand before "where".
std::string lineRows(std::string_view table, const std::string& condition) {
    return " (select referenceno,workername, amount, flag,pocode,  workeraccount,formno,updatechk,processdate ," +
           std::string(" case when UpdateChk  IS null then  null  else  ") + kLineStamp + " end  as updatenew from " +
           std::string(table) + "where " + condition +
           ") a  left outer join (select pocode, poname from kolvazal.dbo.pos) b on a.pocode = b.pocode";
}

}  // namespace

std::string headerQuery(Search search, std::string_view value) {
    switch (search) {
        case Search::FtoNumber: {
            const std::string condition = "  where FTONumber =   " + sql::quoted(value);
            return kHeaderColumns + " upchknew ,msgserial from  kolvazal.dbo.filesreceived" + condition + " union  " +
                   kHeaderColumns + " upchknew ,msgserial from  kolvazal.dbo.filesreceivedback" + condition;
        }
        case Search::MessageSerial: {
            const std::string condition = " where msgserial = " + sql::quoted(value);
            return kHeaderColumns + " upchknew  from  kolvazal.dbo.filesreceived" + condition + " union" + kHeaderColumns +
                   " upchknew  from  kolvazal.dbo.filesreceivedback" + condition;
        }
        case Search::PartOfNumber: {
            const std::string pattern = "'%" + sql::escaped(value) + "%'";
            return kHeaderColumns + " upchknew  from  kolvazal.dbo.filesreceived where ftonumber like  " + pattern +
                   " union" + kHeaderColumns + " upchknew  from  kolvazal.dbo.filesreceivedback where ftonumber like " +
                   pattern;
        }
    }
    return {};
}

std::string lineQuery(Search search, std::string_view value) {
    std::string main = "msgserial  =" + sql::quoted(value);
    std::string backup = main;
    if (search == Search::PartOfNumber) {
        const std::string pattern = "'%" + sql::escaped(value) + "%'";
        main = "msgserial in (select msgserial from kolvazal.dbo.FilesReceived where   ftonumber like " + pattern + ")";
        backup = "msgserial in (select msgserial from kolvazal.dbo.FilesReceivedback where   ftonumber like " + pattern + ")";
    }
    // The FTO-number window's first piece has no leading blank and a trailing one; the
    // bank-statement windows put two blanks before the backup tray's "where".
    const std::string first = search == Search::FtoNumber ? kLineColumns.substr(1) + " " : kLineColumns;
    const std::string backupTable =
        search == Search::PartOfNumber ? "kolvazal.dbo.WorkerRecordsback  " : "kolvazal.dbo.WorkerRecordsback ";
    return first + lineRows("kolvazal.dbo.workerrecords ", main) + " union" + kLineColumns + lineRows(backupTable, backup);
}

}  // namespace tavrine::reports::ftostatus
