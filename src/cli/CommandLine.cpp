#include <algorithm>
#include <iostream>
#include <map>

#include "cli/Command.h"

namespace tavrine::cli {

std::vector<Command>& commands() {
    static std::vector<Command> all;
    return all;
}

std::unique_ptr<CLI::App> buildParser(std::map<std::string, CommandRun>& runs) {
    auto app = std::make_unique<CLI::App>(
        "Tavrine Bridge Tool: turns wage-payment orders into bank upload files.\n"
        "Without a command the desktop program starts at its login window.",
        "tavrine-bridge");
    app->set_version_flag("--version", std::string("tavrine-bridge ") + TAVRINE_VERSION);
    app->require_subcommand(0, 1);
    app->fallthrough(false);
    auto sorted = commands();
    std::sort(sorted.begin(), sorted.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
    for (const auto& command : sorted) {
        CLI::App* sub = app->add_subcommand(command.name, command.summary);
        runs[command.name] = command.declare(*sub);
    }
    return app;
}

}  // namespace tavrine::cli
