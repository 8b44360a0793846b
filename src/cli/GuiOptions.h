#pragma once
// The desktop program's options, taken both at the top of the command line and by "gui".
#include <string>

#include "cli/Command.h"

namespace tavrine::cli {

struct GuiOptions {
    std::string folder;
    void declare(CLI::App& command);
};

int runGui(const GuiOptions& options);

}  // namespace tavrine::cli
