/*
 * Watches every object's events, once the environment asks for it, to report the locale's date
 * format, each message box and the first real window, then ends the program. installIfAsked prints
 * the format and installs one filter parented to the application. eventFilter acts on Show events
 * only, and the seen_ flag makes it act on a single window.
 */
#include "cli/FirstWindowProbe.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <clocale>
#include <cstdlib>
#include <iostream>

#include "app/mainwin/ShortDateFormat.h"
#include "ui/ProgramEnd.h"
#include "ui/QtText.h"

namespace tavrine::cli {

void FirstWindowProbe::installIfAsked() {
    if (!std::getenv("TAVRINE_BRIDGE_FIRST_WINDOW")) return;
    const std::string format = app::systemShortDateFormat().shortDateFormat();
    // Passing null only queries the C library's current LC_TIME setting and changes nothing.
    const char* time = std::setlocale(LC_TIME, nullptr);
    std::cout << "short date format: " << format << (app::isDayMonthYear(format) ? "" : " (not day-month-year)")
              << ", C library LC_TIME " << (time ? time : "?") << "\n"
              << std::flush;
    // As a filter on the application it sees Show events of every widget; qApp as parent makes the
    // application own and delete it.
    qApp->installEventFilter(new FirstWindowProbe(qApp));
}

bool FirstWindowProbe::eventFilter(QObject* watched, QEvent* event) {
    // Returning false always lets the event go on to the widget, so the probe only watches; after
    // the first window everything passes untouched.
    if (seen_ || event->type() != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow()) return false;
    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
        std::cout << "message: " << ui::fromQ(box->windowTitle()) << ": " << ui::fromQ(box->text()) << "\n" << std::flush;
        // The box is closed on a later turn of the event loop so that its showing completes first;
        // the QPointer skips a box already destroyed by then.
        QTimer::singleShot(0, box, [box = QPointer<QMessageBox>(box)] {
            if (box) box->done(QMessageBox::Ok);
        });
        return false;
    }
    // Message boxes never set seen_, so only the first other top-level window ends the program.
    seen_ = true;
    std::cout << "window: " << ui::fromQ(widget->objectName()) << " \"" << ui::fromQ(widget->windowTitle()) << "\"\n"
              << std::flush;
    QTimer::singleShot(0, qApp, [] { ui::endProgram(); });
    return false;
}

}  // namespace tavrine::cli
