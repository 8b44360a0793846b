#pragma once
// What the payment-cycle commands share: the login and answer options, opening a window from its
// menu entry as a person does, and its progress label echoed on standard error.
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/login/HeadlessLogin.h"
#include "catalogue/ProgramWindows.h"
#include "cli/HeadlessProgram.h"
#include "cli/ProgressEcho.h"

namespace tavrine::cli {

struct CycleOptions {
    LoginOptions login;
    DialogOptions answers;
    void declare(CLI::App& command) {
        login.declare(command);
        answers.declare(command);
    }
};

// Runs `drive` on the window of `menuEntry` (cast to its class), logged in and past the main
// window's start-up, echoing its progress label (none: a window without one). `drive` returns the
// exit status. A refusal the window showed no message for is explained on standard error by
// `silentRefusal`.
template <class Window, class Drive>
int runCycleWindow(std::string_view command, const CycleOptions& options, std::string_view menuEntry,
                   const char* progressLabel, Drive drive,
                   std::string_view silentRefusal = "the window stopped without a message; nothing was done") {
    try {
        const app::WindowCatalogue windows = catalogue::programWindows();
        HeadlessProgram program(options.login, options.answers, windows);
        if (!program.openMainWindow()) return kExitRefused;
        const int shownBefore = program.dialogs().shown();
        auto opened = program.openWindow(menuEntry);
        auto* window = dynamic_cast<Window*>(opened.get());
        if (!window) return kExitRefused;
        if (progressLabel) echoProgress(*window, progressLabel);
        int status = kExitRefused;
        if constexpr (std::is_invocable_v<Drive, Window&, HeadlessProgram&>) status = drive(*window, program);
        else status = drive(*window);
        if (status != kExitOk && program.dialogs().shown() == shownBefore)
            std::cerr << "tavrine-bridge " << command << ": " << silentRefusal << "\n";
        return status;
    } catch (const app::LoginError& e) {
        std::cerr << "tavrine-bridge " << command << ": " << e.what() << "\n";
        return kExitRefused;
    }
}

}  // namespace tavrine::cli
