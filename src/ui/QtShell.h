#pragma once
// The desktop program's shell: keeps the main window and ends the program.
#include <memory>

#include "app/shell/Shell.h"

namespace tavrine::ui {

class MainWindowView;

class QtShell : public app::Shell {
public:
    QtShell();
    ~QtShell() override;
    void showMain(std::unique_ptr<forms::Form> window) override;
    void endProgram() override;
    bool ending() const override;

    forms::Form* mainForm() const { return main_.get(); }
    MainWindowView* mainView() const { return view_.get(); }

private:
    std::unique_ptr<forms::Form> main_;
    std::unique_ptr<MainWindowView> view_;  // watches main_, so it is destroyed first
};

}  // namespace tavrine::ui
