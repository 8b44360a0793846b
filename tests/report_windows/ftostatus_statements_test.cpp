// The FTO status windows' statements keep their texts as written, spacing and letter case
// included, because a failing statement is shown to the operator.
#include <gtest/gtest.h>

#include "reports/ftostatus/FtoStatusStatements.h"

namespace tavrine::reports::ftostatus {
namespace {

// The column list and UpdChk checksum that begin both halves of every header statement, once for
// the main table and once for the backup table.
const std::string kHeaderFirst =
    " select tdate2, ftonumber, numberrecd, amountrecd ,dateupd, flag,msgserial2, updchk ,  case when UpdChk IS null "
    "then  null  else  binary_checksum(MsgSerial,flag,dateupd,rejectionreason,cntrname,clerkname, 'RT58KLOVW@PZMXQ') "
    "end  as";
// The rows of a line table with their checksum column updatenew; the table name and filter follow
// it.
const std::string kLineRows =
    " (select referenceno,workername, amount, flag,pocode,  workeraccount,formno,updatechk,processdate , case when "
    "UpdateChk  IS null then  null  else  Binary_checksum(MsgSerial, ReferenceNo,flag,processdate,rejectionreason, "
    "'RT58KLOVW@PZMXQ') end  as updatenew from ";
// The outer column list, read over the line rows joined to office names.
const std::string kLineColumns =
    "select poname, workeraccount,workername,referenceno, amount, flag, formno,updatechk,processdate,updatenew from";
// Closes the inner select and adds office names by pocode; as a left outer join, it keeps lines
// whose pocode has no office, with a NULL name.
const std::string kJoin = ") a  left outer join (select pocode, poname from kolvazal.dbo.pos) b on a.pocode = b.pocode";

TEST(FtoStatusStatements, HeadersAsWritten) {
    // Only the FTO-number statement also selects msgserial after upchknew, and the spacing around
    // from and union differs per search.
    EXPECT_EQ(headerQuery(Search::FtoNumber, "F1"),
              kHeaderFirst + " upchknew ,msgserial from  kolvazal.dbo.filesreceived  where FTONumber =   'F1' union  " +
                  kHeaderFirst + " upchknew ,msgserial from  kolvazal.dbo.filesreceivedback  where FTONumber =   'F1'");
    // By serial: an exact msgserial match in both tables.
    EXPECT_EQ(headerQuery(Search::MessageSerial, "S1"),
              kHeaderFirst + " upchknew  from  kolvazal.dbo.filesreceived where msgserial = 'S1' union" + kHeaderFirst +
                  " upchknew  from  kolvazal.dbo.filesreceivedback where msgserial = 'S1'");
    // By part of number: the value is wrapped in percent signs, so LIKE matches it anywhere in
    // ftonumber.
    EXPECT_EQ(headerQuery(Search::PartOfNumber, "N04"),
              kHeaderFirst + " upchknew  from  kolvazal.dbo.filesreceived where ftonumber like  '%N04%' union" + kHeaderFirst +
                  " upchknew  from  kolvazal.dbo.filesreceivedback where ftonumber like '%N04%'");
}

TEST(FtoStatusStatements, LinesAsWrittenForEachWindow) {
    // The FTO-number window looks lines up by serial. Its first half has no leading blank and two
    // blanks before the opening parenthesis, built by dropping kLineRows' own leading blank with
    // substr(1).
    EXPECT_EQ(lineQuery(Search::FtoNumber, "S1"),
              kLineColumns + "  " + kLineRows.substr(1) + "kolvazal.dbo.workerrecords where msgserial  ='S1'" + kJoin +
                  " union " + kLineColumns + kLineRows + "kolvazal.dbo.WorkerRecordsback where msgserial  ='S1'" + kJoin);
    EXPECT_EQ(lineQuery(Search::MessageSerial, "S1"),
              " " + kLineColumns + kLineRows + "kolvazal.dbo.workerrecords where msgserial  ='S1'" + kJoin + " union " +
                  kLineColumns + kLineRows + "kolvazal.dbo.WorkerRecordsback where msgserial  ='S1'" + kJoin);
    // Each half picks serials from its own header table: main lines through FilesReceived and
    // backup lines through FilesReceivedback.
    EXPECT_EQ(lineQuery(Search::PartOfNumber, "N04"),
              " " + kLineColumns + kLineRows +
                  "kolvazal.dbo.workerrecords where msgserial in (select msgserial from kolvazal.dbo.FilesReceived where   "
                  "ftonumber like '%N04%')" +
                  kJoin + " union " + kLineColumns + kLineRows +
                  "kolvazal.dbo.WorkerRecordsback  where msgserial in (select msgserial from kolvazal.dbo.FilesReceivedback "
                  "where   ftonumber like '%N04%')" +
                  kJoin);
}

}  // namespace
}  // namespace tavrine::reports::ftostatus
