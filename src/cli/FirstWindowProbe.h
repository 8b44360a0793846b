#pragma once
// A check of the desktop program that needs no one at the screen: with the environment variable
// TAVRINE_BRIDGE_FIRST_WINDOW set, the program prints the locale's short date format, prints and
// acknowledges each message box, and ends once the first window is shown, printing its name and
// caption ("window: ServerDet ..."). The package test starts the menu entry's command so.
#include <QObject>

namespace tavrine::cli {

class FirstWindowProbe : public QObject {
public:
    using QObject::QObject;
    // Installs the probe on the running application when the variable is set.
    static void installIfAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool seen_ = false;
};

}  // namespace tavrine::cli
