#include "ui/FormView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ui/FormPanel.h"
#include "ui/ProgramEnd.h"
#include "ui/QtText.h"

namespace tavrine::ui {

const forms::Control* exitButton(const forms::Form& form) {
    for (const auto& c : form.controls())
        if (c->kind == forms::ControlKind::Button && c->leavesWindow && form.usable(*c)) return c.get();
    return nullptr;
}

int titleWidth(const QString& title) {
    // Title bars draw in a bold font and keep room for the icon and the window buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 160;
}

FormView::FormView(forms::Form& form, QWidget* parent) : QDialog(parent), form_(form) {
    setObjectName(toQ(form.name()));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    panel_ = new FormPanel(form, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    titleStrut_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addItem(titleStrut_);
    connect(panel_, &FormPanel::formChanged, this, &FormView::followModel);
    followModel();
}

void FormView::run(forms::Form& form, QWidget* parent) {
    if (programEnding()) return;
    FormView view(form, parent);
    view.panel()->forward([&] { form.load(); });
    if (form.closed() || programEnding()) return;
    view.exec();
}

void FormView::followModel() {
    if (windowTitle() != toQ(form_.caption)) {
        setWindowTitle(toQ(form_.caption));
        // A strut in the layout, not a minimum of the window or panel: a minimum set on either
        // would replace the one their layout works out from the controls.
        titleStrut_->changeSize(std::max(360, titleWidth(windowTitle())), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        layout()->invalidate();
    }
    if ((form_.closed() || programEnding()) && isVisible()) done(QDialog::Accepted);
}

// The window's close box does what the window's own Exit does; a window without a usable one
// closes with its unload handler. When Exit kept the window open (a question answered No), so
// does the close box.
void FormView::closeEvent(QCloseEvent* event) {
    if (!form_.closed() && !programEnding()) {
        if (const forms::Control* exit = exitButton(form_)) {
            const std::string name = exit->name;
            panel_->forward([&] { form_.click(name); });
            if (!form_.closed() && !programEnding()) {
                event->ignore();
                return;
            }
        } else {
            panel_->forward([&] { form_.close(); });
        }
    }
    event->accept();
    done(QDialog::Rejected);
}

// Escape does not close these windows, and Enter never reaches a default button.
void FormView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tavrine::ui
