/*
 * Builds one embedded server per test holding the sibling world's databases, upgrades the schema
 * and gives the post office table two known offices. Tests then insert FTO headers and lines,
 * close FTOs with the processing's stamps, open a window and read back ftostatus.txt. Fto and Line
 * are aggregates that tests fill in field order; addFto, addLine and closeFto turn them into
 * statements on the one owner connection. The layout helpers rebuild each block of the expected
 * report, which tests join with joined and end line by line with crlf.
 */
#pragma once
// A work database on the embedded server holding hand-made FTOs for the FTO status windows:
// headers and lines stamped as the processing leaves them, in the main tables or the backup
// tray, and the expected report text built from the report's layout.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/Session.h"
#include "app/shell/WindowCatalogue.h"
#include "common/Dates.h"
#include "db/Stamps.h"
#include "db/UpgradeSchema.h"
#include "reports/ftostatus/FtoStatusWindows.h"
#include "sibling/SiblingWorld.h"
#include "sql/Quote.h"
#include "sql/embedded/EmbeddedServer.h"
#include "sql/embedded/ServerSettings.h"
#include "sql/open/OpenConnection.h"
#include "support/FileText.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace tavrine::reports::ftostatus::testing {

// The sa login password given to the server and handed to windows through the session's shared
// password.
inline constexpr std::string_view kSaPassword = "Sa#Status1";

struct Fto {
    std::string serial;     // message serial (a GUID)
    std::string number;     // FTO number
    std::string tdate2;     // mm/dd/yyyy, or empty for NULL
    // Stored as NumberRecd.
    int lines = 0;
    // Inserted unquoted as a numeric literal, so it must be valid number text.
    std::string amount = "0";
    bool backup = false;    // in the backup tray instead of the main tables
};

struct Line {
    std::string serial;
    std::string reference;
    std::string name;
    // The fixture's pos table knows only 1001 and 1002.
    std::string pocode;
    std::string account;
    std::string amount = "0";
    std::string flag;          // empty for NULL
    std::string processDate;   // mm/dd/yyyy, or empty for NULL
    // Written without quotes when set.
    std::string formno;        // empty for NULL
    bool stamped = true;       // UpdateChk set from the line's final values
    // Puts the line in WorkerRecordsback instead of WorkerRecords.
    bool backup = false;
};

// The text of a report: its lines joined with CR LF, each ended by it.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    // For example, lines a and b give a CR LF b CR LF, and an empty list gives an empty string.
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// Left-aligns text by adding blanks after it; text at or past the width is returned whole, never
// cut.
inline std::string padL(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}
// Right-aligns text by putting blanks before it, so padR of 2 in 5 gives four blanks then 2;
// longer text is returned whole.
inline std::string padR(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
inline std::string dashes(std::size_t count) { return std::string(count, '-'); }

struct FtoStatusWorld : ::testing::Test {
    testsupport::TempFolder folder{"tavrine-ftostatus"};
    testsupport::ScriptedDialogs dialogs;
    app::Session session;
    std::unique_ptr<sql::Connection> db;
    // The reports' as-on date comes from this day, through dialogs.setNow.
    const std::chrono::year_month_day today{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{9}};

    FtoStatusWorld() {
        dialogs.setNow(today);
        {
            auto owner = sql::embedded::openAsOwner(folder / "server");
            sibling::WorldOptions options;
            options.today = sql::DateTime{2026, 3, 9};
            sibling::createSiblingWorld(*owner, options);
        }
        sql::embedded::setLoginPassword(folder / "server", "sa", kSaPassword);
        session.programFolder = folder.path();
        session.serverName = std::string(sql::kEmbeddedServerName);
        session.sharedPassword = std::string(kSaPassword);
        db = sql::embedded::openAsOwner(folder / "server");
        // The helpers write date literals month-first, so this connection must read them as mdy.
        db->execute("SET DATEFORMAT mdy");
        // Brings the sibling world's databases to the current schema before any rows are added.
        db::upgradeSchema(*db);
        // Emptied so office names come only from the two rows below; the second name is longer
        // than the report's office field.
        db->execute("delete from kolvazal.dbo.pos");
        db->execute("insert into kolvazal.dbo.pos (pocode, poname) values ('1001', 'AMBARI S.O')");
        db->execute("insert into kolvazal.dbo.pos (pocode, poname) values "
                    "('1002', 'KOLVAPUR HEAD POST OFFICE NORTH WING')");
    }

    // Empty text becomes the keyword NULL; anything else is quoted, or passed as it is when quote
    // is false, for numeric columns.
    static std::string nullable(const std::string& value, bool quote = true) {
        if (value.empty()) return "NULL";
        return quote ? sql::quoted(value) : value;
    }

    void addFto(const Fto& fto) {
        // Tdate and AgencyName are fixed, and Tdate2 is NULL when no received date is given. The
        // header stays unflagged and unstamped until closeFto.
        db->execute("insert into kolvazal.dbo." + std::string(fto.backup ? "FilesReceivedback" : "FilesReceived") +
                    " (Tdate, MsgSerial, NumberRecd, AmountRecd, Tdate2, AgencyName, FTONumber) values ('03/01/2026', " +
                    sql::quoted(fto.serial) + ", " + std::to_string(fto.lines) + ", " + fto.amount + ", " +
                    nullable(fto.tdate2) + ", 'AGENCY', " + sql::quoted(fto.number) + ")");
    }

    void addLine(const Line& line) {
        // The stamp update below must use the same table as the insert.
        const std::string table = line.backup ? "WorkerRecordsback" : "WorkerRecords";
        db->execute("insert into kolvazal.dbo." + table +
                    " (MsgSerial, TransDate, ReferenceNo, WorkerName, pocode, Amount, Flag, ProcessDate, "
                    "RejectionReason, WorkerAccount, Formno) values (" +
                    sql::quoted(line.serial) + ", '01/03/2026', " + sql::quoted(line.reference) + ", " +
                    sql::quoted(line.name) + ", " + sql::quoted(line.pocode) + ", " + line.amount + ", " +
                    nullable(line.flag) + ", " + nullable(line.processDate) + ", '', " + sql::quoted(line.account) +
                    ", " + nullable(line.formno, false) + ")");
        // The stamp is set by a second statement after the insert, so it is computed from the
        // stored row. Rows are matched by ReferenceNo, so references must differ within a table.
        if (line.stamped)
            db->execute("update kolvazal.dbo." + table + " set UpdateChk = " + std::string(db::stamp::kLine) +
                        " where ReferenceNo = " + sql::quoted(line.reference));
    }

    // Closes an FTO as the processing does: flag, update day, clerk, then the header stamp.
    void closeFto(const Fto& fto, const std::string& day, bool fully) {
        const std::string table = fto.backup ? "FilesReceivedback" : "FilesReceived";
        // The flag, update day, counter and clerk must be written before the stamp below is
        // computed; a full close also copies MsgSerial into MsgSerial2.
        db->execute("update kolvazal.dbo." + table + " set Flag = 'Y', DateUpd = '" + day +
                    "', cntrname = 'COUNTER1', clerkname = 'RAVI KUMAR'" +
                    (fully ? ", MsgSerial2 = MsgSerial" : "") + " where MsgSerial = " + sql::quoted(fto.serial));
        // Runs after the update above, so UpdChk reflects the closed header's final values.
        db->execute("update kolvazal.dbo." + table + " set UpdChk = " + std::string(db::stamp::kFto) +
                    " where MsgSerial = " + sql::quoted(fto.serial));
    }

    // Opens a window of the family, types `value` and presses View.
    template <class Window>
    std::unique_ptr<Window> view(const std::string& value) {
        // Each window takes the fixture's session and scripted dialogs, and load must run before
        // the edit and the click.
        auto window = std::make_unique<Window>(session, dialogs);
        window->load();
        window->edit(ctl::kSearchValue, value);
        window->click(ctl::kView);
        // Returned so tests can ask whether View closed it.
        return window;
    }

    // The windows write this file in the program folder that the session points to.
    std::string report() const { return testsupport::fileText(folder / "ftostatus.txt"); }

    // firstRule and secondRule are the dash counts above and below the column headings, which
    // differ per window; narrow takes one blank from the gap and from the number padding, 79 and
    // 60 instead of 80 and 61.
    std::vector<std::string> headingBlock(std::size_t firstRule, std::size_t secondRule, bool narrow) const {
        const std::string gap(narrow ? 79 : 80, ' ');
        const std::string number = narrow ? std::string(60, ' ') : std::string(61, ' ');
        return {" Office Name :  - ",
                "",
                "FTO Status as on 09/03/2026",
                dashes(firstRule),
                " Received  |" + gap + "|    Received      |  Updated    |    Status   ",
                "   Date    |         FTO Number" + number + "|------------------|   Date      |             ",
                "           |" + gap + "| Nos  |    Amount |             |            ",
                dashes(secondRule)};
    }

    static std::string headerRow(const std::string& received, const std::string& number, int count,
                                 const std::string& amount, const std::string& updated, const std::string& status) {
        // Columns of 13, 80, 5, 13 and 13 characters, then two blanks and the status; a count of 2
        // becomes four blanks and 2.
        return padL(received, 13) + padL(number, 80) + padR(std::to_string(count), 5) + padR(amount, 13) +
               padR(updated, 13) + "  " + status;
    }

    std::vector<std::string> lineSection(bool narrow) const {
        // The narrow form's account heading is 15 characters wide, to suit accountWidth 14; the
        // other form's is 22.
        if (narrow)
            return {"", dashes(118),
                    " Post Office Name       |  Account No.  | Worker's Name &              | Amount     | Status                    ",
                    "   Date                 |               | Reference No.                |            |     ",
                    dashes(116)};
        return {"", dashes(118),
                " Post Office Name       |  Account No.         | Worker's Name &              | Amount     | Status                    ",
                "   Date                 |                      | Reference No.                |            |     ",
                dashes(116)};
    }

    static std::vector<std::string> lineRows(const std::string& office, const std::string& account,
                                             std::size_t accountWidth, const std::string& name,
                                             const std::string& amount, const std::string& status,
                                             const std::string& reference) {
        // The first line holds the office, account, name, amount right-aligned in 15, two blanks
        // and the status; the second holds the reference after 41 blanks. Fields that are too long
        // are not cut here.
        return {padL(office, 27) + padL(account, accountWidth) + padL(name, 27) + padR(amount, 15) + "  " + status,
                std::string(41, ' ') + reference};
    }

    // The two report lines of a payment line, its account in a field of `accountWidth`.
    std::size_t accountWidth = 20;
    // Reads accountWidth, so a fixture constructor that sets it changes every expected payment
    // row.
    std::vector<std::string> lines(const std::string& office, const std::string& account, const std::string& name,
                                   const std::string& amount, const std::string& status,
                                   const std::string& reference) const {
        return lineRows(office, account, accountWidth, name, amount, status, reference);
    }

    // Two blank lines, then the two-line closing note that the tests expect after the payment
    // lines.
    static std::vector<std::string> note() {
        return {"", "",
                "(***)- For this Status Kindly send your kolvazal database backup with FTO details to "
                "bridge.support@dorvanipost.example",
                "for solution"};
    }
};

template <class... Parts>
std::vector<std::string> joined(const Parts&... parts) {
    // Appends every part in argument order with a fold expression; a part may be any range of
    // strings.
    std::vector<std::string> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

}  // namespace tavrine::reports::ftostatus::testing
