/*
 * Checks the main window's menu bar as data, the short-date format rule, and LodgeMain without a
 * server. The LodgeMain tests cover what a menu click does when the entry's window is missing, is
 * registered in a WindowCatalogue, is disabled, or is the settings window, and that a month-first
 * format ends the program before connecting.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/mainwin/LodgeMain.h"
#include "app/mainwin/MainMenu.h"
#include "app/shell/WindowCatalogue.h"
#include "app/mainwin/ShortDateFormat.h"

namespace tavrine::app {
namespace {

using forms::Icon;
using testsupport::ShownMessage;

// Captions are compared as stored, blanks and & markers included.
TEST(MainMenuBar, TopLevelInOrderWithTheirCaptions) {
    std::vector<std::pair<std::string, std::string>> top;
    for (const auto& item : mainMenuBar()) top.emplace_back(item.name, item.caption);
    EXPECT_EQ(top, (std::vector<std::pair<std::string, std::string>>{{"ServerInfo", "ServerInfo"},
                                                                      {"Tools", "Tools"},
                                                                      {"repts", "&Reports     "},
                                                                      {"rpt11", "Report1"},
                                                                      {"ftos", "FTO Status By"},
                                                                      {"exit", "     &Exit     "}}));
}

TEST(MainMenuBar, SubmenusHoldTheirEntriesInOrder) {
    const auto bar = mainMenuBar();
    // Names of the entries under the i-th top-level item; indexes 1 to 4 are Tools, Reports,
    // Report1 and FTO Status By.
    auto names = [&](std::size_t i) {
        std::vector<std::string> all;
        for (const auto& e : bar[i].entries) all.push_back(e.name);
        return all;
    };
    EXPECT_EQ(names(1), (std::vector<std::string>{"cbsoffice", "faccounts", "Bakres", "Ecbsdata", "corstatus",
                                                  "TTUMFILE", "RTransaction", "Pdata", "Improcess", "Dacc",
                                                  "HeldupManual", "xmlfile", "UpdID"}));
    EXPECT_EQ(names(2), (std::vector<std::string>{"Rcbs", "PR", "PSR", "pbsnotri", "Transay", "Summary_ttum",
                                                  "Transper", "Ledacc", "FTOBank"}));
    EXPECT_EQ(names(3), (std::vector<std::string>{"PFMS_fto", "Miss", "DoubleFTO", "DoubleRecd", "BOwise",
                                                  "FProcessed", "PProcessed", "pkolva", "IProcessed", "FTOJunk",
                                                  "acsum", "TrackPFMS", "NIC_data", "Regen_FTO"}));
    EXPECT_EQ(names(4), (std::vector<std::string>{"FTONo", "MsgNo"}));
}

TEST(MainMenuBar, CaptionsKeepTheirOddSpellingAndBlanks) {
    testsupport::ScriptedDialogs dialogs;
    // The form exists only so entries can be looked up by name; windowOpenedBy gives the window an
    // entry opens, or empty for a top-level item.
    forms::Form window("LodgeMain", "", dialogs);
    window.menus = mainMenuBar();
    EXPECT_EQ(window.menu("Ecbsdata").caption, "Extact CBS Data");
    EXPECT_EQ(window.menu("pbsnotri").caption, " BO Wise Report   ");
    EXPECT_EQ(window.menu("IProcessed").caption, "IncompletelyProcessedFTO's");
    EXPECT_EQ(window.menu("Ledacc").caption, "Ledger Acct No / Beneficiary ID");
    EXPECT_EQ(windowOpenedBy("Ecbsdata"), "FrmWrongcode");
    EXPECT_EQ(windowOpenedBy("pkolva"), "e_Frmzalkolva");
    EXPECT_EQ(windowOpenedBy("Tools"), "");
}

TEST(ShortDateFormatCheck, OnlyTwoDigitDayMonthAndFourDigitYear) {
    // The separator may be a slash, dot, dash or blank, but the day must come first, with two d's,
    // two M's and four y's; case matters and an empty format fails.
    const std::vector<std::pair<std::string, bool>> cases{
        {"dd/MM/yyyy", true},  {"dd.MM.yyyy", true},  {"dd-MM-yyyy", true},  {"dd MM yyyy", true},
        {"d/M/yyyy", false},   {"MM/dd/yyyy", false}, {"dd/MM/yy", false},   {"yyyy-MM-dd", false},
        {"dd/mm/yyyy", false}, {"DD/MM/YYYY", false}, {"", false},
    };
    for (const auto& [format, passes] : cases) EXPECT_EQ(isDayMonthYear(format), passes) << format;
}

// The main window without a server: its menu and what an entry does before its window exists.
struct MainWindowMenu : ProgramFolder, ::testing::Test {
    // Day-first, so the window's format check passes.
    FixedShortDateFormat dayMonthYear{"dd/MM/yyyy"};
    LodgeMain window{session, dialogs, shell, ServerProvisioning{}, dayMonthYear};
};

TEST_F(MainWindowMenu, CarriesTheWholeMenuBar) {
    EXPECT_EQ(window.caption, "Tool for Creation of DAZAV data for Kolva Payment-De-Centralised");
    // Six top-level items, and Pdata starts enabled.
    EXPECT_EQ(window.menus.size(), 6u);
    EXPECT_TRUE(window.menu("Pdata").enabled);
}

TEST_F(MainWindowMenu, EntryWhoseWindowIsNotBuiltSaysSo) {
    // Entries with no catalogued window each give the same info message; clickMenu still returns
    // true and no window opens.
    for (const char* entry : {"Ecbsdata", "FTONo", "Regen_FTO", "Transay"}) {
        dialogs.messages.clear();
        EXPECT_TRUE(window.clickMenu(entry));
        EXPECT_EQ(dialogs.messages,
                  (std::vector<ShownMessage>{{"This function is not available yet.", "DV - Utility", Icon::Information}}))
            << entry;
    }
    EXPECT_TRUE(dialogs.windows.empty());
}

TEST_F(MainWindowMenu, CatalogueWindowOpensModally) {
    // A window that, like the office mapping, opens the cycle entries of the main window again.
    WindowCatalogue windows;
    windows.add("FrmPending", [](const WindowContext& context) {
        auto pending = std::make_unique<forms::Form>("FrmPending", "Pending", context.dialogs);
        // The registered window's onLoad re-enables the head-office entries of the main window
        // passed in its context.
        pending->onLoad = [&main = context.mainWindow] { enableHeadOfficeEntries(main); };
        return pending;
    });
    LodgeMain withWindows{session, dialogs, shell, ServerProvisioning{}, dayMonthYear, windows};
    // Ecbsdata starts disabled, so seeing it enabled afterwards shows the modal window's load
    // acted on the main window.
    withWindows.menu("Ecbsdata").enabled = false;
    EXPECT_TRUE(withWindows.clickMenu("PProcessed"));
    EXPECT_EQ(dialogs.windows, std::vector<std::string>{"FrmPending"});
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(withWindows.menu("Ecbsdata").enabled);
}

TEST_F(MainWindowMenu, ServerInfoOpensTheSettingsWindow) {
    // Settings with a blank password; the scripted window does nothing and is left to close.
    storeSettings("(embedded)", "");
    dialogs.inWindow([](forms::Form&) {});
    EXPECT_TRUE(window.clickMenu("ServerInfo"));
    EXPECT_EQ(dialogs.windows, std::vector<std::string>{"ServerDet"});
}

TEST_F(MainWindowMenu, DisabledEntryDoesNothing) {
    window.menu("TTUMFILE").enabled = false;
    // A disabled entry makes clickMenu return false and shows nothing.
    EXPECT_FALSE(window.clickMenu("TTUMFILE"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowMenu, WrongDateFormatEndsTheProgramBeforeAnyConnection) {
    const FixedShortDateFormat monthDayYear{"MM/dd/yyyy"};
    // MM/dd/yyyy fails isDayMonthYear: load shows the control-panel message, ends the program and
    // never sets a connection.
    LodgeMain monthFirst{session, dialogs, shell, ServerProvisioning{}, monthDayYear};
    monthFirst.load();
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{{"Change the system date format to dd/mm/yyyy using Control panel and then retry....",
                                          "Info Done", Icon::Information}}));
    EXPECT_TRUE(shell.ended);
    EXPECT_EQ(session.connection, nullptr);
}

}  // namespace
}  // namespace tavrine::app
