// tavrine-bridge demo: builds a ready demo world in a program folder.
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "cli/Command.h"
#include "sibling/DemoWorld.h"

namespace tavrine::cli {
namespace {

struct DemoCommandOptions {
    sibling::DemoOptions demo;
    std::string folder;
    void declare(CLI::App& command) {
        command.add_option("--folder", folder, "program folder to build the world in")->type_name("DIR")->required();
        command.add_option("--lines", demo.lines, "payment lines of today's FTOs")->type_name("N")->check(wholeNumber(1));
        command.add_option("--seed", demo.seed, "seed of the generator (the same seed builds the same world)")
            ->type_name("S")
            ->check(wholeNumber(0));
        command.add_flag("--replace", demo.replace, "replace a world already in the folder");
    }
};

int runDemo(const DemoCommandOptions& options) {
    sibling::DemoOptions demo = options.demo;
    demo.folder = options.folder;
    const sibling::DemoSummary s = sibling::buildDemoWorld(demo);
    std::printf("Demo world ready in %s (%.1f s)\n", s.folder.string().c_str(), s.seconds);
    std::printf("  server:   %s (sa password %s)\n", s.serverName.c_str(), s.saPassword.c_str());
    std::printf("  FTOs:     %zu with %zu lines; %zu accounts in the bank's account map\n", s.ftos, s.lines,
                s.mappedAccounts);
    std::printf("  log in as: %s\n  password:  %s\n", s.person.c_str(), s.password.c_str());
    std::printf("Start the program with: tavrine-bridge --folder %s\n", s.folder.string().c_str());
    return 0;
}

RegisterCommand reg{optionsCommand(
    "demo", "builds a demo world (embedded server, sibling system, today's FTOs) in a program folder", runDemo)};

}  // namespace
}  // namespace tavrine::cli
