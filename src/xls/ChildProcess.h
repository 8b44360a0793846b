#pragma once
// Running untrusted parsing in a child process, so that a crash or a hang in it cannot take
// the program down.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace tavrine::xls {

// Runs `work` in a forked child and returns the bytes it produced. Returns nothing when the
// child crashed, threw, or ran longer than `timeout` (it is then killed). Throws
// std::system_error when the child cannot be started.
std::optional<std::string> runInChildProcess(const std::function<std::string()>& work, std::chrono::milliseconds timeout);

}  // namespace tavrine::xls
