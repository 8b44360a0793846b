// The real login window of a demo world, driven by keys on the offscreen platform.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/mainwin/LodgeMain.h"
#include "app/shell/Connect.h"
#include "app/login/Loginfrm.h"
#include "app/settings/ServerProvisioning.h"
#include "app/shell/Session.h"
#include "app/mainwin/ShortDateFormat.h"
#include "sibling/DemoWorld.h"
#include "support/TempFolder.h"
#include "ui/FormView.h"
#include "ui/MainWindowView.h"
#include "ui/Modal.h"
#include "ui/ProgramEnd.h"
#include "ui/QtDialogs.h"
#include "ui/QtShell.h"
#include "ui/QtText.h"

namespace tavrine::ui {
namespace {

class DesktopLogin : public ::testing::Test {
protected:
    DesktopLogin() {
        sibling::DemoOptions options;
        options.folder = folder.path();
        options.lines = 20;
        demo = sibling::buildDemoWorld(options);
        app::installShortDateFormat(std::make_shared<app::FixedShortDateFormat>("dd/MM/yyyy"));
        session.programFolder = folder.path();
        provisionWorkDatabase();
        resetProgramEnd();
    }
    ~DesktopLogin() override { app::installShortDateFormat(nullptr); }

    // The work tables that the settings window's Save would create, so that the main window
    // starts without asking for the settings again.
    void provisionWorkDatabase() {
        app::Session setup;
        setup.programFolder = folder.path();
        setup.serverName = demo.serverName;
        setup.sharedPassword = setup.adminPassword = demo.saPassword;
        app::ConnectMaster(setup);
        auto provisioning = app::databaseProvisioning();
        provisioning.provisionLogins(setup);
        provisioning.upgradeSchema(setup.db());
    }

    // Types the name and the password into the login window and presses Enter after each; a
    // window still open afterwards is closed with its CLOSE button so that the test never hangs.
    void typeLogin(const std::string& password) {
        uitest::whenWindow("Loginfrm", [this, password](QDialog* window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            typeInto(window, password);
            if (!window->isVisible()) return;
            closeAfterFailure = true;
            QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
        });
    }
    void typeInto(QDialog* window, const std::string& password) {
        auto* name = window->findChild<QComboBox*>("uc1");
        auto* secret = window->findChild<QLineEdit*>("uc2");
        auto* ok = window->findChild<QPushButton*>("Command1");
        ASSERT_TRUE(name && secret && ok);
        seenUsers = name->count();
        name->setFocus();
        QTest::keyClicks(name, toQ(demo.person));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_FALSE(name->isEnabled());  // the name is fixed once entered
        ASSERT_EQ(QApplication::focusWidget(), secret);
        QTest::keyClicks(secret, toQ(password));
        shownPassword = secret->displayText();
        QTest::keyClick(secret, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Return);
    }

    testsupport::TempFolder folder{"tavrine-login"};
    sibling::DemoSummary demo;
    app::Session session;
    QtDialogs dialogs;
    QtShell shell;
    int seenUsers = 0;
    QString shownPassword;
    bool closeAfterFailure = false;
};

TEST_F(DesktopLogin, APersonLogsInWithTheKeyboardAndTheMainWindowOpens) {
    uitest::BoxAnswerer boxes;
    // The start-up messages and reports never show over the login window.
    bool loginBehind = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() == "Loginfrm") return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Loginfrm" && w->isVisible()) loginBehind = true;
    });
    watch.start();
    app::Loginfrm login(session, dialogs, shell);
    typeLogin(demo.password);
    FormView::run(login);

    EXPECT_GT(seenUsers, 0);
    EXPECT_EQ(shownPassword, QString(static_cast<qsizetype>(std::min<std::size_t>(demo.password.size(), 8)), '*'));
    EXPECT_TRUE(login.closed());
    EXPECT_EQ(session.currentUser, demo.person);
    ASSERT_NE(shell.mainView(), nullptr);
    for (const auto& box : boxes.seen)
        EXPECT_NE(box.icon, QMessageBox::Critical) << box.title.toStdString() << ": " << box.text.toStdString();
    EXPECT_EQ(shell.mainView()->windowTitle().toStdString().rfind(app::kMainWindowCaption, 0), 0u)
        << shell.mainView()->windowTitle().toStdString();
    EXPECT_TRUE(shell.mainView()->isVisible());
    EXPECT_FALSE(loginBehind);
}

TEST_F(DesktopLogin, AWrongPasswordKeepsTheWindowOpenWithTheMessage) {
    uitest::BoxAnswerer boxes;
    app::Loginfrm login(session, dialogs, shell);
    typeLogin("wrong-pw");
    FormView::run(login);
    ASSERT_FALSE(boxes.seen.empty());
    EXPECT_EQ(boxes.seen[0].text, "Invalid/Wrong Password Please Try Again...");
    EXPECT_EQ(boxes.seen[0].title, "Pass Error");
    EXPECT_TRUE(closeAfterFailure);
    EXPECT_EQ(shell.mainView(), nullptr);
}

}  // namespace
}  // namespace tavrine::ui
