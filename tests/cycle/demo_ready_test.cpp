#include <gtest/gtest.h>

#include "app/login/HeadlessLogin.h"
#include "app/mainwin/LodgeMain.h"
#include "app/mainwin/MainMenu.h"
#include "cycle/accountimport/Frmzalkolva.h"
#include "cycle/officemap/FrmMapped.h"
#include "cycle/officemap/OfficeChoice.h"
#include "sibling/DemoWorld.h"
#include "sql/Connection.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace tavrine::cycle {
namespace {

// What `demo --ready` does: every office mapped in the office mapping window, the head office
// first, then the bank's workbook imported once; every account of the bank's map is then mapped.
TEST(DemoWorld, OfficesMapAndItsWorkbookImportsThroughTheWindows) {
    testsupport::TempFolder folder{"tavrine-demo-ready"};
    sibling::DemoOptions options;
    options.folder = folder.path();
    options.lines = 200;
    const sibling::DemoSummary demo = sibling::buildDemoWorld(options);
    ASSERT_EQ(demo.offices.size(), 6u);
    EXPECT_EQ(demo.offices.front().name, "KOLVAPUR H.O");
    EXPECT_EQ(demo.accountWorkbook, folder / "Tavrine_Accounts.xls");
    ASSERT_TRUE(std::filesystem::exists(demo.accountWorkbook));

    app::Session session = app::loginHeadless(folder.path(), demo.person, demo.password);
    testsupport::ScriptedDialogs dialogs;
    forms::Form mainWindow{"LodgeMain", app::kMainWindowCaption, dialogs};
    mainWindow.menus = app::mainMenuBar();
    app::disableMenus(mainWindow, {"faccounts", "Ecbsdata"});

    FrmMapped mapping(session, dialogs, mainWindow);
    mapping.load();
    for (const auto& office : demo.offices)
        EXPECT_TRUE(officemap::mapThroughWindow(mapping, office.name, office.solId)) << office.name;
    EXPECT_TRUE(mainWindow.menu("faccounts").enabled);

    Frmzalkolva import(session, dialogs);
    import.load();
    dialogs.pick(demo.accountWorkbook);
    EXPECT_EQ(importThroughWindow(import, demo.offices.front().name, false), accountimport::ImportOutcome::Imported);
    EXPECT_EQ(sql::queryScalar(session.db(), "select count(*) from kolvazal.dbo.Tavrinemaster").toInteger(),
              static_cast<std::int64_t>(demo.mappedAccounts));
    EXPECT_EQ(dialogs.messageTexts().back(), "Tavrine  data imported Successfully.....");
    session.closeConnection();
}

// A map beyond the sheet limit (made small here) goes out as one workbook per office or part of
// one; imported one after another, New first and then Append, they map every account once.
TEST(DemoWorld, AMapLargerThanASheetImportsWorkbookByWorkbook) {
    testsupport::TempFolder folder{"tavrine-demo-ready"};
    sibling::DemoOptions options;
    options.folder = folder.path();
    options.lines = 300;
    options.workbookRows = 25;
    const sibling::DemoSummary demo = sibling::buildDemoWorld(options);
    ASSERT_GT(demo.accountWorkbooks.size(), demo.offices.size());
    EXPECT_EQ(demo.accountWorkbook, demo.accountWorkbooks.front().file);

    app::Session session = app::loginHeadless(folder.path(), demo.person, demo.password);
    testsupport::ScriptedDialogs dialogs;
    forms::Form mainWindow{"LodgeMain", app::kMainWindowCaption, dialogs};
    mainWindow.menus = app::mainMenuBar();
    FrmMapped mapping(session, dialogs, mainWindow);
    mapping.load();
    for (const auto& office : demo.offices) ASSERT_TRUE(officemap::mapThroughWindow(mapping, office.name, office.solId));

    bool first = true;
    for (const auto& workbook : demo.accountWorkbooks) {
        Frmzalkolva import(session, dialogs);
        import.load();
        dialogs.pick(workbook.file);
        EXPECT_EQ(importThroughWindow(import, workbook.office, first), accountimport::ImportOutcome::Imported)
            << workbook.file << ": " << dialogs.messageTexts().back();
        first = false;
    }
    EXPECT_EQ(sql::queryScalar(session.db(), "select count(*) from kolvazal.dbo.Tavrinemaster").toInteger(),
              static_cast<std::int64_t>(demo.mappedAccounts));
    EXPECT_EQ(sql::queryScalar(session.db(),
                               "select count(distinct tavrine_account_number) from kolvazal.dbo.Tavrinemaster")
                  .toInteger(),
              static_cast<std::int64_t>(demo.mappedAccounts));
    session.closeConnection();
}

}  // namespace
}  // namespace tavrine::cycle
