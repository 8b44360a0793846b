#pragma once
// What the main window does when it opens: it checks the date format, the sibling system's
// working day, the schema and the head office, repairs FTOs that interrupted runs left half
// done, shows what is still pending and sets the cycle menu entries accordingly.
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "app/mainwin/ShortDateFormat.h"
#include "app/shell/StatementRunner.h"
#include "forms/Dialogs.h"
#include "forms/Form.h"
#include "sql/Connection.h"

namespace tavrine::app {

// What the main window needs from the rest of the program.
struct MainWindowServices {
    forms::Dialogs& dialogs;
    const ShortDateFormatSource& dateFormat;
    std::string userName;  // the person logged in
    std::filesystem::path programFolder;

    std::function<sql::Connection&()> openConnection;  // opens the shared connection and returns it
    std::function<void()> closeConnection;
    // The settings window, modal. False when the person left the program from it.
    std::function<bool()> showSettings;
    std::function<void(sql::Connection&)> upgradeSchema;  // on the connection given
    std::function<void()> provisionLogins;
    // Called with each report file once it is written, before the viewer shows it.
    std::function<void(const std::filesystem::path&)> reportWritten;
};

// The main window, whose menu entries the checks enable and disable.
using MainWindow = forms::Form;

enum class StartupOutcome {
    Ready,
    Failed,      // a step failed: its message was shown, then the settings window; the window stays open
    EndProgram,
};

class StartupChecks {
public:
    StartupChecks(MainWindowServices& services, MainWindow& window);
    StartupOutcome run();

private:
    bool dateFormatIsDayMonthYear();
    bool schemaAndWorkingDay();
    void schemaVersion();
    void clearOrphanLineStamps();
    void headOffice();
    void returnFromBackupTray();
    void dateFtosInProcessing();
    void cleanAccountMap();
    void formNumbersOfPartlyPostedFtos();
    void formNumbersOfSecondSerialLines();
    void closeSecondSerialsWithoutStatus();
    void closeFullyProcessedFtos();
    void dateAndStampClosedFtos();
    void stampPostedFtos();
    void pendingReports();
    void closeStampedFtosOfPostedLines();
    StartupOutcome afterFailure();

    std::string clerkName() const;
    std::chrono::year_month_day today() const;
    void showReport(const std::filesystem::path& report);

    MainWindowServices& services_;
    MainWindow& window_;
    StatementRunner sql_;
};

}  // namespace tavrine::app
