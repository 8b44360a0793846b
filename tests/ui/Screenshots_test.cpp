// Every window of the program drawn offscreen at its opening size, over a small demo world, and
// written as a PNG to the test output folder so that a reviewer can look at all of them at once.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include <fstream>

#include "app/login/Loginfrm.h"
#include "app/mainwin/LodgeMain.h"
#include "app/settings/ServerDet.h"
#include "catalogue/ProgramWindows.h"
#include "reports/engine/ReportViewer.h"
#include "ui/DemoSession.h"
#include "ui/FormPanel.h"
#include "ui/FormView.h"
#include "ui/MainWindowView.h"
#include "ui/QtText.h"

namespace tavrine::ui {
namespace {

QString outputFolder() {
    const QByteArray chosen = qgetenv("TAVRINE_SCREENSHOTS");
    return chosen.isEmpty() ? QStringLiteral(TAVRINE_SCREENSHOT_DIR) : QString::fromLocal8Bit(chosen);
}

// The offscreen platform draws no window frame: a plain title bar above the window's inside shows
// how much room the title has.
QImage withTitleBar(const QPixmap& inside, const QString& title) {
    constexpr int kBar = 26;
    QImage image(inside.width(), inside.height() + kBar, QImage::Format_RGB32);
    image.fill(QColor(0x3c, 0x3f, 0x46));
    QPainter painter(&image);
    QFont bold = QApplication::font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    painter.drawText(QRect(8, 0, inside.width() - 16, kBar), Qt::AlignVCenter | Qt::AlignLeft, title);
    painter.drawText(QRect(0, 0, inside.width() - 10, kBar), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("\u2715"));
    painter.drawPixmap(0, kBar, inside);
    return image;
}

class Screenshots : public ::testing::Test, protected uitest::DemoSession {
protected:
    Screenshots() { QDir().mkpath(outputFolder()); }

    // Loads the window, shows it at its opening size and writes what it shows.
    void shoot(forms::Form& form, const QString& file, bool mainWindow = false) {
        SCOPED_TRACE(file.toStdString());
        std::unique_ptr<QWidget> view;
        FormPanel* panel = nullptr;
        if (mainWindow) {
            auto* main = new MainWindowView(form);
            panel = main->panel();
            view.reset(main);
        } else {
            auto* dialog = new FormView(form);
            panel = dialog->panel();
            view.reset(dialog);
        }
        view->show();
        panel->forward([&] { form.load(); });
        if (!view->isVisible()) view->show();  // a window that closed itself while loading is still drawn
        QApplication::processEvents();
        const QPixmap inside = view->grab();
        ASSERT_FALSE(inside.isNull());
        EXPECT_GE(inside.width(), titleWidth(view->windowTitle()) - 1) << "the title is cut";
        const QImage image = withTitleBar(inside, view->windowTitle());
        const QString path = QDir(outputFolder()).filePath(file + QStringLiteral(".png"));
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        view->hide();
    }
};

TEST_F(Screenshots, EveryWindowAtItsOpeningSize) {
    {
        app::Session fresh;
        fresh.programFolder = folder.path();
        app::Loginfrm login(fresh, dialogs, shell);
        shoot(login, QStringLiteral("Loginfrm"));
    }
    {
        app::ServerDet settings(session, dialogs, shell);
        shoot(settings, QStringLiteral("ServerDet"));
    }
    const app::WindowCatalogue windows = catalogue::programWindows();
    app::LodgeMain main(session, dialogs, shell, app::databaseProvisioning(), app::systemShortDateFormat(), windows);
    shoot(main, QStringLiteral("LodgeMain"), true);
    for (const char* name : {"FrmMapped", "Frmzalkolva", "FrmWrongcode", "FrmCorrectAcNo", "FrmGenerate", "FrmReGenerate",
                             "FrmUpdate", "FrmTransactionID", "FrmFTOStatusF", "FrmFTOStatus", "FrmPFMSStatus",
                             "e_FrmPFMSStatus", "Frmrecdrpt", "FrmProcessed", "FrmUnProcessed", "FrmPending",
                             "FrmTransaction_day", "FrmTransaction_per", "Frm_sum_TTUM", "FrmLedger"}) {
        const app::WindowFactory* factory = windows.find(name);
        ASSERT_NE(factory, nullptr) << name;
        auto window = (*factory)({session, dialogs, shell, main});
        shoot(*window, QString::fromLatin1(name));
    }
    const auto report = folder / "ftostatus.txt";
    std::ofstream(report, std::ios::binary) << " Office Name :  - \r\n\r\nFTO Status Report 02/01/2026\r\n"
                                            << std::string(120, '-') << "\r\n FTO Number" << std::string(40, ' ')
                                            << "Amount\r\n" << std::string(120, '-') << "\r\n";
    reports::ReportViewer viewer(report, folder.path(), dialogs);
    shoot(viewer, QStringLiteral("imtview"));
}

}  // namespace
}  // namespace tavrine::ui
