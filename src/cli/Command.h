#pragma once
// The program's commands. Each command file registers one: its name, its one-line summary and
// a function that declares the command's options on its CLI11 subcommand and returns what runs
// it once the command line has been parsed. main() builds the parser from these declarations,
// so --help, the usage errors and the manual page all come from the same place.
#include <CLI/CLI.hpp>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavrine::cli {

// Exit statuses of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;  // the window refused, a login failed or an error was shown
inline constexpr int kExitUsage = 2;    // an unknown command or option, a missing or bad value

using CommandRun = std::function<int()>;

struct Command {
    std::string name;
    std::string summary;
    std::function<CommandRun(CLI::App& command)> declare;
};

std::vector<Command>& commands();

// Refuses a value that is not a whole number of at least `least`.
inline CLI::Validator wholeNumber(unsigned long long least) {
    return CLI::Validator(
        [least](std::string& text) -> std::string {
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            if (!digits || text.size() > 18 || std::stoull(text) < least)
                return "must be a whole number of at least " + std::to_string(least) + ", not '" + text + "'";
            return {};
        },
        "NUMBER");
}

// A command whose options are one struct with `void declare(CLI::App&)`, run by `run`.
template <class Options>
Command optionsCommand(std::string name, std::string summary, int (*run)(const Options&)) {
    return {std::move(name), std::move(summary), [run](CLI::App& command) -> CommandRun {
                auto options = std::make_shared<Options>();
                options->declare(command);
                return [options, run] { return run(*options); };
            }};
}

struct RegisterCommand {
    explicit RegisterCommand(Command c) { commands().push_back(std::move(c)); }
};

// The whole parser: every registered command as a subcommand, and the desktop program's
// options at the top (running it without a command starts the desktop program). `runs` gets
// one runner per command name.
std::unique_ptr<CLI::App> buildParser(std::map<std::string, CommandRun>& runs);

}  // namespace tavrine::cli
