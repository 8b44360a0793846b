#pragma once
// A window's progress label echoed on standard error as it changes. The extraction window's label
// shows the message serial of each FTO whose accounts it looks up; those serials are not echoed,
// one line says what the window is doing instead.
#include <cctype>
#include <iostream>
#include <memory>
#include <string>

#include "forms/Form.h"

namespace tavrine::cli {

// "8-4-4-4-12" hexadecimal digits: an FTO's message serial.
inline bool isMessageSerial(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

inline void echoProgress(forms::Form& window, const char* label, const std::string& indent = "") {
    auto shown = std::make_shared<std::string>();
    auto serialsSeen = std::make_shared<bool>(false);
    window.observe([&window, label, indent, shown, serialsSeen] {
        const std::string now = window.control(label).caption;
        if (now.empty() || now == *shown) {
            *shown = now;
            return;
        }
        *shown = now;
        if (!isMessageSerial(now)) {
            std::cerr << indent << now << "\n";
        } else if (!*serialsSeen) {
            *serialsSeen = true;
            std::cerr << indent << "looking up the accounts of each FTO...\n";
        }
    });
}

}  // namespace tavrine::cli
