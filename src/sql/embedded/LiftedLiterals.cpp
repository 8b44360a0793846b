#include "sql/embedded/LiftedLiterals.h"

#include "sql/embedded/Lexer.h"

namespace tavrine::sql::embedded {

namespace {

constexpr std::size_t kMostLiterals = 100;  // multi-row inserts: one translation each, as before

// Where the string literal starting at `at` ([N]'...' with doubled quotes) ends.
std::size_t literalEnd(std::string_view text, std::size_t at) {
    if (text[at] == 'N' || text[at] == 'n') ++at;
    for (++at; at < text.size(); ++at) {
        if (text[at] != '\'') continue;
        if (at + 1 < text.size() && text[at + 1] == '\'') ++at;
        else return at + 1;
    }
    return text.size();
}

std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::string literalParameter(int index) { return "$lit" + std::to_string(index); }

std::optional<LiftedLiterals> liftLiterals(std::string_view statement, std::size_t base) {
    LiftedLiterals out;
    std::size_t copied = 0;
    for (const Token& t : tokenize(statement)) {
        if (t.kind != Tok::String) continue;
        if (out.values.size() == kMostLiterals) return std::nullopt;
        const std::size_t end = literalEnd(statement, t.offset);
        out.shape.append(statement.substr(copied, t.offset - copied));
        out.shape += '\x02';
        out.shape += t.unicode ? "N" : "";
        out.shape += std::to_string(characters(t.text));
        out.shape += '\x03';
        copied = end;
        out.byOffset[base + t.offset] = static_cast<int>(out.values.size());
        out.values.push_back(t.text);
    }
    if (out.values.empty()) return std::nullopt;
    out.shape.append(statement.substr(copied));
    return out;
}

}  // namespace tavrine::sql::embedded
