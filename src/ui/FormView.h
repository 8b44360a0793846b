#pragma once
// A form model shown as a modal dialog window.
#include <QDialog>

class QSpacerItem;

#include "forms/Form.h"

namespace tavrine::ui {

class FormPanel;

// The window's usable button that leaves it (Exit, Close, Back); nullptr when it has none.
const forms::Control* exitButton(const forms::Form& form);

// The width a window needs for its whole title to show in the title bar.
int titleWidth(const QString& title);

class FormView : public QDialog {
    Q_OBJECT
public:
    explicit FormView(forms::Form& form, QWidget* parent = nullptr);

    FormPanel* panel() const { return panel_; }

    // Loads the window and, unless it closed itself (or ended the program) while loading, shows
    // it modally until it closes.
    static void run(forms::Form& form, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followModel();

    forms::Form& form_;
    FormPanel* panel_;
    QSpacerItem* titleStrut_ = nullptr;  // keeps the window as wide as its title
};

}  // namespace tavrine::ui
