#pragma once
// The manual page tavrine-bridge(1), written in roff from the same declarations the parser and
// --help use, so the two never differ.
#include <CLI/CLI.hpp>
#include <string>

namespace tavrine::cli {

std::string manualPage(const CLI::App& program);

}  // namespace tavrine::cli
