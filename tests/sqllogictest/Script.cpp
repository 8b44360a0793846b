#include "Script.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tavrine::slt {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

std::vector<Record> readScript(const std::filesystem::path& file, const std::string& engine) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<Record> records;
    std::string line;
    int lineNo = 0;
    auto next = [&]() {
        if (!std::getline(in, line)) return false;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    bool skip = false;
    while (next()) {
        if (line.empty() || line[0] == '#') continue;
        const auto w = words(line);
        if (w.empty()) continue;
        if (w[0] == "halt") {
            if (!skip) break;
            skip = false;
            continue;
        }
        if (w[0] == "hash-threshold") continue;
        if (w[0] == "skipif" || w[0] == "onlyif") {
            const bool named = w.size() > 1 && w[1] == engine;
            if ((w[0] == "skipif") == named) skip = true;
            continue;
        }
        Record r;
        r.line = lineNo;
        if (w[0] == "statement") {
            r.kind = w.size() > 1 && w[1] == "error" ? Record::Kind::StatementError : Record::Kind::StatementOk;
        } else if (w[0] == "query") {
            r.kind = Record::Kind::Query;
            r.types = w.size() > 1 ? w[1] : "";
            r.sort = w.size() > 2 ? w[2] : "nosort";
        } else {
            throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": unknown record '" + line + "'");
        }
        bool inResult = false;
        while (next() && !line.empty()) {
            if (r.kind == Record::Kind::Query && line == "----") {
                inResult = true;
            } else if (inResult) {
                r.expected.push_back(line);
            } else {
                r.sql += (r.sql.empty() ? "" : "\n") + line;
            }
        }
        if (!skip) records.push_back(std::move(r));
        skip = false;
    }
    return records;
}

}  // namespace tavrine::slt
