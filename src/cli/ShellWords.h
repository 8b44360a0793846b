#pragma once
// Commands printed for a person to copy into a shell.
#include <filesystem>
#include <string>

namespace tavrine::cli {

// The text as one shell word: as it is when it holds only safe characters, else in single quotes.
std::string shellWord(const std::string& text);

// How to call this program: "tavrine-bridge" when it is the installed one on the path, else
// its absolute path (a build tree's program).
std::string thisProgram();

}  // namespace tavrine::cli
