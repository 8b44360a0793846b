// tavrine-bridge manual-page: prints the manual page tavrine-bridge(1) in roff. Hidden from
// --help; the build runs it to make the installed page.
#include <iostream>

#include "cli/Command.h"
#include "cli/ManualPage.h"

namespace tavrine::cli {
namespace {

RegisterCommand reg{{"manual-page", "prints the manual page in roff", [](CLI::App& command) -> CommandRun {
                         command.group("");  // not a person's command: hidden from --help and the page
                         return [&command] {
                             std::cout << manualPage(*command.get_parent());
                             return kExitOk;
                         };
                     }}};

}  // namespace
}  // namespace tavrine::cli
