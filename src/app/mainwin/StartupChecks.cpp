/*
 * Runs the main window's start-up sequence in a fixed order. The date format is checked first,
 * with no connection. Then, on one connection, come the working-day and schema checks, the
 * head-office check and the repair and report steps. Login provisioning runs last, after the
 * connection closes. Every database step shares the StatementRunner sql_, which is rebound each
 * time a connection is opened again. Failures go through runHandler, whose path shows the error
 * with a hint and then offers the settings window again through afterFailure.
 */
#include "app/mainwin/StartupChecks.h"

#include <optional>

#include "common/Dates.h"
#include "app/mainwin/MainMenu.h"
#include "app/mainwin/StartupStatements.h"
#include "app/shell/HandlerErrors.h"
#include "app/shell/RecordingConnection.h"
#include "common/Text.h"
#include "app/shell/Titles.h"
#include "db/Status.h"
#include "db/Tables.h"
#include "db/UpgradeSchema.h"

namespace tavrine::app {

namespace {

constexpr const char* kErrorHint = "Enter correct Servername and Password";

// The sibling system's date columns, whether the server hands them over as dates or as text.
std::optional<std::chrono::year_month_day> dayOf(const sql::Value& value) {
    // A value that is neither a date nor parseable ISO text gives no day, and a missing working
    // day fails the working-day check.
    if (value.kind() == sql::Value::Kind::DateTime) return dateOf(value.asDateTime());
    if (value.kind() == sql::Value::Kind::Text)
        if (auto parsed = sql::DateTime::parseIso(trimmed(value.asText()))) return dateOf(*parsed);
    return std::nullopt;
}

}  // namespace

StartupChecks::StartupChecks(MainWindowServices& services, MainWindow& window)
    : services_(services), window_(window) {}

StartupOutcome StartupChecks::run() {
    // This check runs before any connection is opened, so a wrong format ends the program without
    // touching the database.
    if (!dateFormatIsDayMonthYear()) return StartupOutcome::EndProgram;
    StartupOutcome outcome = StartupOutcome::Ready;
    const ErrorPath path{
        .statements = &sql_,
        .hint = kErrorHint,
        .exitButton = {},
        .afterwards = [this, &outcome] { outcome = afterFailure(); },
        .endProgram = [&outcome] { outcome = StartupOutcome::EndProgram; },
    };
    runHandler(window_, path, [this, &outcome] {
        sql_.rebind(services_.openConnection());
        // The remaining steps are skipped and the program ends, whether the working day failed or
        // the person left from the settings window.
        if (!schemaAndWorkingDay()) {
            outcome = StartupOutcome::EndProgram;
            return;
        }
        schemaVersion();
        clearOrphanLineStamps();
        headOffice();
        returnFromBackupTray();
        dateFtosInProcessing();
        cleanAccountMap();
        formNumbersOfPartlyPostedFtos();
        formNumbersOfSecondSerialLines();
        closeSecondSerialsWithoutStatus();
        closeFullyProcessedFtos();
        dateAndStampClosedFtos();
        stampPostedFtos();
        pendingReports();
        sql_.forgetLast();
        services_.closeConnection();
        // Provisioning runs only after the connection is closed, and only when every earlier step
        // succeeded.
        services_.provisionLogins();
    });
    return outcome;
}

bool StartupChecks::dateFormatIsDayMonthYear() {
    if (isDayMonthYear(services_.dateFormat.shortDateFormat())) return true;
    services_.dialogs.info("Change the system date format to dd/mm/yyyy using Control panel and then retry....",
                           kInfoDoneTitle);
    return false;
}

bool StartupChecks::schemaAndWorkingDay() {
    sql_.forgetLast();  // the existence checks run their own statements
    // Without the Tavrinemaster table the settings window opens; if the person stays, the checks
    // go on with a new connection and the working day is not checked.
    if (!db::tableExists(sql_.connection(), db::tables::Tavrinemaster.name)) {
        if (!services_.showSettings()) return false;
        sql_.rebind(services_.openConnection());
        return true;
    }
    // Columns used: 0 is the working day, 2 holds "N" while the day is not begun, and 3 is the
    // day-end date.
    const Rows day = sql_.rows(startup::lastWorkingDay());
    if (day.empty()) {
        services_.dialogs.info("Required data in Post is Missing....", kInfoDoneTitle);
        return false;
    }
    const auto& row = day.rows.front();
    if (row.size() < 4) throw sql::SqlError("post.qmr.last_working_day has fewer than four columns.");
    const auto workingDay = dayOf(row[0]);
    const auto dayEnd = dayOf(row[3]);
    const bool dayNotBegun = trimmed(row[2].toText()) == "N";
    const bool isToday = workingDay && *workingDay == today();
    // The check passes only when the working day is today, the day-end date equals it and the day
    // has begun. For example, with today's working day but yesterday's day end, only the final
    // message appears.
    if (isToday && workingDay == dayEnd && !dayNotBegun) return true;

    if (dayNotBegun) services_.dialogs.info("Day Begin and use this tool....", kInfoDoneTitle);
    if (!isToday) services_.dialogs.info("System Date and Dorvani Post don't matches....", kInfoDoneTitle);
    // This message is shown on every failure, after any of the two specific ones.
    services_.dialogs.info("System Date and Dorvani Post date don't matches....", kInfoDoneTitle);
    return false;
}

void StartupChecks::schemaVersion() {
    bool upgrade = false;
    sql_.forgetLast();
    // The upgrade runs when the Environment table is missing, when its flag column is missing (the
    // column is added first), or when the schema-done row is absent.
    if (!db::tableExists(sql_.connection(), db::tables::Environment.name)) {
        upgrade = true;
    } else if (!db::columnExists(sql_.connection(), db::tables::Environment.name, "flag")) {
        sql_.execute(startup::addEnvironmentFlag());
        upgrade = true;
    } else {
        upgrade = !sql_.hasRow(startup::schemaDone());
    }
    if (!upgrade) return;
    // The upgrade writes through a recording wrapper around sql_, and the shared connection is
    // opened again afterwards.
    RecordingConnection recorded(sql_);
    services_.upgradeSchema(recorded);
    sql_.rebind(services_.openConnection());
}

void StartupChecks::headOffice() {
    if (sql_.hasRow(startup::headOfficeNamed())) return;
    services_.dialogs.info("This Tool will work only in Head Post offices. If HO Go to Tools->Mapping Offices...",
                           kInfoDoneTitle);
    disableMenus(window_, {menu::kImportAccounts, menu::kExtract, menu::kGenerateTtum, menu::kRejectTransactions,
                   menu::kProcessedData, menu::kCorrectStatus});
}

// After the error message: the settings window, then the login provisioning again.
StartupOutcome StartupChecks::afterFailure() {
    // Leaving from the settings window ends the program, and so does an admin connection error
    // during provisioning. Any other exception is shown, and the window stays open with Failed.
    if (!services_.showSettings()) return StartupOutcome::EndProgram;
    try {
        services_.provisionLogins();
    } catch (const AdminConnectionError& again) {
        services_.dialogs.critical(again.description(), kUtilityTitle);
        return StartupOutcome::EndProgram;
    } catch (const std::exception& again) {
        services_.dialogs.critical(again.what(), kUtilityTitle);
    }
    return StartupOutcome::Failed;
}

std::string StartupChecks::clerkName() const {
    // FilesReceived.clerkname holds 20 characters; a longer name would fail the closing update.
    return firstCharacters(trimmed(services_.userName), 20);
}

std::chrono::year_month_day StartupChecks::today() const { return localDate(services_.dialogs.now()); }

void StartupChecks::showReport(const std::filesystem::path& report) {
    // reportWritten is optional; the viewer shows the report either way.
    if (services_.reportWritten) services_.reportWritten(report);
    services_.dialogs.showReport(report);
}

}  // namespace tavrine::app
