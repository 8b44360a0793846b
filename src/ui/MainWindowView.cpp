#include "ui/MainWindowView.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>

#include "ui/FormPanel.h"
#include "ui/FormView.h"
#include "ui/ProgramEnd.h"
#include "ui/QtText.h"

namespace tavrine::ui {

MainWindowView::MainWindowView(forms::Form& form, QWidget* parent) : QMainWindow(parent), form_(form) {
    setObjectName(toQ(form.name()));
    panel_ = new FormPanel(form, this);
    setCentralWidget(panel_);
    for (const auto& item : form.menus) addEntry(nullptr, item);
    connect(panel_, &FormPanel::formChanged, this, &MainWindowView::followModel);
    resize(900, 600);
    followModel();
}

void MainWindowView::addEntry(QMenu* menu, const forms::MenuItem& item) {
    if (item.caption == "-") {
        if (menu) menu->addSeparator();
        return;
    }
    QAction* action = nullptr;
    if (!item.entries.empty()) {
        QMenu* sub = menu ? menu->addMenu(toQ(item.caption)) : menuBar()->addMenu(toQ(item.caption));
        sub->setObjectName(toQ(item.name));
        build(sub, item.entries);
        action = sub->menuAction();
    } else {
        action = menu ? menu->addAction(toQ(item.caption)) : menuBar()->addAction(toQ(item.caption));
        const std::string name = item.name;
        connect(action, &QAction::triggered, this, [this, name] { panel_->forward([&] { form_.clickMenu(name); }); });
    }
    action->setObjectName(toQ(item.name));
    actions_[item.name] = action;
}

void MainWindowView::build(QMenu* menu, const std::vector<forms::MenuItem>& items) {
    for (const auto& item : items) addEntry(menu, item);
}

QAction* MainWindowView::action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindowView::followMenus(const std::vector<forms::MenuItem>& items) {
    for (const auto& item : items) {
        if (QAction* a = action(item.name)) {
            a->setText(toQ(item.caption));
            a->setEnabled(item.enabled);
            a->setVisible(item.visible);
        }
        followMenus(item.entries);
    }
}

void MainWindowView::followModel() {
    if (windowTitle() != toQ(form_.caption)) {
        setWindowTitle(toQ(form_.caption));
        if (width() < titleWidth(windowTitle())) resize(titleWidth(windowTitle()), height());
    }
    followMenus(form_.menus);
    if ((form_.closed() || programEnding()) && isVisible()) close();
}

void MainWindowView::closeEvent(QCloseEvent* event) {
    if (!form_.closed() && !programEnding()) panel_->forward([&] { form_.close(); });
    event->accept();
}

void MainWindowView::run(forms::Form& form) {
    if (programEnding()) return;
    MainWindowView view(form);
    view.show();
    view.panel()->forward([&] { form.load(); });
    if (form.closed() || programEnding()) return;
    QEventLoop loop;
    connect(view.panel(), &FormPanel::formChanged, &loop, [&] {
        if (form.closed()) loop.quit();
    });
    connect(&view, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace tavrine::ui
