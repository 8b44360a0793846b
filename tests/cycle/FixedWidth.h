#pragma once
// Expected report and upload lines, built in the tests from the layouts themselves.
#include <string>

namespace tavrine::cycle {

// The text followed by blanks up to `width` (a longer text unchanged).
inline std::string padRight(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}
// Blanks followed by the text, `width` characters in all (a longer text unchanged).
inline std::string padLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
inline std::string trimmedText(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// A TTUM record: columns 1-16 account, 17-19 "INR", 20-27 SOL ID, 28 flag, 29-45 amount,
// 46-75 narration, 911 blanks, then CR LF.
inline std::string ttumLine(const std::string& account, const std::string& solId, char flag, const std::string& amount,
                            const std::string& narration) {
    return padRight(account, 16) + "INR" + padRight(solId, 8) + flag + padLeft(amount, 17) + padRight(narration, 30) +
           std::string(911, ' ') + "\r\n";
}

}  // namespace tavrine::cycle
