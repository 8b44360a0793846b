#include "ui/QtDialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "ui/FormPanel.h"
#include "ui/MainWindowView.h"
#include "ui/Modal.h"

namespace tavrine::ui {
namespace {

using uitest::SeenBox;

TEST(QtDialogs, MessageBoxesShowTheExactTextTitleAndIcon) {
    struct Case {
        forms::Icon icon;
        QMessageBox::Icon shown;
    };
    for (auto [icon, shown] : {Case{forms::Icon::Information, QMessageBox::Information},
                               Case{forms::Icon::Critical, QMessageBox::Critical},
                               Case{forms::Icon::Stop, QMessageBox::Critical},
                               Case{forms::Icon::Exclamation, QMessageBox::Warning}}) {
        QtDialogs dialogs;
        SeenBox seen;
        uitest::answerNextBox(seen);
        dialogs.message("Information Saved / Modified Sucessfully....", "Info Done", icon);
        EXPECT_EQ(seen.text, "Information Saved / Modified Sucessfully....");
        EXPECT_EQ(seen.title, "Info Done");
        EXPECT_EQ(seen.icon, shown);
        EXPECT_EQ(seen.buttons, QStringList{"OK"});
    }
}

TEST(QtDialogs, QuestionsHaveYesAndNoButtons) {
    QtDialogs dialogs;
    for (auto [press, expected] : {std::pair{QMessageBox::Yes, forms::Answer::Yes}, {QMessageBox::No, forms::Answer::No}}) {
        SeenBox seen;
        uitest::answerNextBox(seen, press);
        EXPECT_EQ(dialogs.ask("Delete already CBS offices Mapped data ?", "Delete Tavrine"), expected);
        EXPECT_EQ(seen.title, "Delete Tavrine");
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_EQ(seen.buttons, (QStringList{"Yes", "No"}));
    }
}

TEST(QtDialogs, FileFiltersBecomeQtNameFilters) {
    EXPECT_EQ(qtFileFilter("Excel Files (*.xls)|*.xls"), "Excel Files (*.xls)");
    EXPECT_EQ(qtFileFilter("CSV|*.csv|All|*.*"), "CSV (*.csv);;All (*.*)");
    EXPECT_EQ(qtFileFilter("Books|*.xls;*.xlsx"), "Books (*.xls *.xlsx)");
}

TEST(QtDialogs, TheReportViewerShowsTheFileUnwrappedInAFixedFont) {
    testsupport::TempFolder folder;
    std::ofstream(folder / "ftostatus.txt", std::ios::binary) << " Office Name :  - \r\n" << std::string(150, '-') << "\r\n";
    QtDialogs dialogs;
    dialogs.programFolder = folder.path();
    QString shown, title;
    bool fixed = false;
    uitest::whenWindow("imtview", [&](QDialog* viewer) {
        auto* text = viewer->findChild<QPlainTextEdit*>("rt1");
        shown = text->toPlainText();
        title = viewer->windowTitle();
        QFontMetrics metrics(text->font());
        fixed = text->lineWrapMode() == QPlainTextEdit::NoWrap && text->isReadOnly() &&
                metrics.horizontalAdvance('i') == metrics.horizontalAdvance('W');
        QTest::mouseClick(viewer->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    dialogs.showReport(folder / "ftostatus.txt");
    EXPECT_EQ(title, " SB Report View........");
    EXPECT_EQ(shown, QString(" Office Name :  - \n") + QString(150, QLatin1Char('-')) + "\n");
    EXPECT_TRUE(fixed);

    SeenBox seen;
    uitest::answerNextBox(seen);
    dialogs.showReport(folder / "missing.txt");  // a message, and no window left waiting
    EXPECT_EQ(seen.title, "DV - Utility");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

TEST(QtDialogs, AWindowOpenedFromAHandlerIsModalUntilItCloses) {
    QtDialogs dialogs;
    forms::Form settings("ServerDet", " Dorvani Post Server Info.....", dialogs);
    forms::Control exit;
    exit.name = "ccmd";
    exit.kind = forms::ControlKind::Button;
    exit.caption = "&Exit";
    settings.add(exit).onClick = [&] { settings.close(); };
    QString title;
    uitest::whenModal<QDialog>([&](QDialog* window) {
        title = window->windowTitle();
        QTest::mouseClick(window->findChild<QPushButton*>("ccmd"), Qt::LeftButton);
    });
    dialogs.showWindow(settings);
    EXPECT_EQ(title, " Dorvani Post Server Info.....");
    EXPECT_TRUE(settings.closed());
}

TEST(MainWindowView, MenusFollowTheModelAndRunItsHandlers) {
    testsupport::ScriptedDialogs dialogs;
    forms::Form main("LodgeMain", "Tool for Creation of DAZAV data for Kolva Payment-De-Centralised", dialogs);
    std::vector<std::string> opened;
    forms::MenuItem cycle{"cycle", "Cycle", true, true, {}, {}};
    cycle.entries.push_back({"Ecbsdata", "Extact CBS Data", true, true, {}, [&] {
                                 opened.push_back("Ecbsdata");
                                 main.menu("TTUMFILE").enabled = true;
                             }});
    cycle.entries.push_back({"sep", "-", true, true, {}, {}});
    cycle.entries.push_back({"TTUMFILE", "TTUM File", false, true, {}, [&] { opened.push_back("TTUMFILE"); }});
    main.menus.push_back(cycle);
    main.menus.push_back({"exit", "Exit", true, true, {}, [&] { main.close(); }});

    MainWindowView view(main);
    view.show();
    EXPECT_EQ(view.windowTitle(), "Tool for Creation of DAZAV data for Kolva Payment-De-Centralised");
    ASSERT_NE(view.action("TTUMFILE"), nullptr);
    EXPECT_FALSE(view.action("TTUMFILE")->isEnabled());
    view.action("Ecbsdata")->trigger();
    EXPECT_TRUE(view.action("TTUMFILE")->isEnabled());
    view.action("TTUMFILE")->trigger();
    EXPECT_EQ(opened, (std::vector<std::string>{"Ecbsdata", "TTUMFILE"}));
    view.action("exit")->trigger();
    EXPECT_TRUE(main.closed());
    EXPECT_FALSE(view.isVisible());
}

}  // namespace
}  // namespace tavrine::ui
