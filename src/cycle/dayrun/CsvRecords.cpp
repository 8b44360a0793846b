/*
 * readCsv feeds the file line by line to a strict libcsv parser. The field and recordEnd callbacks
 * only collect into Reading, and after each line handOn passes the finished records to `each` and
 * clears them. Memory therefore holds the records ended within one line plus the one still open.
 * Read and quoting failures become a CsvError naming the file and line.
 */
#include "cycle/dayrun/CsvRecords.h"

#include <csv.h>

#include <fstream>

namespace tavrine::cycle::dayrun {
namespace {

// The parser's callbacks only collect (nothing may be thrown through the C library); the records
// of each line are handed on once it has been parsed.
struct Reading {
    // The number of the last line read; a record takes this when its first field arrives.
    std::size_t line = 0;
    CsvRecord record;
    bool started = false;
    std::vector<CsvRecord> complete;
};

void field(void* text, std::size_t length, void* data) {
    auto& r = *static_cast<Reading*>(data);
    // The line is set from the first field only, so a quoted field spanning several lines keeps
    // the record's starting line.
    if (!r.started) r.record.line = r.line;
    r.started = true;
    r.record.fields.emplace_back(static_cast<const char*>(text), length);
}

void recordEnd(int, void* data) {
    auto& r = *static_cast<Reading*>(data);
    // A record that ends without any field still takes the current line.
    if (!r.started) r.record.line = r.line;
    r.complete.push_back(std::move(r.record));
    r.record = CsvRecord{};
    r.started = false;
}

class Parser {
public:
    Parser() {
        // CSV_STRICT makes bad quoting an error, and CSV_STRICT_FINI makes an unclosed quote at
        // the end fail in csv_fini.
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) throw CsvError("cannot start the CSV reader");
    }
    // Copying is deleted, so the parser's buffers are freed exactly once.
    ~Parser() { csv_free(&parser_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    csv_parser* get() { return &parser_; }

private:
    csv_parser parser_{};
};

}  // namespace

void readCsv(const std::filesystem::path& file, const std::function<void(const CsvRecord&)>& each) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CsvError(file.string() + ": cannot be read");
    Parser parser;
    Reading reading;
    const auto handOn = [&] {
        for (const auto& record : reading.complete) each(record);
        reading.complete.clear();
    };
    const auto broken = [&] {
        // Reports the line where the unfinished record began, or else the current line.
        return CsvError(file.string() + ":" + std::to_string(reading.started ? reading.record.line : reading.line) + ": " +
                        csv_strerror(csv_error(parser.get())));
    };
    std::string chunk;
    while (std::getline(in, chunk)) {
        ++reading.line;
        // The byte order mark is removed from the first line only.
        if (reading.line == 1 && chunk.starts_with("\xEF\xBB\xBF")) chunk.erase(0, 3);
        // getline drops the line end, so it is put back unless the last line had none. This keeps
        // newlines inside quoted fields and ends each record. A final line without an end is
        // closed by csv_fini.
        if (!in.eof()) chunk += '\n';
        // csv_parse returns the bytes it consumed, and fewer than given means a parse error.
        if (csv_parse(parser.get(), chunk.data(), chunk.size(), field, recordEnd, &reading) != chunk.size()) throw broken();
        handOn();
    }
    if (in.bad()) throw CsvError(file.string() + ": cannot be read");
    // Flushes the last record when the file does not end with a line end.
    if (csv_fini(parser.get(), field, recordEnd, &reading) != 0) throw broken();
    handOn();
}

}  // namespace tavrine::cycle::dayrun
