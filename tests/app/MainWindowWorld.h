/*
 * Builds one embedded-server world per test: a fixed-seed FTO set loaded into the work database,
 * the schema upgraded, and a main-window form carrying the full menu bar. start() runs the
 * start-up checks against that form through MainWindowServices whose callbacks only count calls,
 * so tests can read back what the checks asked for. The seeding helpers put an FTO into a given
 * state before start(), and scalar, count, text, snapshot and disabledMenus read the result.
 * Setting connection before start() reroutes the checks' statements, while the helpers keep using
 * db.
 */
#pragma once
// A sibling world on the embedded server with the work database provisioned, and the main
// window's start-up checks run against it with scripted dialogs.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/Dates.h"
#include "app/mainwin/LodgeMain.h"
#include "app/mainwin/MainMenu.h"
#include "app/mainwin/StartupChecks.h"
#include "db/UpgradeSchema.h"
#include "reports/engine/ReportValues.h"
#include "sibling/FtoGenerator.h"
#include "sibling/SiblingWorld.h"
#include "sql/Quote.h"
#include "support/TableSnapshot.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace tavrine::app::mainwin {

// Steps through sys_days so month and year boundaries roll over: day 1 March 2024 with days -1
// gives 29 February 2024. The result is rebuilt from year, month and day only.
inline sql::DateTime dayAfter(const sql::DateTime& day, int days) {
    const auto moved = std::chrono::year_month_day{std::chrono::sys_days{dateOf(day)} + std::chrono::days{days}};
    return sql::DateTime{static_cast<int>(moved.year()), static_cast<int>(static_cast<unsigned>(moved.month())),
                         static_cast<int>(static_cast<unsigned>(moved.day()))};
}


struct MainWindowWorld {
    testsupport::TempFolder folder{"tavrine-mainwin"};
    testsupport::ScriptedDialogs dialogs;
    // Short date format handed to the checks; dd/MM/yyyy is one that isDayMonthYear accepts.
    FixedShortDateFormat dayMonthYear{"dd/MM/yyyy"};
    sql::DateTime today;
    sql::DateTime yesterday;
    sibling::GeneratedFtos ftos;
    std::unique_ptr<sql::Connection> db;
    forms::Form window{"LodgeMain", kMainWindowCaption, dialogs};

    std::string user = "RAVI KUMAR";
    // Calls the checks make to the settings, upgrade and provisioning callbacks in start(); those
    // callbacks do nothing else.
    int settingsShown = 0;
    int upgrades = 0;
    int provisions = 0;
    // Answer the settings callback returns; tests replace it to script the settings window's
    // result.
    std::function<bool()> settingsWindow = [] { return true; };
    sql::Connection* connection = nullptr;  // what the checks run on; the world's own by default

    // The dialogs' clock and today come from the same instant. The fixed seed makes the FTO set
    // repeatable, and the FTOs must exist before the world is built from them.
    MainWindowWorld() {
        const auto now = std::chrono::system_clock::now();
        dialogs.setNow(now);
        const auto day = localDate(now);
        today = sql::DateTime{static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                              static_cast<int>(static_cast<unsigned>(day.day()))};
        yesterday = dayAfter(today, -1);
        sibling::GeneratorOptions options;
        options.seed = 13;
        options.lines = 40;
        options.today = today;
        options.maxLinesPerFto = 10;
        ftos = sibling::generateFtos(options);
        sibling::WorldOptions world;
        world.today = today;
        db = sibling::buildEmbeddedWorld(folder / "server", world, ftos, "");
        provision();
        window.menus = mainMenuBar();
    }

    // Runs the real schema upgrade, unlike the counting upgrade callback passed in start().
    void provision() { db::upgradeSchema(*db); }

    // Builds fresh services on every call, so changing connection or settingsWindow between two
    // start() calls affects only the second.
    StartupOutcome start() {
        MainWindowServices services{
            dialogs,
            dayMonthYear,
            user,
            folder.path(),
            [this]() -> sql::Connection& { return connection ? *connection : *db; },
            [] {},
            [this] {
                ++settingsShown;
                return settingsWindow();
            },
            [this](sql::Connection&) { ++upgrades; },
            [this] { ++provisions; },
            {},
        };
        return StartupChecks(services, window).run();
    }

    // Message serial of the i-th generated FTO, quoted for a statement.
    std::string serial(std::size_t i) const { return sql::quoted(ftos.headers.at(i).msgSerial); }

    // The readers query db directly, never the connection override, so they bypass any failing
    // wrapper.
    sql::Value scalar(const std::string& statement) { return sql::queryScalar(*db, statement); }
    std::int64_t count(const std::string& statement) { return scalar(statement).toInteger(); }
    std::string text(const std::string& statement) {
        std::string value = scalar(statement).toText();
        while (!value.empty() && value.back() == ' ') value.pop_back();
        return value;
    }

    // Every row of the tables the start-up checks may change, as text.
    std::string snapshot() {
        // Every query has an order by, so two snapshots of unchanged tables give identical text.
        return testsupport::tablesAsText(*db, {"select * from kolvazal.dbo.FilesReceived order by MsgSerial",
                                               "select * from kolvazal.dbo.WorkerRecords order by MsgSerial, ReferenceNo",
                                               "select * from kolvazal.dbo.FilesReceivedback order by MsgSerial",
                                               "select * from kolvazal.dbo.WorkerRecordsback order by MsgSerial, ReferenceNo",
                                               "select * from kolvazal.dbo.Tavrinemaster order by Tavrine_Account_Number",
                                               "select * from kolvazal.dbo.TavrineTransactions order by ReferenceNo"});
    }

    // Looks only one level down: a disabled top-level item is not reported, only disabled entries
    // inside it.
    std::vector<std::string> disabledMenus() const {
        std::vector<std::string> names;
        for (const auto& top : window.menus)
            for (const auto& entry : top.entries)
                if (!entry.enabled) names.push_back(entry.name);
        return names;
    }

    // Every line of an FTO processed on `day`, stamped as the processed-data update leaves them.
    void processAllLines(std::size_t fto, const sql::DateTime& day) {
        // Marks every line of the FTO, with the date formatted by monthFirst and the FTO chosen by
        // its quoted MsgSerial.
        db->execute("update kolvazal.dbo.WorkerRecords set Flag = 'P', RejectionReason = '', ProcessDate = '" +
                    monthFirst(day) + "' where MsgSerial = " + serial(fto));
    }

    // The FTO's lines waiting in the history since `preparedDay`, not yet marked processed.
    void stageLines(std::size_t fto, const sql::DateTime& preparedDay) {
        // Copies each worker line of the FTO into the transaction history with status 'E', one row
        // per line.
        db->execute(
            "insert into kolvazal.dbo.TavrineTransactions (DorvaniNo, TransDate, Msgserial, ReferenceNo, pocode, Amount, "
            "PreparedDate, Status) select WorkerAccount, TransDate, MsgSerial, ReferenceNo, pocode, Amount, '" +
            monthFirst(preparedDay) + "', 'E' from kolvazal.dbo.WorkerRecords where MsgSerial = " + serial(fto));
    }

    // Reference of the first line of an FTO, quoted for a statement.
    std::string firstLineReference(std::size_t fto) const {
        for (const auto& line : ftos.lines)
            if (line.msgSerial == ftos.headers.at(fto).msgSerial) return sql::quoted(line.referenceNo);
        // An FTO without lines gives the quoted empty literal, which matches no reference.
        return "''";
    }

    void moveToBackupTray(std::size_t fto, bool keepInMaster = false) {
        // Copies the header, then the lines, into the back tables; with keepInMaster the FTO is
        // left in both trays.
        db->execute("insert into kolvazal.dbo.FilesReceivedback select * from kolvazal.dbo.FilesReceived where MsgSerial = " +
                    serial(fto));
        db->execute("insert into kolvazal.dbo.WorkerRecordsback select * from kolvazal.dbo.WorkerRecords where MsgSerial = " +
                    serial(fto));
        if (keepInMaster) return;
        // Lines are deleted before their header.
        db->execute("delete from kolvazal.dbo.WorkerRecords where MsgSerial = " + serial(fto));
        db->execute("delete from kolvazal.dbo.FilesReceived where MsgSerial = " + serial(fto));
    }
};

}  // namespace tavrine::app::mainwin
