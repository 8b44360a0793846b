#pragma once
// The records of a sqllogictest file that apply to one engine.
#include <filesystem>
#include <string>
#include <vector>

namespace tavrine::slt {

struct Record {
    enum class Kind { StatementOk, StatementError, Query };
    Kind kind = Kind::StatementOk;
    int line = 0;               // where the record starts in its file
    std::string sql;
    std::string types;          // one letter per column: I, R or T
    std::string sort;           // nosort, rowsort or valuesort
    std::vector<std::string> expected;  // the lines after "----"
};

// Reads `file` up to its end or `halt`, keeping the records `engine` runs: those without
// `skipif engine` and without `onlyif` naming another engine.
std::vector<Record> readScript(const std::filesystem::path& file, const std::string& engine);

}  // namespace tavrine::slt
