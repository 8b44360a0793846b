/*
 * Builds text for a person to paste into a shell: words quoted only when needed, and the command
 * that runs this program.
 */
#include "cli/ShellWords.h"

#include <system_error>

namespace tavrine::cli {

std::string shellWord(const std::string& text) {
    const bool safe = !text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                              "0123456789_-./,:=+%") == std::string::npos;
    if (safe) return text;
    std::string quoted = "'";
    // Each single quote closes the quotes, adds an escaped quote and reopens them: "it's" becomes
    // 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string thisProgram() {
    std::error_code failed;
    // /proc/self/exe names the running binary on Linux; when it cannot be read, the plain program
    // name is used.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return "tavrine-bridge";
    if (self == "/usr/bin/tavrine-bridge") return "tavrine-bridge";
    return self.string();
}

}  // namespace tavrine::cli
