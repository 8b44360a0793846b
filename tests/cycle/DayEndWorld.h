#pragma once
// A sibling world with the work database provisioned, a session that opens the shared connection
// on it, and helpers that stage FTO lines in tavrinetrantemp as extraction and the file split
// leave them.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/Session.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "db/UpgradeSchema.h"
#include "sibling/FtoGenerator.h"
#include "sibling/SiblingWorld.h"
#include "support/TableSnapshot.h"
#include "sql/Quote.h"
#include "sql/open/OpenConnection.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace tavrine::cycle::testing {

inline sql::DateTime asDateTime(std::chrono::year_month_day day) { return dateTimeOf(day); }

inline std::chrono::year_month_day shifted(std::chrono::year_month_day day, int days) {
    return std::chrono::year_month_day{std::chrono::sys_days{day} + std::chrono::days{days}};
}

struct StagedLine {
    std::string reference;
    std::string msgSerial;
    std::string oldAccount;
    std::string coreBanking;
};

struct DayEndWorld {
    testsupport::TempFolder folder{"tavrine-dayend"};
    testsupport::ScriptedDialogs dialogs;
    std::chrono::year_month_day today;
    sibling::GeneratedFtos ftos;
    std::unique_ptr<sql::Connection> db;
    app::Session session;
    int nextCoreBanking = 0;

    explicit DayEndWorld(std::size_t lines = 24, std::size_t maxLinesPerFto = 6) {
        today = localDate(std::chrono::system_clock::now());
        dialogs.setNow(today, 11, 0);
        sibling::GeneratorOptions options;
        options.seed = 29;
        options.lines = lines;
        options.today = asDateTime(today);
        options.maxLinesPerFto = maxLinesPerFto;
        options.duplicatePerMille = 0;
        options.unknownOfficePerMille = 0;
        options.regeneratedPerMille = 0;
        options.coreBankingPerMille = 0;
        ftos = sibling::generateFtos(options);
        sibling::WorldOptions world;
        world.today = asDateTime(today);
        db = sibling::buildEmbeddedWorld(folder / "server", world, ftos, "");
        db::upgradeSchema(*db);
        db->execute("SET DATEFORMAT mdy");
        session.programFolder = folder.path();
        session.serverName = std::string(sql::kEmbeddedServerName);
        session.currentUser = "RAVI KUMAR";
    }

    std::string serial(std::size_t fto) const { return ftos.headers.at(fto).msgSerial; }

    // Lines of FTO `fto` that the sibling has not processed, in reference order.
    std::vector<std::string> openReferences(std::size_t fto) {
        std::vector<std::string> refs;
        auto rows = db->query("select ReferenceNo from kolvazal.dbo.WorkerRecords where Flag is null and MsgSerial = " +
                              sql::quoted(serial(fto)) + " order by ReferenceNo");
        while (rows->next()) refs.push_back(trimmed(rows->at(0).toText()));
        return refs;
    }

    // Stages every open line of FTO `fto` as prepared on `day`, in upload file `fileNumber` (none:
    // not split yet), with status `status`; each line gets a core-banking number of its own.
    std::vector<StagedLine> stage(std::size_t fto, std::chrono::year_month_day day, std::optional<int> fileNumber = 1,
                                  const std::string& status = "E", const std::string& remark = "") {
        return stageLines(fto, openReferences(fto), day, fileNumber, status, remark);
    }

    std::vector<StagedLine> stageLines(std::size_t fto, const std::vector<std::string>& references,
                                       std::chrono::year_month_day day, std::optional<int> fileNumber = 1,
                                       const std::string& status = "E", const std::string& remark = "") {
        std::vector<StagedLine> staged;
        for (const auto& ref : references) {
            StagedLine line{ref, serial(fto), "", coreBankingNumber()};
            line.oldAccount = trimmed(
                sql::queryScalar(*db, "select WorkerAccount from kolvazal.dbo.WorkerRecords where ReferenceNo = " +
                                          sql::quoted(ref))
                    .toText());
            db->execute(
                "insert into kolvazal.dbo.tavrinetrantemp (DorvaniNo, TavrineNumber, CIF_ID, Sol_ID, TransDate, "
                "Msgserial, ReferenceNo, pocode, Amount, FTONumber, PreparedDate, Status, Remarks, filenumber) select "
                "WorkerAccount, " +
                sql::quoted(line.coreBanking) + ", '123456789', '0101', TransDate, MsgSerial, ReferenceNo, pocode, " +
                "Amount, '" + ftos.headers.at(fto).ftoNumber.substr(0, 21) + "', '" + monthFirst(day) + "', " +
                sql::quoted(status) + ", " + (remark.empty() ? std::string("null") : sql::quoted(remark)) + ", " +
                (fileNumber ? std::to_string(*fileNumber) : std::string("null")) +
                " from kolvazal.dbo.WorkerRecords where ReferenceNo = " + sql::quoted(ref));
            staged.push_back(line);
        }
        return staged;
    }

    // The head office mapped to a SOL ID, as the office mapping leaves it.
    void mapHeadOffice(const std::string& solId) {
        db->execute("delete from kolvazal.dbo.poinfo where POCategory = 'H'");
        db->execute("insert into kolvazal.dbo.poinfo (Pocode, POName, DBName, POCategory, Sol_id, Status) values "
                    "('400001', 'KOLVAPUR H.O', 'POST', 'H', " + sql::quoted(solId) + ", 'Y')");
    }

    std::string coreBankingNumber() { return "30" + std::to_string(10000000 + nextCoreBanking++); }

    sql::Value scalar(const std::string& statement) { return sql::queryScalar(*db, statement); }
    std::int64_t count(const std::string& statement) { return scalar(statement).toInteger(); }
    std::string text(const std::string& statement) { return trimmed(scalar(statement).toText()); }

    // Every row of the tables the day's end changes, as text.
    std::string snapshot() {
        return testsupport::tablesAsText(*db, {"select * from kolvazal.dbo.FilesReceived order by MsgSerial",
                                               "select * from kolvazal.dbo.WorkerRecords order by MsgSerial, ReferenceNo",
                                               "select * from kolvazal.dbo.TavrineTransactions order by ReferenceNo",
                                               "select * from kolvazal.dbo.TavrineTrantemp order by ReferenceNo"});
    }
};

}  // namespace tavrine::cycle::testing
