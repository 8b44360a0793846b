// Leaving a window: Exit and the close box work whatever the fields hold.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/ScriptedDialogs.h"
#include "ui/FormView.h"
#include "ui/Modal.h"
#include "ui/QtDialogs.h"

namespace tavrine::ui {
namespace {

using forms::ControlKind;

// A number box whose check refuses every number and keeps the focus, as a lookup does.
struct CheckedWindow {
    explicit CheckedWindow(forms::Dialogs& dialogs) : form("FrmChecked", "Reject Transactions", dialogs) {
        form.add(forms::makeControl("Label1", ControlKind::Label, "Rejected Tavrine Number"));
        auto& number = form.add(forms::makeControl("TxtNumber", ControlKind::TextBox));
        number.onFocusOut = [this] {
            ++checks;
            form.dialogs().info("Tavrine Number doesn't Exists...", "Message");
            form.setFocus("TxtNumber");
        };
        form.add(forms::makeControl("CmdOK", ControlKind::Button, "OK"));
        form.add(forms::makeControl("CmdExit", ControlKind::Button, "Exit")).onClick = [this] {
            ++exits;
            form.close();
        };
    }
    forms::Form form;
    int checks = 0;
    int exits = 0;
};

TEST(Leaving, ExitWithAFailingFieldClosesTheWindowWithoutItsCheck) {
    QtDialogs dialogs;
    CheckedWindow window(dialogs);
    uitest::BoxAnswerer boxes;
    QTimer::singleShot(0, [] {
        auto* view = QApplication::activeModalWidget();
        auto* number = view->findChild<QLineEdit*>("TxtNumber");
        number->setFocus();
        QTest::keyClicks(number, "9999999999");
        QTest::mouseClick(view->findChild<QPushButton*>("CmdExit"), Qt::LeftButton);
    });
    FormView::run(window.form);
    EXPECT_TRUE(window.form.closed());
    EXPECT_EQ(window.exits, 1);
    EXPECT_EQ(window.checks, 0);
    EXPECT_TRUE(boxes.seen.empty());
}

TEST(Leaving, TheCloseBoxDoesWhatExitDoes) {
    testsupport::ScriptedDialogs dialogs;
    CheckedWindow window(dialogs);
    bool stay = true;
    window.form["CmdExit"].onClick = [&] {
        ++window.exits;
        if (!stay) window.form.close();
    };
    FormView view(window.form);
    view.show();
    view.close();  // Exit kept the window open: so does the close box
    EXPECT_EQ(window.exits, 1);
    EXPECT_FALSE(window.form.closed());
    EXPECT_TRUE(view.isVisible());
    stay = false;
    view.close();
    EXPECT_EQ(window.exits, 2);
    EXPECT_TRUE(window.form.closed());
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(window.checks, 0);
}

}  // namespace
}  // namespace tavrine::ui
