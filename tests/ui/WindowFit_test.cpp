// Windows that fit what they show: titles, text boxes, buttons, messages, the busy line.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/ScriptedDialogs.h"
#include "ui/FixedFont.h"
#include "ui/FormPanel.h"
#include "ui/FormView.h"
#include "ui/Modal.h"
#include "ui/QtDialogs.h"

namespace tavrine::ui {
namespace {

using forms::ControlKind;

TEST(WindowFit, AWindowIsAtLeastAsWideAsItsTitle) {
    testsupport::ScriptedDialogs dialogs;
    for (const char* title : {"FTO's Processed upto date in Kolva Tavrine Bridge Tool", "Summary Report according to TTUM File",
                              "Report on CBS offices received KOLVA Data", "Small"}) {
        SCOPED_TRACE(title);
        forms::Form form("Titled", title, dialogs);
        form.add(forms::makeControl("ccmd", ControlKind::Button, "Exit"));
        FormView view(form);
        view.show();
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GE(view.width(), QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(title)) + 100);
    }
}

TEST(WindowFit, TextBoxesAreAsWideAsTheirMaximumLengthInTheFixedFont) {
    testsupport::ScriptedDialogs dialogs;
    forms::Form form("Boxes", "Boxes", dialogs);
    form.add(forms::makeControl("Label1", ControlKind::Label, "FTO Number"));
    form.add(forms::makeControl("txtFto", ControlKind::TextBox)).maxLength = 39;
    form.add(forms::makeControl("Label2", ControlKind::Label, "SOL ID"));
    form.add(forms::makeControl("txtSol", ControlKind::TextBox)).maxLength = 8;
    form.add(forms::makeControl("Label3", ControlKind::Label, "Serial"));
    form.add(forms::makeControl("txtAny", ControlKind::TextBox));
    FormView view(form);
    view.show();
    const int character = QFontMetrics(fixedFont()).horizontalAdvance(QLatin1Char('W'));
    for (const auto& [name, length] : std::vector<std::pair<const char*, int>>{{"txtFto", 39}, {"txtSol", 8}, {"txtAny", 36}}) {
        SCOPED_TRACE(name);
        auto* box = view.findChild<QLineEdit*>(name);
        EXPECT_EQ(box->font().family(), fixedFont().family());
        EXPECT_GE(box->width(), character * length);
    }
    // The model may change the length later; the box follows.
    form["txtSol"].maxLength = 20;
    form.refresh();
    EXPECT_GE(view.findChild<QLineEdit*>("txtSol")->minimumWidth(), character * 20);
}

TEST(WindowFit, PlacedButtonsKeepTheirOwnWidth) {
    testsupport::ScriptedDialogs dialogs;
    forms::Form form("imtview", " SB Report View........", dialogs);
    auto placed = [&](const char* name, ControlKind kind, const char* caption, int row, int column, int span = 1) {
        auto c = forms::makeControl(name, kind, caption);
        c.place = {.row = row, .column = column, .columnSpan = span};
        form.add(std::move(c));
    };
    placed("rt1", ControlKind::TextViewer, "", 0, 0, 3);
    placed("Command1", ControlKind::Button, "&B a c k ", 1, 1);
    placed("Command2", ControlKind::Button, "&P r i n t", 1, 2);
    FormView view(form);
    view.show();
    auto* back = view.findChild<QPushButton*>("Command1");
    auto* print = view.findChild<QPushButton*>("Command2");
    EXPECT_LT(back->width(), view.width() / 3);
    EXPECT_GE(print->width(), print->sizeHint().width());
    EXPECT_LE(std::abs(back->width() - print->width()), back->width() / 2);
}

TEST(WindowFit, AMessageBoxIsCentredOnItsWindowAndAnUntitledOneCarriesTheProgramsName) {
    QtDialogs dialogs;
    forms::Form form("Wide", "Wide", dialogs);
    form.add(forms::makeControl("rt1", ControlKind::TextViewer));
    FormView view(form);
    view.move(40, 30);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QRect box;
    QString title;
    uitest::whenModal<QMessageBox>([&](QMessageBox* shown) {
        box = shown->frameGeometry();
        title = shown->windowTitle();
        shown->button(QMessageBox::Ok)->click();
    });
    dialogs.message("Data Updated Successfully...", "", forms::Icon::Information);
    const QPoint offset = box.center() - view.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
    EXPECT_EQ(title, "Tavrine Bridge Tool");
}

TEST(WindowFit, ABusyWindowSaysSoUnlessItHasItsOwnLine) {
    testsupport::ScriptedDialogs dialogs;
    forms::Form form("FrmUpdate", "Update Processed Data", dialogs);
    form.add(forms::makeControl("Label1", ControlKind::Label, "Extracted Date"));
    form.add(forms::makeControl("Label3", ControlKind::Label, "Processing please wait...")).visible = false;
    form.add(forms::makeControl("CmdView", ControlKind::Button, "Update"));
    FormView view(form);
    view.show();
    const QSize opening = view.size();
    auto* line = view.findChild<QLabel*>("busyLine");
    ASSERT_NE(line, nullptr);
    bool shownWhileBusy = false;
    form["CmdView"].onClick = [&] {
        form.setBusy(true);
        shownWhileBusy = line->isVisible();
        form["Label3"].visible = true;
        form.refresh();
        EXPECT_FALSE(line->isVisible());  // the window's own line says it
        form.setBusy(false);
    };
    QTest::mouseClick(view.findChild<QPushButton*>("CmdView"), Qt::LeftButton);
    EXPECT_TRUE(shownWhileBusy);
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(line->text(), "Processing please wait...");
    EXPECT_EQ(view.size(), opening);  // lines that come and go do not resize the window
}

}  // namespace
}  // namespace tavrine::ui
