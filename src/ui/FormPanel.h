#pragma once
// The controls of one form model as Qt widgets. Every widget's objectName is its control's name.
// What the person does goes into the model as a Form operation; after every operation (and
// whenever a handler asks for it) the widgets are brought back in line with the model.
// No window logic lives here.
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/Form.h"

class QGridLayout;
class QLabel;
class QTreeWidget;

namespace tavrine::ui {

class FormPanel : public QWidget {
    Q_OBJECT
public:
    explicit FormPanel(forms::Form& form, QWidget* parent = nullptr);
    ~FormPanel() override;

    // Shown while the window is busy and has no "please wait" line of its own.
    static constexpr const char* kBusyText = "Processing please wait...";

    forms::Form& form() { return form_; }
    QWidget* widgetFor(const std::string& name) const;

    // Runs a model operation; an error that escapes the window's handlers becomes a message box.
    void forward(const std::function<void()>& operation);
    void refresh();

signals:
    void formChanged();  // after the widgets were refreshed: caption, closing, menus

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* create(const forms::Control& control);
    void connectEvents(const forms::Control& control, QWidget* widget);
    void layOut(QGridLayout* grid, const std::string& parent);
    void refreshControl(const forms::Control& control, QWidget* widget);
    void refreshList(const forms::Control& control, QTreeWidget* tree);
    void refreshBusy();
    void watch(QObject* object, const std::string& name);

    forms::Form& form_;
    int observer_ = 0;
    std::map<std::string, QWidget*> widgets_;
    std::map<QObject*, std::string> watched_;
    std::map<std::string, std::vector<forms::ListRow>> shownRows_;
    bool refreshing_ = false;
    int forwarding_ = 0;
    bool busyShown_ = false;
    QLabel* busyLine_ = nullptr;
};

}  // namespace tavrine::ui
