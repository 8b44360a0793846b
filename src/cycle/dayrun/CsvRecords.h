#pragma once
// A CSV file read record by record (libcsv, a line at a time, so a large file never sits in
// memory whole): quoted fields, CR LF or LF line ends and a leading UTF-8 byte order mark are
// accepted; blank lines give no record; unquoted fields lose their outer blanks.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrine::cycle::dayrun {

struct CsvRecord {
    std::size_t line = 0;  // 1-based line where the record begins
    std::vector<std::string> fields;
};

// A file that cannot be read or whose quoting is broken ("<file>:<line>: ...").
class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void readCsv(const std::filesystem::path& file, const std::function<void(const CsvRecord&)>& each);

}  // namespace tavrine::cycle::dayrun
