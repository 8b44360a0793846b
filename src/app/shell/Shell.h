#pragma once
// What a window asks of the program around it beyond its dialogs (modal windows open through
// forms::Dialogs::showWindow): showing the main window and ending the program. The desktop
// program, the command line and the tests each provide one.
#include <memory>

#include "forms/Form.h"

namespace tavrine::app {

class Shell {
public:
    virtual ~Shell() = default;
    // Shows `window` as the program's main window and returns at once; the shell keeps it.
    virtual void showMain(std::unique_ptr<forms::Form> window) = 0;
    // Ends the whole program: every open window closes. A handler that calls this returns at once.
    virtual void endProgram() = 0;
    virtual bool ending() const = 0;
};

}  // namespace tavrine::app
