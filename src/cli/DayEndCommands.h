#pragma once
// What the day-end commands share: the program opened headless as a person opens it, one
// window opened from its menu entry and driven, and dates given as dd/mm/yyyy.
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/login/HeadlessLogin.h"
#include "catalogue/ProgramWindows.h"
#include "cli/HeadlessProgram.h"
#include "common/Dates.h"

namespace tavrine::cli {

// A typed day written as the windows list it ("8/12/2026" -> "08/12/2026"); empty stays empty.
inline CLI::Validator dayFirstDate() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const auto day = parseDayFirst(text);
            if (!day) return "must be a day as dd/mm/yyyy, not '" + text + "'";
            text = dayFirst(*day);
            return {};
        },
        "DD/MM/YYYY");
}

// Opens the window of `menuEntry` in a program logged in with `login`, and hands it to `act`;
// kExitRefused when the login, the start-up or `act` refused.
template <class Window>
int runInWindow(std::string_view command, const LoginOptions& login, const DialogOptions& answers,
                std::string_view menuEntry, const std::function<bool(Window&)>& act) {
    try {
        const app::WindowCatalogue windows = catalogue::programWindows();
        HeadlessProgram program(login, answers, windows);
        if (!program.openMainWindow()) return kExitRefused;
        auto window = program.openWindow(menuEntry);
        auto* typed = dynamic_cast<Window*>(window.get());
        if (!typed) return kExitRefused;
        return act(*typed) ? kExitOk : kExitRefused;
    } catch (const app::LoginError& e) {
        std::cerr << "tavrine-bridge " << command << ": " << e.what() << "\n";
        return kExitRefused;
    }
}

}  // namespace tavrine::cli
