#include "ui/QtDialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "app/shell/Titles.h"
#include "forms/Form.h"
#include "reports/engine/ReportViewer.h"
#include "ui/FormView.h"
#include "ui/MainWindowView.h"
#include "ui/ProgramEnd.h"
#include "ui/QtText.h"

namespace tavrine::ui {

namespace {

QMessageBox::Icon qtIcon(forms::Icon icon) {
    switch (icon) {
        case forms::Icon::None: return QMessageBox::NoIcon;
        case forms::Icon::Information: return QMessageBox::Information;
        case forms::Icon::Critical:
        case forms::Icon::Stop: return QMessageBox::Critical;
        case forms::Icon::Question: return QMessageBox::Question;
        case forms::Icon::Exclamation: return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// Message boxes show the normal pointer even while the window behind them is busy.
struct NormalPointer {
    bool busy = QApplication::overrideCursor() != nullptr;
    NormalPointer() {
        if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer() {
        if (busy) QApplication::restoreOverrideCursor();
    }
};

// The window a message belongs to: the active one, else the topmost visible window.
QWidget* ownerWindow() {
    if (QWidget* active = QApplication::activeModalWidget()) return active;
    if (QWidget* active = QApplication::activeWindow()) return active;
    const auto windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->isVisible() && (*it)->isWindow()) return *it;
    return nullptr;
}

// Untitled messages carry the program's name.
QString titleOf(const std::string& title) { return toQ(title.empty() ? app::kApplicationTitle : title); }

// Shows the box modally, centred on the window that shows it; afterwards the window behind is
// drawn again at once, also when a long piece of work follows the answer.
int runCentred(QMessageBox& box, bool busy) {
    QWidget* owner = box.parentWidget();
    box.show();
    if (owner) {
        const QRect frame = owner->window()->frameGeometry();
        box.move(frame.center() - QPoint(box.frameGeometry().width() / 2, box.frameGeometry().height() / 2));
    }
    const int answer = box.exec();
    if (owner && owner->isVisible()) {
        owner->window()->repaint();
        if (busy) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return answer;
}

}  // namespace

QString qtFileFilter(const std::string& filter) {
    const QStringList parts = toQ(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    if (filters.isEmpty() && !filter.empty()) filters << toQ(filter);
    return filters.join(QStringLiteral(";;"));
}

void QtDialogs::message(const std::string& text, const std::string& title, forms::Icon icon) {
    if (programEnding()) return;
    NormalPointer pointer;
    QMessageBox box(qtIcon(icon), titleOf(title), toQ(text), QMessageBox::Ok, ownerWindow());
    box.setObjectName(QStringLiteral("message"));
    runCentred(box, pointer.busy);
}

forms::Answer QtDialogs::ask(const std::string& text, const std::string& title) {
    if (programEnding()) return forms::Answer::No;
    NormalPointer pointer;
    QMessageBox box(QMessageBox::Question, titleOf(title), toQ(text), QMessageBox::Yes | QMessageBox::No,
                    ownerWindow());
    box.setObjectName(QStringLiteral("question"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return runCentred(box, pointer.busy) == QMessageBox::Yes ? forms::Answer::Yes : forms::Answer::No;
}

std::optional<std::filesystem::path> QtDialogs::pickFile(const std::string& filter) {
    if (programEnding()) return std::nullopt;
    NormalPointer pointer;
    QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Open"),
                                                toQ(programFolder.string()), qtFileFilter(filter));
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(fromQ(file));
}

void QtDialogs::showReport(const std::filesystem::path& report) {
    if (programEnding()) return;
    reports::showReportViewer(report, programFolder, *this);
}

void QtDialogs::showWindow(forms::Form& window) {
    if (!window.menus.empty()) MainWindowView::run(window);
    else FormView::run(window, QApplication::activeWindow());
}

}  // namespace tavrine::ui
