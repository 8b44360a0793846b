#include <iostream>
#include <map>

#include "cli/Command.h"
#include "cli/GuiOptions.h"

int main(int argc, char** argv) {
    using namespace tavrine::cli;
    std::map<std::string, CommandRun> runs;
    auto parser = buildParser(runs);
    // "tavrine-bridge [--folder DIR]" is the desktop program, as "tavrine-bridge gui [--folder DIR]".
    GuiOptions topLevel;
    topLevel.declare(*parser);
    try {
        parser->parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return parser->exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return parser->exit(help);
    } catch (const CLI::ParseError& error) {
        std::cerr << "tavrine-bridge: " << error.what() << "\n\n";
        const auto chosen = parser->get_subcommands();
        std::cerr << (chosen.empty() ? parser->help() : chosen.front()->help());
        return kExitUsage;
    }
    try {
        for (const auto* chosen : parser->get_subcommands()) return runs.at(chosen->get_name())();
        return runGui(topLevel);
    } catch (const std::exception& e) {
        std::cerr << "tavrine-bridge: " << e.what() << "\n";
        return kExitRefused;
    }
}
