// Editing keys in the text boxes of a rendered window, on the offscreen platform.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "cycle/officemap/FrmMapped.h"
#include "support/ScriptedDialogs.h"
#include "ui/DemoSession.h"
#include "ui/FormPanel.h"
#include "ui/FormView.h"

namespace tavrine::ui {
namespace {

using forms::ControlKind;

class Typing : public ::testing::Test {
protected:
    Typing() : form("Typing", "Typing", dialogs) {
        form.add(forms::makeControl("Label6", ControlKind::Label, "SOL ID"));
        form.add(forms::makeControl("txtSol", ControlKind::TextBox));
        form.add(forms::makeControl("Label7", ControlKind::Label, "FTO Number"));
        auto& upper = form.add(forms::makeControl("txtFto", ControlKind::TextBox));
        upper.upperCase = true;
        upper.maxLength = 8;
        form.add(forms::makeControl("cmdExit", ControlKind::Button, "Exit"));
        view = std::make_unique<FormView>(form);
        view->show();
        view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    QLineEdit* box(const char* name) {
        auto* edit = view->findChild<QLineEdit*>(QString::fromLatin1(name));
        edit->setFocus();
        return edit;
    }

    testsupport::ScriptedDialogs dialogs;
    forms::Form form;
    std::unique_ptr<FormView> view;
};

// One keystroke or a run of typed text.
struct Step {
    QString text;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
Step keys(const char* text) { return {QString::fromLatin1(text)}; }
Step key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {{}, k, m}; }

struct EditingCase {
    const char* what;
    const char* box;
    QString clipboard;
    std::vector<Step> steps;
    std::string expected;
    int cursor;
};

TEST_F(Typing, EveryEditingKeyActsWhereTheCursorIs) {
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const std::vector<EditingCase> cases = {
        {"insert at Home", "txtSol", {}, {keys("4620010"), key(Qt::Key_Home), keys("5")}, "54620010", 1},
        {"insert after arrows, upper-cased", "txtFto", {}, {keys("abcd"), key(Qt::Key_Left), key(Qt::Key_Left), keys("x")},
         "ABXCD", 3},
        {"End after Home", "txtSol", {}, {keys("12"), key(Qt::Key_Home), key(Qt::Key_End), keys("3")}, "123", 3},
        {"Backspace and Delete", "txtSol", {},
         {keys("12345"), key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Backspace), key(Qt::Key_Delete)}, "125", 2},
        {"Ctrl+A then typing replaces all", "txtFto", {}, {keys("abc"), key(Qt::Key_A, ctrl), keys("z")}, "Z", 1},
        {"a selection is replaced", "txtFto", {},
         {keys("abcd"), key(Qt::Key_Home), key(Qt::Key_Right, Qt::ShiftModifier), key(Qt::Key_Right, Qt::ShiftModifier), keys("q")},
         "QCD", 1},
        {"paste upper-cased at the cursor and cut to the length", "txtFto", QStringLiteral("hello world"),
         {keys("ab"), key(Qt::Key_Home), key(Qt::Key_V, ctrl)}, "HELLO AB", 6},
        {"typing stops at the length", "txtFto", {}, {keys("abcdefghij")}, "ABCDEFGH", 8},
        {"Ctrl+X cuts the selection", "txtSol", {}, {keys("123"), key(Qt::Key_A, ctrl), key(Qt::Key_X, ctrl)}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form[c.box].text.clear();
        form.refresh();
        QApplication::clipboard()->setText(c.clipboard);
        QLineEdit* edit = box(c.box);
        for (const auto& step : c.steps) {
            if (step.text.isEmpty()) QTest::keyClick(edit, step.key, step.modifiers);
            else QTest::keyClicks(edit, step.text);
        }
        EXPECT_EQ(form[c.box].text, c.expected);
        EXPECT_EQ(edit->text().toStdString(), c.expected);
        EXPECT_EQ(edit->cursorPosition(), c.cursor);
    }
}

TEST_F(Typing, CopyAndCutFillTheClipboard) {
    QLineEdit* sol = box("txtSol");
    QTest::keyClicks(sol, "4620010");
    QTest::keyClick(sol, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(sol, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "4620010");
    EXPECT_EQ(form["txtSol"].text, "4620010");
    QTest::keyClick(sol, Qt::Key_Home);
    QTest::keyClick(sol, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(sol, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "4");
    EXPECT_EQ(form["txtSol"].text, "620010");
}

// The office mapping window over a demo world: the SOL ID goes in as the operator typed it.
TEST(OfficeMappingTyping, HomeThenADigitPutsItFirst) {
    uitest::DemoSession world;
    forms::Form mainWindow("LodgeMain", "", world.dialogs);
    cycle::FrmMapped window(world.session, world.dialogs, mainWindow);
    FormView view(window);
    view.show();
    view.panel()->forward([&] { window.load(); });
    ASSERT_FALSE(window.closed());
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    auto* office = view.findChild<QComboBox*>(cycle::officemap::ctl::kOffice);
    const int head = office->findText(QString::fromStdString(world.demo.offices.front().name), Qt::MatchContains);
    ASSERT_GE(head, 0);
    office->setFocus();
    view.panel()->forward([&] { window.select(cycle::officemap::ctl::kOffice, head); });
    QTest::keyClick(office, Qt::Key_Return);  // the head office is mapped first
    auto* sol = view.findChild<QLineEdit*>(cycle::officemap::ctl::kSolId);
    ASSERT_TRUE(sol->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), sol);
    QTest::keyClicks(sol, "4620010");
    QTest::keyClick(sol, Qt::Key_Home);
    QTest::keyClicks(sol, "5");
    EXPECT_EQ(window[cycle::officemap::ctl::kSolId].text, "54620010");
    EXPECT_EQ(sol->text(), "54620010");
}

}  // namespace
}  // namespace tavrine::ui
