/*
 * Builds the SQL text of the office and account reports as plain strings; nothing here runs a
 * query. Day statements embed a date literal from dateLiteral. Ledger statements pick head-office
 * or sub-office credit clauses from schemeCredit and creditType. Year statements share
 * yearFilter's April-to-April window. A typed or chosen branch or table name reaches the text only
 * through sql::quoted or bracketed.
 */
#include "reports/office/OfficeStatements.h"

#include "common/Dates.h"
#include "sql/Quote.h"

namespace tavrine::reports::office {

namespace {

// Formats the day with monthFirst and escapes it for use inside a literal; the callers write the
// surrounding quotes themselves.
std::string dateLiteral(Day day) { return sql::escaped(monthFirst(day)); }

// Derived table a holds one day's lines with status 'P'. The inner convert to style 101 text and
// back to datetime drops the time of day, so a line processed at any hour of that day equals the
// literal.
std::string processedOn(Day day) {
    return " (select dorvanino,amount from kolvazal.dbo.TavrineTransactions where"
           " status = 'P' and convert(datetime,convert(varchar(10),processeddate,101)) = '" +
           dateLiteral(day) + "') a";
}

// The leading quote closes the lotdate literal the caller opened. For a sub office, the row's
// trimmed pocode is removed from remarks wherever it appears before the comparison with 'KOLVS -
// Credit Part2'.
std::string schemeCredit(bool headOffice) {
    return headOffice ? "' and remarks = 'KOLVS - Credit'" : "' and replace(remarks,RTRIM(pocode),'') = 'KOLVS - Credit Part2'";
}

// Head-office credits are DP lines and sub-office credits DN lines; this clause is always appended
// right after schemeCredit.
std::string creditType(bool headOffice) { return headOffice ? " AND transtype = 'DP'" : " AND transtype = 'DN'"; }

// The processed lines of a year of signed FTOs: from 00:00 on 1 April of `year` (included) to
// 00:00 on 1 April of the next (excluded).
std::string yearFilter(int year) {
    const std::string from = "04/01/" + std::to_string(year);
    const std::string to = "04/01/" + std::to_string(year + 1);
    // Grouping by pocode and WorkerAccount makes each row one account of one office. Only lines
    // flagged 'P' count, and only from files whose FTO number starts with 'Sign' and that were
    // received in the same window. For year 2014, both dates run from '04/01/2014' up to, but not
    // including, '04/01/2015'.
    return " from kolvazal.dbo.workerrecords where msgserial in  (select MsgSerial from kolvazal.dbo.filesreceived where "
           "LEFT(ftonumber,4) = 'Sign' and dateupd >= '" +
           from + "'  and   dateupd <'" + to + "' ) and processdate >= '" + from + "' and  processdate <'" + to +
           "' and flag = 'P' group by pocode,WorkerAccount";
}

}  // namespace

// Branch names with at least one processed line on the day, matched to savings ('SB') accounts by
// account number; the grouping lists each name once.
std::string processedBranches(Day day) {
    return " select branch_name from" + processedOn(day) +
           " inner join (select acctno,branch_name from post.qmr.bo_details  where scheme = 'SB') b"
           "  on a.DorvaniNo = b.acctno group by branch_name";
}

// Each processed line of the day for one branch's SB accounts. rem joins the trimmed FTO number
// and the account with a hyphen, so 'FTO12  ' and '345' give 'FTO12-345'.
std::string processedBranchLines(Day day, std::string_view branch) {
    return " select Tavrinenumber,Cif_id,amount,rtrim(Ftonumber) + '-' + Dorvanino as rem from"
           " (select TAVRINENUMBER,CIF_ID,FTONUMBER,AMOUNT,DORVANINO from kolvazal.dbo.tavrinetransactions"
           " where status = 'P' and convert(datetime,convert(varchar(10),processeddate,101)) = '" +
           dateLiteral(day) +
           "') a inner join"
           " (select acctno from post.qmr.bo_details where branch_name"
           " = " +
           sql::quoted(branch) + " and scheme = 'SB' ) b  on a.dorvanino = b.acctno";
}

// The same join as processedBranches, with the day's amounts summed per branch.
std::string processedBranchTotals(Day day) {
    return " select branch_name,SUM(amount) as amount from" + processedOn(day) +
           "  inner join (select acctno,branch_name from post.qmr.bo_details  where scheme = 'SB') b"
           "  on a.DorvaniNo = b.acctno group by branch_name";
}

// Read by runByHeadOffice, which looks only at the pocategory column of the first row.
std::string officeCategory() { return "SELECT * FROM POST.QMR.DEFAULT_PO_NAME"; }

// Branches with scheme credits on the ledger for the lotdate; the remarks and transtype clauses
// follow headOffice.
std::string ledgerBranches(Day day, bool headOffice) {
    return " select  branch_name from (select acctno from post.qmr.ledger where lotdate = '" + dateLiteral(day) +
           schemeCredit(headOffice) + creditType(headOffice) +
           ") a inner join"
           " (select acctno,branch_name from post.qmr.bo_details WHERE scheme = 'SB' ) b on"
           " a.acctno = b.acctno group by branch_name";
}

std::string ledgerBranchLines(Day day, bool headOffice, std::string_view branch) {
    // The two leads differ only in spacing. The lines are joined to the chosen branch's SB
    // accounts, then to indexreg for name1, and ordered by account.
    const std::string lead = headOffice ? " select * from (select a.acctno as acctno,amount,name1 from ( select  a.acctno as acctno,amount  from "
                                          "(select acctno, Amount from post.qmr.ledger where lotdate = '"
                                        : " select * from (select a.acctno as acctno,amount,name1  from (  select  a.acctno as acctno,amount  "
                                          "from (select acctno, Amount from post.qmr.ledger where lotdate = '";
    return lead + dateLiteral(day) + schemeCredit(headOffice) + creditType(headOffice) +
           ") a inner join (select acctno,branch_name from post.qmr.bo_details WHERE scheme = 'SB' and branch_name = " +
           sql::quoted(branch) +
           " ) b on a.acctno = b.acctno ) a inner join (select acctno,name1 from post.qmr.indexreg )  b on a.acctno = "
           "b.acctno) a order by acctno";
}

std::string ledgerBranchTotals(Day day, bool headOffice) {
    const std::string d = dateLiteral(day);
    // Unlike schemeCredit, the sub-office remarks are compared whole here, with no pocode removed.
    const std::string credit = headOffice ? "' and remarks = 'KOLVS - Credit'  AND transtype = 'DP'"
                                          : "' and remarks = 'KOLVS - Credit Part2'  AND transtype = 'DN'";
    // The second half of the Union totals Part2 DN credits whose account has no SB branch, where
    // the outer join leaves branch_name null, under the name 'SO'. It does this whatever
    // headOffice is. Union also drops any row identical to another.
    return " select  branch_name,sum(amount) as amount from (select acctno,amount from post.qmr.ledger where lotdate = '" + d +
           credit +
           ") a inner join"
           " (select acctno,branch_name from post.qmr.bo_details WHERE scheme = 'SB' ) b on"
           " a.acctno = b.acctno group by branch_name"
           " Union"
           "  select 'SO' as branch_name ,amount  from"
           " (select  branch_name as brname, sum(amount) as amount from"
           " (select acctno,amount from post.qmr.ledger where lotdate = '" +
           d +
           "' and remarks = 'KOLVS - Credit Part2'"
           "  AND transtype = 'DN') a left outer join"
           " (select acctno,branch_name from post.qmr.bo_details WHERE scheme = 'SB' ) b on"
           " a.acctno = b.acctno group by branch_name) a  where brname is null";
}

std::string nicDatabase() { return " SELECT * FROM master.dbo.sysdatabases where name = 'kolva_nic'"; }

std::string nicTables() { return "select TABLE_NAME  from kolva_nic.INFORMATION_SCHEMA.TABLES "; }

// Doubles each ']' so that only the final bracket closes the name: 'a]b' becomes '[a]]b]', and an
// empty name gives '[]'.
std::string bracketed(std::string_view name) {
    std::string out = "[";
    for (const char c : name) {
        out += c;
        if (c == ']') out += ']';
    }
    return out + "]";
}

// A full outer join of accounts per office on both sides, with ISNULL filling the missing side. An
// office with 5 accounts here and none in the NIC table gives po_acno 5, nic_acno 0 and diff 5.
// The NIC side counts only offices whose ho_code is an Environment pocode. Both codes are compared
// under database_default collation, so the two databases' collations need not match.
std::string nicComparison(std::string_view table) {
    return "select p_pocode,po_acno,nic_acno ,(po_acno-nic_acno) as diff from (select ISNULL(pocode,Dorvani_Code) as "
           "p_pocode, ISNULL(No_of_ac,0) as po_acno,ISNULL(Dorvani_Code,pocode) as n_pocode, ISNULL(no_of_nic,0) as "
           "nic_acno from (select pocode,count(pocode) as No_of_ac from (select  pocode,WorkerAccount  from "
           "kolvazal.dbo.workerrecords where processdate >='04/01/2014' and processdate <'04/01/2015' and flag = 'P'  "
           "and msgserial in (select msgserial from kolvazal.dbo.filesreceived where left(ftonumber,4) = 'sign') group "
           "by pocode,WorkerAccount ) a group by pocode   ) a   full outer  join  (select dorvani_code, "
           "count(dorvani_code) as no_of_nic from kolva_nic.dbo." +
           bracketed(table) +
           "  where ho_code in  (select pocode from kolvazal.dbo.Environment)  group by Dorvani_Code  ) b on   a.pocode "
           "collate database_default = b.dorvani_code collate database_default) a";
}

// The inner rows are one per office and account, so count(pocode) gives the number of accounts per
// office, and amount sums all their lines.
std::string accountSummary(int year) {
    return "  select pocode,count(pocode) as No_of_ac,SUM(amount) as amount  from (select  pocode,WorkerAccount,sum(Amount) "
           "as amount  " +
           yearFilter(year) + ") a group by pocode";
}

// cou is the number of processed lines of each account; the rows come ordered by office, then by
// account.
std::string accountDetail(int year) {
    return "  select  pocode,WorkerAccount,COUNT(*) as cou,sum(Amount) as amount  " + yearFilter(year) +
           " order by pocode,WorkerAccount ";
}

}  // namespace tavrine::reports::office
