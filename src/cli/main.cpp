#include <iostream>
#include <map>

#include "cli/Command.h"
#include "cli/GuiOptions.h"
#include "sql/embedded/EmbeddedServer.h"

namespace {

using namespace tavrine::cli;

// The parser of the whole command line, with the desktop program's options at the top:
// "tavrine-bridge [--folder DIR]" is the desktop program, as "tavrine-bridge gui [--folder DIR]".
struct Parser {
    std::map<std::string, CommandRun> runs;
    std::unique_ptr<CLI::App> app = buildParser(runs);
    GuiOptions topLevel;
    Parser() { topLevel.declare(*app); }
};

void dropRequirements(CLI::App& command) {
    for (CLI::Option* option : command.get_options([](const CLI::Option*) { return true; })) option->required(false);
    for (CLI::App* sub : command.get_subcommands([](const CLI::App*) { return true; })) dropRequirements(*sub);
}

// The mistake, then the usage of the command it was made in (the help of a parser delegates to
// the subcommands it chose).
int usageError(const std::string& what, const CLI::App& parsed) {
    std::cerr << "tavrine-bridge: " << what << "\n\n" << parsed.help();
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    tavrine::sql::embedded::configureSqliteBeforeFirstUse();
    Parser parser;
    try {
        parser.app->parse(argc, argv);
    } catch (const CLI::Success& done) {  // --help, --help-all, --version
        return parser.app->exit(done);
    } catch (const CLI::RequiredError& missing) {
        // A missing required option is reported only when nothing else is wrong: an unknown
        // option or a bad value says more about what was typed.
        Parser again;
        dropRequirements(*again.app);
        try {
            again.app->parse(argc, argv);
        } catch (const CLI::ParseError& other) {
            if (other.get_exit_code() != 0) return usageError(other.what(), *parser.app);
        }
        return usageError(missing.what(), *parser.app);
    } catch (const CLI::ParseError& error) {
        return usageError(error.what(), *parser.app);
    }
    try {
        for (const auto* chosen : parser.app->get_subcommands()) return parser.runs.at(chosen->get_name())();
        return runGui(parser.topLevel);
    } catch (const std::exception& e) {
        std::cerr << "tavrine-bridge: " << e.what() << "\n";
        return kExitRefused;
    }
}
