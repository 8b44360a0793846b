#pragma once
// A work database on the embedded server holding only the rows a processing-report test puts
// there, a program folder, scripted dialogs on a fixed day, and a session whose shared
// connection reaches that server. Expected report text is built here from the layouts' field
// rules, never by the code under test.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/Session.h"
#include "db/UpgradeSchema.h"
#include "reports/processing/ProcessingReports.h"
#include "sibling/FtoGenerator.h"
#include "sibling/SiblingWorld.h"
#include "sql/open/OpenConnection.h"
#include "support/FileText.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace tavrine::reports::processing::testing {

using namespace std::chrono_literals;

inline constexpr std::chrono::year_month_day kDay{2026y, std::chrono::December, 8d};
inline constexpr const char* kPassword = "Sa#Proc1";

// "L n" and "R n" as a person counts characters (the tests use ASCII values).
inline std::string L(std::string value, std::size_t n) {
    if (value.size() < n) value.append(n - value.size(), ' ');
    return value;
}
inline std::string R(std::string value, std::size_t n) {
    return value.size() < n ? std::string(n - value.size(), ' ') + value : value;
}
inline std::string dashes(std::size_t n) { return std::string(n, '-'); }
// The file text of these lines, each ended by CR LF.
inline std::string fileOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

struct ProcessingWorld {
    testsupport::TempFolder folder{"tavrine-processing"};
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<sql::Connection> db;
    app::Session session;

    ProcessingWorld() {
        dialogs.setNow(kDay);
        sibling::GeneratorOptions options;
        options.lines = 5;
        options.today = sql::DateTime{2026, 12, 8};
        sibling::WorldOptions world;
        world.today = options.today;
        db = sibling::buildEmbeddedWorld(folder / "server", world, sibling::generateFtos(options), kPassword);
        db::upgradeSchema(*db);
        for (const char* table : {"FilesReceived", "WorkerRecords", "FilesReceivedback", "WorkerRecordsback",
                                  "TavrineTransactions", "Poinfo"})
            db->execute(std::string("delete from kolvazal.dbo.") + table);
        session.programFolder = folder.path();
        session.serverName = std::string(sql::kEmbeddedServerName);
        session.sharedPassword = kPassword;
    }

    void run(const std::string& statement) { db->execute(statement); }

    // A staged, processed or rejected line of the history.
    void transaction(const std::string& values) {
        run("insert into kolvazal.dbo.TavrineTransactions (DorvaniNo, TavrineNumber, Sol_ID, TransDate, Msgserial, "
            "ReferenceNo, pocode, Amount, FTONumber, PreparedDate, Status, ProcessedDate, Remarks, filenumber, "
            "TransactionID) values (" +
            values + ")");
    }
    // A payment line of an FTO.
    void workerLine(const std::string& values, const char* table = "WorkerRecords") {
        run(std::string("insert into kolvazal.dbo.") + table +
            " (MsgSerial, TransDate, ReferenceNo, WorkerName, pocode, Amount, Flag, ProcessDate, WorkerAccount, "
            "RejectionReason, UpdateChk, Formno) values (" +
            values + ")");
    }
    // An FTO header.
    void fto(const std::string& values, const char* table = "FilesReceived") {
        run(std::string("insert into kolvazal.dbo.") + table +
            " (Tdate, MsgSerial, NumberRecd, AmountRecd, FTONumber, AgencyName, MsgSerial2, Flag, UpdChk, DateUpd, "
            "Tdate2) values (" +
            values + ")");
    }

    std::string report(const char* name) const { return testsupport::fileText(folder / name); }
};

// Opens a report window, picks `option` (when given), lets `fill` set the other inputs, presses
// OK and returns the text of `file`; the window has closed.
template <class Window>
std::string reportOf(ProcessingWorld& world, const char* option, const char* file,
                     const std::function<void(Window&)>& fill = {}) {
    Window window(world.session, world.dialogs);
    window.load();
    if (option) window.click(option);
    if (fill) fill(window);
    window.click("CmdOk");
    EXPECT_TRUE(window.closed());
    return world.report(file);
}

}  // namespace tavrine::reports::processing::testing
