#include "db/UpgradeSchema.h"

#include <optional>
#include <string>

#include "db/CreateTable.h"
#include "db/OfficeLoading.h"
#include "db/Tables.h"
#include "sql/Quote.h"
#include "text/Trim.h"

namespace tavrine::db {
namespace {

bool hasRow(sql::Connection& connection, const std::string& statement) { return connection.query(statement)->next(); }

void createIfMissing(sql::Connection& connection, std::string_view checkedName, const TableDef& table) {
    if (!tableExists(connection, checkedName)) connection.execute(createTableAsProvisionedSql(table));
}

void addIfMissing(sql::Connection& connection, std::string_view table, std::string_view column,
                  const std::string& statement) {
    if (!columnExists(connection, table, column)) connection.execute(statement);
}

void addTransactionId(sql::Connection& connection) {
    if (tableExists(connection, "tavrinetransactions") && !columnExists(connection, "tavrinetransactions", "TransactionID")) {
        connection.execute(" ALTER TABLE kolvazal.[dbo].[tavrinetransactions] ADD     [TransactionID] [varchar](20) NULL");
        connection.execute(" ALTER TABLE kolvazal.[dbo].[tavrinetrantemp] ADD     [TransactionID] [varchar](20) NULL");
    }
}

void addEnvironmentPocode1(sql::Connection& connection) {
    addIfMissing(connection, "environment", "pocode1", " ALTER TABLE kolvazal.[dbo].[environment] ADD [pocode1] [varchar](15) NULL");
}

void createMissingTables(sql::Connection& connection) {
    createIfMissing(connection, "FilesReceivedback", tables::FilesReceivedback);
    addIfMissing(connection, "FilesReceivedback", "DrName",
                 " ALTER TABLE kolvazal.[dbo].[FilesReceivedback] ADD [DrName] [varchar](50) NULL,[DrBBan] [varchar](35) NULL,[DrBICFI] [varchar](9) NULL,[DrBranchId] [varchar](11) NULL");
    createIfMissing(connection, "WorkerRecordsBack", tables::WorkerRecordsback);
    addIfMissing(connection, "workerrecords", "OldFTONumber",
                 " ALTER TABLE kolvazal.[dbo].[workerrecords] ADD     [OldFTONumber] [varchar](100) NULL,[OldReferenceNo] [varchar](50) NULL");
    addIfMissing(connection, "workerrecordsback", "OldFTONumber",
                 " ALTER TABLE kolvazal.[dbo].[workerrecordsback] ADD     [OldFTONumber] [varchar](100) NULL,[OldReferenceNo] [varchar](50) NULL");
    createIfMissing(connection, "Environment", tables::Environment);
    addEnvironmentPocode1(connection);
    addIfMissing(connection, "environment", "zalpath", " ALTER TABLE kolvazal.[dbo].[environment] ADD [zalpath] [varchar](60) NULL");
    addEnvironmentPocode1(connection);
    createIfMissing(connection, "Poinfo", tables::Poinfo);
    createIfMissing(connection, "tavrinemaster", tables::Tavrinemaster);
    createIfMissing(connection, "TavrineTransactions", tables::TavrineTransactions);
    createIfMissing(connection, "TavrineTrantemp", tables::TavrineTrantemp);
    createIfMissing(connection, "tavrine_delete", tables::Tavrine_delete);
    // The website comparison's lists, which an older site may lack.
    createIfMissing(connection, "Ftozalcompare", tables::Ftozalcompare);
    createIfMissing(connection, "FTOKOLVACompare", tables::FTOKOLVACompare);
}

void widenColumns(sql::Connection& connection) {
    struct Widening {
        std::string_view table, column;
        int width;
        std::string_view statement;
    };
    static constexpr Widening widenings[] = {
        {"poinfo", "DBName", 20, "ALTER TABLE kolvazal.dbo.poinfo ALTER COLUMN dbname varchar(20)"},
        {"TavrineTransactions", "dorvanino", 20, "ALTER TABLE kolvazal.dbo.TavrineTransactions ALTER COLUMN dorvanino varchar(20)"},
        {"TavrineTransactions", "FTONumber", 21, "ALTER TABLE kolvazal.dbo.TavrineTransactions ALTER COLUMN FTONumber varchar(21)"},
    };
    for (const auto& w : widenings)
        if (!columnHasWidth(connection, w.table, w.column, w.width)) connection.execute(w.statement);
}

void rebuildTransactionKey(sql::Connection& connection) {
    auto rs = connection.query(
        "SELECT COUNT(*) as cou From (SELECT    *     FROM kolvazal.INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE CONSTRAINT_NAME ='PK_TavrineTransactions')  A, kolvazal.INFORMATION_SCHEMA.CONSTRAINT_COLUMN_USAGE B WHERE CONSTRAINT_TYPE = 'PRIMARY KEY' AND A.CONSTRAINT_NAME = B.CONSTRAINT_NAME and COLUMN_NAME in ('Amount','Msgserial','pocode','TransDate')");
    long long count = rs->next() ? (*rs)["cou"].toInteger() : 0;
    rs.reset();
    if (count <= 0) return;
    // Drop and add together, so that a failing add (duplicate references) keeps the old key.
    sql::Transaction transaction(connection);
    connection.execute("ALTER TABLE kolvazal.[dbo].[tavrinetransactions] DROP CONSTRAINT PK_TavrineTransactions");
    connection.execute(" ALTER TABLE kolvazal.[dbo].[tavrinetransactions] add CONSTRAINT [PK_TavrineTransactions] PRIMARY KEY CLUSTERED ([ReferenceNo]) ON [PRIMARY]");
    transaction.commit();
}

void stampInvalidPoCodeLines(sql::Connection& connection) {
    if (!hasRow(connection, "select * from kolvazal.dbo.workerrecords where RTRIM(rejectionreason) = 'Invalid PO Code' and UpdateChk is null"))
        return;
    connection.execute(std::string("update  kolvazal.dbo.WorkerRecords set RejectionReason = 'Invalid PO Code' where ") +
                       " RTRIM(rejectionreason) = 'Invalid PO Code' and UpdateChk is null");
    connection.execute(std::string("update  kolvazal.dbo.WorkerRecords set UpdateChk = Binary_checksum(MsgSerial,TransDate,ReferenceNo,workername,") +
                       " workeraccount,aMOUNT,'VOTRELMKA@QDZ') where   rtrim(RejectionReason) = 'Invalid PO Code'  and UpdateChk is null");
}

void restampClosedFtos(sql::Connection& connection) {
    connection.execute(
        " update kolvazal.dbo.FilesReceived set UpdChk = Binary_checksum(MsgSerial,flag,dateupd,rejectionreason,cntrname,clerkname, 'RT58KLOVW@PZMXQ')   where   msgserial  IN (select MsgSerial  from (select  * ,   Binary_checksum(MsgSerial,flag,dateupd,rejectionreason,cntrname,clerkname, 'RT58KLOVW@PZMXQ') as updchk1 from  kolvazal.dbo.filesreceived where UpdChk is not null and Flag is not null and formno is not null) a where updchk <>updchk1 ) AND MSGSERIAL2 IS NULL");
}

// The head office of the sibling system, or nothing when its office lists do not match.
struct HeadOffice {
    std::string pocode, poname, pincode;
};

std::optional<HeadOffice> headOffice(sql::Connection& connection, bool withNames) {
    std::string statement = withNames ? "select a.pocode as pocode, a.poname as poname, pincode   from post.qmr.default_po_name a ,"
                                      : "select a.pocode as pocode   from post.qmr.default_po_name a ,";
    auto rs = connection.query(statement + " post.qmr.poinfo b where a.pocode = b.pocode ");
    if (!rs->next()) return std::nullopt;
    HeadOffice office{text::trimmed((*rs)["pocode"].toText()), {}, {}};
    if (withNames) {
        office.poname = text::trimmed((*rs)["poname"].toText());
        office.pincode = text::trimmed((*rs)["pincode"].toText());
    }
    return office;
}

void rebuildEnvironmentRow(sql::Connection& connection) {
    if (auto office = headOffice(connection, false))
        connection.execute("update  kolvazal.dbo.environment  set pocode1 = " + sql::quoted(office->pocode));
    addIfMissing(connection, "environment", "flag", " ALTER TABLE kolvazal.[dbo].[environment] ADD [flag] [int] NULL");

    auto office = headOffice(connection, true);
    sql::Transaction transaction(connection);
    connection.execute("delete kolvazal.dbo.environment");
    if (office) {
        connection.execute("insert into kolvazal.dbo.environment (PONAME,POCODE,COMPUTERNAME,ZALPATH,POCODE1,FLAG) values  (" +
                           sql::quoted(office->poname) + "," + sql::quoted(office->pincode) + "," + "'',''," +
                           sql::quoted(office->pocode) + ",1)");
    }
    transaction.commit();
    connection.execute("update kolvazal.dbo.environment set flag = 4");
}

// The first environment row's flag; a missing table, column or row reads as 0.
long long environmentFlag(sql::Connection& connection) {
    try {
        auto rs = connection.query("select flag from kolvazal.dbo.environment");
        return rs->next() ? rs->at(0).toInteger() : 0;
    } catch (const sql::SqlError&) {
        return 0;
    }
}

}  // namespace

bool tableExists(sql::Connection& connection, std::string_view table) {
    return hasRow(connection,
                  "SELECT  1 From KOLVAZAL.INFORMATION_SCHEMA.Tables  WHERE TABLE_TYPE='BASE TABLE'  AND TABLE_NAME=" +
                      sql::quoted(table) + " and table_schema = 'dbo'");
}

bool columnExists(sql::Connection& connection, std::string_view table, std::string_view column) {
    return hasRow(connection, " SELECT * FROM kolvazal.INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = " + sql::quoted(table) +
                                  " AND COLUMN_NAME = " + sql::quoted(column));
}

bool columnHasWidth(sql::Connection& connection, std::string_view table, std::string_view column, int width) {
    return hasRow(connection, "SELECT * FROM kolvazal.INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = " + sql::quoted(table) +
                                  " AND  column_name = " + sql::quoted(column) +
                                  " and CHARACTER_MAXIMUM_LENGTH = " + std::to_string(width));
}

void upgradeSchema(sql::Connection& shared) {
    bool transactionTablesExisted = tableExists(shared, "tavrinetransactions");
    addTransactionId(shared);

    if (environmentFlag(shared) == 3) {
        shared.execute("update kolvazal.dbo.environment set flag = 4");
        return;
    }

    createMissingTables(shared);
    // Freshly created transaction tables lack the identifier column: add it now, so that both
    // always end with it.
    if (!transactionTablesExisted) addTransactionId(shared);
    widenColumns(shared);
    rebuildTransactionKey(shared);
    stampInvalidPoCodeLines(shared);
    restampClosedFtos(shared);
    if (!hasRow(shared, "SELECT * FROM kolvazal.INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'tavrinetransactions' AND  column_name = 'filenumber' "))
        shared.execute("ALTER TABLE kolvazal.dbo.TavrineTransactions add  filenumber int null");
    createIfMissing(shared, "Environment", tables::Environment);
    addEnvironmentPocode1(shared);
    rebuildEnvironmentRow(shared);
    fillOfficesIfEmpty(shared);
}

}  // namespace tavrine::db
